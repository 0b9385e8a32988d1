#pragma once

#include "dialogs/ui/window_action.h"

#include <QDialog>
#include <QPoint>

class QBoxLayout;
class QPushButton;

class QLabel;

namespace orvane {

class TitleButtonLabel;

// The common frame of every secondary window: borderless, with a title strip cut from the small skin pieces
// (left piece, middle stretched, right piece with the close label, bottom edge), the caption copied into
// Label_xianshi_chuangkou_biaoti, and dragging by the strip. Subclasses put their controls on contentArea().
class DialogFrame : public QDialog {
    Q_OBJECT

public:
    DialogFrame(const QString& className, const QString& caption, QWidget* parent = nullptr);

    QWidget* contentArea() const { return m_content; }
    QLabel* captionLabel() const { return m_caption; }
    TitleButtonLabel* closeLabel() const { return m_close; }

    // Windows that change the album (photos, used templates, crops) call this when they close, so the main
    // window's lists, clocks and summaries follow the session.
    void setAlbumRefresh(std::function<void()> refresh);
    bool changesAlbum() const { return m_albumRefresh != nullptr; }

    // Where a framed window opens: centred on the window it belongs to (its parent's window, else the active
    // window, else the screen), every time it is shown.
    static QPoint centredPosition(QSize size, const QWidget* anchor);
    void setVisible(bool visible) override;
    void done(int result) override;

    static constexpr int kStripHeight = 37;
    static constexpr int kBottomHeight = 6;

protected:
    // For the constructors of windows that change the album: they then need setAlbumRefresh.
    void refreshesAlbumOnClose();

    // What the close label does; closing the window (a refusal where the window asks something).
    virtual void closeAction();
    // Adds a row to `layout` with the button `action` and "返     回" (closing the window) at its right;
    // returns the action button.
    QPushButton* addActionRow(QBoxLayout* layout, const QString& action);

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutFrame();

    QLabel* m_left;
    QLabel* m_middle;
    QLabel* m_right;
    QLabel* m_bottom;
    QLabel* m_caption;
    TitleButtonLabel* m_close;
    QWidget* m_content;
    WindowAction<void()>* m_albumRefresh = nullptr;
    bool m_dragging = false;
    QPoint m_dragOffset;
};

} // namespace orvane

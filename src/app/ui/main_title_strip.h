#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;

namespace orvane {

class TitleButtonLabel;

// The main window's title strip, assembled from the main skin pieces: the left piece with the icon, the
// caption and the version label, the middle piece stretched, and the title buttons at the right (close
// Label_guanbi, function menu Label_quanping, window size menu Label_huanyuan, minimise). Pressing on it
// drags the window; a double click is reported.
class MainTitleStrip : public QWidget {
    Q_OBJECT

public:
    explicit MainTitleStrip(QWidget* parent);

    QLabel* versionLabel() const { return m_version; }
    QLabel* iconLabel() const { return m_icon; }
    TitleButtonLabel* closeLabel() const { return m_close; }
    TitleButtonLabel* menuLabel() const { return m_menu; }
    TitleButtonLabel* sizeLabel() const { return m_size; }
    // Dragging is off where the window fills the screen.
    void setDraggable(bool draggable) { m_draggable = draggable; }

Q_SIGNALS:
    void closeClicked();
    void menuClicked(QPoint globalBelow);
    void sizeMenuClicked(QPoint globalBelow);
    void minimizeClicked();
    void doubleClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPoint belowButton(QWidget* button) const;

    QLabel* m_left;
    QLabel* m_middle;
    QLabel* m_icon;
    QLabel* m_caption;
    QLabel* m_version;
    TitleButtonLabel* m_minimize;
    TitleButtonLabel* m_size;
    TitleButtonLabel* m_menu;
    TitleButtonLabel* m_close;
    bool m_draggable = true;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressAt;
    QPoint m_dragOffset;
};

} // namespace orvane

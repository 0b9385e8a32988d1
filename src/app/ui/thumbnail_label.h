#pragma once

#include <QLabel>

namespace orvane {

// One picture of the page of nine (Image1 … Image9): reports clicks, double clicks, the mouse coming over it
// and the context menu request.
class ThumbnailLabel : public QLabel {
    Q_OBJECT

public:
    ThumbnailLabel(int number, QWidget* parent);
    int number() const { return m_number; }
    bool hasPicture() const { return !pixmap().isNull(); }
    // Marks the thumbnail of the photo shown in the picture area.
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }

Q_SIGNALS:
    void clicked(int number);
    void doubleClicked(int number);
    void hovered(int number);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_number;
    bool m_hover = false;
    bool m_current = false;
    bool m_doubleClicked = false;
};

} // namespace orvane

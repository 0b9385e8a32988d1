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
    bool m_doubleClicked = false;
};

} // namespace orvane

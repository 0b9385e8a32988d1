#pragma once

#include <QLabel>
#include <QPixmap>

namespace orvane {

// A skinned title button: a label whose picture (or another label's, for the transparent close labels laid
// over a skin piece) shows the normal piece, the mouse-over piece while the mouse is over it and the pressed
// piece while the left button is held. Releasing over it restores the mouse-over piece and emits clicked().
class TitleButtonLabel : public QLabel {
    Q_OBJECT

public:
    // `picture` shows the pieces; nullptr means this label itself.
    TitleButtonLabel(QPixmap normal, QPixmap hover, QPixmap pressed, QLabel* picture, QWidget* parent);

    void setPieces(QPixmap normal, QPixmap hover, QPixmap pressed);

Q_SIGNALS:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showPiece(const QPixmap& piece);

    QPixmap m_normal;
    QPixmap m_hover;
    QPixmap m_pressed;
    QLabel* m_picture;
    bool m_held = false;
};

} // namespace orvane

/*
 * A frameless modal dialog with a skinned title strip, a close label, a bottom strip and a content
 * area that subclasses fill. layoutFrame places these pieces from the current size and runs on
 * resize, on show and on title change. setVisible re-centres the window over its anchor each time
 * it appears, and presses in the title strip drag it. An optional album refresh runs after done()
 * closes a window that was visible.
 */
#include "dialogs/ui/dialog_frame.h"

#include "dialogs/ui/skin.h"
#include "dialogs/ui/studio_palette.h"
#include "dialogs/ui/title_button_label.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace orvane {

DialogFrame::DialogFrame(const QString& className, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName(className);
    setModal(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    const Skin& skin = Skin::shared();

    // The left, middle and bottom pieces take skin pixmaps; the middle and bottom are stretched to
    // whatever geometry layoutFrame gives them.
    m_left = new QLabel(this);
    m_left->setObjectName(QStringLiteral("Image_zhujiemian_1"));
    m_left->setPixmap(skin.smallLeft());
    m_middle = new QLabel(this);
    m_middle->setObjectName(QStringLiteral("Image_zhujiemian_2"));
    m_middle->setPixmap(skin.smallMiddle());
    m_middle->setScaledContents(true);
    m_right = new QLabel(this);
    m_right->setObjectName(QStringLiteral("Image_zhujiemian_3"));
    // The right piece gets no pixmap here. It is handed to the close label, which layoutFrame
    // places over the same rectangle.
    m_bottom = new QLabel(this);
    m_bottom->setObjectName(QStringLiteral("Image_zuixiamian"));
    m_bottom->setPixmap(skin.smallBottom());
    m_bottom->setScaledContents(true);

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("Label_xianshi_chuangkou_biaoti"));
    // The caption ignores the mouse, so presses on it reach mousePressEvent and start a drag.
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_caption->setStyleSheet(QStringLiteral("color: #eef0f4; font-weight: bold; background: transparent;"));
    m_caption->move(10, 10);

    m_close = new TitleButtonLabel(skin.smallRight(SkinState::Normal), skin.smallRight(SkinState::Hover),
                                   skin.smallRight(SkinState::Pressed), m_right, this);
    m_close->setObjectName(QStringLiteral("Label_guanbi"));
    m_close->setToolTip(QStringLiteral("关闭"));
    // The close label goes through closeAction, which rejects by default.
    connect(m_close, &TitleButtonLabel::clicked, this, [this] { closeAction(); });

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("contentArea"));

    setWindowTitle(caption);
    m_caption->setText(caption);
}

// Creates the refresh action only once; later calls keep the existing one.
void DialogFrame::refreshesAlbumOnClose() {
    if (!m_albumRefresh)
        m_albumRefresh = new WindowAction<void()>(this, "setAlbumRefresh");
}

void DialogFrame::setAlbumRefresh(std::function<void()> refresh) {
    refreshesAlbumOnClose();
    m_albumRefresh->set(std::move(refresh));
}

// Visibility is read before QDialog::done hides the window. The refresh therefore runs only when a
// shown window is closed, not when done() is called on a hidden one.
void DialogFrame::done(int result) {
    const bool wasShown = isVisible();
    QDialog::done(result);
    if (wasShown && m_albumRefresh)
        (*m_albumRefresh)();
}

// Centres over the anchor's frame when it is visible. Otherwise it uses the available area of the
// cursor's screen, then the primary screen, and with no screen a rectangle of the window's own
// size, which yields (0, 0).
QPoint DialogFrame::centredPosition(QSize size, const QWidget* anchor) {
    QRect over;
    if (anchor && anchor->isVisible()) {
        over = anchor->frameGeometry();
    } else {
        const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        over = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size);
    }
    // For example, a 400x300 window over a 1920x1040 area at the origin gives (760, 370).
    QPoint at(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2);
    // Never past the top-left corner of the screen the anchor is on: the title strip stays reachable.
    if (const QScreen* screen = QGuiApplication::screenAt(over.center())) {
        const QRect available = screen->availableGeometry();
        // The max is applied after the min, so a window larger than the screen is pinned to the
        // left and top edges and its title strip stays on screen.
        at.setX(std::max(available.left(), std::min(at.x(), available.right() + 1 - size.width())));
        at.setY(std::max(available.top(), std::min(at.y(), available.bottom() + 1 - size.height())));
    }
    return at;
}

void DialogFrame::setVisible(bool visible) {
    if (visible && !isVisible()) {
        // Placed here every time: a window manager would otherwise put a frameless window shown again
        // wherever it likes, and pop-ups follow the position Qt believes the window has.
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        // The anchor is the parent's top-level window, or else the active window, but never this
        // dialog itself.
        const QWidget* anchor = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
        if (anchor == this)
            anchor = nullptr;
        move(centredPosition(size(), anchor));
    }
    QDialog::setVisible(visible);
}

void DialogFrame::closeAction() {
    reject();
}

// Adds a right-aligned row holding the action button and a back button that rejects. The caller
// connects the returned action button.
QPushButton* DialogFrame::addActionRow(QBoxLayout* layout, const QString& action) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* actionButton = new QPushButton(action, contentArea());
    auto* back = new QPushButton(QStringLiteral("返     回"), contentArea());
    buttons->addWidget(actionButton);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    return actionButton;
}

void DialogFrame::layoutFrame() {
    const int width = this->width();
    const int rightX = width - Skin::kSmallRightWidth;
    // The left piece is at most 170 wide and never overlaps the right piece. The middle fills the
    // gap between them, clamped at 0 width for narrow windows.
    m_left->setGeometry(0, 0, std::min(170, rightX), kStripHeight);
    m_middle->setGeometry(m_left->width(), 0, std::max(0, rightX - m_left->width()), kStripHeight);
    m_right->setGeometry(rightX, 0, Skin::kSmallRightWidth, kStripHeight);
    m_close->setGeometry(m_right->geometry());
    m_bottom->setGeometry(0, height() - kBottomHeight, width, kBottomHeight);
    m_caption->adjustSize();
    // The caption is cut to end 14 pixels before the close area.
    m_caption->resize(std::max(0, std::min(m_caption->width(), rightX - 14)), m_caption->height());
    // The content is inset by one pixel on each side, which keeps the border drawn in paintEvent
    // visible below the strip.
    m_content->setGeometry(1, kStripHeight, width - 2, std::max(0, height() - kStripHeight - kBottomHeight));
    // Raised last so the strips and content area, which were created earlier or resized here,
    // never cover the close label or the caption.
    m_close->raise();
    m_caption->raise();
}

void DialogFrame::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutFrame();
}

void DialogFrame::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Keeps the caption label in step with setWindowTitle and re-lays it out, because its width
    // changes.
    if (event->type() == QEvent::WindowTitleChange) {
        m_caption->setText(windowTitle());
        layoutFrame();
    }
}

void DialogFrame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    layoutFrame();
}

void DialogFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), studio::window);
    p.setPen(studio::border);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void DialogFrame::mousePressEvent(QMouseEvent* event) {
    // Only left presses inside the title strip start a drag; all others go to QDialog.
    if (event->button() == Qt::LeftButton && event->position().y() < kStripHeight) {
        m_dragging = true;
        // The offset from the frame's top-left keeps the grabbed point under the cursor while
        // moving.
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void DialogFrame::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void DialogFrame::mouseReleaseEvent(QMouseEvent* event) {
    // Any left release ends the drag, wherever it happens.
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

} // namespace orvane

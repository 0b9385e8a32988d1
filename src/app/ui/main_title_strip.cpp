/*
 * Draws the main window's skinned title bar: a left skin bitmap 330 wide, a middle bitmap
 * stretched to the rest, the icon, caption, a hidden version label and four skin buttons.
 * resizeEvent places the buttons from the right end and restacks the layers after each size
 * change. The mouse handlers drag the whole window by the strip when dragging is allowed, and a
 * left double-click is reported instead. The menu and size buttons report the screen point just
 * below themselves.
 */
#include "app/ui/main_title_strip.h"

#include "app/shell_texts.h"
#include "dialogs/ui/skin.h"
#include "dialogs/ui/title_button_label.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace orvane {

namespace {

// Each button gets its normal, hover and pressed skin pictures, and its size from the skin's table
// for that button.
TitleButtonLabel* titleButton(TitleButton which, const QString& name, const QString& tip, QWidget* parent) {
    const Skin& skin = Skin::shared();
    auto* label = new TitleButtonLabel(skin.mainButton(which, SkinState::Normal),
                                       skin.mainButton(which, SkinState::Hover),
                                       skin.mainButton(which, SkinState::Pressed), nullptr, parent);
    label->setObjectName(name);
    label->setToolTip(tip);
    label->resize(Skin::mainButtonWidth(which), Skin::kMainHeight);
    return label;
}

} // namespace

MainTitleStrip::MainTitleStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel_biaotilan"));
    const Skin& skin = Skin::shared();
    setFixedHeight(Skin::kMainHeight);

    m_left = new QLabel(this);
    m_left->setObjectName(QStringLiteral("Image_zhujiemian_1"));
    m_left->setPixmap(skin.mainLeft());
    m_middle = new QLabel(this);
    m_middle->setObjectName(QStringLiteral("Image_zhujiemian_2"));
    m_middle->setPixmap(skin.mainMiddle());
    m_middle->setScaledContents(true);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("Image_ico"));
    m_icon->setPixmap(skin.iconPicture(32));
    m_icon->setGeometry(7, 8, 32, 32);
    m_caption = new QLabel(text::appTitle, this);
    m_caption->setObjectName(QStringLiteral("Label_biaoti"));
    m_caption->setStyleSheet(QStringLiteral("color: #f1f2f5; font-size: 18px; font-weight: bold;"));
    m_caption->setGeometry(48, 12, 200, 26);
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("Label_banben"));
    m_version->setStyleSheet(QStringLiteral("color: #e2a646; font-size: 12px;"));
    m_version->setGeometry(300, 18, 90, 16);
    m_version->hide();
    // These labels let mouse events through, so a press on them reaches the strip and can start a
    // drag.
    for (QLabel* label : {m_icon, m_caption, m_version})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_minimize = titleButton(TitleButton::Minimize, QStringLiteral("Label_zuixiaohua"),
                             QStringLiteral("最小化"), this);
    m_size = titleButton(TitleButton::WindowSize, QStringLiteral("Label_huanyuan"),
                         QStringLiteral("窗口大小"), this);
    m_menu =
        titleButton(TitleButton::Menu, QStringLiteral("Label_quanping"), QStringLiteral("功能菜单"), this);
    m_close = titleButton(TitleButton::Close, QStringLiteral("Label_guanbi"), text::exitCaption, this);

    connect(m_close, &TitleButtonLabel::clicked, this, &MainTitleStrip::closeClicked);
    connect(m_minimize, &TitleButtonLabel::clicked, this, &MainTitleStrip::minimizeClicked);
    connect(m_menu, &TitleButtonLabel::clicked, this, [this] { Q_EMIT menuClicked(belowButton(m_menu)); });
    connect(m_size, &TitleButtonLabel::clicked, this,
            [this] { Q_EMIT sizeMenuClicked(belowButton(m_size)); });
}

QPoint MainTitleStrip::belowButton(QWidget* button) const {
    return button->mapToGlobal(QPoint(0, button->height()));
}

void MainTitleStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    // The buttons keep their places relative to the right end of the skin bitmap.
    for (const auto& [label, which] :
         {std::pair{m_minimize, TitleButton::Minimize}, std::pair{m_size, TitleButton::WindowSize},
          std::pair{m_menu, TitleButton::Menu}, std::pair{m_close, TitleButton::Close}})
        label->move(w - (Skin::kPanelWidth - Skin::mainButtonX(which)), 0);
    m_left->setGeometry(0, 0, 330, Skin::kMainHeight);
    // Below 330 the middle bitmap gets zero width rather than a negative one.
    m_middle->setGeometry(330, 0, std::max(0, w - 330), Skin::kMainHeight);
    // Both bitmaps go to the bottom so the icon, caption and buttons stay above them; the version
    // label is then raised over everything.
    m_middle->lower();
    m_left->lower();
    m_version->raise();
}

void MainTitleStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_pressAt = event->globalPosition().toPoint();
    // The distance from the window's frame corner to the press point, so the window follows with
    // the same point under the cursor.
    m_dragOffset = m_pressAt - window()->frameGeometry().topLeft();
    event->accept();
}

void MainTitleStrip::mouseMoveEvent(QMouseEvent* event) {
    // Nothing moves without a left press on the strip, or while m_draggable is false.
    if (!m_pressed || !m_draggable || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->globalPosition().toPoint();
    // A double click must not nudge the window.
    if (!m_dragging && (at - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    window()->move(at - m_dragOffset);
}

void MainTitleStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_pressed = m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void MainTitleStrip::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Clearing the press keeps the movement after a double click from starting a drag.
        m_pressed = m_dragging = false;
        Q_EMIT doubleClicked();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace orvane

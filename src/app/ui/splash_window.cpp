/*
 * Builds a frameless, always-on-top splash window made of a picture label sized to its pixmap, a
 * progress bar running 0–100 with no text, and a one-shot one-second timer. fitToPicture sizes the
 * window to the picture and lays the bar along the picture's bottom edge. showEvent emits shown
 * once, on the first show only, and the signal reaches listeners from the event loop after the
 * window has been shown.
 */
#include "app/ui/splash_window.h"

#include "app/shell_texts.h"
#include "dialogs/ui/skin.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace orvane {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(text::appTitle);
    setWindowIcon(Skin::shared().appIcon());
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setPixmap(Skin::shared().splashPicture());
    m_picture->adjustSize();
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar_jiazai"));
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setFixedHeight(kBarHeight);
    // The timer is parented to the window, so it is deleted with it.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    m_timer->setSingleShot(true);
    // The timer counts from construction, not from the first show, so a timeout connection made
    // after it fires never runs.
    m_timer->start();
    // This has to run before the centring below, which uses rect() and so needs the window already
    // at the picture's size.
    fitToPicture();
    // With no primary screen the window stays where it was placed.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void SplashWindow::fitToPicture() {
    const QSize picture = m_picture->size();
    resize(picture);
    // The bar overlaps the picture's last kBarHeight rows. For example, a 500 × 249 picture puts
    // the 5 px bar at y 244, across the full 500 px width.
    m_bar->setGeometry(0, picture.height() - kBarHeight, picture.width(), kBarHeight);
}

void SplashWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // The zero-delay single shot queues shown, so it fires after showEvent returns;
        // m_shownOnce stops a later hide and show from emitting again.
        QTimer::singleShot(0, this, &SplashWindow::shown);
    }
}

} // namespace orvane

/*
 * A dialog with two radio buttons that write the session's syncMode as soon as either is turned
 * on. On showing, showEvent checks the button that matches the mode in force. Closing the dialog
 * accepts it. No value is held apart from the session, so the last button turned on is the mode
 * that stays.
 */
#include "playback/ui/sync_window.h"

#include "album/album_session.h"
#include "album/tokens.h"

#include <QPushButton>
#include <QRadioButton>

namespace orvane {

SyncWindow::SyncWindow(AlbumSession& session, QWidget* parent)
    : DialogFrame(QStringLiteral("TForm7"), QStringLiteral("同步效果"), parent), m_session(session) {
    refreshesAlbumOnClose();
    resize(380, 190);
    m_templateSync = new QRadioButton(QStringLiteral("随模板文件同步  (音乐循环)"), contentArea());
    m_templateSync->setObjectName(QStringLiteral("RadioButton_moban_tongbu"));
    m_templateSync->setGeometry(40, 20, 300, 26);
    m_musicSync = new QRadioButton(QStringLiteral("随音乐文件同步  (模板循环)"), contentArea());
    m_musicSync->setObjectName(QStringLiteral("RadioButton_yinyue_tongbu"));
    m_musicSync->setGeometry(40, 56, 300, 26);
    // toggled fires both on and off, and only the button being turned on writes its token.
    connect(m_templateSync, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_session.syncMode = QString::fromLatin1(token::moban_tongbu);
    });
    connect(m_musicSync, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_session.syncMode = QString::fromLatin1(token::yinyue_tongbu);
    });

    m_close = new QPushButton(QStringLiteral("关  闭"), contentArea());
    m_close->setObjectName(QStringLiteral("Button_guanbi"));
    m_close->setProperty("accent", true);
    // Centred in the content width: (378 − 96) / 2 = 141.
    m_close->setGeometry((378 - 96) / 2, 100, 96, 30);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

void SyncWindow::showEvent(QShowEvent* event) {
    // Any syncMode other than the yinyue_tongbu token, including an empty one, checks template
    // sync. If that button was not already checked, the toggle handler writes moban_tongbu into
    // the session as the dialog shows.
    const bool music = m_session.syncMode == QLatin1String(token::yinyue_tongbu);
    (music ? m_musicSync : m_templateSync)->setChecked(true);
    DialogFrame::showEvent(event);
}

} // namespace orvane

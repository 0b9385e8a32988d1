/*
 * Assembles the template management dialog and ties its pieces together. The constructor lays out
 * the library and used lists on the left and the photo areas on the right, then builds the
 * single-shot timer that runs loadTray, the drag ghost and the demo pointer.
 * setTemplatePreviewAction enables the preview controls only when a preview handler is wired. done
 * stops the timer and releases the frames and tray pictures before closing.
 */
#include "matching/ui/template_management_window.h"

#include "album/album_session.h"
#include "dialogs/ui/pending_hint.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane {

TemplateManagementWindow::TemplateManagementWindow(AlbumSession& session, Interaction& interaction,
                                                   QWidget* parent)
    : DialogFrame(QStringLiteral("TForm8"), QStringLiteral("模板管理"), parent), m_session(session),
      m_interaction(interaction), m_core(session, interaction) {
    refreshesAlbumOnClose();
    resize(1180, 720);
    auto* layout = new QHBoxLayout(contentArea());
    layout->setContentsMargins(10, 8, 10, 10);
    auto* left = new QVBoxLayout;
    left->addWidget(buildLibraryGroup(), 1);
    left->addWidget(buildUsedGroup(), 1);
    layout->addLayout(left, 4);
    // The left column and the photo areas share the width in the ratio 4 to 5.
    layout->addWidget(buildPhotoAreas(), 5);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // A 1 ms single-shot timer: openWindow starts it just before exec, so the tray loads right
    // after the window appears.
    m_timer->setInterval(1);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &TemplateManagementWindow::loadTray);

    m_ghost = new QWidget(contentArea());
    m_ghost->setObjectName(QStringLiteral("ScrollBox_yidongkongjian"));
    m_ghost->setCursor(Qt::PointingHandCursor);
    // The ghost is transparent to the mouse, so it never takes events meant for the tray viewport
    // or the frames beneath it.
    m_ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* ghostLayout = new QVBoxLayout(m_ghost);
    ghostLayout->setContentsMargins(0, 0, 0, 0);
    ghostLayout->setSpacing(0);
    m_ghostPicture = new QLabel(m_ghost);
    m_ghostPicture->setObjectName(QStringLiteral("Image_yidong"));
    m_ghostName = new QLabel(m_ghost);
    m_ghostName->setObjectName(QStringLiteral("Label_yidong"));
    m_ghostName->setAlignment(Qt::AlignCenter);
    ghostLayout->addWidget(m_ghostPicture);
    ghostLayout->addWidget(m_ghostName);
    m_ghost->hide();
    m_pointer = new QLabel(QStringLiteral("☛"), contentArea());
    m_pointer->setObjectName(QStringLiteral("Image_yidongmoban"));
    m_pointer->setStyleSheet(QStringLiteral("font-size: 28px; color: #ffd23c;"));
    m_pointer->adjustSize();
    m_pointer->hide();
    // This call must come after the build methods because it reaches the preview buttons and menu
    // items; with an empty action they start disabled.
    setTemplatePreviewAction({});
}

void TemplateManagementWindow::setTemplatePreviewAction(
    std::function<void(const TemplatePreviewRequest&)> action) {
    m_preview->set(std::move(action));
    const bool wired = m_preview->isWired();
    for (QPushButton* button : {m_previewUsed, m_previewLibrary}) {
        button->setEnabled(wired);
        button->setToolTip(wired ? QString() : kPendingHint);
    }
    for (QAction* item : {m_previewUsedItem, m_previewLibraryItem})
        item->setEnabled(wired);
}

void TemplateManagementWindow::done(int result) {
    // The timer is stopped so a load that is armed but not yet run cannot start after the window
    // closes.
    m_timer->stop();
    hideGhost();
    clearFrames();
    m_tray->clear();
    DialogFrame::done(result);
}

} // namespace orvane

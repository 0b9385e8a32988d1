// The photo tray of TForm8 and the drags from it (or from a frame) onto the frame grid.
#include "matching/ui/template_management_window.h"

#include "album/album_session.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane {

QWidget* TemplateManagementWindow::buildPhotoAreas() {
    auto* box = new QWidget(contentArea());
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("把下面照片拖动移到上面区域"), box));
    m_frameScroll = new QScrollArea(box);
    m_frameScroll->setObjectName(QStringLiteral("ScrollBox_mobankuang"));
    // The widget is created without a parent; setWidget below hands its ownership to the scroll
    // area.
    m_frameArea = new QWidget;
    m_frameArea->resize(600, 200);
    m_frameScroll->setWidget(m_frameArea);
    layout->addWidget(m_frameScroll, 2);
    layout->addWidget(new QLabel(QStringLiteral("单击下面的照片即可拖到上面区域"), box));
    m_tray = new QListWidget(box);
    m_tray->setObjectName(QStringLiteral("ScrollBox_zhapian"));
    // Icon mode with static items: tray item i stands for photo row i, and its position never
    // changes.
    m_tray->setViewMode(QListView::IconMode);
    m_tray->setMovement(QListView::Static);
    m_tray->setResizeMode(QListView::Adjust);
    m_tray->setIconSize(kTrayControlSize);
    // Each grid cell adds 15 pixels across and 20 plus a caption height below the icon.
    m_tray->setGridSize(kTrayControlSize + QSize(15, 20 + kTrayLabelHeight));
    // Qt's own drag is off; dragging is handled by hand through the viewport's event filter.
    m_tray->setDragEnabled(false);
    m_tray->viewport()->installEventFilter(this);
    layout->addWidget(m_tray, 3);
    m_progress = new QProgressBar(box);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_status = new QLabel(box);
    m_status->setObjectName(QStringLiteral("Label_zhuangtai"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_status);
    layout->addLayout(bottom);
    return box;
}

void TemplateManagementWindow::loadTray() {
    // The timer is stopped first so a direct call does not leave it armed to load a second time.
    m_timer->stop();
    // The window stays disabled while processEvents runs below, so repaints go through but no
    // click can act on a half-filled tray.
    setEnabled(false);
    m_tray->clear();
    m_status->clear();
    const auto& photos = m_session.ListView_daoru_zhaopian;
    m_progress->setRange(0, int(photos.size()));
    m_progress->setValue(0);
    for (std::size_t i = 0; i < photos.size(); ++i) {
        const TrayItem tray = m_core.trayItem(qsizetype(i));
        const QPixmap picture = QPixmap::fromImage(tray.picture);
        auto* item = new QListWidgetItem(QIcon(picture), tray.name, m_tray);
        item->setToolTip(tray.hint);
        // The full pixmap is kept under kPictureRole so the frames and the drag ghost can show it
        // without asking the core again.
        item->setData(kPictureRole, picture);
        m_progress->setValue(int(i) + 1);
        QCoreApplication::processEvents();
    }
    setEnabled(true);
    m_status->setText(m_core.reportTrayLoaded());
}

void TemplateManagementWindow::beginTrayDrag(int photoRow, QPoint globalPos) {
    // The core can refuse the drag, in which case nothing changes.
    if (!m_core.beginDrag(photoRow))
        return;
    m_dragPhoto = photoRow;
    m_dragFrame = -1;
    const QListWidgetItem* item = m_tray->item(photoRow);
    m_ghostPicture->setPixmap(item->data(kPictureRole).value<QPixmap>());
    m_ghostName->setText(item->text());
    m_ghost->adjustSize();
    // The ghost is placed before it is shown, so it never appears at its previous position.
    moveDrag(globalPos);
    m_ghost->show();
    m_ghost->raise();
}

void TemplateManagementWindow::beginFrameDrag(int frameNumber, QPoint globalPos) {
    // A frame drag has no ghost; it only records the frame number, which releaseDrag uses as the
    // swap source.
    m_dragPhoto = -1;
    m_dragFrame = frameNumber;
    (void)globalPos;
}

void TemplateManagementWindow::moveDrag(QPoint globalPos) {
    // The ghost is centred on the pointer in content-area coordinates.
    if (m_ghost->isVisible() || m_dragPhoto >= 0)
        m_ghost->move(contentArea()->mapFromGlobal(globalPos) - m_ghost->rect().center());
}

void TemplateManagementWindow::hideGhost() {
    m_ghost->hide();
}

void TemplateManagementWindow::releaseDrag(QPoint globalPos) {
    hideGhost();
    const int target = frameAt(globalPos);
    const int photo = m_dragPhoto, from = m_dragFrame;
    // The drag state is reset before the core runs, so no later move or release is taken as part
    // of this drag.
    m_dragPhoto = m_dragFrame = -1;
    // Released outside every frame box: the drag is cancelled.
    if (target < 0 || (photo < 0 && (from < 0 || from == target)))
        return;
    // A photo drag drops the photo onto the target frame, and a frame drag swaps the two frames; a
    // frame released on itself has already returned above.
    const DropOutcome outcome = photo >= 0 ? m_core.drop(photo, target) : m_core.swap(from, target);
    if (outcome != DropOutcome::Placed)
        return;
    // Only a placed drop redraws the frames and refreshes the details and the used list.
    drawFrames();
    refreshDetails();
    refreshUsedList();
}

bool TemplateManagementWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return DialogFrame::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        // The press is consumed on the tray viewport even when it misses every item. While the
        // button is held, Qt keeps sending moves and the release to this viewport, which is how a
        // tray drag reaches the frame grid.
        if (watched == m_tray->viewport()) {
            if (QListWidgetItem* item = m_tray->itemAt(mouse->position().toPoint())) {
                m_tray->setCurrentItem(item);
                beginTrayDrag(m_tray->row(item), global);
            }
            return true;
        }
        // Only frame pictures carry this filter with m_frameArea as parent, and their name holds
        // the frame number after the 8-character prefix.
        if (auto* frame = qobject_cast<QLabel*>(watched); frame && frame->parent() == m_frameArea) {
            beginFrameDrag(frame->objectName().mid(8).toInt(), global);
            return true;
        }
    } else if (type == QEvent::MouseMove && (m_dragPhoto >= 0 || m_dragFrame >= 0)) {
        // Moves and releases are taken only while a drag is on; otherwise they pass to the base
        // filter.
        moveDrag(global);
        return true;
    } else if (type == QEvent::MouseButtonRelease && (m_dragPhoto >= 0 || m_dragFrame >= 0)) {
        releaseDrag(global);
        return true;
    }
    return DialogFrame::eventFilter(watched, event);
}

} // namespace orvane

/*
 * Runs the modal thumbnail window. openWindow centres it at the default size and starts a
 * single-shot timer, so the thumbnails load once exec's event loop is running, and clears the list
 * when exec returns. Each window-size change, thumbnail-size change or single deletion rebuilds
 * the whole list through loadThumbnails from the session's photo list under a progress window.
 * Clicks, previews and deletions go to the WindowAction callbacks the owner sets; deletions first
 * write their kind into photoFilesRequest for the callback to read. done resets the thumbnail box
 * and tells the refresh callback whether anything was deleted.
 */
#include "photos/ui/photo_files_window.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "photos/photo_texts.h"
#include "photos/photo_thumbnails.h"
#include "photos/ui/photo_list_view.h"
#include "photos/ui/progress_run.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane {

PhotoFilesWindow::PhotoFilesWindow(AlbumSession& session, Interaction& interaction, QWidget* parent)
    : DialogFrame(QStringLiteral("TForm42"), QStringLiteral("照片文件"), parent), m_session(session),
      m_interaction(interaction) {
    refreshesAlbumOnClose();
    resize(kDefaultSize);
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setSpacing(8);
    m_view = new PhotoListView(contentArea());
    m_view->menu()->setObjectName(QStringLiteral("PopupMenu_caidan_Form42"));
    layout->addWidget(m_view, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    const auto button = [&](const char* name, const QString& caption, std::function<void()> action) {
        auto* b = new QPushButton(caption, contentArea());
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(88, 30);
        connect(b, &QPushButton::clicked, this, std::move(action));
        buttons->addWidget(b);
        return b;
    };
    button("Button_fangda_chuangkou_1", QStringLiteral("放大窗口1"), [this] { enlargeWindow(10); });
    button("Button_fangda_chuangkou_2", QStringLiteral("放大窗口2"), [this] { enlargeWindow(20); });
    button("Button_moren_chuangkou", QStringLiteral("默认窗口"), [this] { defaultWindow(); });
    buttons->addSpacing(10);
    button("Button_yulan_xiaoguo", QStringLiteral("预览效果"), [this] { previewPhoto(selectedRow()); });
    button("Button_shanchu_zhaopian", QStringLiteral("删除照片"), [this] { deleteSelectedPhoto(); });
    button("Button_quanbu_shanchu", QStringLiteral("全部删除"), [this] { deleteAllPhotos(); });
    buttons->addSpacing(10);
    button("Button_fangda_zhaopian", QStringLiteral("放大照片"),
           [this] { setThumbnailBox(kLargeThumbnailBox); });
    button("Button_suoxiao_zhaopian", QStringLiteral("缩小照片"),
           [this] { setThumbnailBox(kSmallThumbnailBox); });
    buttons->addStretch(1);
    button("Button_fanhui", QStringLiteral("返回"), [this] { accept(); })->setProperty("accent", true);
    layout->addLayout(buttons);

    m_loadTimer = new QTimer(this);
    m_loadTimer->setObjectName(QStringLiteral("Timer_xianshi_suoluotu_danduchuangkou"));
    // A 1 ms single-shot timer started before exec fires only inside the modal loop, so the window
    // appears before the thumbnail build begins.
    m_loadTimer->setInterval(1);
    m_loadTimer->setSingleShot(true);
    connect(m_loadTimer, &QTimer::timeout, this, &PhotoFilesWindow::loadThumbnails);

    connect(m_view, &PhotoListView::rowClicked, this, &PhotoFilesWindow::clickThumbnail);
    connect(m_view, &PhotoListView::rowDoubleClicked, this, &PhotoFilesWindow::previewPhoto);
    connect(m_view, &PhotoListView::previewRequested, this, [this] { previewPhoto(selectedRow()); });
    connect(m_view, &PhotoListView::deleteRequested, this, &PhotoFilesWindow::deleteSelectedPhoto);
    connect(m_view, &PhotoListView::deleteAllRequested, this, &PhotoFilesWindow::deleteAllPhotos);
}

QRect PhotoFilesWindow::screenGeometry() const {
    // Falls back to the primary screen before the window is on a screen, and to a default-sized
    // rectangle at the origin when there is no screen at all.
    QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->geometry() : QRect(QPoint(0, 0), kDefaultSize);
}

void PhotoFilesWindow::placeCentred(QSize size) {
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(screenGeometry().center());
    setGeometry(frame);
}

void PhotoFilesWindow::openWindow() {
    // Reset on each opening, so the refresh in done reports only deletions made during this
    // opening.
    m_deleted = false;
    placeCentred(kDefaultSize);
    m_loadTimer->start();
    exec();
    // Stopped after exec so a load still pending when the window closed cannot fire later.
    m_loadTimer->stop();
    clearThumbnails();
}

void PhotoFilesWindow::loadThumbnails() {
    // Stopping the timer lets a direct call, such as a size button pressed early, cancel the
    // pending first load so the list is not built twice.
    m_loadTimer->stop();
    // The box is read from the session, which is why setThumbnailBox writes the session before
    // reloading.
    const QSize box = thumbnailBox(m_session);
    m_view->startBuilding(box);
    runInProgressWindow(m_progress, m_interaction, QStringLiteral("加载照片"), [&](Interaction& progress) {
        buildThumbnailList(m_session.ListView_daoru_zhaopian, box, progress,
                           [this](const ThumbnailListItem& item) { m_view->addThumbnail(item); });
    });
}

void PhotoFilesWindow::clearThumbnails() {
    m_view->clear();
}

void PhotoFilesWindow::enlargeWindow(int divisor) {
    const QSize screen = screenGeometry().size();
    // Integer division per side. Example on a 1920 × 1080 screen: divisor 10 gives 1920 − 192 =
    // 1728 by 1080 − 108 = 972; divisor 20 gives 1824 × 1026, the larger window.
    placeCentred({screen.width() - screen.width() / divisor, screen.height() - screen.height() / divisor});
    loadThumbnails();
}

void PhotoFilesWindow::defaultWindow() {
    placeCentred(kDefaultSize);
    loadThumbnails();
}

void PhotoFilesWindow::setThumbnailBox(QSize box) {
    m_session.ScrollBox_xianshituxiang_Width = QString::number(box.width());
    m_session.ScrollBox_xianshituxiang_Height = QString::number(box.height());
    loadThumbnails();
}

int PhotoFilesWindow::selectedRow() const {
    const QList<QListWidgetItem*> selected = m_view->selectedItems();
    // The view uses single selection, so the first selected item is the only one; -1 when nothing
    // is selected.
    return selected.isEmpty() ? -1 : m_view->row(selected.first());
}

void PhotoFilesWindow::clickThumbnail(int row) {
    // A negative row means no selection: the message replaces the show action.
    if (row < 0) {
        m_interaction.message(photo_text::noPhotoSelected);
        return;
    }
    (*m_showPhoto)(row);
}

void PhotoFilesWindow::previewPhoto(int row) {
    // For a real row the templates window comes first, then the same handling as a click; with -1
    // only the "no photo selected" message appears.
    if (row >= 0)
        (*m_photoTemplates)(row);
    clickThumbnail(row);
}

void PhotoFilesWindow::deleteSelectedPhoto() {
    const int row = selectedRow();
    // Only a non-empty list without a selection is refused here; an empty list still reaches the
    // deletion callback with row -1.
    if (row < 0 && !m_session.ListView_daoru_zhaopian.empty()) {
        m_interaction.message(photo_text::noPhotoSelected);
        return;
    }
    // The request token is written before the call because the deletion callback carries out
    // whatever photoFilesRequest holds.
    m_session.photoFilesRequest = QLatin1String(token::shanchu_dange);
    if ((*m_deletion)(row).deletedOne) {
        m_deleted = true;
        // Only an actual deletion marks m_deleted and rebuilds the list, keeping item i equal to
        // photo row i.
        loadThumbnails();
    }
}

void PhotoFilesWindow::deleteAllPhotos() {
    m_session.photoFilesRequest = QLatin1String(token::shanchu_quanbu);
    if ((*m_deletion)(-1).deletedAll) {
        m_deleted = true;
        // After deleting everything the list is just emptied rather than rebuilt.
        clearThumbnails();
    }
}

void PhotoFilesWindow::done(int result) {
    // The cleanup runs only while the window is shown; on a hidden window done only passes the
    // result on to DialogFrame.
    if (isVisible()) {
        // Back to the small 125 × 80 box, so the next opening starts small even after "放大照片".
        m_session.ScrollBox_xianshituxiang_Width = QString::number(kSmallThumbnailBox.width());
        m_session.ScrollBox_xianshituxiang_Height = QString::number(kSmallThumbnailBox.height());
        // The request is cleared so no deletion token outlives the window.
        m_session.photoFilesRequest.clear();
        (*m_refresh)(m_deleted);
    }
    DialogFrame::done(result);
}

} // namespace orvane

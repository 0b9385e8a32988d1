// The main window's photos: the shown photo, its zoom, the page of nine, ListView1 and the photo commands.
#include "album/album_session.h"
#include "album/interaction.h"
#include "app/photo_view_rules.h"
#include "app/playing_guard.h"
#include "app/shell_texts.h"
#include "app/ui/main_window.h"
#include "app/ui/photo_page_view.h"
#include "app/ui/picture_area.h"
#include "app/ui/summary_panel.h"
#include "app/ui/thumbnail_label.h"
#include "app/ui/transport_row.h"
#include "dialogs/ui/progress_window.h"
#include "lyrics/lyric_list.h"
#include "lyrics/music_list.h"
#include "matching/used_template_summary.h"
#include "photos/photo_thumbnails.h"
#include "photos/thumbnails.h"
#include "photos/ui/photo_list_view.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace orvane {

// The picture is cleared first, so a bad row or an empty computed size leaves the area empty. The
// shown size comes from shownPhotoSize using the photo's stored kuandu and gaodu, the requested
// box, and the two system settings that choose fitting for landscape and portrait photos.
void MainWindow::showPhoto(int row, int width, int height) {
    m_picture->clearPicture();
    if (row < 0 || row >= int(m_session.ListView_daoru_zhaopian.size()))
        return;
    // A chosen photo takes the picture area from the startup movie.
    if (m_session.Edit_ShockwaveFlash_qi_dong_dong_hua == QLatin1String("0"))
        releaseStartupMovie();
    const PhotoRecord& photo = m_session.ListView_daoru_zhaopian[size_t(row)];
    const SystemSettings& settings = m_session.systemSettings;
    const bool landscapeFit =
        settings.zhujiemian_heng_xianshi == QLatin1String(token::zhujiemian_heng_shizhong);
    const bool portraitFit = settings.zhujiemian_shu_xianshi == QLatin1String(token::zhujiemian_shu_shizhong);
    const QSize size = shownPhotoSize(QSize(photo.kuandu.toInt(), photo.gaodu.toInt()), QSize(width, height),
                                      landscapeFit, portraitFit);
    if (size.isEmpty())
        return;
    QImage picture = loadThumbnail(photo.weizhi, size).image;
    // The decoder keeps the photo's own shape; the rule's integer size is the one shown.
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_picture->showPicture(picture);
    // The row is recorded so that zoomRefused and applyWindowMode know which photo occupies the
    // area.
    m_picture->setShownPhoto(row);
    m_picture->picture()->setCursor(Qt::OpenHandCursor);
}

// Edit_hangshu is text. A value that does not parse as a number, such as the token::wu stored by
// photosChanged, counts as no current photo.
bool MainWindow::hasCurrentPhoto() const {
    bool ok = false;
    const int row = m_session.Edit_hangshu.toInt(&ok);
    return ok && row >= 0 && row < int(m_session.ListView_daoru_zhaopian.size());
}

// The zoom texts are reset to the area's default before showing, so a newly chosen photo never
// inherits the previous photo's zoom.
void MainWindow::choosePhoto(int row) {
    m_session.Edit_hangshu = QString::number(row);
    m_page->markCurrent(row);
    const QSize zoom = defaultZoom(areaSize());
    m_session.Edit_Width_01 = QString::number(zoom.width());
    m_session.Edit_Height_01 = QString::number(zoom.height());
    showPhoto(row, areaSize().width(), areaSize().height());
}

// Thumbnail numbers run from 1 to kPhotosPerPage. A number out of range, or a thumbnail with no
// picture, gives -1; otherwise the row is derived from the page number in Edit_fangye_hao.
int MainWindow::thumbnailRow(int number) const {
    if (number < 1 || number > kPhotosPerPage || !m_page->thumbnail(number)->hasPicture())
        return -1;
    return photoRowOnPage(m_session.Edit_fangye_hao.toInt(), number,
                          int(m_session.ListView_daoru_zhaopian.size()));
}

void MainWindow::clickThumbnail(int number) {
    // An empty thumbnail does nothing, not even the playing message.
    const int row = thumbnailRow(number);
    if (row < 0 || refuseWhilePlaying(m_session, m_interaction))
        return;
    choosePhoto(row);
}

// The templates window for the photo opens before the photo is chosen.
void MainWindow::doubleClickThumbnail(int number) {
    const int row = thumbnailRow(number);
    if (row < 0 || refuseWhilePlaying(m_session, m_interaction))
        return;
    (*m_photoTemplates)(row);
    choosePhoto(row);
}

void MainWindow::clickListRow(int row) {
    if (refuseWhilePlaying(m_session, m_interaction))
        return;
    // A row outside the photo list, such as -1 with no current list row, shows noPhotoChosen.
    if (row < 0 || row >= int(m_session.ListView_daoru_zhaopian.size())) {
        m_interaction.message(text::noPhotoChosen);
        return;
    }
    choosePhoto(row);
}

void MainWindow::turnPage(PageMove move) {
    if (refuseWhilePlaying(m_session, m_interaction))
        return;
    // pageStep gives either a new page number or a message; in the second case the message is
    // shown and the page number is kept.
    const PageStep step =
        pageStep(move, m_session.Edit_fangye_hao.toInt(), int(m_session.ListView_daoru_zhaopian.size()));
    if (!step.page) {
        m_interaction.message(step.message);
        return;
    }
    m_session.Edit_fangye_hao = QString::number(*step.page);
    // The command used stays disabled while its page loads.
    QPushButton* button = move == PageMove::Previous ? commandButton(MainCommand::PagePrevious)
                          : move == PageMove::Next   ? commandButton(MainCommand::PageNext)
                                                     : nullptr;
    // The button is disabled and re-enabled around the refresh, which loads the page before
    // returning.
    if (button)
        button->setEnabled(false);
    refreshPhotoPage();
    if (button)
        button->setEnabled(true);
}

// The box is read before clear. Progress runs over kPhotosPerPage steps. The current photo is
// marked only if Edit_hangshu holds a valid row, and -1 is passed otherwise.
void MainWindow::refreshPhotoPage() {
    const int page = m_session.Edit_fangye_hao.toInt();
    const QSize box = m_page->thumbnailBox();
    m_page->clear();
    runWithProgress([&](Interaction& progress) {
        progress.setRange(0, kPhotosPerPage);
        m_page->showSlots(buildPhotoPage(m_session.ListView_daoru_zhaopian, page, box, progress));
    });
    m_page->markCurrent(hasCurrentPhoto() ? m_session.Edit_hangshu.toInt() : -1);
    m_session.firstPageFlag = QString::fromLatin1(token::jieshu);
}

// Without a progress window, the work reports straight to the main interaction.
void MainWindow::runWithProgress(const std::function<void(Interaction&)>& work) {
    if (m_progress)
        m_progress->run(text::loadingPhotos, work);
    else
        work(m_interaction);
}

// Each photo's item is appended to the list through the callback while the progress is shown.
void MainWindow::rebuildPhotoList() {
    const QSize box = thumbnailBox(m_session);
    m_list->startBuilding(box);
    runWithProgress([&](Interaction& progress) {
        buildThumbnailList(m_session.ListView_daoru_zhaopian, box, progress,
                           [this](const ThumbnailListItem& item) { m_list->addThumbnail(item); });
    });
}

// The checks run in order: the guard, then an empty album, then syncing Edit_hangshu to the photo
// in the picture area, and finally whether a valid current photo exists.
bool MainWindow::zoomRefused() {
    if (refuseWhilePlaying(m_session, m_interaction))
        return true;
    if (m_session.ListView_daoru_zhaopian.empty()) {
        m_interaction.message(text::noPhotos);
        return true;
    }
    // The photo shown in the picture area is the one zoomed, whichever way it was chosen.
    if (const int shown = m_picture->shownPhoto();
        shown >= 0 && shown < int(m_session.ListView_daoru_zhaopian.size()))
        m_session.Edit_hangshu = QString::number(shown);
    if (!hasCurrentPhoto()) {
        m_interaction.message(text::noPhotoChosen);
        return true;
    }
    return false;
}

void MainWindow::showCurrentPhotoAtZoom(QSize zoom) {
    m_session.Edit_Width_01 = QString::number(zoom.width());
    m_session.Edit_Height_01 = QString::number(zoom.height());
    showPhoto(m_session.Edit_hangshu.toInt(), zoom.width(), zoom.height());
}

void MainWindow::zoomIn() {
    if (zoomRefused())
        return;
    // The current zoom is parsed from the Edit_Width_01 and Edit_Height_01 texts, with the area
    // size passed in alongside them.
    const QSize current = zoomFromTexts(m_session.Edit_Width_01, m_session.Edit_Height_01, areaSize());
    showCurrentPhotoAtZoom(zoomedIn(current, areaSize()));
}

void MainWindow::zoomOut() {
    if (zoomRefused())
        return;
    const QSize current = zoomFromTexts(m_session.Edit_Width_01, m_session.Edit_Height_01, areaSize());
    // When zoomedOut gives no smaller size, the message is shown and the photo is redrawn at the
    // default zoom.
    const std::optional<QSize> smaller = zoomedOut(current, areaSize());
    if (!smaller)
        m_interaction.message(text::cannotZoomOut);
    showCurrentPhotoAtZoom(smaller.value_or(defaultZoom(areaSize())));
}

void MainWindow::zoomDefault() {
    if (zoomRefused())
        return;
    showCurrentPhotoAtZoom(defaultZoom(areaSize()));
}

// The session's template, music and lyric summaries and the album length are rebuilt first. Only
// then are the panel and clocks updated from the session.
void MainWindow::refreshSummaries() {
    rebuildUsedTemplateSummary(m_session);
    rebuildMusicSummary(m_session);
    rebuildLyricSummary(m_session);
    (*m_refreshAlbumLength)();
    m_summaries->refresh();
    m_transport->setClocks(m_session.Label_danqianshijian, m_session.Label_zongshijian);
}

QStringList MainWindow::photoPaths() const {
    QStringList paths;
    for (const PhotoRecord& photo : m_session.ListView_daoru_zhaopian)
        paths.append(photo.weizhi);
    return paths;
}

void MainWindow::refreshAlbum() {
    // An empty optional never equals a path list, so after addPhotos resets it the full
    // photosChanged path always runs.
    if (m_shownPhotos != photoPaths())
        photosChanged();
    else
        refreshSummaries();
}

void MainWindow::openPhotoTemplates(int row) {
    (*m_photoTemplates)(row);
}

void MainWindow::photosChanged() {
    // The current paths are recorded first, so the next refreshAlbum with an unchanged list only
    // refreshes the summaries.
    m_shownPhotos = photoPaths();
    // The row of a photo shown before names another photo now, or none.
    if (m_picture->shownPhoto() >= 0)
        m_picture->showIdlePicture();
    refreshSummaries();
    m_picture->refreshIdlePicture();
    m_list->clear();
    // The list is rebuilt only in modes that show it; the page is reset to page 0 with no current
    // photo, or simply cleared when the album is empty.
    if (!m_layout.photoPageVisible && !m_session.ListView_daoru_zhaopian.empty())
        rebuildPhotoList();
    if (!m_session.ListView_daoru_zhaopian.empty()) {
        m_session.Edit_fangye_hao = QStringLiteral("0");
        // No current photo, so none is marked on the page either.
        m_session.Edit_hangshu = QString::fromLatin1(token::wu);
        refreshPhotoPage();
    } else {
        m_page->clear();
    }
}

// Resetting m_shownPhotos makes refreshAlbum rebuild everything after the photo window, even if
// the list of paths did not change.
void MainWindow::addPhotos(const std::function<void()>& openPhotoWindow) {
    releaseStartupMovie();
    m_picture->showIdlePicture();
    m_picture->picture()->unsetCursor();
    m_page->clear();
    m_shownPhotos.reset();
    openPhotoWindow();
    refreshAlbum();
}

// A single deletion needs a current list row. The token is stored in mainWindowRequest before the
// deletion is called with that row, or with -1 for all photos.
void MainWindow::deletePhotos(const QString& token) {
    if (refuseWhilePlaying(m_session, m_interaction) || !m_photoDeletion->isWired())
        return;
    const int row = m_list->currentRow();
    const bool single = token == QLatin1String(token::shanchu_dange_Form2);
    if (single && row < 0) {
        m_interaction.message(text::noPhotoChosen);
        return;
    }
    m_session.mainWindowRequest = token;
    (*m_photoDeletion)(single ? row : -1);
    photosChanged();
    // After a single deletion, if photos remain, the first row is selected and shown.
    if (single && !m_session.ListView_daoru_zhaopian.empty()) {
        m_list->setCurrentRow(0);
        choosePhoto(0);
    }
}

} // namespace orvane

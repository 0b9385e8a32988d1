/*
 * Builds a contact sheet for one template of the library. It reads the demo photos, unpacks the
 * template's movie into a fresh preview tree and writes a picture there for each photo slot, plus
 * a background and a hand-over picture. It then loads the movie in a FlashPlayer and draws the
 * chosen frames in a three-column grid, with timeline bars and captions, and adds one cell showing
 * the prepared pictures. writeTemplateContactSheets makes one sheet for each distinct class the
 * template is offered in and saves each one as a PNG.
 */
#include "playback/template_contact_sheet.h"

#include "album/album_session.h"
#include "library/clock.h"
#include "library/folder_helpers.h"
#include "library/library_paths.h"
#include "library/packed_file.h"
#include "library/template_index.h"
#include "photos/thumbnails.h"
#include "playback/flash_player.h"
#include "playback/picture_preparation.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

namespace orvane {

namespace {

constexpr QSize kDesign = kDesignFrameSize;

struct Photo {
    QString path;
    QImage image; // upright
};

// One prepared slot picture; `name` becomes the file name `name.jpg` in the movie folder.
struct Prepared {
    QString name;
    QImage picture;
};

// The demo photos, upright, split by orientation (square counts as landscape, as import does).
void readPhotos(const QString& folder, std::vector<Photo>& landscape, std::vector<Photo>& portrait) {
    // Sorted by name, so the photo order is stable and the per-template picks below come out the
    // same on every run.
    const QFileInfoList files = QDir(folder).entryInfoList(
        {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // No picture is drawn larger than the movie frame, so no photo is decoded larger either.
        Result<QImage> image = decodeUprightAtLeast(file.filePath(), kDesignFrameSize);
        // Files that fail to decode are skipped silently, so they do not count towards the minimum
        // the caller checks.
        if (!image.ok())
            continue;
        const bool wide = image->width() >= image->height();
        (wide ? landscape : portrait).push_back({file.filePath(), std::move(image).value()});
    }
}

// `photo` laid into a white panel of `size` at `rect`, as the picture loader does.
QImage panel(QSize size, const QImage& photo, const QRect& rect) {
    return composePanelPicture(photo, PanelLayout{rect, size}, size);
}

// The picture of one photo slot for a use of the template.
QImage slotPicture(const QString& fenlei, QSize frame, const QImage& photo) {
    const QSize size = photo.size();
    // Worked example: a 1200×800 photo in a 600×900 frame gives fw = 1350 and left = 300 − 675 =
    // −375, so the panel is 600 wide and the photo overhangs both sides equally; top is always 0
    // because fh equals the frame height.
    if (fenlei == QStringLiteral("竖照模板")) {
        // Fitted: the photo at the frame's height, centred, on a white panel 1080 high.
        const int fw = size.width() * frame.height() / size.height();
        const int fh = frame.height();
        const int left = frame.width() / 2 - fw / 2;
        const int top = frame.height() / 2 - fh / 2;
        return panel(QSize(fw + 2 * left, kDesign.height()), photo, QRect(left, top, fw, fh));
    }
    // Full-frame crop: the photo covers the frame, centred across and aligned to the top.
    return panel(fenlei == QStringLiteral("横照模板") ? kDesign : frame, photo,
                 backgroundCoverRect(size, frame));
}

// With 竖照模板 only slots marked "heng" take a landscape photo; otherwise every slot takes one except
// those marked "shu", including slots with an empty orientation.
bool takesLandscape(const QString& fenlei, const QString& orientation) {
    if (fenlei == QStringLiteral("竖照模板"))
        return orientation == QLatin1String("heng");
    return orientation != QLatin1String("shu");
}

bool writeJpeg(const QImage& image, const QString& path) {
    // Quality 90; a false result is turned into an error by the callers.
    return image.save(path, "JPEG", 90);
}

void drawTimeline(QPainter& p, const QRect& bar, double fraction) {
    p.fillRect(bar, QColor(60, 60, 70));
    // The filled part is the fraction of the bar width, truncated to whole pixels.
    p.fillRect(QRect(bar.left(), bar.top(), int(bar.width() * fraction), bar.height()), QColor(230, 170, 60));
}

} // namespace

// First frame, the three quarter points and the last frame; for 100 frames this gives 0, 25, 50,
// 75, 99. For 0 or 1 frames all five are 0, and duplicates are kept.
QList<int> contactSheetFrames(int totalFrames) {
    const int last = std::max(0, totalFrames - 1);
    return {0, totalFrames / 4, totalFrames / 2, totalFrames * 3 / 4, last};
}

Result<QImage> makeTemplateContactSheet(const AlbumSession& session, const ContactSheetRequest& request) {
    if (request.templateNumber < 0 || size_t(request.templateNumber) >= session.ListView_mobancanshu.size())
        return fail(QStringLiteral("there is no template %1 (the library has %2)")
                        .arg(request.templateNumber)
                        .arg(session.ListView_mobancanshu.size()));
    const TemplateIndexRecord& row = session.ListView_mobancanshu[size_t(request.templateNumber)];
    std::vector<Photo> landscape;
    std::vector<Photo> portrait;
    readPhotos(request.photoFolder, landscape, portrait);
    // This check also makes both vectors non-empty, which the modulo picks below need.
    if (landscape.size() < 3 || portrait.empty())
        return fail(QStringLiteral("%1 needs at least three landscape photos and one portrait photo")
                        .arg(request.photoFolder));

    const LibraryPaths paths(session.programFolder);
    const QString folder = paths.previewTree() + QStringLiteral("/wj_y_l/wj_y_l/wj_y_l/wj_y_l");
    const QString handOver = paths.previewTree() + QStringLiteral("/wj_y_l/wj_y_l/pic");
    // Anything left from an earlier preview is removed before the movie is unpacked.
    deleteTree(paths.previewTree());
    if (!QDir().mkpath(folder) || !QDir().mkpath(handOver) || !QDir().mkpath(paths.workFolder()))
        return fail(QStringLiteral("cannot create the preview folder %1").arg(folder));
    // Removes the preview tree on every return from here, failed or not; it is declared before the
    // player, so the player is destroyed first.
    struct CleanUp {
        QString tree;
        ~CleanUp() { deleteTree(tree); }
    } cleanUp{paths.previewTree()};

    const QString movie = folder + QStringLiteral("/wj_y_l_d_g_2.rar");
    const QString work = paths.workFolder() + QLatin1Char('/');
    // Each layer's intermediate archive name carries its layer number and a time stamp.
    const auto intermediate = [&](int layer) {
        return work + QStringLiteral("wj_y_l_d_g_1wj_y_l_d_g_1wj_y_l_d_g_1_") + QString::number(layer) +
               timeStamp() + QStringLiteral(".rar");
    };
    if (Status unpacked = unpackNested(row.weizhi, kTemplateMovieLayers, intermediate, {movie}); !unpacked)
        return fail(unpacked.error());

    // Different templates show different photos; each slot of a template its own.
    size_t nextLandscape = size_t(request.templateNumber) * 3;
    size_t nextPortrait = size_t(request.templateNumber);
    // Advances the shared counter, so the background and the hand-over picture taken later get the
    // photos after the slots.
    const auto takeLandscape = [&] { return landscape[nextLandscape++ % landscape.size()].image; };
    // These are parallel lists indexed by slot; value(k) yields an empty string when a list is
    // shorter, which gives a 0 size.
    const QStringList names = splitBarList(row.xpjpgmc);
    const QStringList widths = splitBarList(row.xpkd);
    const QStringList heights = splitBarList(row.xpgd);
    const QStringList orientations = splitBarList(row.szhz);
    std::vector<Prepared> prepared;
    for (qsizetype k = 0; k < names.size(); ++k) {
        // Only names with exactly one underscore are slots of their own; the others are filled in
        // the second pass.
        if (names[k].count(QLatin1Char('_')) != 1)
            continue;
        const QSize frame(widths.value(k).toInt(), heights.value(k).toInt());
        // A frame with a width or height of 0 or less falls back to the design size.
        const QSize slot = frame.isEmpty() ? kDesign : frame;
        const QImage photo = takesLandscape(request.fenlei, orientations.value(k))
                                 ? takeLandscape()
                                 : portrait[nextPortrait++ % portrait.size()].image;
        prepared.push_back({names[k], slotPicture(request.fenlei, slot, photo)});
    }
    // Pictures that are no slot of their own take the picture of the slot whose name they contain.
    for (qsizetype k = 0; k < names.size(); ++k) {
        if (names[k].count(QLatin1Char('_')) == 1)
            continue;
        for (const Prepared& slot : prepared)
            if (names[k].contains(slot.name)) {
                // The picture is copied from the first own slot whose name it contains and
                // stretched to its own width and height, ignoring aspect; a name that matches no
                // slot gets no picture.
                prepared.push_back({names[k], slot.picture.scaled(
                                                  QSize(widths.value(k).toInt(), heights.value(k).toInt()))});
                break;
            }
    }
    for (const Prepared& picture : prepared)
        if (!writeJpeg(picture.picture, folder + QLatin1Char('/') + picture.name + QStringLiteral(".jpg")))
            return fail(QStringLiteral("cannot write the picture %1 in %2").arg(picture.name, folder));
    // The background is the next landscape photo, laid to cover the full design panel; the
    // hand-over picture is the one after that, scaled to fill and cropped at the top-left.
    const QImage background = takeLandscape();
    if (!writeJpeg(panel(kDesign, background, backgroundCoverRect(background.size(), kDesign)),
                   folder + QStringLiteral("/wj_y_l_b_j.jpg")) ||
        !writeJpeg(takeLandscape()
                       .scaled(kDesign, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                       .copy(QRect(QPoint(0, 0), kDesign)),
                   handOver + QStringLiteral("/picture_0.jpg")))
        return fail(QStringLiteral("cannot write the background or hand-over picture in %1").arg(folder));

    // Called before loading, while the tree with the movie and its pictures still exists.
    if (request.onMovie)
        request.onMovie(movie);
    FlashPlayer player;
    if (Status loaded = player.setMovie(movie); !loaded)
        return fail(loaded.error());
    if (!player.hasTemplateMarker())
        return fail(
            QStringLiteral("template %1: the movie lacks the template marker").arg(request.templateNumber));
    player.setVariable(QString(kBackgroundTransparencyVariable), QStringLiteral("0"));

    const QList<int> frames =
        request.frames.isEmpty() ? contactSheetFrames(player.totalFrames()) : request.frames;
    const QSize cell = request.frameSize;
    const int margin = 20;
    const int caption = 34;
    const int header = 56;
    // Room for the frames plus one cell for the prepared pictures, rounded up over three columns:
    // 5 frames give (5 + 1 + 2) / 3 = 2 rows.
    const int rows = int(frames.size() + 1 + 2) / 3;
    // For 640×360 cells and 2 rows this is 3·640 + 80 = 2000 wide and 56 + 2·(360 + 34 + 20) + 20
    // = 904 high.
    QImage sheet(
        QSize(3 * cell.width() + 4 * margin, header + rows * (cell.height() + caption + margin) + margin),
        QImage::Format_RGB32);
    sheet.fill(QColor(28, 28, 34));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fonts need a GUI application; without one the sheet goes without words.
    const bool text = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (text) {
        QFont font;
        font.setPixelSize(26);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(margin, 0, sheet.width() - 2 * margin, header), Qt::AlignVCenter,
                   QStringLiteral("%1  %2  %3  (%4 帧, %5)  %6")
                       .arg(request.templateNumber)
                       .arg(row.mobanmingcheng, request.fenlei)
                       .arg(player.totalFrames())
                       .arg(framesToClock(player.totalFrames()).longText(), row.szhz));
    }
    // Cell i sits in column i % 3 and row i / 3; the last index, frames.size(), is the cell for
    // the prepared pictures.
    for (qsizetype i = 0; i < frames.size() + 1; ++i) {
        const QPoint at(margin + int(i % 3) * (cell.width() + margin),
                        header + margin + int(i / 3) * (cell.height() + caption + margin));
        const QRect box(at, cell);
        if (i == frames.size()) {
            // The prepared pictures, side by side, each at its own proportions.
            int x = box.left();
            for (const Prepared& picture : prepared) {
                // Each picture gets an equal share of the cell width less a 6 px gap, keeps its
                // aspect ratio and is centred vertically.
                const QSize fit = picture.picture.size().scaled(
                    QSize(cell.width() / int(prepared.size()) - 6, cell.height()), Qt::KeepAspectRatio);
                p.drawImage(QRect(QPoint(x, box.top() + (cell.height() - fit.height()) / 2), fit),
                            picture.picture);
                x += fit.width() + 6;
            }
            continue;
        }
        player.setFrameNum(frames[i]);
        p.drawImage(box, player.renderFrame(cell));
        // Position relative to the last frame index, so frame 99 of 100 gives 1.0; a one-frame
        // movie gives 0.
        const double fraction = player.totalFrames() > 1 ? double(frames[i]) / (player.totalFrames() - 1) : 0;
        // The bar sits 8 px below the cell and the caption starts 16 px below it, inside the
        // caption band.
        drawTimeline(p, QRect(box.left(), box.bottom() + 8, cell.width(), 8), fraction);
        if (text) {
            QFont small;
            small.setPixelSize(16);
            p.setFont(small);
            p.setPen(QColor(200, 200, 210));
            p.drawText(QRect(box.left(), box.bottom() + 16, cell.width(), caption - 16),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("frame %1 (%2 %)").arg(frames[i]).arg(qRound(fraction * 100)));
        }
    }
    // The painter has to stop drawing on the sheet before the image is returned.
    p.end();
    return sheet;
}

Result<QStringList> writeTemplateContactSheets(const AlbumSession& session, int templateNumber,
                                               const QString& photoFolder, const QString& outFolder,
                                               const QList<int>& frames) {
    if (templateNumber < 0 || size_t(templateNumber) >= session.ListView_mobancanshu.size())
        return fail(QStringLiteral("there is no template %1 (the library has %2)")
                        .arg(templateNumber)
                        .arg(session.ListView_mobancanshu.size()));
    QStringList uses;
    // Each class that lists this template number is kept once, in the order it is first seen.
    for (const TemplateManagerRow& row : session.ListView_moban)
        if (row.xuhao.toInt() == templateNumber && !uses.contains(row.fenlei))
            uses.append(row.fenlei);
    if (uses.isEmpty())
        return fail(
            QStringLiteral("template %1 is not offered in any class (see its szhz)").arg(templateNumber));
    QStringList written;
    for (const QString& use : uses) {
        Result<QImage> sheet = makeTemplateContactSheet(
            session, {templateNumber, use, photoFolder, QSize(640, 360), frames, {}});
        if (!sheet.ok())
            return fail(sheet.error());
        // Zero-padded to two digits, so template 7 gives "template-07"; a suffix is added only
        // when there is more than one class.
        QString name = QStringLiteral("template-%1").arg(templateNumber, 2, 10, QLatin1Char('0'));
        if (uses.size() > 1)
            name += use == QStringLiteral("竖照模板") ? QStringLiteral("-shu") : QStringLiteral("-heng");
        const QString file = QDir(outFolder).filePath(name + QStringLiteral(".png"));
        // The first failure stops the loop, and sheets already written stay on disk.
        if (!QDir().mkpath(outFolder) || !sheet.value().save(file, "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(file));
        written.append(file);
    }
    return written;
}

} // namespace orvane

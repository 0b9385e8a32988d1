/*
 * Manages the background picture rows of ListView_moban_beijing. It unpacks the movie copies used
 * for the transparency preview, replaces a row's picture with a landscape photo, and sets
 * transparency on one row or on all rows. It also renders the view picture and the player preview
 * from the photo and its recorded size (kuandu, gaodu). Each editing call first goes through
 * backgroundRowChosen, which shows a message and refuses when the list is empty or the row is out
 * of range.
 */
#include "effects/background_pictures.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "library/folder_helpers.h"
#include "library/library_paths.h"
#include "library/packed_file.h"
#include "photos/photo_list.h"
#include "photos/photo_texts.h"
#include "photos/thumbnails.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <cmath>

namespace orvane {

namespace {

// The layer count handed to unpackNested when unpacking the background movie.
constexpr int kMovieLayers = 6;

QSize recordedSizeOf(const BackgroundRecord& row) {
    // Non-numeric kuandu or gaodu read as 0, which gives an empty size that backgroundCoverPicture
    // refuses.
    return {row.kuandu.toInt(), row.gaodu.toInt()};
}

void setTransparency(AlbumSession& session, int row, const QString& value, bool allRows) {
    auto& rows = session.ListView_moban_beijing;
    // With allRows every row is written; otherwise only the given row, and an out-of-range row
    // writes nothing.
    for (int i = 0; i < int(rows.size()); ++i)
        if (allRows || i == row)
            rows[size_t(i)].toumingdu = value;
}

} // namespace

QString backgroundMovieCopy(const QString& programFolder, int which) {
    return LibraryPaths(programFolder).transparencyMovieCopy(which);
}

QString backgroundPreviewPicture(const QString& programFolder) {
    return LibraryPaths(programFolder).transparencyPicture();
}

Status prepareBackgroundMovies(const QString& programFolder, Interaction& interaction) {
    const LibraryPaths paths(programFolder);
    const QString first = backgroundMovieCopy(programFolder, 1);
    const QString second = backgroundMovieCopy(programFolder, 2);
    // The first copy is unpacked only when missing, so an existing copy is reused. The work folder
    // and the copy's folder are created first.
    if (!QFileInfo::exists(first)) {
        if (auto made = ensureFolder(paths.workFolder(), &interaction); !made)
            return fail(made.error());
        if (auto made = ensureFolder(QFileInfo(first).absolutePath(), &interaction); !made)
            return fail(made.error());
        const QString stamp = timeStamp();
        // Each intermediate name carries the layer number and the time stamp, so each layer of one
        // unpacking gets its own file.
        const auto intermediate = [&](int layer) {
            return paths.workFolder() + QStringLiteral("/wj_0_or_5_5_d_1") + QString::number(layer) + stamp +
                   QStringLiteral(".rar");
        };
        if (Status unpacked = unpackNested(paths.backgroundMovie(), kMovieLayers, intermediate, {first});
            !unpacked)
            return unpacked;
    }
    // The second copy is made from the first only when it is missing.
    if (!QFileInfo::exists(second) && !QFile::copy(first, second))
        return fail(QStringLiteral("cannot copy %1 to %2").arg(first, second));
    return {};
}

bool backgroundRowChosen(const AlbumSession& session, int row, Interaction& interaction) {
    if (session.ListView_moban_beijing.empty()) {
        interaction.message(QStringLiteral("没有找到背景图片文件！"));
        return false;
    }
    if (row < 0 || row >= int(session.ListView_moban_beijing.size())) {
        interaction.message(QStringLiteral("没有选中背景图片文件！"));
        return false;
    }
    return true;
}

bool changeBackgroundPicture(AlbumSession& session, int row, const QString& file, Interaction& interaction) {
    if (!backgroundRowChosen(session, row, interaction) || file.isEmpty())
        return false;
    const Result<QSize> size = readPhotoSize(file);
    if (!size) {
        interaction.message(photo_text::unreadableFiles({file}));
        return false;
    }
    // Only portrait photos are refused; a square photo passes.
    if (size->width() < size->height()) {
        interaction.message(QStringLiteral("此张照片不是横照片,请重新更换一张横照片!"));
        return false;
    }
    const QFileInfo info(file);
    BackgroundRecord& background = session.ListView_moban_beijing[size_t(row)];
    background.tupianmingcheng = info.completeBaseName();
    // completeBaseName keeps everything before the last dot, so "a.b.jpg" gives name "a.b" and
    // type ".jpg"; a file without suffix gets an empty type.
    background.tupianleixing = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    background.kuandu = QString::number(size->width());
    background.gaodu = QString::number(size->height());
    background.tupianweizhi = info.absoluteFilePath();
    return true;
}

bool saveBackgroundTransparency(AlbumSession& session, int row, int transparency, bool allRows,
                                Interaction& interaction) {
    if (!backgroundRowChosen(session, row, interaction))
        return false;
    // Out-of-range values are clamped before storing: 150 becomes "100" and -5 becomes "0".
    setTransparency(session, row, QString::number(std::clamp(transparency, 0, 100)), allRows);
    interaction.message(QStringLiteral("保存设置完成！"));
    return true;
}

bool resetBackgroundTransparency(AlbumSession& session, int row, bool allRows, Interaction& interaction) {
    if (!backgroundRowChosen(session, row, interaction))
        return false;
    setTransparency(session, row, QStringLiteral("0"), allRows);
    interaction.message(QStringLiteral("默认设置完成！"));
    return true;
}

QImage backgroundViewPicture(const AlbumSession& session, int row) {
    // An invalid row or a row with no picture path gives a null image.
    if (row < 0 || row >= int(session.ListView_moban_beijing.size()))
        return {};
    const BackgroundRecord& background = session.ListView_moban_beijing[size_t(row)];
    if (background.tupianweizhi.isEmpty())
        return {};
    return framedThumbnail(background.tupianweizhi, recordedSizeOf(background), kBackgroundViewSize);
}

QImage backgroundCoverPicture(const QString& path, QSize recorded, QSize size) {
    if (path.isEmpty() || recorded.isEmpty())
        return {};
    // The larger of the two ratios makes the photo cover the whole size. For a recorded 1000x500
    // and a size of 250x250 the ratios are 0.25 and 0.5, so the covering size is 500x250.
    const double scale =
        std::max(double(size.width()) / recorded.width(), double(size.height()) / recorded.height());
    const QSize covering(int(std::ceil(recorded.width() * scale)), int(std::ceil(recorded.height() * scale)));
    const Thumbnail photo = loadThumbnail(path, covering);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    // The photo is centred horizontally and top-aligned: a 500-wide image is drawn at x =
    // (250-500)/2 = -125, cutting both sides, while extra height falls off the bottom and any
    // uncovered area stays black.
    painter.drawImage(QPoint((size.width() - photo.image.width()) / 2, 0), photo.image);
    return picture;
}

Status writeBackgroundPreview(const AlbumSession& session, int row) {
    if (row < 0 || row >= int(session.ListView_moban_beijing.size()))
        return fail(QStringLiteral("no background row %1").arg(row));
    const BackgroundRecord& background = session.ListView_moban_beijing[size_t(row)];
    const QImage picture =
        backgroundCoverPicture(background.tupianweizhi, recordedSizeOf(background), kBackgroundPlayerSize);
    // A null picture means the row has no path or no usable recorded size.
    if (picture.isNull())
        return fail(QStringLiteral("当前选中项没有添加背景图片文件！"));
    const QString target = backgroundPreviewPicture(session.programFolder);
    // The target folder is created before saving as JPG; either failing gives the same error.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !picture.save(target, "JPG"))
        return fail(QStringLiteral("cannot write %1").arg(target));
    return {};
}

} // namespace orvane

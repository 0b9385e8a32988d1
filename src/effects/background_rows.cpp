/*
 * Keeps the session's background list (ListView_moban_beijing) in step with the used templates.
 * Each appended used template gets a row, and fillEmptyBackgroundRows copies in a landscape-pool
 * photo (ListView_qubu_hengzhao) for rows with no picture name. applyDefaultBackground gives an
 * unpacked library picture to rows that still have no picture path. removeBackgroundRow renumbers
 * the remaining rows. Photos are copied into rows field by field as text, and every pool pick goes
 * through showPoolPhoto.
 */
#include "effects/background_rows.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "library/folder_helpers.h"
#include "library/library_paths.h"
#include "library/packed_file.h"
#include "photos/thumbnails.h"

#include <QFileInfo>

namespace orvane {

namespace {

// Nesting depth of the packed default background, passed to unpackNested.
constexpr int kDefaultBackgroundLayers = 3;

// Copies one pool photo's name, type, width, height and path into the row; the row's own number,
// template and transparency are left alone.
void showPoolPhoto(BackgroundRecord& row, AlbumSession& session, const PoolPicker& pick) {
    const auto& pool = session.ListView_qubu_hengzhao;
    const qsizetype count = qsizetype(pool.size());
    // An empty picker, as randomPoolPicker returns, falls back to session.random; with 5 pool
    // photos the pick is an index from 0 to 4.
    const qsizetype index = pick ? pick(count) : session.random.index(count);
    // A supplied picker that answers outside the pool leaves the row unchanged instead of indexing
    // past the end.
    if (index < 0 || index >= qsizetype(pool.size()))
        return;
    const LandscapePoolEntry& photo = pool[size_t(index)];
    row.tupianmingcheng = photo.zhaopianmingcheng;
    row.tupianleixing = photo.leixing;
    row.kuandu = photo.kuandu;
    row.gaodu = photo.gaodu;
    row.tupianweizhi = photo.weizhi;
}

} // namespace

// An empty function: showPoolPhoto reads that as "draw from session.random", so all random picks
// share the album's one generator.
PoolPicker randomPoolPicker() {
    return {};
}

void appendBackgroundRow(AlbumSession& session, const UsedTemplateRecord& usedTemplate,
                         const PoolPicker& pick) {
    BackgroundRecord row;
    // The used template is already appended, so the third used template's row gets "3", the same
    // 1-based numbering removeBackgroundRow rewrites.
    row.bianhao = QString::number(session.ListView_moban_shiyong.size());
    row.mingcheng = usedTemplate.moban;
    row.leixing = usedTemplate.leixing;
    row.fenlei = usedTemplate.fenlei;
    // With an empty pool the picture fields stay empty, which is what applyDefaultBackground later
    // looks for.
    if (!session.ListView_qubu_hengzhao.empty())
        showPoolPhoto(row, session, pick);
    row.toumingdu = QStringLiteral("0");
    session.ListView_moban_beijing.push_back(std::move(row));
}

// Tests the picture name, whereas hasBackgroundWithoutPicture and applyDefaultBackground test the
// picture path.
void fillEmptyBackgroundRows(AlbumSession& session, const PoolPicker& pick) {
    if (session.ListView_qubu_hengzhao.empty())
        return;
    for (BackgroundRecord& row : session.ListView_moban_beijing)
        if (row.tupianmingcheng.isEmpty())
            showPoolPhoto(row, session, pick);
}

bool hasBackgroundWithoutPicture(const AlbumSession& session) {
    for (const BackgroundRecord& row : session.ListView_moban_beijing)
        if (row.tupianweizhi.isEmpty())
            return true;
    return false;
}

// Does nothing and succeeds when every row already has a path; the library is only touched when a
// row needs the default.
Status applyDefaultBackground(AlbumSession& session, Interaction& interaction) {
    if (!hasBackgroundWithoutPicture(session))
        return {};
    const LibraryPaths paths(session.programFolder);
    const QString packed = paths.defaultBackground();
    // A library without the packed picture is logged and treated as success, leaving the rows
    // without a picture.
    if (!QFileInfo::exists(packed)) {
        logLine(QStringLiteral("no default background picture in the library (%1)").arg(packed));
        return {};
    }
    // The work folder must exist before unpackNested writes the intermediate layers into it.
    if (auto made = ensureFolder(paths.workFolder(), &interaction); !made)
        return fail(made.error());
    const QString work = paths.workFolder() + QLatin1Char('/');
    // Name of the intermediate file for one layer: a fixed prefix, the layer number and
    // timeStamp(), in the work folder.
    const auto intermediate = [&](int layer) {
        return work + QStringLiteral("wj_0_or_6_6_d_2") + QString::number(layer) + timeStamp() +
               QStringLiteral(".rar");
    };
    const QString picture = paths.defaultBackgroundPicture();
    // The picture's own folder is created too, since the unpacked JPEG is written there.
    if (auto made = ensureFolder(QFileInfo(picture).absolutePath(), &interaction); !made)
        return fail(made.error());
    // An unpacking failure is passed back as it is, and no row has been changed yet.
    if (Status unpacked = unpackNested(packed, kDefaultBackgroundLayers, intermediate, {picture}); !unpacked)
        return unpacked;
    // The JPEG's stored width and height become the rows' size fields; an unreadable picture fails
    // before any row changes.
    const auto size = probeJpeg(picture);
    if (!size)
        return fail(size.error());
    // Only the rows without a picture: a picture the user or the pool gave a row is kept.
    for (BackgroundRecord& row : session.ListView_moban_beijing) {
        if (!row.tupianweizhi.isEmpty())
            continue;
        row.tupianmingcheng = QStringLiteral("wj_0_or_6_6");
        row.tupianleixing = QStringLiteral(".jpg");
        row.kuandu = QString::number(size->stored.width());
        row.gaodu = QString::number(size->stored.height());
        row.tupianweizhi = picture;
    }
    return {};
}

// An out-of-range row erases nothing, but the remaining rows are still renumbered. Example: rows
// "1","2","3", remove index 1, and the two left become "1","2".
void removeBackgroundRow(AlbumSession& session, std::size_t row) {
    auto& rows = session.ListView_moban_beijing;
    if (row < rows.size())
        rows.erase(rows.begin() + qsizetype(row));
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].bianhao = QString::number(i + 1);
}

} // namespace orvane

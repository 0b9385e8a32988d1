/*
 * Builds the session's template index at start-up as a chain of steps that each read what the
 * previous one left in the session. Packed parameter files and movies are listed, each parameter
 * file is unpacked into an ini and turned into a TemplateIndexRecord, and records are sorted by
 * the orientations in szhz into heng, shu and gaojimoban lists. The photo slots of each row are
 * then counted, and the three lists are flattened into ListView_moban. loadTemplateLibrary runs
 * the steps in that order.
 */
#include "library/template_index.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "library/clock.h"
#include "library/folder_helpers.h"
#include "library/ini_file.h"
#include "library/library_paths.h"
#include "library/packed_file.h"

#include <QFile>

namespace orvane {

// Example: "a|b|c|" splits into a, b, c and an empty piece; dropping the first and last leaves b,
// c. Fewer than three pieces means fewer than two bars, so nothing lies between bars.
QStringList splitBarList(const QString& text) {
    QStringList items = text.split(QLatin1Char('|'));
    if (items.size() < 3)
        return {};
    // Text before the first bar and after the last one is no item.
    items.removeFirst();
    items.removeLast();
    return items;
}

// Removes and recreates the work folder, then fills both scan lists. Each list must be non-empty,
// and their order matters: readTemplateParameters pairs the parameter file and the movie at the
// same index.
Status scanTemplateFiles(AlbumSession& session, Interaction& interaction) {
    const LibraryPaths paths(session.programFolder);
    if (Status removed = removeFolderAndWait(paths.workFolder(), &interaction); !removed)
        return removed;
    if (auto created = ensureFolder(paths.workFolder(), &interaction); !created)
        return fail(created.error());

    session.ListBox_saomiaomobanwenjian_ini.clear();
    session.ListBox_saomiaomobanwenjian_swf.clear();
    findPackedFiles(paths.templateParameterFolder(), session.ListBox_saomiaomobanwenjian_ini);
    findPackedFiles(paths.templateMovieFolder(), session.ListBox_saomiaomobanwenjian_swf);

    if (session.ListBox_saomiaomobanwenjian_ini.isEmpty())
        return fail(QStringLiteral("no template parameter files (.rar) in %1").arg(paths.templateParameterFolder()));
    if (session.ListBox_saomiaomobanwenjian_swf.isEmpty())
        return fail(QStringLiteral("no template movies (.rar) in %1").arg(paths.templateMovieFolder()));
    return {};
}

// For each parameter file i, unpacks it into wjj_00_j_y<i+1>.ini, then reads and deletes that ini.
// The result is kept only if the marker matches and a movie exists at index i. Damaged files are
// logged and skipped, but any unmarked file fails the whole step after the loop.
Status readTemplateParameters(AlbumSession& session, Interaction& interaction) {
    const LibraryPaths paths(session.programFolder);
    const QString work = paths.workFolder() + QLatin1Char('/');
    const QStringList& parameterFiles = session.ListBox_saomiaomobanwenjian_ini;
    const QStringList& movies = session.ListBox_saomiaomobanwenjian_swf;

    interaction.setRange(0, int(parameterFiles.size()));
    session.ListView_mobancanshu.clear();
    QStringList unmarked;

    for (qsizetype i = 0; i < parameterFiles.size(); ++i) {
        interaction.pump();
        interaction.advance();
        const QString number = QString::number(i + 1);
        const QString iniPath = work + QStringLiteral("wjj_00_j_y") + number + QStringLiteral(".ini");
        // For file 3, layer 2 the name starts wjj_00_j_y3-2 and then carries timeStamp().
        const auto intermediate = [&](int layer) {
            return work + QStringLiteral("wjj_00_j_y") + number + QLatin1Char('-') + QString::number(layer) +
                   timeStamp() + QStringLiteral(".rar");
        };
        // A damaged file costs its template only; row number = index number and the pairing with the
        // movie at the same scan position both stay.
        if (Status unpacked = unpackNested(parameterFiles[i], kTemplateParameterLayers, intermediate, {iniPath});
            !unpacked) {
            logLine(QStringLiteral("template left out: %1").arg(unpacked.error()));
            continue;
        }
        auto bytes = readWholeFile(iniPath);
        // Removed whether or not reading worked, so the next file can reuse the work folder.
        QFile::remove(iniPath);
        if (!bytes) {
            logLine(QStringLiteral("template left out: %1").arg(bytes.error()));
            continue;
        }
        const IniFile ini = IniFile::parseBytes(*bytes);
        const QString marker = QLatin1String(kMarkerSection);
        // A wrong or missing marker is not skipped quietly: the file is remembered and reported as
        // a failure after the loop.
        if (ini.value(marker, QLatin1String(kMarkerKey)) != QLatin1String(kMarkerValue)) {
            unmarked.append(parameterFiles[i]);
            continue;
        }
        // Pairing is by scan position, so 5 parameter files and 4 movies leave the fifth file out.
        if (i >= movies.size()) {
            logLine(QStringLiteral("template left out: no movie for %1 (%2 parameter files, %3 movies)")
                        .arg(parameterFiles[i])
                        .arg(parameterFiles.size())
                        .arg(movies.size()));
            continue;
        }

        const QString one = QStringLiteral("1");
        TemplateIndexRecord record;
        // Most fields come from section 1; the name comes from the marker section and sl from
        // section 0.
        record.mblx = ini.value(one, QStringLiteral("mblx"));
        record.mbfl = ini.value(one, QStringLiteral("mbfl"));
        record.xpsl = ini.value(one, QStringLiteral("xpsl"));
        record.xpkd = ini.value(one, QStringLiteral("xpkd"));
        record.xpgd = ini.value(one, QStringLiteral("xpgd"));
        record.szhz = ini.value(one, QStringLiteral("szhz"));
        record.xpjpgmc = ini.value(one, QStringLiteral("xpjpgmc"));
        record.weizhi = movies[i];
        // The fourth file gets xuhao 2 when the third was left out.
        record.xuhao = QString::number(session.ListView_mobancanshu.size());
        record.mbdx = ini.value(one, QStringLiteral("mbdx"));
        record.mobanmingcheng = ini.value(marker, QStringLiteral("l_x_k_t_r_w_w_j_s_y_m_c"));
        record.sl = ini.value(QStringLiteral("0"), QStringLiteral("sl"));
        record.wxcs01 = ini.value(one, QStringLiteral("wxcs01"));
        record.wxcs02 = ini.value(one, QStringLiteral("wxcs02"));
        record.wxcs03 = ini.value(one, QStringLiteral("wxcs03"));
        record.wxcs04 = ini.value(one, QStringLiteral("wxcs04"));
        session.ListView_mobancanshu.push_back(std::move(record));
    }

    // Checked before emptiness, so an unmarked file is the reason reported even when no template
    // was usable.
    if (!unmarked.isEmpty())
        return fail(QStringLiteral("not a library parameter file (marker missing or wrong): %1")
                        .arg(unmarked.join(QStringLiteral(", "))));
    if (session.ListView_mobancanshu.empty())
        return fail(QStringLiteral("no usable template in %1").arg(paths.templateParameterFolder()));
    return {};
}

namespace {

// Copies the shared fields. fenleibiaozhu must already be set by classifyTemplates, and the slot
// counts are not copied because countSlots sets them.
CategoryTemplateRecord categoryRow(const TemplateIndexRecord& r) {
    CategoryTemplateRecord row;
    row.mblx = r.mblx;
    row.mbfl = r.mbfl;
    row.xpsl = r.xpsl;
    row.xpkd = r.xpkd;
    row.xpgd = r.xpgd;
    row.szhz = r.szhz;
    row.xpjpgmc = r.xpjpgmc;
    row.weizhi = r.weizhi;
    row.fenleibiaozhu = r.fenleibiaozhu;
    row.xuhao = r.xuhao;
    row.mbdx = r.mbdx;
    row.mobanmingcheng = r.mobanmingcheng;
    return row;
}

// A single heng, shu or shuheng keeps that value. Two or more heng or shu, or at least one of
// each, give gaojimoban. Anything else, such as one unknown token, shuheng twice, or heng with
// shuheng, gives an empty class.
QString classOf(const QStringList& orientations) {
    if (orientations.isEmpty())
        return {};
    QString cls;
    if (orientations.size() == 1) {
        const QString& only = orientations.front();
        if (only == QLatin1String(token::heng) || only == QLatin1String(token::shu) ||
            only == QLatin1String(token::shuheng))
            cls = only;
    }
    const auto h = orientations.count(QLatin1String(token::heng));
    const auto s = orientations.count(QLatin1String(token::shu));
    if ((h >= 1 && s >= 1) || h > 1 || s > 1)
        cls = QLatin1String(token::gaojimoban);
    return cls;
}

enum class ListKind { Landscape, Portrait, Advanced };

// Counts only names in xpjpgmc with exactly one underscore, using the orientation at the same
// position in szhz. shuheng counts as portrait in the portrait list and as landscape otherwise. So
// one shuheng slot shows 1 landscape in the heng list and 1 portrait in the shu list. An empty
// szhz leaves the row untouched.
void countSlots(CategoryTemplateRecord& row, ListKind kind) {
    const QStringList names = splitBarList(row.xpjpgmc);
    const QStringList orientations = splitBarList(row.szhz);
    if (orientations.isEmpty())
        return;
    int landscape = 0;
    int portrait = 0;
    bool shortList = false;
    for (qsizetype k = 0; k < names.size(); ++k) {
        if (names[k].count(QLatin1Char('_')) != 1)
            continue;
        // Slots past the last orientation are skipped and logged once for the template after the
        // loop.
        if (k >= orientations.size()) {
            shortList = true;
            continue;
        }
        const QString& o = orientations[k];
        if (o == QLatin1String(token::heng) || (o == QLatin1String(token::shuheng) && kind != ListKind::Portrait))
            ++landscape;
        else if (o == QLatin1String(token::shu) || (o == QLatin1String(token::shuheng) && kind == ListKind::Portrait))
            ++portrait;
    }
    if (shortList)
        logLine(QStringLiteral("template %1 (%2): fewer orientations than photo slots; the slots without one are not counted")
                    .arg(row.xuhao, row.mobanmingcheng));
    row.hengzhaojizhang = QString::number(landscape);
    row.shuzhaojizhang = QString::number(portrait);
}

} // namespace

// Classes are set on every record first, then rows are copied: shuheng goes into both the heng and
// shu lists, and an empty class into none.
void classifyTemplates(AlbumSession& session) {
    session.ListView_hengzhaopian.clear();
    session.ListView_shuzhaopian.clear();
    session.ListView_gaojimoban.clear();
    for (TemplateIndexRecord& record : session.ListView_mobancanshu)
        record.fenleibiaozhu = classOf(splitBarList(record.szhz));
    for (const TemplateIndexRecord& record : session.ListView_mobancanshu) {
        const QString& cls = record.fenleibiaozhu;
        if (cls == QLatin1String(token::heng)) {
            session.ListView_hengzhaopian.push_back(categoryRow(record));
        } else if (cls == QLatin1String(token::shu)) {
            session.ListView_shuzhaopian.push_back(categoryRow(record));
        } else if (cls == QLatin1String(token::shuheng)) {
            session.ListView_hengzhaopian.push_back(categoryRow(record));
            session.ListView_shuzhaopian.push_back(categoryRow(record));
        } else if (cls == QLatin1String(token::gaojimoban)) {
            session.ListView_gaojimoban.push_back(categoryRow(record));
        }
    }
}

// Each list gets its own pass because a shuheng template is counted differently in each.
void countTemplatePhotos(AlbumSession& session) {
    for (auto& row : session.ListView_hengzhaopian)
        countSlots(row, ListKind::Landscape);
    for (auto& row : session.ListView_shuzhaopian)
        countSlots(row, ListKind::Portrait);
    for (auto& row : session.ListView_gaojimoban)
        countSlots(row, ListKind::Advanced);
}

// gaojimoban rows come first, then heng, then shu, so shuheng templates appear twice. mbdx is read
// as a frame count; a non-numeric mbdx reads as 0.
void fillTemplateManagerList(AlbumSession& session) {
    session.ListView_moban.clear();
    const auto append = [&](const std::vector<CategoryTemplateRecord>& list, const char* type, const char* category) {
        for (const CategoryTemplateRecord& row : list) {
            session.ListView_moban.push_back({row.xuhao, row.mobanmingcheng, QString::fromUtf8(type),
                                              row.hengzhaojizhang, row.shuzhaojizhang,
                                              framesToClock(row.mbdx.toLongLong()).longText(),
                                              QString::fromUtf8(category)});
        }
    };
    append(session.ListView_gaojimoban, "高级模板", "综合模板");
    append(session.ListView_hengzhaopian, "单张模板", "横照模板");
    append(session.ListView_shuzhaopian, "单张模板", "竖照模板");
}

// Stops at the first failing step; the last three steps cannot fail.
Status loadTemplateLibrary(AlbumSession& session, Interaction& interaction) {
    const LibraryPaths paths(session.programFolder);
    // A crashed run may have left a work folder full of intermediates.
    if (Status removed = removeFolderAndWait(paths.workFolder(), &interaction); !removed)
        return removed;
    if (Status scanned = scanTemplateFiles(session, interaction); !scanned)
        return scanned;
    if (Status read = readTemplateParameters(session, interaction); !read)
        return read;
    classifyTemplates(session);
    countTemplatePhotos(session);
    fillTemplateManagerList(session);
    return {};
}

} // namespace orvane

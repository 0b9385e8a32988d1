#include "cli/album_setup.h"

#include "cli/cli_command.h"
#include "cli/cli_interaction.h"
#include "cli/library_loading.h"

#include "album/album_session.h"
#include "album/texts.h"
#include "album/tokens.h"
#include "effects/background_rows.h"
#include "library/clock.h"
#include "matching/album_templates.h"
#include "matching/frame_crops.h"
#include "flows/photo_import.h"
#include "playback/album_timeline.h"

#include <QFileInfo>

#include <cstdio>

namespace orvane::cli {

namespace {

const QString kSync = QStringLiteral("--sync");
const QString kMusic = QStringLiteral("--music");
const QString kLyrics = QStringLiteral("--lyrics");
const QString kTemplate = QStringLiteral("--template");

// Puts the unplaced photos, in list order, into the frames of used template `usedRow` by orientation.
void placeByHand(AlbumSession& session, int usedRow) {
    bool complete = true;
    const QString key = QString::number(usedRow);
    for (FrameSlotRecord& frame : session.ListView_moban_shiyong_canshu) {
        if (frame.hanghao != key)
            continue;
        const bool horizontal = frame.henghuoshu == QLatin1String(token::heng_zhaopian);
        PhotoRecord* chosen = nullptr;
        int row = 0;
        for (PhotoRecord& photo : session.ListView_daoru_zhaopian) {
            const bool landscape = photo.kuandu.toInt() >= photo.gaodu.toInt();
            if (photo.taoban.isEmpty() && landscape == horizontal) {
                chosen = &photo;
                break;
            }
            ++row;
        }
        if (!chosen) {
            complete = false;
            continue;
        }
        frame.pipeizhuangtai = QLatin1String(token::yi_pipei);
        frame.zhaopianweizhihanghao = QString::number(row);
        frame.zhaopianweizhi = chosen->weizhi;
        computeCrops(frame, QSize(chosen->kuandu.toInt(), chosen->gaodu.toInt()), session.systemSettings);
        chosen->taoban = text::wancheng;
    }
    session.ListView_moban_shiyong[size_t(usedRow)].zhaopianpipei =
        complete ? text::yiwancheng : text::weiwancheng;
}

void addMusic(AlbumSession& session, const QString& file) {
    const QFileInfo info(file);
    MusicRecord music;
    music.xuhao = QString::number(session.ListView_daoru_yinyue.size() + 1);
    music.yinyuemingcheng = info.completeBaseName();
    music.geshi = QLatin1Char('.') + info.suffix();
    const qint64 ms = probeSongLengthMs(info.absoluteFilePath());
    music.yinyueshichang = QStringLiteral("00:") + secondsToClock(qMax<qint64>(0, ms) / 1000).shortText();
    music.weizhi = info.absoluteFilePath();
    session.ListView_daoru_yinyue.push_back(music);
}

void addLyric(AlbumSession& session, const QString& file) {
    const QFileInfo info(file);
    LyricRecord lyric;
    lyric.xuhao = QString::number(session.ListView_daoru_LRC.size() + 1);
    lyric.gecimingcheng = info.completeBaseName();
    lyric.leixing = QLatin1Char('.') + info.suffix();
    lyric.weizhi = info.absoluteFilePath();
    lyric.shezhi.xuhao = lyric.xuhao;
    lyric.shezhi.gecineirong = lyric.gecimingcheng;
    lyric.shezhi.leixing = lyric.leixing;
    lyric.shezhi.weizhi = lyric.weizhi;
    session.ListView_daoru_LRC.push_back(lyric);
}

} // namespace

QStringList albumSetupOptions() {
    return {kSync, kMusic, kLyrics, kTemplate};
}

const char* const kAlbumSetupHelp =
    "  --program-dir DIR      the program folder (library tree beside it)\n"
    "  --sync MODE            moban_tongbu (templates, music loops; default) or yinyue_tongbu (music,\n"
    "                         templates loop)\n"
    "  --music FILE           a song, in order; repeat for more\n"
    "  --lyrics FILE          a lyric file, in order; repeat for more\n"
    "  --template K           add the photos unmatched and append library template K (0-based, as\n"
    "                         'orvane-cli templates' lists them) with the photos placed by orientation;\n"
    "                         repeat for more. Without it the photos are imported and matched as 'plan' "
    "does\n";

int setUpAlbum(AlbumSession& session, const CliOptions& options, CliInteraction& interaction) {
    const QString sync = options.has(kSync) ? options.value(kSync) : QString::fromLatin1(token::moban_tongbu);
    if (sync != QLatin1String(token::moban_tongbu) && sync != QLatin1String(token::yinyue_tongbu))
        return usageError(QStringLiteral("--sync takes moban_tongbu or yinyue_tongbu, not \"%1\"").arg(sync));
    if (options.positional().isEmpty())
        return usageError(QStringLiteral("at least one photo is needed"));
    if (int rc = loadLibraryForCli(session, options.programDir(), interaction))
        return rc;
    QList<int> templates;
    for (const QString& value : options.values(kTemplate)) {
        bool ok = false;
        const int k = value.toInt(&ok);
        if (!ok || k < 0 || k >= int(session.ListView_moban.size()))
            return usageError(QStringLiteral("--template %1: the library lists %2 templates")
                                  .arg(value)
                                  .arg(session.ListView_moban.size()));
        templates.append(k);
    }
    QStringList photos;
    for (const QString& photo : options.positional())
        photos.append(QFileInfo(photo).absoluteFilePath());
    if (templates.isEmpty()) {
        addPhotosWithLibraryTemplates(session, photos, interaction);
    } else {
        const ImportReport report = appendPhotoFiles(session, photos, -1, interaction);
        const PoolPicker pick = randomPoolPicker();
        refreshBackgroundPool(session, pick);
        for (const int k : templates)
            placeByHand(session,
                        int(appendUsedTemplateByHand(session, session.ListView_moban[size_t(k)], pick)));
        reportImportProblems(report, interaction);
    }
    for (const QString& file : options.values(kMusic))
        addMusic(session, file);
    for (const QString& file : options.values(kLyrics))
        addLyric(session, file);
    session.syncMode = sync;
    return 0;
}

} // namespace orvane::cli

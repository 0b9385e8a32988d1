/*
 * Keeps the session's music list: it builds rows from imported files, deletes, moves and renumbers
 * them, and sums their durations. list_rows does the shared prompts, progress and row handling,
 * and music_text supplies the messages. The deletion and move paths call renumberMusic afterwards,
 * so 序号 reads 1..n. rebuildMusicSummary copies the list into the main window's three-column
 * summary, which totalDurationText can also sum.
 */
#include "lyrics/music_list.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "library/clock.h"
#include "library/library_paths.h"
#include "lyrics/list_rows.h"
#include "lyrics/music_probe.h"
#include "lyrics/music_texts.h"

#include <QFileInfo>

namespace orvane {

MusicRecord makeMusicRecord(const QString& path, qint64 lengthMs, qsizetype number) {
    const QFileInfo info(path);
    MusicRecord music;
    music.xuhao = QString::number(number);
    music.yinyuemingcheng = info.completeBaseName();
    // A name with no extension gets an empty 格式 rather than a lone dot.
    music.geshi = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    music.yinyueshichang = musicDurationText(lengthMs);
    music.weizhi = info.absoluteFilePath();
    return music;
}

ListImportReport importMusic(AlbumSession& session, const QStringList& files, Interaction& interaction) {
    auto& rows = session.ListView_daoru_yinyue;
    return list_rows::importFiles(
        files, interaction,
        [&rows](const QString& file) -> Status {
            const Result<qint64> length = musicLengthMs(file);
            if (!length)
                return fail(length.error());
            // The number is taken as the size plus one before the push, so the sequence continues:
            // a list of two rows gives the new row "3".
            rows.push_back(makeMusicRecord(file, *length, qsizetype(rows.size()) + 1));
            return Status::success();
        },
        music_text::unreadableMusic);
}

void renumberMusic(AlbumSession& session) {
    qsizetype number = 0;
    for (MusicRecord& music : session.ListView_daoru_yinyue)
        music.xuhao = QString::number(++number);
}

ListDeletion deleteSelectedMusic(AlbumSession& session, const std::vector<int>& selected,
                                 Interaction& interaction) {
    const list_rows::RowDeletion run = list_rows::deleteFirstSelected(
        session.ListView_daoru_yinyue, selected, interaction,
        {music_text::noMusic, music_text::deleteMusicCaption, music_text::deleteMusicQuestion,
         music_text::noMusicSelected, music_text::selectedMusicDeleted});
    // Rows are renumbered only when one actually went, so a refused or cancelled deletion leaves
    // 序号 as it was.
    if (run.deleted)
        renumberMusic(session);
    return {run.deleted, run.stillSelected};
}

bool deleteAllMusic(AlbumSession& session, Interaction& interaction) {
    return list_rows::deleteAll(session.ListView_daoru_yinyue, interaction, music_text::noMusic,
                                music_text::deleteMusicCaption, music_text::deleteAllMusicQuestion,
                                music_text::allMusicDeleted);
}

int moveMusicRow(AlbumSession& session, int row, int offset) {
    const int moved = list_rows::moveRow(session.ListView_daoru_yinyue, row, offset);
    // Rows are renumbered on every call, whatever moveRow returned, so 序号 follows the order after
    // the move.
    renumberMusic(session);
    return moved;
}

QString musicDialogPreset(AlbumSession& session) {
    return list_rows::firstUsePreset(session.Edit_yinyue_dakai_1ci,
                                     LibraryPaths(session.programFolder).demoSongFolder() +
                                         QStringLiteral("/甜蜜蜜.mp3"));
}

void rebuildMusicSummary(AlbumSession& session) {
    auto& summary = session.TForm2_ListView_daoru_yinyue;
    summary.clear();
    qsizetype number = 0;
    for (const MusicRecord& music : session.ListView_daoru_yinyue)
        summary.push_back({QString::number(++number), music.yinyuemingcheng, music.yinyueshichang});
}

QString totalDurationText(const QStringList& durations) {
    qint64 seconds = 0;
    for (const QString& duration : durations) {
        const QStringList fields = duration.split(QLatin1Char(':'));
        qint64 value = 0;
        // A clock needs at least two fields, so a bare "90" is not counted.
        bool ok = fields.size() >= 2;
        for (const QString& field : fields) {
            bool isNumber = false;
            const qint64 n = field.toLongLong(&isNumber);
            ok = ok && isNumber && n >= 0;
            // The fields are read as base-60 digits. "1:02:03" gives (1·60+2)·60+3 = 3723 seconds,
            // and "02:03" gives 123.
            value = value * 60 + n;
        }
        // One bad field, such as a non-number or a negative value, drops that whole duration
        // instead of adding part of it.
        if (ok)
            seconds += value;
    }
    return secondsToClock(seconds).longText();
}

QString musicTotalText(const AlbumSession& session) {
    QStringList durations;
    for (const MusicRecord& music : session.ListView_daoru_yinyue)
        durations.append(music.yinyueshichang);
    return totalDurationText(durations);
}

} // namespace orvane

/*
 * Keeps the session's lyric list (ListView_daoru_LRC) in step with the user's commands: it imports
 * files as rows, deletes, clears and moves them, and builds the main window's summary from them.
 * Each row holds a settings copy (shezhi) whose 序号, name, type and path mirror the row's own, so
 * every change that removes or reorders rows ends with renumberLyrics, keeping both numbers at
 * 1..n. The confirmations, progress loop and move come from list_rows; this file supplies the
 * lyric records and the lyric texts.
 */
#include "lyrics/lyric_list.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "library/library_paths.h"
#include "lyrics/list_rows.h"
#include "lyrics/music_texts.h"

#include <QFile>
#include <QFileInfo>

namespace orvane {

LyricRecord makeLyricRecord(const QString& path, qsizetype number) {
    const QFileInfo info(path);
    LyricRecord lyric;
    lyric.xuhao = QString::number(number);
    lyric.gecimingcheng = info.completeBaseName();
    // A file without an extension gets an empty 类型 rather than a lone dot; "a.b.lrc" gives the
    // name "a.b" and the type ".lrc".
    lyric.leixing = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    lyric.weizhi = info.absoluteFilePath();
    lyric.shezhi.xuhao = lyric.xuhao;
    lyric.shezhi.gecineirong = lyric.gecimingcheng;
    lyric.shezhi.leixing = lyric.leixing;
    lyric.shezhi.weizhi = lyric.weizhi;
    return lyric;
}

ListImportReport importLyrics(AlbumSession& session, const QStringList& files, Interaction& interaction) {
    auto& rows = session.ListView_daoru_LRC;
    return list_rows::importFiles(
        files, interaction,
        [&rows](const QString& file) -> Status {
            QFile opened(file);
            // A folder is refused before the open is tried, so its message names it as a folder
            // rather than as an open error.
            if (QFileInfo(file).isDir())
                return fail(file + QStringLiteral(": a folder"));
            if (!opened.open(QIODevice::ReadOnly))
                return fail(file + QStringLiteral(": ") + opened.errorString());
            // The file is only opened to prove it is readable; the new row is numbered from the
            // current count, so the n-th row appended to an in-order list reads n.
            rows.push_back(makeLyricRecord(file, qsizetype(rows.size()) + 1));
            return Status::success();
        },
        music_text::unreadableLyrics);
}

void renumberLyrics(AlbumSession& session) {
    qsizetype number = 0;
    for (LyricRecord& lyric : session.ListView_daoru_LRC) {
        lyric.xuhao = QString::number(++number);
        lyric.shezhi.xuhao = lyric.xuhao;
    }
}

ListDeletion deleteSelectedLyric(AlbumSession& session, const std::vector<int>& selected,
                                 Interaction& interaction) {
    const list_rows::RowDeletion run = list_rows::deleteFirstSelected(
        session.ListView_daoru_LRC, selected, interaction,
        {music_text::noLyrics, music_text::deleteLyricsCaption, music_text::deleteLyricQuestion,
         music_text::noLyricSelected, music_text::selectedLyricDeleted});
    // Numbers are rewritten only after a row actually went; a refused or empty deletion leaves
    // them as they were.
    if (run.deleted)
        renumberLyrics(session);
    return {run.deleted, run.stillSelected};
}

bool deleteAllLyrics(AlbumSession& session, Interaction& interaction) {
    return list_rows::deleteAll(session.ListView_daoru_LRC, interaction, music_text::noLyrics,
                                music_text::deleteLyricsCaption, music_text::deleteAllLyricsQuestion,
                                music_text::allLyricsDeleted);
}

int moveLyricRow(AlbumSession& session, int row, int offset) {
    const int moved = list_rows::moveRow(session.ListView_daoru_LRC, row, offset);
    // Renumbers on every call, also when moveRow left the row in place; the numbers then come out
    // unchanged.
    renumberLyrics(session);
    return moved;
}

QString lyricDialogPreset(AlbumSession& session) {
    return list_rows::firstUsePreset(session.Edit_geci_dakai_1ci,
                                     LibraryPaths(session.programFolder).demoSongFolder() +
                                         QStringLiteral("/甜蜜蜜.lrc"));
}

void rebuildLyricSummary(AlbumSession& session) {
    auto& summary = session.ListView_daoru_geci;
    summary.clear();
    qsizetype number = 0;
    // The summary is numbered afresh from 1 in list order, not copied from the rows' stored 序号.
    for (const LyricRecord& lyric : session.ListView_daoru_LRC)
        summary.push_back({QString::number(++number), lyric.gecimingcheng, lyric.leixing});
}

} // namespace orvane

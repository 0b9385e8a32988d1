#pragma once

#include "album/lyric_record.h"
#include "lyrics/lyric_pairing.h"
#include "lyrics/music_list.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orvane {

class AlbumSession;
class Interaction;

// A new lyric row with its display settings at their defaults: names as for music (歌词名称 = file name less
// its last extension, 类型 = that extension with its dot as written, 位置 = absolute path).
LyricRecord makeLyricRecord(const QString& path, qsizetype number);

// The import run of the lyric window (progress caption "添加歌词"): one progress step per file. The content
// is not read here; a file that does not open (missing, a folder, no permission) is left out and named in
// one message at the end.
ListImportReport importLyrics(AlbumSession& session, const QStringList& files, Interaction& interaction);

// "删除歌词", "全部删除": as for music; the settings go with their lyric, and both 序号 read 1..n again.
ListDeletion deleteSelectedLyric(AlbumSession& session, const std::vector<int>& selected,
                                 Interaction& interaction);
bool deleteAllLyrics(AlbumSession& session, Interaction& interaction);
// "上移" / "下移": the settings move with their lyric; the row's new position.
int moveLyricRow(AlbumSession& session, int row, int offset);
void renumberLyrics(AlbumSession& session);

// The file the lyric dialog opens on: yinyuegeciwenjian/甜蜜蜜.lrc the first time (if it exists); sets
// Edit_geci_dakai_1ci to "1".
QString lyricDialogPreset(AlbumSession& session);

// The main window's lyric summary (序号, 歌词, 歌词格式) from the lyric list.
void rebuildLyricSummary(AlbumSession& session);

} // namespace orvane

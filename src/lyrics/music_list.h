#pragma once

#include "album/music_record.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orvane {

class AlbumSession;
class Interaction;

// What an import of music or lyric files did.
struct ListImportReport {
    int added = 0;
    QStringList unreadable; // files left out, named in one message at the end
    bool stopped = false;   // the user stopped the run; the rows made so far stay
};

// A row deletion: whether a row went, and the rows still selected afterwards (numbered as they are then).
struct ListDeletion {
    bool deleted = false;
    std::vector<int> stillSelected;
};

// A new row of the music list: 音乐名称 = file name less its last extension ("a.b.mp3" → "a.b"), 格式 = that
// extension with its dot as written (".MP3" stays), 音乐时长 = musicDurationText, 位置 = absolute path.
MusicRecord makeMusicRecord(const QString& path, qint64 lengthMs, qsizetype number);

// The import run of the music window (progress caption "添加音乐"): one progress step per file, in the
// order given. Each file's length comes from musicLengthMs; a missing, empty or non-audio file, or one
// without a decodable frame, is not listed (the reason goes to the log), the run goes on and one message at
// the end names them all. The same file chosen twice gives two rows.
ListImportReport importMusic(AlbumSession& session, const QStringList& files, Interaction& interaction);

// "删除音乐": with several rows selected the first of them goes (as in the photo window); the others stay
// selected. Checks and messages in their fixed order; 序号 reads 1..n again afterwards.
ListDeletion deleteSelectedMusic(AlbumSession& session, const std::vector<int>& selected,
                                 Interaction& interaction);
// "全部删除" of the music window; true when the list was cleared.
bool deleteAllMusic(AlbumSession& session, Interaction& interaction);
// "上移" (offset -1) / "下移" (+1): the row's new position, so the selection can follow it.
int moveMusicRow(AlbumSession& session, int row, int offset);
void renumberMusic(AlbumSession& session);

// The file the music dialog opens on: the demonstration song yinyuegeciwenjian/甜蜜蜜.mp3 the first time
// (if it exists), nothing afterwards. The first call sets Edit_yinyue_dakai_1ci to "1" either way.
QString musicDialogPreset(AlbumSession& session);

// The main window's music summary (序号, 音乐, 时间长度) from the music list.
void rebuildMusicSummary(AlbumSession& session);

// "音乐总时长": the sum of the rows' whole seconds as hh:mm:ss.
QString musicTotalText(const AlbumSession& session);
// The same sum over any durations hh:mm:ss (the main window's summary rows); a text that is not a clock
// counts 0.
QString totalDurationText(const QStringList& durations);

} // namespace orvane

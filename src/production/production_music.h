#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace orvane {

class AlbumSession;

// One song of the production, in play order.
struct ProductionMusicRow {
    int position = 0; // row in the music list; its lyric and lyric settings go by it
    QString name;     // 音乐名称
    QString path;
    qint64 lengthMs = 0;
    int frames = 0;        // (length div 1000) × 25
    qint64 msBefore = 0;   // the exact lengths of the songs before it
    qint64 firstFrame = 0; // where its sound starts: msBefore in frames
    qint64 endFrame() const { return (msBefore + lengthMs) * 25 / 1000; }
};

// Length of a music file in milliseconds, -1 when it cannot be read.
using MusicLengthReader = std::function<qint64(const QString& path)>;
qint64 readMusicLengthMs(const QString& path);

// The songs that cover the album. Template sync: the music list repeats from its start until its sound
// covers `totalFrames`; music sync: every song once. A file that cannot be read or is under a second is
// left out, logged once as "跳过无法读取的音乐文件: <path>"; with none left there are no rows.
std::vector<ProductionMusicRow> productionMusicRows(const AlbumSession& session, qint64 totalFrames,
                                                    const std::function<void(const QString&)>& log,
                                                    const MusicLengthReader& lengthOf = readMusicLengthMs);

} // namespace orvane

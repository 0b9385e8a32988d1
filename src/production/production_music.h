#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace orvane {

class AlbumSession;
struct AlbumTimeline;

// One song of the production, in play order.
struct ProductionMusicRow {
    int position = 0;  // row in the music list; its lyric and lyric settings go by it
    int lyricRow = -1; // its paired lyric, -1 for none
    QString name;      // 音乐名称
    QString path;
    qint64 lengthMs = 0;
    int frames = 0;        // (length div 1000) × 25
    qint64 msBefore = 0;   // the exact lengths of the songs before it
    qint64 firstFrame = 0; // where its sound starts: msBefore in frames
    qint64 endFrame() const { return (msBefore + lengthMs) * 25 / 1000; }
};

// The timeline's songs as the encoder joins them: each starts where the exact lengths of the songs before
// it end (the preview's clock counts whole seconds; the sound does not). A song that cannot be read or is
// under a second is left out and logged once as "跳过无法读取的音乐文件: <path>".
std::vector<ProductionMusicRow> productionMusicRows(const AlbumSession& session,
                                                    const AlbumTimeline& timeline,
                                                    const std::function<void(const QString&)>& log);

} // namespace orvane

#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace orvane {

class AlbumSession;

// Frames the ending movie is given at the end of a template-sync album.
inline constexpr int kEndingFrames = 150;

// One step of the album: a completed used template (or the ending movie) and the album frames it covers.
struct TimelineSegment {
    int step = 0;            // 0-based position in the album
    int usedRow = -1;        // row in ListView_moban_shiyong; -1 for the ending movie
    int completedIndex = -1; // position in the completed-template list; -1 for the ending movie
    int templateNumber = -1; // index number of the library template; -1 for the ending movie
    QString templateName;
    qint64 startFrame = 0;
    int frames = 0; // frames played of this step (the last loop of music sync may be cut short)

    bool isEnding() const { return usedRow < 0; }
};

// One song as the album plays it: template sync repeats the list until the album is covered; music sync
// plays each playable song once.
struct SongSegment {
    int musicRow = 0;    // row in ListView_daoru_yinyue
    int lyricRow = -1;   // pairedLyricRow, -1 for none
    qint64 lengthMs = 0; // as the player reports it
    qint64 frames = 0;   // whole seconds × 25, the way the music-sync clock counts them
    qint64 startFrame = 0;
};

// The one sequence the preview and production follow.
struct AlbumTimeline {
    QString syncMode; // moban_tongbu or yinyue_tongbu
    std::vector<TimelineSegment> segments;
    std::vector<SongSegment> songs;
    QStringList unplayableSongs; // paths of songs that could not be opened, skipped
    qint64 totalFrames = 0;      // 0: nothing to play

    // The segment holding album frame f, or nullptr past the end.
    const TimelineSegment* segmentAt(qint64 frame) const;
    // The song playing at album frame f, or nullptr when no song covers it.
    const SongSegment* songAt(qint64 frame) const;
};

// A song's length in milliseconds, or -1 when it cannot be opened.
using SongLengthProbe = std::function<qint64(const QString& path)>;
// The music list's probe: the same length the player plays, read without decoding the song.
qint64 probeSongLengthMs(const QString& path);

// The frames of a used template: its library template's "模板swf总帧数"; 0 when unknown.
int usedTemplateFrames(const AlbumSession& session, int usedRow);

// Rows of the completed used templates, in album order.
std::vector<int> completedTemplateRows(const AlbumSession& session);

// Σ frames of the completed templates + the ending allowance; 0 when no template is completed.
qint64 albumLengthFrames(const AlbumSession& session);

// Both clocks "00:00:00"; with completed templates, the album length clock: in template sync the templates
// and the ending, in music sync the music list's total.
void refreshAlbumLength(AlbumSession& session);

// Template sync: the current-time clock follows the album frame Edit_zong_leijia_zhen.
void onAlbumFrameChanged(AlbumSession& session);

// The album's segments and songs in the session's sync mode.
//  Template sync: the completed templates once, then the ending; songs repeat from the first until they
//  cover the album.
//  Music sync: the completed templates loop in order until every playable song has played once; the album
//  ends with the last song, without the ending movie. Without playable songs there is nothing to play.
AlbumTimeline buildAlbumTimeline(const AlbumSession& session,
                                 const SongLengthProbe& probe = probeSongLengthMs);

} // namespace orvane

/*
 * Loads LRC lyric files into a table of timed lines and finds a line by the clock text of a song
 * position. parse reads the whole file, decodes it, hands the text to LrcParser and logs each
 * skipped line. musicClockText turns a player position into the text that find matches against.
 */
#include "lyrics/lyric_timeline.h"

#include "album/log.h"
#include "library/clock.h"
#include "library/text_decoding.h"
#include "lyrics/lrc_parser.h"

#include <QFile>
#include <QFileInfo>

namespace orvane {

Status LyricTimeline::parse(const QString& path) {
    // The table is reset first, so every early return leaves only the blank line and none of the
    // previous file's rows.
    m_lines = {LrcParser::blankLine()};
    const auto unreadable = [&path](const QString& reason) -> Status {
        const QString text = QStringLiteral("cannot read lyric file %1: %2").arg(path, reason);
        logLine(text);
        return fail(text);
    };
    if (QFileInfo(path).isDir())
        return unreadable(QStringLiteral("it is a folder"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    LrcTable table = LrcParser::parse(decodeText(bytes, QStringLiteral("lyric file %1").arg(path)));
    for (int line : table.skippedLines)
        logLine(
            QStringLiteral("lyric file %1: line %2 left out, its brackets do not pair").arg(path).arg(line));
    m_lines = std::move(table.lines);
    return Status::success();
}

void LyricTimeline::parseText(const QString& text) {
    m_lines = LrcParser::parse(text).lines;
}

std::optional<LyricLine> LyricTimeline::find(const QString& clockText) const {
    if (clockText.isEmpty())
        return std::nullopt;
    for (const LyricLine& line : m_lines)
        if (line.position.startsWith(clockText, Qt::CaseInsensitive))
            return line;
    return std::nullopt;
}

QString musicClockText(qint64 positionMs) {
    // A negative position counts as 0, and the milliseconds are cut off, so 65999 ms gives 65
    // seconds.
    return secondsToClock(std::max<qint64>(0, positionMs) / 1000).shortText();
}

} // namespace orvane

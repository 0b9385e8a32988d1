#include "lyrics/lrc_parser.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace orvane {
namespace {

bool isHeaderName(QStringView name) {
    return name == u"ti" || name == u"ar" || name == u"al" || name == u"by";
}

// The tags of one line that does not end with "]", right to left, or nothing when its brackets do not
// pair. The k-th "[" from the right pairs with the k-th "]" from the right; the last character is
// never looked at, so a trailing "[" starts no tag.
std::optional<std::vector<LyricLine>> tagsOfLine(const QString& line) {
    std::vector<qsizetype> closes; // positions of "]", right to left
    std::vector<LyricLine> rows;
    qsizetype previousOpen = -1; // the line is cut back to before this "[" once its tag is taken
    for (qsizetype p = line.size() - 2; p >= 0; --p) {
        const QChar c = line[p];
        if (c == QLatin1Char(']')) {
            closes.push_back(p);
            continue;
        }
        if (c != QLatin1Char('['))
            continue;
        const std::size_t k = rows.size();
        // A "[" without its own "]" to its right (or inside the tag found before it) would pair with a
        // bracket that is not there: the whole line is left out rather than guessed at.
        if (k >= closes.size())
            return std::nullopt;
        const qsizetype close = closes[k];
        if (close <= p || (previousOpen >= 0 && close >= previousOpen))
            return std::nullopt;
        LyricLine row{line.mid(p + 1, close - p - 1), {}};
        if (rows.empty())
            row.words = line.mid(close + 1);
        else if (close + 1 == previousOpen)
            row.words = rows.back().words; // tags side by side share the words after the last of them
        else
            row.words = line.mid(close + 1, previousOpen - close - 1);
        rows.push_back(std::move(row));
        previousOpen = p;
    }
    return rows;
}

} // namespace

LyricLine LrcParser::blankLine() {
    return {QStringLiteral("00:00"), QString()};
}

LrcTable LrcParser::parse(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the break that ends the last line does not start another

    LrcTable table;
    std::vector<LyricLine> timed; // ListView_LRC_2 before the headers are appended
    QStringList headerLines;      // ListBox_LRC_3: lines ending with "]", then header tags of timed lines
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.endsWith(QLatin1Char(']'))) {
            headerLines.append(line);
            continue;
        }
        if (line.isEmpty())
            continue;
        std::optional<std::vector<LyricLine>> rows = tagsOfLine(line);
        if (!rows) {
            table.skippedLines.push_back(int(i) + 1);
            continue;
        }
        timed.insert(timed.end(), rows->begin(), rows->end());
    }

    // Header tags written inside timed lines join the header lines.
    std::vector<LyricLine> kept;
    for (LyricLine& row : timed) {
        if (isHeaderName(QStringView(row.position).left(2)))
            headerLines.append(QLatin1Char('[') + row.position + QLatin1Char(']'));
        else
            kept.push_back(std::move(row));
    }

    table.lines.push_back(blankLine());
    table.lines.insert(table.lines.end(), kept.begin(), kept.end());
    for (const QString& item : headerLines) {
        // Characters 2 and 3 name the tag; its value runs from character 5 to the one before the last.
        const QString name = item.mid(1, 2);
        if (name.size() == 2 && isHeaderName(name))
            table.lines.push_back({name, item.mid(4, std::max<qsizetype>(0, item.size() - 5))});
    }
    return table;
}

} // namespace orvane

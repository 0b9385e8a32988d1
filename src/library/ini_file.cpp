/*
 * Parses INI text into one hash keyed by section and key, each trimmed and lower-cased; lookups
 * build their keys the same way, so case and surrounding spaces in names never matter. Byte input
 * is decoded to text first.
 */
#include "library/ini_file.h"

#include "library/text_decoding.h"

#include <QStringView>

namespace orvane {
namespace {
QString keyOf(const QString& section, const QString& key) {
    // A newline joins the two parts because neither a section nor a key read from a single line
    // can contain one.
    return section.trimmed().toLower() + QLatin1Char('\n') + key.trimmed().toLower();
}
} // namespace

IniFile IniFile::parse(const QString& text) {
    IniFile ini;
    // Keys that appear before any header belong to the empty section.
    QString section;
    const auto lines = QStringView(text).split(QLatin1Char('\n'));
    for (QStringView raw : lines) {
        const QStringView line = raw.trimmed();
        // Blank lines and lines starting with ';' are skipped; trimmed() also strips a trailing
        // carriage return.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // A '[' line with no ']' keeps the previous section, and "[]" switches to the empty
            // section.
            if (close > 0)
                section = line.mid(1, close - 1).toString();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without '=' or with an empty key are ignored; only the first '=' splits, so a=b=c
        // gives key a the value b=c.
        if (eq <= 0)
            continue;
        const QString key = keyOf(section, line.left(eq).toString());
        // The first occurrence of a key wins, as with the platform's profile reader.
        if (!ini.m_values.contains(key))
            ini.m_values.insert(key, line.mid(eq + 1).trimmed().toString());
    }
    return ini;
}

IniFile IniFile::parseBytes(const QByteArray& bytes) { return parse(decodeText(bytes)); }

QString IniFile::value(const QString& section, const QString& key) const {
    return m_values.value(keyOf(section, key));
}

bool IniFile::contains(const QString& section, const QString& key) const {
    return m_values.contains(keyOf(section, key));
}

} // namespace orvane

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace orvane {

// A parameter file read the way the library expects: [section] and key=value lines, section and key
// names compared without regard to case, values as they stand (trimmed), a missing key reads as "".
class IniFile {
public:
    static IniFile parse(const QString& text);
    static IniFile parseBytes(const QByteArray& bytes); // GBK or UTF-8

    QString value(const QString& section, const QString& key) const;
    bool contains(const QString& section, const QString& key) const;

private:
    QHash<QString, QString> m_values; // "section\nkey", both lower-cased
};

} // namespace orvane

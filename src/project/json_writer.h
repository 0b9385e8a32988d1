#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace orvane {

// Writes a JSON document straight into UTF-8 bytes: many times faster than building a QJsonObject, which
// matters because the album is serialised on the GUI thread for every autosave and every unsaved-changes
// check. Objects written with `inline` keep all their members on one line (one record a line); the others
// put each member on its own indented line. The caller writes a well-formed sequence.
class JsonWriter {
public:
    void beginObject(bool inlineMembers = false);
    void endObject();
    void beginArray();
    void endArray();
    // The next member's name, inside an object.
    void key(const char* name);
    void key(const QString& name);
    void string(const QString& value);
    void number(int value);
    void boolean(bool value);
    // Any value as QJsonValue holds it (the fields this version does not know).
    void value(const QJsonValue& value);
    // A member with a text value.
    void member(const char* name, const QString& text) {
        key(name);
        string(text);
    }

    const QByteArray& bytes() const { return m_out; }

private:
    struct Level {
        bool inlineMembers = false;
        bool empty = true;
    };
    void beforeValue();
    void newLine();
    void escaped(const QByteArray& utf8);

    QByteArray m_out;
    Level m_levels[16];
    int m_depth = 0;
    bool m_afterKey = false;
};

} // namespace orvane

/*
 * Produces JSON text by appending to one byte array, tracking for each nesting depth whether the
 * level is inline and whether it has had a member yet. Every value-writing call goes through
 * beforeValue, which adds the comma and the line break, except right after a key.
 */
#include "project/json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvane {

void JsonWriter::newLine() {
    m_out += '\n';
    m_out.append(QByteArray(m_depth * 4, ' '));
}

void JsonWriter::beforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_depth == 0)
        return;
    // Levels are indexed by depth from 1; depth 0 is the top level, which takes no separator.
    Level& level = m_levels[m_depth];
    // E.g. an indented object with a=1 and b=2 comes out as {, newline, four spaces, "a": 1,
    // comma, newline, four spaces, "b": 2, newline, }; inline, it is {"a": 1, "b": 2}.
    if (!level.empty)
        m_out += level.inlineMembers ? ", " : ",";
    level.empty = false;
    if (!level.inlineMembers)
        newLine();
}

void JsonWriter::beginObject(bool inlineMembers) {
    beforeValue();
    m_out += '{';
    // Inside an inline level every nested object or array is inline too, so a record stays on one
    // line.
    const bool parentInline = m_depth > 0 && m_levels[m_depth].inlineMembers;
    m_levels[++m_depth] = {inlineMembers || parentInline, true};
}

void JsonWriter::endObject() {
    const Level level = m_levels[m_depth--];
    // An empty object stays {} with no line break.
    if (!level.empty && !level.inlineMembers)
        newLine();
    m_out += '}';
}

void JsonWriter::beginArray() {
    beforeValue();
    m_out += '[';
    const bool parentInline = m_depth > 0 && m_levels[m_depth].inlineMembers;
    m_levels[++m_depth] = {parentInline, true};
}

void JsonWriter::endArray() {
    endObject();
    // Arrays share the level bookkeeping with objects, so the brace that endObject writes is
    // replaced by a bracket.
    m_out.back() = ']';
}

void JsonWriter::key(const char* name) {
    beforeValue();
    m_out += '"';
    m_out += name;
    m_out += "\": ";
    m_afterKey = true;
}

void JsonWriter::key(const QString& name) {
    beforeValue();
    escaped(name.toUtf8());
    m_out += ": ";
    m_afterKey = true;
}

void JsonWriter::string(const QString& value) {
    beforeValue();
    escaped(value.toUtf8());
}

void JsonWriter::number(int value) {
    beforeValue();
    m_out += QByteArray::number(value);
}

void JsonWriter::boolean(bool value) {
    beforeValue();
    m_out += value ? "true" : "false";
}

void JsonWriter::value(const QJsonValue& value) {
    beforeValue();
    // Qt writes it; an array around a lone value, taken off again.
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // E.g. 2.5 is written by Qt as [2.5], of which 2.5 is kept.
    m_out += text.mid(1, text.size() - 2);
}

void JsonWriter::escaped(const QByteArray& utf8) {
    static const char hex[] = "0123456789abcdef";
    m_out += '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            m_out += '\\';
            m_out += c;
        } else if (byte < 0x20) {
            switch (c) {
            case '\n':
                m_out += "\\n";
                break;
            case '\r':
                m_out += "\\r";
                break;
            case '\t':
                m_out += "\\t";
                break;
            default:
                m_out += "\\u00";
                m_out += hex[byte >> 4];
                m_out += hex[byte & 15];
            }
        } else {
            m_out += c;
        }
    }
    m_out += '"';
}

} // namespace orvane

#pragma once

#include <QByteArray>
#include <QString>

namespace orvane {

// Library texts, lyric files and tokens are GBK or UTF-8: UTF-8 when the bytes are valid UTF-8
// (a leading BOM is dropped), otherwise GB18030, the superset of GBK. A UTF-8 text damaged by a few stray
// bytes (at most one in 1,000, among many well-formed multi-byte characters) stays UTF-8 with those bytes
// replaced by U+FFFD; when source names the file, the repair goes to the log.
QString decodeText(const QByteArray& bytes, const QString& source = {});

// GBK (GB18030) bytes of a text; the builder and tests write library files with it.
QByteArray encodeGbk(const QString& text);

} // namespace orvane

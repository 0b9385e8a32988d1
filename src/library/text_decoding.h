#pragma once

#include <QByteArray>
#include <QString>

namespace orvane {

// Library texts, lyric files and tokens are GBK or UTF-8: UTF-8 when the bytes are valid UTF-8
// (a leading BOM is dropped), otherwise GB18030, the superset of GBK.
QString decodeText(const QByteArray& bytes);

// GBK (GB18030) bytes of a text; the builder and tests write library files with it.
QByteArray encodeGbk(const QString& text);

} // namespace orvane

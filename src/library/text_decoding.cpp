#include "library/text_decoding.h"

#include "album/log.h"

#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace orvane {
namespace {

QByteArray convert(const char* to, const char* from, const QByteArray& input) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    out.resize(input.size() * 4 + 16);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = size_t(input.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG) {
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
        } else {
            // An invalid or truncated sequence: skip one byte and go on, as a lenient reader would.
            ++in;
            --inLeft;
        }
    }
    out.resize(outPtr - out.data());
    iconv_close(cd);
    return out;
}

struct Utf8Census {
    qsizetype invalid = 0;   // bytes that start no well-formed sequence
    qsizetype multiByte = 0; // well-formed sequences of two to four bytes
};

// Counts as the UTF-8 definition reads (no overlong forms, no surrogates, nothing above U+10FFFF).
Utf8Census censusUtf8(const QByteArray& bytes) {
    Utf8Census census;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        }
        bool wellFormed = length > 0 && i + length <= n && b[i + 1] >= low && b[i + 1] <= high;
        for (int k = 2; wellFormed && k < length; ++k)
            wellFormed = (b[i + k] & 0xC0) == 0x80;
        if (wellFormed) {
            ++census.multiByte;
            i += length;
        } else {
            ++census.invalid;
            ++i;
        }
    }
    return census;
}

} // namespace

QString decodeText(const QByteArray& bytes, const QString& source) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    const Utf8Census census = censusUtf8(data);
    // GBK read as UTF-8 fails on nearly every character; a stray byte in UTF-8 is rare among many good ones.
    const bool strayBytesOnly =
        census.invalid * 1000 <= data.size() && census.multiByte >= 10 * census.invalid;
    if (census.invalid == 0 || strayBytesOnly) {
        if (census.invalid > 0 && !source.isEmpty())
            logLine(QStringLiteral("%1: read as UTF-8, %2 invalid byte(s) replaced")
                        .arg(source)
                        .arg(census.invalid));
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return utf8.decode(data);
    }
    return QString::fromUtf8(convert("UTF-8", "GB18030", data));
}

QByteArray encodeGbk(const QString& text) {
    return convert("GB18030", "UTF-8", text.toUtf8());
}

} // namespace orvane

#include "library/text_decoding.h"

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

} // namespace

QString decodeText(const QByteArray& bytes) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(data);
    if (!utf8.hasError())
        return asUtf8;
    return QString::fromUtf8(convert("UTF-8", "GB18030", data));
}

QByteArray encodeGbk(const QString& text) { return convert("GB18030", "UTF-8", text.toUtf8()); }

} // namespace orvane

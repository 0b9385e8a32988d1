/*
 * Converts text between the two Chinese scripts with OpenCC while keeping its character count. Two
 * converters are loaded on first use and kept for the process, and every conversion holds one
 * mutex. mapOneForOne picks between the whole-text result and a per-character one, and
 * toScriptOfToken falls back to the unchanged text.
 */
#include "lyrics/script_conversion.h"

#include "album/log.h"
#include "album/tokens.h"

#include <opencc/opencc.h>

#include <QList>

#include <mutex>
#include <string>

namespace orvane {
namespace {

// The handle value opencc_open returns on failure, checked before closing and before reporting
// success.
const opencc_t kNoConverter = reinterpret_cast<opencc_t>(-1);

// One loaded OpenCC configuration. The C API keeps its last error in a global, so every call goes
// through one lock.
class Converter {
public:
    explicit Converter(const char* config) {
        m_handle = opencc_open(config);
        // A configuration not found under its bare name is tried under /usr/share/opencc/.
        if (m_handle == kNoConverter)
            m_handle = opencc_open((std::string("/usr/share/opencc/") + config).c_str());
        if (m_handle == kNoConverter)
            m_error = QStringLiteral("cannot load the OpenCC configuration %1: %2")
                          .arg(QString::fromUtf8(config), QString::fromUtf8(opencc_error()));
    }
    ~Converter() {
        if (m_handle != kNoConverter)
            opencc_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    const QString& error() const { return m_error; }

    // Null when OpenCC reports an error for this text.
    std::optional<QString> convert(const QString& text) const {
        const QByteArray utf8 = text.toUtf8();
        char* out = opencc_convert_utf8(m_handle, utf8.constData(), size_t(utf8.size()));
        if (!out)
            return std::nullopt;
        QString result = QString::fromUtf8(out);
        // Copied into a QString before OpenCC's buffer is freed.
        opencc_convert_utf8_free(out);
        return result;
    }

private:
    opencc_t m_handle = kNoConverter;
    QString m_error;
};

std::mutex& converterLock() {
    static std::mutex lock;
    return lock;
}

const Converter& converterFor(Script target) {
    // Both statics are built on the first call with either target, and a configuration that fails
    // to load stays failed for the life of the process.
    static const Converter toTraditional("s2t.json");
    static const Converter toSimplified("t2s.json");
    return target == Script::Traditional ? toTraditional : toSimplified;
}

qsizetype characterCount(const QString& text) {
    // Counts code points, so a character stored as a surrogate pair counts as one.
    return text.toUcs4().size();
}

} // namespace

std::optional<Script> scriptOfToken(const QString& token) {
    if (token == QLatin1String(token::jianti))
        return Script::Simplified;
    if (token == QLatin1String(token::fanti))
        return Script::Traditional;
    return std::nullopt;
}

Result<QString> convertScript(const QString& text, Script target) {
    // The lock also covers the first load of the converters.
    std::lock_guard guard(converterLock());
    const Converter& converter = converterFor(target);
    if (!converter.error().isEmpty())
        return fail(converter.error());
    if (text.isEmpty())
        return text;
    return mapOneForOne(text, [&converter](const QString& piece) { return converter.convert(piece); });
}

QString mapOneForOne(const QString& text,
                     const std::function<std::optional<QString>(const QString&)>& convert) {
    // Whole phrases first: they choose the right character where one maps to several.
    if (std::optional<QString> whole = convert(text); whole && characterCount(*whole) == characterCount(text))
        return *whole;
    // A phrase changed the length: map character by character, keeping any that does not map to exactly one.
    QString result;
    // If the whole 4-character text comes back with 5, each of the 4 is converted alone. One that
    // becomes 2 characters is kept unconverted.
    for (char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        const std::optional<QString> mapped = convert(one);
        result += mapped && characterCount(*mapped) == 1 ? *mapped : one;
    }
    return result;
}

QString toScriptOfToken(const QString& text, const QString& token) {
    const std::optional<Script> target = scriptOfToken(token);
    if (!target)
        return text;
    Result<QString> converted = convertScript(text, *target);
    if (converted)
        return std::move(converted).value();
    // Only the first failure in the process is logged, and later ones return the text silently.
    static std::once_flag logged;
    std::call_once(logged,
                   [&] { logLine(converted.error() + QStringLiteral("; lyrics are shown as written")); });
    return text;
}

} // namespace orvane

#pragma once

#include "album/result.h"

#include <QString>

#include <functional>
#include <optional>

namespace orvane {

enum class Script { Simplified, Traditional };

// "jianti" → simplified, "fanti" → traditional; any other token names no script.
std::optional<Script> scriptOfToken(const QString& token);

// Maps a text to simplified or traditional characters through OpenCC (s2t.json / t2s.json), one
// character for one: the result has as many characters as the text. Fails only when the OpenCC
// configuration cannot be loaded.
Result<QString> convertScript(const QString& text, Script target);

// The one-for-one rule over any converter: the whole text when its length is kept, otherwise each
// character on its own, and a character that does not map to exactly one stays as it is.
QString mapOneForOne(const QString& text,
                     const std::function<std::optional<QString>(const QString&)>& convert);

// For display: the text in the script a settings token names; unchanged for any other token or when
// OpenCC is unavailable (logged once).
QString toScriptOfToken(const QString& text, const QString& token);

} // namespace orvane

/*
 * Tests conversion between the two Chinese scripts at three levels: convertScript on whole
 * strings, mapOneForOne driven by converters the test builds, and the token lookups scriptOfToken
 * and toScriptOfToken. expectConversions checks two things for every case: the exact output, and
 * that the number of characters is unchanged. The fallback test gives mapOneForOne a small table
 * and counts its calls. This shows when a phrase is taken whole and when the text is converted one
 * character at a time.
 */
#include "lyrics/script_conversion.h"

#include <QHash>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// One case as UTF-8 literals: the input text and the text convertScript must return for it.
struct ConversionCase {
    const char* text;
    const char* converted;
};

// Checks every case against the same target script. Because ASSERT_TRUE sits inside this void
// helper, a failed Result returns only from the helper: the remaining cases of that call are
// skipped, but the calling test goes on.
void expectConversions(Script target, std::initializer_list<ConversionCase> cases) {
    for (const ConversionCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // Labels any failure below with the input text, since all cases share the same assertions.
        SCOPED_TRACE(c.text);
        const Result<QString> converted = convertScript(text, target);
        ASSERT_TRUE(converted) << converted.error().toStdString();
        EXPECT_EQ(*converted, QString::fromUtf8(c.converted));
        // toUcs4 counts code points, so a character outside the BMP counts once rather than as two
        // UTF-16 units; this is the one-for-one rule each case must keep.
        EXPECT_EQ(converted->toUcs4().size(), text.toUcs4().size());
    }
}

TEST(ScriptConversion, ToTraditionalMapsCharacterForCharacter) {
    // The cases include ASCII, spaces and digits that must pass through untouched, and the empty
    // string, which must give an empty result rather than an error.
    expectConversions(Script::Traditional, {
                                               {"邓丽君", "鄧麗君"},
                                               {"头发", "頭髮"}, // the phrase picks 髮 ...
                                               {"发展", "發展"}, // ... and 發 for the same 发
                                               {"好像花儿开在春风里", "好像花兒開在春風裏"},
                                               {"甜蜜蜜 ABC 123!", "甜蜜蜜 ABC 123!"},
                                               {"", ""},
                                           });
}

TEST(ScriptConversion, ToSimplifiedMapsCharacterForCharacter) {
    expectConversions(Script::Simplified, {
                                              {"鄧麗君", "邓丽君"},
                                              {"頭髮發展", "头发发展"},
                                              {"好像花兒開在春風裏", "好像花儿开在春风里"},
                                              {"Song 1", "Song 1"},
                                          });
}

TEST(ScriptConversion, TextAlreadyInTheTargetScriptIsUnchanged) {
    expectConversions(Script::Simplified,
                      {{"好像花儿开在春风里", "好像花儿开在春风里"}, {"头发发展", "头发发展"}});
    expectConversions(Script::Traditional,
                      {{"好像花兒開在春風裏", "好像花兒開在春風裏"}, {"鄧麗君", "鄧麗君"}});
}

// Trace for "ABC": the whole text is not a table key, so "AB" is replaced to give "xyzC", 4
// characters against 3, and the phrase is rejected. Each character is then converted alone: A→a,
// B→b, and C→cc, which is 2 characters, so C is kept. The result is "abC".
TEST(ScriptConversion, FallsBackToSingleCharactersWhenAPhraseChangesLength) {
    // A converter whose phrase table turns "AB" into three characters; single letters map to lower case,
    // except "C", which maps to two characters and so stays.
    const QHash<QString, QString> table{{QStringLiteral("AB"), QStringLiteral("xyz")},
                                        {QStringLiteral("A"), QStringLiteral("a")},
                                        {QStringLiteral("B"), QStringLiteral("b")},
                                        {QStringLiteral("C"), QStringLiteral("cc")}};
    // Counts converter calls, to prove the whole text is tried once before the per-character pass.
    int calls = 0;
    const auto convert = [&](const QString& piece) -> std::optional<QString> {
        ++calls;
        // Pieces longer than one UTF-16 unit that are not table keys get phrase substitution,
        // which can change their length.
        if (piece.size() > 1 && !table.contains(piece)) {
            QString out = piece;
            out.replace(QStringLiteral("AB"), table.value(QStringLiteral("AB")));
            return out;
        }
        // Single characters and exact keys map through the table; anything unknown maps to itself.
        return table.value(piece, piece);
    };
    EXPECT_EQ(mapOneForOne(QStringLiteral("ABC"), convert), QStringLiteral("abC"));
    EXPECT_EQ(calls, 4); // the whole text, then each character
    // A phrase whose result keeps the length is taken whole, counted in characters, not UTF-16 units.
    const auto wide = [](const QString& piece) -> std::optional<QString> {
        // "a𠀀" is 3 UTF-16 units but 2 characters, and "bc" is 2 characters. Every other piece
        // yields nullopt, so the expected "bc" can only come from taking the phrase whole.
        return piece == QStringLiteral("a𠀀") ? std::optional<QString>(QStringLiteral("bc")) : std::nullopt;
    };
    EXPECT_EQ(mapOneForOne(QStringLiteral("a𠀀"), wide), QStringLiteral("bc"));
    // A converter that fails keeps every character.
    EXPECT_EQ(mapOneForOne(QStringLiteral("甜蜜"), [](const QString&) { return std::optional<QString>(); }),
              QStringLiteral("甜蜜"));
}

// Tokens match exactly and are case-sensitive, so "Fanti" and the empty string name no script.
TEST(ScriptConversion, TokensNameTheScript) {
    EXPECT_EQ(scriptOfToken(QStringLiteral("jianti")), Script::Simplified);
    EXPECT_EQ(scriptOfToken(QStringLiteral("fanti")), Script::Traditional);
    EXPECT_EQ(scriptOfToken(QStringLiteral("Fanti")), std::nullopt);
    EXPECT_EQ(scriptOfToken(QString()), std::nullopt);

    EXPECT_EQ(toScriptOfToken(QStringLiteral("邓丽君"), QStringLiteral("fanti")), QStringLiteral("鄧麗君"));
    EXPECT_EQ(toScriptOfToken(QStringLiteral("鄧麗君"), QStringLiteral("jianti")), QStringLiteral("邓丽君"));
    // An unknown token leaves the text as it was instead of failing.
    EXPECT_EQ(toScriptOfToken(QStringLiteral("鄧麗君"), QStringLiteral("wu")), QStringLiteral("鄧麗君"));
}

} // namespace
} // namespace orvane

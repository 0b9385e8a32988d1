/*
 * Checks that a binding read from JSON keeps its variable and layer names and turns a variable's
 * text into a layer opacity through a small expression over `value`. Expressions that cannot be
 * parsed fail at fromJson, while values that cannot be used give no opacity from opacityFor.
 */
#include "playback/movie_binding.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>

namespace orvane {
namespace {

// Builds the object fromJson reads, with a fixed variable and layer name and the opacity
// expression under test.
Result<MovieBinding> binding(const QString& expression) {
    return MovieBinding::fromJson(QJsonObject{{QStringLiteral("variable"), QStringLiteral("num_stop")},
                                              {QStringLiteral("layer"), QStringLiteral("wj_y_l_b_j")},
                                              {QStringLiteral("opacity"), expression}});
}

struct OpacityCase {
    const char* expression;
    const char* value;
    // Empty when the layer must be left alone; otherwise the expected opacity, clamped to 0..100.
    std::optional<double> opacity;
};

TEST(MovieBinding, EvaluatesOpacityExpressions) {
    const OpacityCase cases[] = {
        {"value", "0", 0},
        {"value", "37", 37},
        {"100 - value", "0", 100},
        {"100 - value", "100", 0},
        {"100 - value", "25", 75},
        {"100-value", "40", 60},
        {"  100 -  value ", "40", 60},
        {"value * 0.5", "80", 40},
        {"2 * value", "30", 60},
        {"value / 4", "100", 25},
        {"value + 10", "5", 15},
        {"value - 10", "50", 40},
        {"60", "5", 60},
        // Clamped to a valid opacity.
        {"100 - value", "150", 0},
        {"value * 3", "50", 100},
        // Text that is not a number leaves the layer alone.
        {"100 - value", "abc", std::nullopt},
        {"100 - value", "", std::nullopt},
        {"value / 0", "5", std::nullopt},
        {"100 - value", " 30 ", 70},
    };
    for (const OpacityCase& c : cases) {
        SCOPED_TRACE(std::string(c.expression) + " with " + c.value);
        const Result<MovieBinding> parsed = binding(QString::fromUtf8(c.expression));
        ASSERT_TRUE(parsed.ok()) << parsed.error().toStdString();
        // For example, "100 - value" with "150" gives -50 and clamps to 0, and "value * 3" with
        // "50" gives 150 and clamps to 100.
        const std::optional<double> opacity = parsed->opacityFor(QString::fromUtf8(c.value));
        ASSERT_EQ(opacity.has_value(), c.opacity.has_value());
        if (c.opacity) {
            EXPECT_DOUBLE_EQ(*opacity, *c.opacity);
        }
    }
}

TEST(MovieBinding, RejectsWhatItCannotEvaluate) {
    // Each is rejected: an unknown operator or function, a second operator, a missing operand, a
    // name other than value, or nothing at all.
    for (const char* expression :
         {"", "value ^ 2", "100 - value - 1", "sqrt(value)", "value -", "* value", "val"}) {
        SCOPED_TRACE(expression);
        EXPECT_FALSE(binding(QString::fromUtf8(expression)).ok());
    }
    // A binding with no layer key is rejected too.
    EXPECT_FALSE(MovieBinding::fromJson(QJsonObject{{QStringLiteral("variable"), QStringLiteral("num_stop")},
                                                    {QStringLiteral("opacity"), QStringLiteral("value")}})
                     .ok());
}

TEST(MovieBinding, KeepsVariableAndLayer) {
    const Result<MovieBinding> parsed = binding(QStringLiteral("value"));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed->variable(), QStringLiteral("num_stop"));
    EXPECT_EQ(parsed->layer(), QStringLiteral("wj_y_l_b_j"));
}

} // namespace
} // namespace orvane

/*
 * Parses one binding object into a variable name, a layer name and an opacity expression, then
 * evaluates that expression for a variable's text. fromJson splits the expression with one regular
 * expression into a left operand, an optional operator and a right operand, each checked by
 * parseOperand. opacityFor puts the text's number in place of each "value" operand, applies the
 * operator and clamps the outcome to percent.
 */
#include "playback/movie_binding.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace orvane {

std::optional<MovieBinding::Operand> MovieBinding::parseOperand(const QString& text) {
    if (text == QLatin1String("value"))
        return Operand{true, 0};
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return Operand{false, number};
}

Result<MovieBinding> MovieBinding::fromJson(const QJsonObject& object) {
    MovieBinding binding;
    binding.m_variable = object.value(QLatin1String("variable")).toString();
    binding.m_layer = object.value(QLatin1String("layer")).toString();
    const QString expression = object.value(QLatin1String("opacity")).toString();
    if (binding.m_variable.isEmpty() || binding.m_layer.isEmpty() || expression.isEmpty())
        return fail(QStringLiteral("binding needs \"variable\", \"layer\" and \"opacity\""));

    // Operands cannot contain whitespace or any of + - * /, so a negative constant such as "-5" is
    // not accepted.
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*([^\s+*/-]+)\s*(?:([-+*/])\s*([^\s+*/-]+))?\s*$)"));
    const QRegularExpressionMatch match = form.match(expression);
    const auto left = match.hasMatch() ? parseOperand(match.captured(1)) : std::nullopt;
    const bool single = match.hasMatch() && match.captured(2).isEmpty();
    // A lone operand gets a placeholder right side that is never read, because the operation stays
    // a null QChar.
    const auto right = single ? std::optional<Operand>(Operand{false, 0}) : parseOperand(match.captured(3));
    if (!left || !right)
        return fail(QStringLiteral("opacity expression \"%1\" is not understood").arg(expression));
    binding.m_left = *left;
    binding.m_operation = single ? QChar() : match.captured(2).at(0);
    binding.m_right = *right;
    return binding;
}

std::optional<double> MovieBinding::opacityFor(const QString& value) const {
    bool ok = false;
    const double v = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const double a = m_left.isValue ? v : m_left.number;
    const double b = m_right.isValue ? v : m_right.number;
    double result = a;
    if (m_operation == QLatin1Char('+'))
        result = a + b;
    else if (m_operation == QLatin1Char('-'))
        result = a - b;
    else if (m_operation == QLatin1Char('*'))
        result = a * b;
    else if (m_operation == QLatin1Char('/'))
        result = b == 0 ? NAN : a / b;
    if (!std::isfinite(result))
        return std::nullopt;
    // Example: "value * 2" with text "80" gives 160, clamped to 100.
    return std::clamp(result, 0.0, 100.0);
}

} // namespace orvane

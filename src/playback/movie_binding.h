#pragma once

#include "album/result.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace orvane {

// One entry of a movie's "orvane"."bindings": a variable drives a property of the layers with a name.
// The expression is "value", a number, or one operation between them: "100 - value", "value * 0.5".
class MovieBinding {
public:
    static Result<MovieBinding> fromJson(const QJsonObject& object);

    const QString& variable() const { return m_variable; }
    const QString& layer() const { return m_layer; }

    // Layer opacity in percent (0 to 100) for a variable's text; nothing when the text is not a number.
    std::optional<double> opacityFor(const QString& value) const;

private:
    struct Operand {
        bool isValue = true;
        double number = 0;
    };

    static std::optional<Operand> parseOperand(const QString& text);

    QString m_variable;
    QString m_layer;
    Operand m_left;
    QChar m_operation;
    Operand m_right;
};

} // namespace orvane

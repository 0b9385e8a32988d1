#pragma once

#include "album/result.h"
#include "playback/movie_binding.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QSize>
#include <QString>

#include <vector>

namespace orvane {

// A movie as the player holds it: a Lottie document with its pictures embedded, plus the "orvane" object
// of named string variables and the bindings that let some of them drive layer opacity.
class MovieDocument {
public:
    // Reads and checks a movie file of any extension; the failure names the file and what is wrong.
    // Without `readPictures` every picture is left blank unread: enough to check that the movie plays.
    static Result<MovieDocument> fromFile(const QString& path, bool readPictures = true);
    // `movieFolder` is where picture names start from.
    static Result<MovieDocument> fromData(const QByteArray& data, const QString& movieFolder,
                                          const QString& name, bool readPictures = true);

    QSize designSize() const { return m_size; }

    // "" for a variable the movie does not have.
    QString variable(const QString& name) const;
    // True when the value changes what a binding draws (the document must be handed to rlottie again).
    bool setVariable(const QString& name, const QString& value);

    // The Lottie text rlottie loads: bindings applied to the layers' opacity.
    QByteArray lottieJson() const;

private:
    struct Bound {
        MovieBinding binding;
        std::optional<double> opacity;
    };

    std::optional<double> evaluate(const MovieBinding& binding) const;

    QJsonObject m_lottie;
    QSize m_size;
    QHash<QString, QString> m_variables;
    std::vector<Bound> m_bindings;
};

} // namespace orvane

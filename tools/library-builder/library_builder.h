#pragma once

#include "album/result.h"
#include "library/library_paths.h"
#include "movie_source.h"

#include <QString>
#include <QStringList>

namespace orvane::builder {

// Builds the sample library from the readable sources of library-src/ into a program folder: the
// "vevevev" tree, the demonstration song folder and the demo photos folder. Content folders are replaced
// as a whole, so a source that was removed leaves nothing behind.
class LibraryBuilder {
public:
    // Name of the demo photos folder beside the executables.
    static constexpr const char* kDemoPhotoFolder = "demo-photos";

    LibraryBuilder(QString sourceFolder, QString programFolder);

    // Every step runs even after a failure, so one build reports every broken source at once. With `only`
    // (step names: templates, movies, background, combos, effects, song, photos) just those steps run and
    // the other outputs stay as they are: for authors looking at one part.
    Status build(const QStringList& only = {});

    // The steps, in build order.
    Status buildTemplates();
    Status buildSpecialMovies();
    Status buildDefaultBackground();
    Status buildCombos();
    Status buildEffects();
    Status buildSong();
    Status buildDemoPhotos();

    // What the build wrote, one line per step, for the build log.
    const QStringList& report() const { return m_report; }

private:
    QString source(const QString& relative) const;
    void clearOutputs() const;

    QString m_source;
    LibraryPaths m_paths;
    MovieSource m_compiler;
    QStringList m_report;
};

} // namespace orvane::builder

#pragma once

#include "app/startup_movie.h"
#include "library/library_paths.h"
#include "packer.h"
#include "support/movie_fixture.h"
#include "support/template_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace orvane::test {

// A library Orvane starts on: two templates and a startup movie of 50 frames.
inline bool writeShellLibrary(const QString& programFolder, MovieMarker marker = MovieMarker::Startup) {
    writeFixtureLibrary(programFolder, {FixtureTemplate{}, FixtureTemplate{}});
    MovieSpec spec;
    spec.marker = marker;
    spec.frameCount = 50;
    spec.frameColours = true;
    return bool(writePackedFile(LibraryPaths(programFolder).startupMovie(), makeMovieJson(spec),
                                kStartupMovieLayers));
}

// Acts on the next modal dialog once it is on screen; the test then calls whatever shows it.
inline void onNextModal(std::function<void(QDialog&)> act) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start();
}

} // namespace orvane::test

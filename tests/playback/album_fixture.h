#pragma once

// A small album for the playback tests: a fixture library of landscape templates whose movies show the
// frame number in colour (left half, see frameColour) over their background picture, with pic_1 at the
// top right; an ending movie; landscape photos, imported and matched as the photo window does.

#include "album/album_session.h"
#include "library/template_index.h"
#include "flows/photo_import.h"
#include "support/movie_fixture.h"
#include "support/template_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace orvane::test {

inline QByteArray fixtureTemplateMovie(int frames, bool marker = true) {
    MovieSpec spec;
    spec.frameCount = frames;
    spec.frameColours = true;
    spec.backgroundPicture = QStringLiteral("wj_y_l_b_j.jpg");
    spec.marker = marker ? MovieMarker::Template : MovieMarker::None;
    spec.images.push_back({QStringLiteral("pic_1.jpg"), QString(), QSize(800, 600), QPoint(1120, 0),
                           QPoint(1120, 0), QString()});
    return makeMovieJson(spec);
}

inline QByteArray fixtureEndingMovie(int frames) {
    MovieSpec spec;
    spec.frameCount = frames;
    spec.frameColours = true;
    spec.backgroundColour = QColor(0, 255, 0);
    spec.images.push_back({QStringLiteral("picture_0.jpg"), QStringLiteral("../../pic/"), QSize(1920, 1080),
                           QPoint(960, 0), QPoint(960, 0), QString()});
    return makeMovieJson(spec);
}

struct FixtureAlbum {
    AlbumSession session;
    RecordingInteraction interaction;
    QStringList photos;
};

// A library of templates of the given lengths (one landscape photo each), named 模板0, 模板1, …, and an
// ending of `endingFrames`.
inline void writeFixtureLengthsLibrary(const QString& programFolder, const std::vector<int>& lengths,
                                       int endingFrames) {
    std::vector<FixtureTemplate> templates;
    for (const int frames : lengths) {
        FixtureTemplate t;
        t.name = QStringLiteral("模板%1").arg(templates.size());
        t.frames = frames;
        t.xpkd = QStringLiteral("|1920|");
        t.xpgd = QStringLiteral("|1080|");
        t.movie = fixtureTemplateMovie(frames);
        templates.push_back(t);
    }
    writeFixtureLibrary(programFolder, templates);
    writeFixtureEnding(programFolder, endingFrames, fixtureEndingMovie(endingFrames));
}

// Templates of the given lengths (one landscape photo each), one photo per template, photos coloured
// red, green, blue, …; the ending lasts `endingFrames`.
inline void buildFixtureAlbum(FixtureAlbum& album, const QString& programFolder,
                              const std::vector<int>& lengths, int endingFrames = 150) {
    writeFixtureLengthsLibrary(programFolder, lengths, endingFrames);
    album.session.programFolder = programFolder;
    ASSERT_TRUE(loadTemplateLibrary(album.session, album.interaction));
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    for (std::size_t i = 0; i < lengths.size(); ++i)
        album.photos.append(writePicture(programFolder + QStringLiteral("/photo%1.jpg").arg(i),
                                         QSize(400, 300), colours[i % 6]));
    addPhotosWithLibraryTemplates(album.session, album.photos, album.interaction);
    album.interaction.messages.clear();
}

} // namespace orvane::test

#pragma once

// Albums for the project tests: a fixture library of landscape templates and photos imported and matched
// through the photo window's flow, and prompts that answer from a script.

#include "album/album_session.h"
#include "flows/photo_import.h"
#include "library/template_index.h"
#include "playback/album_fixture.h"
#include "project/project_album.h"
#include "project/project_document.h"
#include "project/project_keeper.h"
#include "support/movie_fixture.h"
#include "support/template_fixture.h"
#include "support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

#include <deque>
#include <ostream>

namespace orvane::test {

// Library templates named 模板0, 模板1, … with one landscape frame each.
inline std::vector<FixtureTemplate> namedTemplates(int count, int firstName = 0) {
    std::vector<FixtureTemplate> templates;
    for (int i = 0; i < count; ++i) {
        FixtureTemplate t;
        t.name = QStringLiteral("模板%1").arg(firstName + i);
        t.frames = 40;
        templates.push_back(t);
    }
    return templates;
}

// A library in `programFolder` loaded into `session`.
inline void loadLibrary(AlbumSession& session, const QString& programFolder,
                        const std::vector<FixtureTemplate>& templates) {
    writeFixtureLibrary(programFolder, templates);
    session.programFolder = programFolder;
    SilentInteraction quiet;
    const Status loaded = loadTemplateLibrary(session, quiet);
    ASSERT_TRUE(loaded) << loaded.error().toStdString();
}

// `count` landscape photos written into `folder`, imported and matched.
inline QStringList importPhotos(AlbumSession& session, const QString& folder, int count) {
    QStringList photos;
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    for (int i = 0; i < count; ++i)
        photos.append(
            writePicture(folder + QStringLiteral("/照片%1.jpg").arg(i), QSize(400, 300), colours[i % 6]));
    SilentInteraction quiet;
    addPhotosWithLibraryTemplates(session, photos, quiet);
    return photos;
}

// The document an album would be saved as, every path absolute: two sessions hold the same album when
// theirs are equal.
inline QByteArray albumDocument(const AlbumSession& session) {
    return writeProjectDocument(captureAlbum(session), QString());
}

// Records are rows of text cells; every cell counts, including any a project might forget to store.
template <typename R> QStringList cellsOf(const R& record) {
    static_assert(sizeof(R) % sizeof(QString) == 0, "a record is a row of texts");
    const auto* cells = reinterpret_cast<const QString*>(&record);
    QStringList out;
    for (std::size_t i = 0; i < sizeof(R) / sizeof(QString); ++i)
        out.append(cells[i]);
    return out;
}

template <typename R> QStringList cellsOf(const std::vector<R>& records) {
    QStringList out;
    for (const R& record : records)
        out.append(cellsOf(record).join(QLatin1Char('|')));
    return out;
}

class ScriptedPrompts : public ProjectPrompts {
public:
    SaveAnswer askSave() override {
        ++saveQuestions;
        return saveAnswer;
    }
    QString chooseSaveFile(const QString& suggested) override {
        suggestions.append(suggested);
        return saveFile;
    }
    QString chooseOpenFile() override { return openFile; }
    QString locateMissing(const QString& message, const QString& firstMissing) override {
        missingMessages.append(message);
        firstMissingFiles.append(firstMissing);
        if (locatedFolders.empty())
            return {};
        const QString folder = locatedFolders.front();
        locatedFolders.pop_front();
        return folder;
    }

    SaveAnswer saveAnswer = SaveAnswer::Cancel;
    int saveQuestions = 0;
    QString saveFile;
    QStringList suggestions;
    QString openFile;
    std::deque<QString> locatedFolders;
    QStringList missingMessages;
    QStringList firstMissingFiles;
};

} // namespace orvane::test

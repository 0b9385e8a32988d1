#pragma once

// The sample library the build wrote beside the executables, and copies of it for tests: loading a library
// writes scratch folders into its program folder, so tests work on a copy.

#include "album/album_session.h"
#include "album/interaction.h"
#include "library/template_index.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvane::test {

inline QString builtProgramFolder() {
    return binaryFolder();
}

// Copies the files below `relative` of the built program folder into `target`; false when there are none.
inline bool copyBuiltPart(const QString& target, const QString& relative) {
    const QString from = QDir(builtProgramFolder()).filePath(relative);
    if (!QFileInfo(from).exists())
        return false;
    if (QFileInfo(from).isFile()) {
        QDir().mkpath(QFileInfo(QDir(target).filePath(relative)).absolutePath());
        return QFile::copy(from, QDir(target).filePath(relative));
    }
    bool any = false;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString copy =
            QDir(target).filePath(relative + QLatin1Char('/') + QDir(from).relativeFilePath(file));
        QDir().mkpath(QFileInfo(copy).absolutePath());
        if (!QFile::copy(file, copy))
            return false;
        any = true;
    }
    return any;
}

// The library's templates, movies, background picture and combo files (not the effect frames).
inline void copyBuiltTemplates(const QString& target) {
    for (const char* part :
         {"vevevev/wj_0_or_2/wjj_01", "vevevev/wj_0_or_2/wjj_02", "vevevev/wj_0_or_2_2",
          "vevevev/wj_0_or_3_3", "vevevev/wj_0_or_5_5", "vevevev/wj_0_or_6_6", "vevevev/wj_0_or_9_9"})
        ASSERT_TRUE(copyBuiltPart(target, QLatin1String(part)))
            << "the build wrote no " << part << " into " << builtProgramFolder().toStdString();
}

// Copies the templates into `folder` and loads the library there as start-up does.
inline void loadCopiedLibrary(const QString& folder, AlbumSession& session) {
    ASSERT_NO_FATAL_FAILURE(copyBuiltTemplates(folder));
    session.programFolder = folder;
    SilentInteraction quiet;
    const Status loaded = loadTemplateLibrary(session, quiet);
    ASSERT_TRUE(loaded) << loaded.error().toStdString();
}

} // namespace orvane::test

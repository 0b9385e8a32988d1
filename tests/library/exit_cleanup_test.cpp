/*
 * Tests for the exit cleanup of the library's scratch folders, each built inside its own
 * TempProgramFolder. countPackedEntries counts packed entries below a root. runExitCleanup removes
 * the work folder, the preview tree and the leftover files, and reports progress through a
 * RecordingInteraction. deleteTreeWithProgress removes a tree, advancing the position once for
 * each entry it removes. The progress fields the recorder keeps (minimum, maximum, position) are
 * what the tests check besides the files on disk.
 */
#include "library/exit_cleanup.h"
#include "library/library_paths.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::RecordingInteraction;
using test::TempProgramFolder;
using test::writeFile;

TEST(CountPackedEntries, CountsBothSpellingsAtAnyDepth) {
    TempProgramFolder program;
    const QString root = program.file(QStringLiteral("work"));
    writeFile(root + QStringLiteral("/a.rar"), "x");
    writeFile(root + QStringLiteral("/B.RAR"), "x");
    writeFile(root + QStringLiteral("/c.Rar"), "x"); // mixed case is not a packed name
    writeFile(root + QStringLiteral("/d.ini"), "x");
    writeFile(root + QStringLiteral("/sub/deeper/e.rar"), "x");
    QDir().mkpath(root + QStringLiteral("/folder.rar")); // an entry with the extension, though a folder
    // a.rar, B.RAR, sub/deeper/e.rar and the folder folder.rar make 4; c.Rar and d.ini are not
    // counted.
    EXPECT_EQ(countPackedEntries(root), 4);
    // A root that does not exist counts as zero rather than failing.
    EXPECT_EQ(countPackedEntries(program.file(QStringLiteral("missing"))), 0);
}

TEST(ExitCleanup, EmptyScratchFoldersGiveMaximumZero) {
    TempProgramFolder program;
    const LibraryPaths paths(program.path());
    RecordingInteraction progress;
    // Preset to 99 so the check below proves the cleanup sets the maximum to zero rather than
    // leaving it alone.
    progress.maximum = 99;
    runExitCleanup(paths, progress);
    EXPECT_EQ(progress.minimum, 0);
    EXPECT_EQ(progress.maximum, 0);
    EXPECT_EQ(progress.position, 0);
    EXPECT_FALSE(QFileInfo::exists(paths.workFolder()));
}

TEST(ExitCleanup, RemovesScratchFoldersAndLeftoversCountingEveryEntry) {
    TempProgramFolder program;
    const LibraryPaths paths(program.path());
    writeFile(paths.workFolder() + QStringLiteral("/wjj_00_j_y1-1120000.rar"), "x");
    writeFile(paths.workFolder() + QStringLiteral("/wjj_00_j_y1-2120000.rar"), "x");
    writeFile(paths.workFolder() + QStringLiteral("/wj_0_or_2_2_d.swf"), "x");
    writeFile(paths.previewTree() + QStringLiteral("/wj_y_l/pic/picture_0.jpg"), "x");
    for (const QString& leftover : paths.leftoverFiles())
        writeFile(leftover, "x");
    // Library content beside the scratch folders stays.
    writeFile(paths.templateParameterFolder() + QStringLiteral("/t00.rar"), "x");

    RecordingInteraction progress;
    runExitCleanup(paths, progress);

    // The maximum stays at 2 while the position reaches 8, so the maximum is not a count of
    // removed entries.
    EXPECT_EQ(progress.maximum, 2);
    // Work folder: 3 files + the folder; preview tree: 1 file + 3 folders.
    EXPECT_EQ(progress.position, 8);
    EXPECT_FALSE(QFileInfo::exists(paths.workFolder()));
    EXPECT_FALSE(QFileInfo::exists(paths.previewTree()));
    for (const QString& leftover : paths.leftoverFiles())
        EXPECT_FALSE(QFileInfo::exists(leftover)) << leftover.toStdString();
    EXPECT_TRUE(QFileInfo::exists(paths.templateParameterFolder() + QStringLiteral("/t00.rar")));
}

TEST(ExitCleanup, MissingLeftoversAreSkipped) {
    TempProgramFolder program;
    const LibraryPaths paths(program.path());
    // Only one leftover exists; the cleanup must pass over the missing ones without stopping.
    writeFile(paths.leftoverFiles().at(2), "x");
    RecordingInteraction progress;
    runExitCleanup(paths, progress);
    for (const QString& leftover : paths.leftoverFiles())
        EXPECT_FALSE(QFileInfo::exists(leftover));
}

TEST(DeleteTreeWithProgress, LeavesWhatCannotBeRemovedAndDoesNotCountIt) {
    TempProgramFolder program;
    const QString root = program.file(QStringLiteral("tree"));
    writeFile(root + QStringLiteral("/locked/file.rar"), "x");
    writeFile(root + QStringLiteral("/free.rar"), "x");
    // Read and execute but no write on the folder, so its file cannot be unlinked by a user
    // without root rights.
    QFile::setPermissions(root + QStringLiteral("/locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    RecordingInteraction progress;
    deleteTreeWithProgress(root, progress);
    // Write permission is given back so the temporary folder can be removed when the test ends.
    QFile::setPermissions(root + QStringLiteral("/locked"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Root ignores the permission bits, so the test checks whichever outcome actually happened.
    if (QFileInfo::exists(root + QStringLiteral("/locked/file.rar"))) {
        // Not root: the locked file and its folders stay, only free.rar was removed.
        EXPECT_EQ(progress.position, 1);
        // The root stays because the locked folder is still inside it.
        EXPECT_TRUE(QFileInfo::exists(root));
    } else {
        // file.rar, locked, free.rar and the root itself are the 4 removed entries.
        EXPECT_EQ(progress.position, 4);
    }
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/free.rar")));
}

} // namespace
} // namespace orvane

#include "library/program_folder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// The build tree keeps the library beside the executable; an installed copy keeps it in ../share/orvane.
TEST(ProgramFolder, FindsTheLibraryBesideTheProgramThenTheInstalledOne) {
    struct Case {
        const char* what;
        QStringList libraries; // folders below the tree that hold vevevev/
        QString chosen;        // --program-dir, relative to the tree
        QString expected;      // relative to the tree
        bool found;
        int searched;
    };
    const Case cases[] = {
        {"build tree",
         {QStringLiteral("bin"), QStringLiteral("share/orvane")},
         {},
         QStringLiteral("bin"),
         true,
         2},
        {"installed", {QStringLiteral("share/orvane")}, {}, QStringLiteral("share/orvane"), true, 2},
        {"chosen folder wins",
         {QStringLiteral("bin"), QStringLiteral("mine")},
         QStringLiteral("mine"),
         QStringLiteral("mine"),
         true,
         1},
        {"chosen folder without library",
         {QStringLiteral("bin")},
         QStringLiteral("mine"),
         QStringLiteral("mine"),
         false,
         1},
        {"nowhere", {}, {}, QStringLiteral("bin"), false, 2},
    };
    for (const Case& c : cases) {
        QTemporaryDir tree;
        ASSERT_TRUE(tree.isValid());
        const QDir root(tree.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
        for (const QString& library : c.libraries)
            ASSERT_TRUE(root.mkpath(library + QStringLiteral("/vevevev")));
        const QString chosen = c.chosen.isEmpty() ? QString() : root.filePath(c.chosen);
        const ProgramFolderSearch search = findProgramFolder(root.filePath(QStringLiteral("bin")), chosen);
        EXPECT_EQ(search.programFolder, root.filePath(c.expected)) << c.what;
        EXPECT_EQ(search.found, c.found) << c.what;
        ASSERT_EQ(search.searched.size(), c.searched) << c.what;
        if (c.searched == 2) {
            EXPECT_EQ(search.searched, QStringList({root.filePath(QStringLiteral("bin")),
                                                    root.filePath(QStringLiteral("share/orvane"))}))
                << c.what;
        }
        // The folders a run names when the library is missing are the ones it looked at.
        EXPECT_EQ(searchedProgramFolders(root.filePath(QStringLiteral("bin")), search.programFolder),
                  search.searched)
            << c.what;
    }
}

} // namespace
} // namespace orvane

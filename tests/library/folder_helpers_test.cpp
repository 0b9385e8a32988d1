/*
 * Tests for the folder helpers on real files in a TempProgramFolder. findPackedFiles appends
 * packed file paths found below a root in case-insensitive name order. deleteTree and
 * removeFolderAndWait remove trees, and ensureFolder creates a folder and reports how many passes
 * it took or why it failed. bmpToJpeg, fileLengthOf and timeStamp are checked on small inputs.
 */
#include "library/folder_helpers.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

TEST(FolderHelpers, FindPackedFilesOrderAndFilters) {
    TempProgramFolder dir;
    const QString root = dir.file(QStringLiteral("lib"));
    for (const char* file : {"b.rar", "A.RAR", "c.Rar", "d.rAR", "e.txt", "noext", "sub/z.rar", "Sub2/a.rar",
                             "sub/deeper/y.RAR", "folder.rar/inside.rar", "c2.rar.bak"})
        writeFile(root + QLatin1Char('/') + QLatin1String(file), "x");

    // Starting with "kept" shows findPackedFiles appends to the list rather than clearing it.
    QStringList found{QStringLiteral("kept")};
    findPackedFiles(root, found);
    const QString r = root + QLatin1Char('/');
    // Name order without regard to case; a subfolder's files at the subfolder's place.
    EXPECT_EQ(found, (QStringList{QStringLiteral("kept"), r + QStringLiteral("A.RAR"), r + QStringLiteral("b.rar"),
                                  r + QStringLiteral("folder.rar/inside.rar"), r + QStringLiteral("sub/deeper/y.RAR"),
                                  r + QStringLiteral("sub/z.rar"), r + QStringLiteral("Sub2/a.rar")}));

    QStringList none;
    // An absent root adds nothing and is not an error.
    findPackedFiles(dir.file(QStringLiteral("absent")), none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(FolderHelpers, DeleteAndEnsureFolders) {
    TempProgramFolder dir;
    deleteTree(dir.file(QStringLiteral("never-there"))); // nothing to do, nothing reported

    const QString tree = dir.file(QStringLiteral("work"));
    writeFile(tree + QStringLiteral("/a/b/c.rar"), "x");
    writeFile(tree + QStringLiteral("/.hidden"), "x");
    QFile::setPermissions(tree + QStringLiteral("/a/b/c.rar"), QFileDevice::ReadOwner); // read-only goes too
    // The hidden file and the read-only file must both be removed for the tree itself to go.
    ASSERT_TRUE(removeFolderAndWait(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));

    const QString nested = dir.file(QStringLiteral("x/y/z"));
    const auto passes = ensureFolder(nested);
    ASSERT_TRUE(passes);
    // One pass when the folder had to be created, zero when it already exists.
    EXPECT_EQ(*passes, 1);
    EXPECT_TRUE(QFileInfo(nested).isDir());
    EXPECT_EQ(*ensureFolder(nested), 0); // already there

    // A file in the way: the bounded wait ends with a message naming the folder.
    writeFile(dir.file(QStringLiteral("blocked")), "x");
    // A regular file named blocked makes the path below it impossible to create, so the call
    // fails.
    const auto blocked = ensureFolder(dir.file(QStringLiteral("blocked/inner")), nullptr, 100);
    ASSERT_FALSE(blocked);
    EXPECT_TRUE(blocked.error().contains(QStringLiteral("blocked/inner")));
}

TEST(FolderHelpers, BmpToJpegReplacesTheExtension) {
    TempProgramFolder dir;
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 40));
    const QString bmp = dir.file(QStringLiteral("frame.bmp"));
    ASSERT_TRUE(picture.save(bmp, "BMP"));

    // The target is named .bmp, yet the file written is picture_0.jpg: the extension is replaced
    // with .jpg.
    ASSERT_TRUE(bmpToJpeg(bmp, dir.file(QStringLiteral("picture_0.bmp"))));
    const QString jpg = dir.file(QStringLiteral("picture_0.jpg"));
    QImageReader reader(jpg);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage back = reader.read();
    ASSERT_EQ(back.size(), QSize(64, 32));
    // JPEG is lossy, so the red channel is allowed to drift by up to 8.
    EXPECT_NEAR(QColor(back.pixel(10, 10)).red(), 200, 8);
    EXPECT_TRUE(QFileInfo::exists(bmp)); // the bitmap stays for the caller

    // A missing source bitmap is a failure, not an empty image.
    EXPECT_FALSE(bmpToJpeg(dir.file(QStringLiteral("missing.bmp")), jpg));
}

TEST(FolderHelpers, FileLengthAndTimeStamp) {
    TempProgramFolder dir;
    writeFile(dir.file(QStringLiteral("five")), "12345");
    writeFile(dir.file(QStringLiteral("zero")), "");
    EXPECT_EQ(fileLengthOf(dir.file(QStringLiteral("five"))), 5);
    EXPECT_EQ(fileLengthOf(dir.file(QStringLiteral("zero"))), 0);
    // A missing file gives -1, which stays apart from the 0 of an empty file.
    EXPECT_EQ(fileLengthOf(dir.file(QStringLiteral("none"))), -1);

    const QString stamp = timeStamp();
    // The stamp is six digits of hours, minutes and seconds on a 24-hour clock.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([01][0-9]|2[0-3])[0-5][0-9][0-5][0-9]$")).match(stamp).hasMatch())
        << stamp.toStdString();
}

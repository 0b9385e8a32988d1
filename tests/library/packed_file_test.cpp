/*
 * Tests for the layered packed format, where a layer is a four-byte length prefix followed by a
 * zlib stream of the content. unwrapLayer strips one layer in place and leaves the buffer
 * unchanged on any failure. unpackNested reads a source file, writes each peeled layer but the
 * last to an intermediate file named by the caller's callback, and writes the innermost content to
 * every target. Inputs come from packLayers or are built byte by byte with the helpers below, so
 * damaged prefixes and streams can be paired freely.
 */
#include "library/folder_helpers.h"
#include "library/packed_file.h"
#include "packer.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <zlib.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Builds one layer by hand, with the length little-endian: 5000 is 0x1388, giving the bytes 0x88,
// 0x13, 0x00, 0x00 before the stream.
QByteArray layer(quint32 length, const QByteArray& stream) {
    QByteArray out;
    for (int b = 0; b < 4; ++b)
        out.append(char((length >> (8 * b)) & 0xFF));
    return out + stream;
}

// A one-layer pack without its four-byte prefix, leaving the bare zlib stream to pair with any
// prefix.
QByteArray zlibStream(const QByteArray& content) { return packLayers(content, 1).mid(4); }

QStringList filesIn(const QString& folder) {
    // Only files, in name order, so counts ignore subfolders.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(PackedFile, UnpacksAFilePackedByAnIndependentTool) {
    TempProgramFolder dir;
    const QString target = dir.file(QStringLiteral("out.ini"));
    const auto name = [&](int layer) { return dir.file(QStringLiteral("mid%1.rar").arg(layer)); };
    // A three-layer file packed by an outside tool must unpack to the same bytes as its kept
    // content file.
    ASSERT_TRUE(unpackNested(QStringLiteral(ORVANE_TEST_DATA "/python_packed_3_layers.rar"), 3, name, {target}));
    EXPECT_EQ(readFile(target), readFile(QStringLiteral(ORVANE_TEST_DATA "/python_packed_3_layers.content")));
}

TEST(PackedFile, UnwrapLayerEdgeCases) {
    QByteArray empty;
    // An empty buffer has no prefix, yet unwrapping it succeeds and leaves it empty.
    EXPECT_TRUE(unwrapLayer(empty));
    EXPECT_TRUE(empty.isEmpty());

    // A zero length with an empty zlib stream unwraps to an empty buffer.
    QByteArray zeroLength = layer(0, zlibStream({}));
    ASSERT_TRUE(unwrapLayer(zeroLength));
    EXPECT_TRUE(zeroLength.isEmpty());

    QByteArray roundTrip = packLayers("hello library", 1);
    ASSERT_TRUE(unwrapLayer(roundTrip));
    EXPECT_EQ(roundTrip, QByteArray("hello library"));
}

// Damaged layers are failures that leave the buffer as it was: no read or write past the end.
TEST(PackedFile, DamagedLayersAreFailures) {
    const QByteArray content(5000, 'x');
    // 5000 repeated bytes compress to far fewer, so halving the stream below cuts it off well
    // before its end.
    const QByteArray good = zlibStream(content);
    QByteArray flipped = good;
    // 0x12 cannot begin a zlib header, so inflation fails at once.
    flipped[0] = char(0x12); // not a zlib header
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* expected;
    } cases[] = {
        {"shorter than a length prefix", QByteArray("\x01\x02", 2), "too short"},
        {"prefix only", layer(10, {}), "cut off"},
        {"not zlib", layer(5000, flipped), "not a valid zlib stream"},
        {"random bytes", layer(100, QByteArray("\x8a\x91\x33\x07garbage-data-here")), "not a valid zlib stream"},
        {"stream cut off", layer(5000, good.left(good.size() / 2)), "cut off"},
        {"content shorter than prefix", layer(6000, good), "ends after 5000 of 6000"},
        {"content longer than prefix", layer(4000, good), "longer than its length prefix"},
        {"unbelievable prefix", layer(0xFFFFFFF0u, good), "claims"},
    };
    for (const Case& c : cases) {
        QByteArray buffer = c.bytes;
        const Status status = unwrapLayer(buffer);
        ASSERT_FALSE(status) << c.what;
        EXPECT_TRUE(status.error().contains(QLatin1String(c.expected))) << c.what << ": " << status.error().toStdString();
        // The buffer must be exactly as it was, byte for byte, after a failure.
        EXPECT_EQ(buffer, c.bytes) << c.what;
    }
}

TEST(PackedFile, UnpackNestedWritesEachIntermediateAndBothTargets) {
    TempProgramFolder dir;
    const QString source = dir.file(QStringLiteral("movie.rar"));
    const QByteArray content = "innermost movie bytes";
    writeFile(source, packLayers(content, 4));

    QStringList named;
    // Records each intermediate path asked for, so the test can check how many were named and what
    // each holds.
    const auto name = [&](int layer) {
        const QString path = dir.file(QStringLiteral("work/m_%1_%2.rar").arg(layer).arg(timeStamp()));
        named.append(path);
        return path;
    };
    QDir().mkpath(dir.file(QStringLiteral("work")));
    const QStringList targets = {dir.file(QStringLiteral("a.swf")), dir.file(QStringLiteral("b.swf"))};
    ASSERT_TRUE(unpackNested(source, 4, name, targets));

    // The fourth layer's content goes straight to the targets, so no intermediate is named for it.
    ASSERT_EQ(named.size(), 3); // k - 1 intermediates, layers 1..3
    for (int layer = 1; layer <= 3; ++layer) {
        EXPECT_TRUE(named[layer - 1].contains(QStringLiteral("m_%1_").arg(layer)));
        // Each intermediate holds the remaining layers.
        EXPECT_EQ(readFile(named[layer - 1]), packLayers(content, 4 - layer));
    }
    // The intermediates are left in the work folder after unpacking, three files in all.
    EXPECT_EQ(filesIn(dir.file(QStringLiteral("work"))).size(), 3);
    EXPECT_EQ(readFile(targets[0]), content);
    EXPECT_EQ(readFile(targets[1]), content);
}

// The second run reuses mid1.rar and mid2.rar from the first; each output must come from its own
// source, not from the earlier intermediates.
TEST(PackedFile, SameIntermediateNamesTwiceStillGiveRightResults) {
    TempProgramFolder dir;
    const auto fixedName = [&](int layer) { return dir.file(QStringLiteral("mid%1.rar").arg(layer)); };
    writeFile(dir.file(QStringLiteral("one.rar")), packLayers("first content", 3));
    writeFile(dir.file(QStringLiteral("two.rar")), packLayers("the second, longer content", 3));
    ASSERT_TRUE(unpackNested(dir.file(QStringLiteral("one.rar")), 3, fixedName, {dir.file(QStringLiteral("one.out"))}));
    ASSERT_TRUE(unpackNested(dir.file(QStringLiteral("two.rar")), 3, fixedName, {dir.file(QStringLiteral("two.out"))}));
    EXPECT_EQ(readFile(dir.file(QStringLiteral("one.out"))), QByteArray("first content"));
    EXPECT_EQ(readFile(dir.file(QStringLiteral("two.out"))), QByteArray("the second, longer content"));
}

TEST(PackedFile, EmptySourceGivesEmptyIntermediatesAndResult) {
    TempProgramFolder dir;
    writeFile(dir.file(QStringLiteral("empty.rar")), {});
    const auto name = [&](int layer) { return dir.file(QStringLiteral("mid%1.rar").arg(layer)); };
    // Since an empty buffer unwraps to itself, an empty source passes through every layer as
    // empty.
    ASSERT_TRUE(unpackNested(dir.file(QStringLiteral("empty.rar")), 3, name, {dir.file(QStringLiteral("out"))}));
    EXPECT_EQ(fileLengthOf(dir.file(QStringLiteral("mid1.rar"))), 0);
    EXPECT_EQ(fileLengthOf(dir.file(QStringLiteral("mid2.rar"))), 0);
    EXPECT_EQ(fileLengthOf(dir.file(QStringLiteral("out"))), 0);
}

TEST(PackedFile, FailuresNameTheFileAndTheLayer) {
    TempProgramFolder dir;
    const auto name = [&](int layer) { return dir.file(QStringLiteral("mid%1.rar").arg(layer)); };
    const QString target = dir.file(QStringLiteral("out"));

    const Status missing = unpackNested(dir.file(QStringLiteral("absent.rar")), 2, name, {target});
    ASSERT_FALSE(missing);
    // A source that cannot be read fails with its path in the error.
    EXPECT_TRUE(missing.error().contains(QStringLiteral("absent.rar")));

    // Two layers where three are expected: the third unwrap meets plain text.
    const QString shortFile = dir.file(QStringLiteral("short.rar"));
    writeFile(shortFile, packLayers("plain text, not a layer", 2));
    const Status tooFew = unpackNested(shortFile, 3, name, {target});
    ASSERT_FALSE(tooFew);
    EXPECT_TRUE(tooFew.error().contains(QStringLiteral("short.rar")));
    EXPECT_TRUE(tooFew.error().contains(QStringLiteral("layer 3 of 3")));
    // A failure in a later layer leaves the target unwritten.
    EXPECT_FALSE(QFileInfo::exists(target));

    // Zero layers is refused.
    EXPECT_FALSE(unpackNested(shortFile, 0, name, {target}));
}

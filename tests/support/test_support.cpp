/*
 * Test helpers: a per-test temporary program folder that ends the run folder's state when
 * destroyed, and an Interaction that records messages and questions and answers from a scripted
 * queue. It also has whole-file read and write helpers, where a write error fails the test, and a
 * JPEG patcher that rewrites the frame header's dimensions.
 */
#include "support/test_support.h"

#include "library/run_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvane::test {

TempProgramFolder::TempProgramFolder() {
    // An invalid temporary folder marks the test as failed but does not stop it.
    EXPECT_TRUE(m_dir.isValid());
}

// A run works on one program folder: the next test's folder starts with fresh scratch, as a new run would.
TempProgramFolder::~TempProgramFolder() {
    RunFolder::finish();
}

// The question is recorded before answering, so a test can check it even when the script has run
// out and the answer defaults to no.
bool RecordingInteraction::confirm(const QString& caption, const QString& text) {
    questions.append(caption + QLatin1Char('|') + text);
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingInteraction::setRange(int min, int max) {
    minimum = min;
    maximum = max;
    // Each new range restarts the position at its minimum, and advance() counts up from there.
    position = min;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT in a void function returns from writeFile only, not from the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray withClaimedJpegSize(QByteArray jpeg, QSize size) {
    // Walks the marker segments from just after the two-byte start-of-image marker. Each segment's
    // big-endian length counts its own two length bytes, so the next marker lies 2 + length
    // further on. In a C0, C1 or C2 frame header, the four bytes after the precision byte hold
    // height then width, each big-endian.
    for (qsizetype at = 2; at + 9 < jpeg.size();) {
        const auto marker = quint8(jpeg[at + 1]);
        const int length = (quint8(jpeg[at + 2]) << 8) | quint8(jpeg[at + 3]);
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            jpeg[at + 5] = char(size.height() >> 8);
            jpeg[at + 6] = char(size.height() & 0xFF);
            jpeg[at + 7] = char(size.width() >> 8);
            jpeg[at + 8] = char(size.width() & 0xFF);
            return jpeg;
        }
        at += 2 + length;
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

QString binaryFolder() {
    return qEnvironmentVariable("ORVANE_BIN_DIR");
}

} // namespace orvane::test

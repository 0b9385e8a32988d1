/*
 * Helpers that check produced albums and disc images by running outside tools and by reading
 * container bytes directly. runProgram wraps one QProcess run. ffprobe builds on it to get a JSON
 * object, which streamOf, longestGop and videoRates then read. packMuxRate, countStartCodes and
 * topLevelBoxes read the file's bytes without any tool. Failures are reported through gtest EXPECT
 * macros, and the helpers return neutral values (-1, 0, empty), so the calling test goes on and
 * fails on its own checks.
 */
#pragma once

// Looking at produced albums and disc images with the outside tools a studio would use: ffprobe, ffmpeg,
// lsdvd, vcd-info.
#include "support/cli_runner.h"
#include "support/test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace orvane::test {

// Holds -1 when the process did not exit normally, so a crashed tool never passes a check for exit
// code 0.
struct ToolOutput {
    int exitCode = -1;
    QString out;
    QString err;
};

inline ToolOutput runProgram(const QString& program, const QStringList& args, int timeoutMs = 120000,
                             const QString& workingFolder = QString()) {
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, args);
    // The default timeout is two minutes. A run that times out only records a failed expectation,
    // and its output is read all the same.
    EXPECT_TRUE(process.waitForFinished(timeoutMs)) << program.toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// ffprobe's JSON answer with the given sections (e.g. "-show_streams", "-show_format").
inline QJsonObject ffprobe(const QString& file, const QStringList& sections) {
    const ToolOutput run = runProgram(QStringLiteral("ffprobe"),
                                      QStringList{QStringLiteral("-v"), QStringLiteral("error"),
                                                  QStringLiteral("-print_format"), QStringLiteral("json")} +
                                          sections + QStringList{file});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Output that is not valid JSON gives an empty object, so later lookups find nothing rather
    // than throwing.
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

// Returns the first stream whose codec_type matches, or an empty object when there is none, so
// checks on it then fail on empty values.
inline QJsonObject streamOf(const QJsonObject& probe, const QString& type) {
    for (const QJsonValue& stream : probe.value(QStringLiteral("streams")).toArray())
        if (stream.toObject().value(QStringLiteral("codec_type")).toString() == type)
            return stream.toObject();
    return {};
}

// "16:9" as a number.
inline double ratioOf(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    // A malformed text or a zero or negative second part gives 0. For example, "16:9" gives 16/9 =
    // 1.78.
    return parts.size() == 2 && parts[1].toDouble() > 0 ? parts[0].toDouble() / parts[1].toDouble() : 0;
}

// The longest run of video frames from one I-frame to the next.
inline int longestGop(const QString& file) {
    const QJsonObject probe =
        ffprobe(file, {QStringLiteral("-select_streams"), QStringLiteral("v"),
                       QStringLiteral("-show_entries"), QStringLiteral("frame=pict_type")});
    // run counts the frames since the last I-frame. Each I-frame after the first closes a run. For
    // example, I P P I P gives runs of 3 and then 2, so the result is 3. The last run is counted
    // after the loop.
    int longest = 0;
    int run = 0;
    for (const QJsonValue& frame : probe.value(QStringLiteral("frames")).toArray()) {
        if (frame.toObject().value(QStringLiteral("pict_type")).toString() == QLatin1String("I") && run > 0) {
            longest = std::max(longest, run);
            run = 0;
        }
        ++run;
    }
    return std::max(longest, run);
}

// The most video bits in any one second of the stream (by packet decoding times), and the average rate.
struct VideoRates {
    double peakBitsPerSecond = 0;
    double averageBitsPerSecond = 0;
};

inline VideoRates videoRates(const QString& file) {
    const QJsonObject probe =
        ffprobe(file, {QStringLiteral("-select_streams"), QStringLiteral("v"),
                       QStringLiteral("-show_entries"), QStringLiteral("packet=dts_time,size")});
    std::vector<std::pair<double, double>> packets; // time, bits
    for (const QJsonValue& packet : probe.value(QStringLiteral("packets")).toArray())
        packets.emplace_back(packet.toObject().value(QStringLiteral("dts_time")).toString().toDouble(),
                             packet.toObject().value(QStringLiteral("size")).toString().toDouble() * 8);
    VideoRates rates;
    if (packets.size() < 2)
        return rates;
    double total = 0;
    // For each packet, the bits of the packets whose decoding time lies in [t, t + 1 s) are
    // summed, giving a sliding one-second window. The inner loop stops at the first later packet,
    // so it assumes the packets come in decoding-time order.
    for (size_t first = 0, last = 0; first < packets.size(); ++first) {
        double window = 0;
        for (last = first; last < packets.size() && packets[last].first < packets[first].first + 1.0; ++last)
            window += packets[last].second;
        rates.peakBitsPerSecond = std::max(rates.peakBitsPerSecond, window);
        total += packets[first].second;
    }
    // The span from the first to the last packet gets one more 1/25 s, so the last frame's time
    // counts. For example, 220 packets at 25 fps span 8.76 s, and this gives 8.8 s.
    rates.averageBitsPerSecond = total / (packets.back().first - packets.front().first + 1.0 / 25);
    return rates;
}

// program_mux_rate of the first pack header, in bit/s (MPEG-1 or MPEG-2 pack).
inline qint64 packMuxRate(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = in.read(16);
    // Needs at least the 14 bytes of a pack header, and the file must start with the pack start
    // code.
    if (head.size() < 14 || head.left(4) != QByteArray::fromHex("000001ba"))
        return -1;
    const auto b = [&](int i) { return qint64(quint8(head[i])); };
    // When the top two bits of byte 4 are 01, the pack is MPEG-2, whose 22-bit mux rate sits in
    // bytes 10 to 12. Otherwise the MPEG-1 layout is read from bytes 9 to 11, with its marker bits
    // skipped by the masks and shifts.
    const qint64 units = (b(4) & 0xC0) == 0x40 ? (b(10) << 14 | b(11) << 6 | b(12) >> 2)          // MPEG-2
                                               : ((b(9) & 0x7F) << 15 | b(10) << 7 | b(11) >> 1); // MPEG-1
    // The mux rate counts units of 50 bytes per second. For example, 3528 units × 50 × 8 = 1411200
    // bit/s.
    return units * 50 * 8;
}

// How often a four-byte start code occurs in the file.
inline int countStartCodes(const QString& file, const char* hex) {
    const QByteArray bytes = readFile(file);
    const QByteArray code = QByteArray::fromHex(hex);
    int count = 0;
    // Each search starts one byte after the last match, so overlapping matches are counted too.
    for (qsizetype at = bytes.indexOf(code); at >= 0; at = bytes.indexOf(code, at + 1))
        ++count;
    return count;
}

// The box types at the top level of an MP4 file, in order.
inline QStringList topLevelBoxes(const QString& file) {
    const QByteArray bytes = readFile(file);
    QStringList boxes;
    qint64 at = 0;
    while (at + 8 <= bytes.size()) {
        const auto byte = [&](qint64 i) { return quint64(quint8(bytes[i])); };
        // Box sizes are 32-bit big-endian. A size of 1 means a 64-bit size follows the type. A
        // size below 8, including 0, ends the walk, because the loop could not advance.
        quint64 size = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        boxes.append(QString::fromLatin1(bytes.mid(at + 4, 4)));
        if (size == 1 && at + 16 <= bytes.size()) {
            size = 0;
            for (int i = 0; i < 8; ++i)
                size = size << 8 | byte(at + 8 + i);
        }
        if (size < 8)
            break;
        at += qint64(size);
    }
    return boxes;
}

} // namespace orvane::test

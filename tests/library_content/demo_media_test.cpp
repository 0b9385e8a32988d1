// The demonstration song and the demo photos the build writes beside the executables.
#include "library_content/built_library.h"

#include "library/text_decoding.h"
#include "lyrics/music_decoder.h"
#include "photos/thumbnails.h"

#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <cmath>

namespace orvane {
namespace {

// Builds the path of the demo song's file with the given extension in the built program folder.
// Both tests below use "mp3" and "lrc" with the same base name, so the audio and its lyrics always
// come from one pair.
QString songFile(const char* extension) {
    return QDir(test::builtProgramFolder())
        .filePath(QStringLiteral("yinyuegeciwenjian/甜蜜蜜.") + QLatin1String(extension));
}

TEST(DemoSongTest, TheSongDecodesToAboutAMinuteOfSound) {
    // The decoder is asked for 44100 Hz with two channels. The window size, the frame total and
    // the seconds check below all assume exactly these two numbers, so changing either one means
    // changing them all.
    Result<std::unique_ptr<MusicDecoder>> opened = MusicDecoder::open(songFile("mp3"), 44100, 2);
    ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
    MusicDecoder& decoder = *opened.value();
    // The reported length must lie between 55 and 65 seconds, which is the "about a minute" of the
    // test name.
    EXPECT_GE(decoder.lengthMs(), 55000);
    EXPECT_LE(decoder.lengthMs(), 65000);
    ASSERT_TRUE(decoder.isOpen());
    // Loudness of every five seconds: music all through, not a short beep or silence.
    const qint64 window = 5 * 44100 * 2;
    std::vector<double> loudness;
    double sum = 0;
    qint64 count = 0;
    qint64 total = 0;
    QByteArray chunk;
    // Each read returns at most 64 KiB, and an empty array ends the loop. The bytes are read as
    // qint16 samples, so the decoder's output is taken to be signed 16-bit in native byte order.
    while (!(chunk = decoder.read(64 * 1024)).isEmpty()) {
        const auto* samples = reinterpret_cast<const qint16*>(chunk.constData());
        for (qsizetype i = 0; i < chunk.size() / 2; ++i) {
            sum += double(samples[i]) * samples[i];
            // The sum and the count carry over from one chunk to the next, so a window can span
            // several reads. A last partial window is never pushed.
            if (++count == window) {
                // This is RMS relative to full scale, sqrt(mean square) / 32768. The 0.03 limit
                // below is therefore about 3% of the largest possible level, roughly −30 dBFS.
                loudness.push_back(std::sqrt(sum / double(count)) / 32768.0);
                sum = 0;
                count = 0;
            }
        }
        // Four bytes make one stereo frame (two channels × two bytes), so total counts frames, and
        // total / 44100 is the seconds actually decoded. That figure must agree with lengthMs
        // within one second.
        total += chunk.size() / 4;
    }
    EXPECT_NEAR(double(total) / 44100, decoder.lengthMs() / 1000.0, 1.0);
    // Eleven full windows are 55 seconds, which matches the lower bound on the reported length.
    ASSERT_GE(loudness.size(), 11u);
    // The last full window is left out (w + 1 < size), so a fade-out at the end of the song does
    // not fail the test.
    for (size_t w = 0; w + 1 < loudness.size(); ++w)
        EXPECT_GT(loudness[w], 0.03) << "seconds " << w * 5 << " to " << w * 5 + 5 << " are nearly silent";
}

TEST(DemoSongTest, TheLyricsAreGbkWithHeadersAndEveryLineTimedWithinTheSong) {
    const QByteArray bytes = test::readFile(songFile("lrc"));
    ASSERT_FALSE(bytes.isEmpty());
    // A strict UTF-8 decode of the bytes must hit an invalid sequence, which shows the file is not
    // UTF-8. Only hasError is checked afterwards.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    EXPECT_TRUE(utf8.hasError()) << "the lyric file is stored as GBK, not UTF-8";
    // decodeText picks the encoding itself. If it picked wrongly, the title and Chinese-character
    // checks below would fail.
    const QString text = decodeText(bytes);
    Result<std::unique_ptr<MusicDecoder>> song = MusicDecoder::open(songFile("mp3"), 44100, 2);
    ASSERT_TRUE(song.ok());
    const double songSeconds = song.value()->lengthMs() / 1000.0;

    // A header line is a whole line [ti:…], [ar:…], [al:…] or [by:…] with a non-empty value. Group
    // 1 is the tag and group 2 is the value.
    const QRegularExpression header(QStringLiteral("^\\[(ti|ar|al|by):(.+)\\]$"));
    // A time tag has exactly two digits each for minutes, seconds and hundredths, and the rest of
    // the line is group 4. For example, [01:02.50] gives 1 × 60 + 2 + 50 / 100.0 = 62.5 s.
    const QRegularExpression timed(QStringLiteral("^\\[(\\d\\d):(\\d\\d)\\.(\\d\\d)\\](.*)$"));
    QSet<QString> headers;
    double previous = -1;
    int lines = 0;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Trimming removes the '\r' that CRLF line endings leave after splitting on '\n', so the
        // regular expressions anchored with $ still match.
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // Header lines are neither counted nor checked for order.
        if (const auto h = header.match(line); h.hasMatch()) {
            headers.insert(h.captured(1));
            if (h.captured(1) == QLatin1String("ti")) {
                EXPECT_EQ(h.captured(2), QStringLiteral("甜蜜蜜"));
            }
            continue;
        }
        const auto t = timed.match(line);
        // The ASSERT stops the whole test at the first line that is neither a header nor timed.
        ASSERT_TRUE(t.hasMatch()) << "line without a time tag: " << line.toStdString();
        const double at = t.captured(1).toInt() * 60 + t.captured(2).toInt() + t.captured(3).toInt() / 100.0;
        EXPECT_LE(at, songSeconds) << line.toStdString();
        // previous starts at −1, so a first line at 00:00.00 passes. Equal times on successive
        // lines are allowed.
        EXPECT_GE(at, previous) << "lines out of order at " << line.toStdString();
        // The words after the tag must contain at least one CJK unified ideograph, U+4E00 to
        // U+9FFF.
        EXPECT_TRUE(t.captured(4).contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))))
            << "no Chinese words: " << line.toStdString();
        previous = at;
        ++lines;
    }
    EXPECT_TRUE(headers.contains(QStringLiteral("ti")));
    EXPECT_TRUE(headers.contains(QStringLiteral("ar")));
    EXPECT_GE(lines, 8);
}

// One entry per demo JPEG. stored comes from probeJpeg, and upright comes from Qt's reader with
// automatic transformation. When probeJpeg fails, stored is empty and orientation is 0.
struct DemoPhoto {
    QString name;
    QSize stored;
    QSize upright;   // as a picture reader that applies EXIF shows it
    int orientation; // as the photo import reads it
};

// Photos are listed in name order. A failed probe is recorded as a failure, but the photo is still
// listed, so the orientation check in the next test also reports it rather than skipping it.
std::vector<DemoPhoto> demoPhotos() {
    std::vector<DemoPhoto> photos;
    const QDir folder(QDir(test::builtProgramFolder()).filePath(QStringLiteral("demo-photos")));
    for (const QString& name : folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        QImageReader upright(folder.filePath(name));
        // setAutoTransform makes the reader apply the EXIF orientation, so image.size() is the
        // size as displayed.
        upright.setAutoTransform(true);
        const QImage image = upright.read();
        const Result<JpegFacts> facts = probeJpeg(folder.filePath(name));
        EXPECT_TRUE(facts.ok()) << name.toStdString();
        photos.push_back({name, facts.ok() ? facts.value().stored : QSize(), image.size(),
                          facts.ok() ? facts.value().orientation : 0});
    }
    return photos;
}

TEST(DemoPhotosTest, LandscapePortraitSquareAndOneTurnedByItsExifTag) {
    const std::vector<DemoPhoto> photos = demoPhotos();
    int landscape = 0, portrait = 0, square = 0, turned = 0;
    for (const DemoPhoto& p : photos) {
        SCOPED_TRACE(p.name.toStdString());
        ASSERT_TRUE(p.upright.isValid());
        // Each photo counts into exactly one of the three shape classes.
        landscape += p.upright.width() > p.upright.height();
        portrait += p.upright.width() < p.upright.height();
        square += p.upright.width() == p.upright.height();
        // EXIF orientation 6 is a quarter turn, so width and height swap. A picture stored as 1600
        // × 1200 is shown as 1200 × 1600.
        if (p.orientation == 6) {
            // Stored as a landscape picture, seen upright as a portrait one.
            ++turned;
            EXPECT_GT(p.stored.width(), p.stored.height());
            EXPECT_EQ(p.upright, p.stored.transposed());
        } else {
            // Every other photo must carry orientation 1, meaning no turn, so its displayed size
            // equals its stored size.
            EXPECT_EQ(p.orientation, 1);
            EXPECT_EQ(p.upright, p.stored);
        }
        EXPECT_GE(std::max(p.upright.width(), p.upright.height()), 1200)
            << "too small for a full-screen template";
    }
    EXPECT_GE(landscape, 3);
    EXPECT_GE(portrait, 3);
    EXPECT_GE(square, 1);
    // Exactly one photo in the folder may be the turned one.
    EXPECT_EQ(turned, 1);
}

TEST(DemoPhotosTest, PhotosHavePhotographicStructureNotFlatColour) {
    const QDir folder(QDir(test::builtProgramFolder()).filePath(QStringLiteral("demo-photos")));
    for (const QString& name : folder.entryList({QStringLiteral("*.jpg")}, QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        const QImage full(folder.filePath(name));
        ASSERT_FALSE(full.isNull());
        // The picture is scaled to fit 240 × 240 with its aspect kept, so a 1600 × 1200 photo
        // becomes 240 × 180, which is 43200 pixels, for cheap statistics.
        const QImage image = full.scaled(240, 240, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QSet<QRgb> colours;
        double sum = 0, squares = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                // Masking keeps the top five bits of each of R, G and B and drops alpha. Nearly
                // equal shades then merge, so a smooth gradient alone does not reach many colours.
                colours.insert(c & 0xF8F8F8); // five bits a channel
                sum += qGray(c);
                squares += double(qGray(c)) * qGray(c);
            }
        const double n = double(image.width()) * image.height();
        // The grey standard deviation is computed as sqrt(E[x²] − E[x]²) over all scaled pixels
        // and must exceed 20 grey levels.
        const double deviation = std::sqrt(squares / n - (sum / n) * (sum / n));
        EXPECT_GT(deviation, 20) << "little contrast";
        EXPECT_GT(colours.size(), 100) << "few colours: flat areas";
        // Texture: neighbouring pixels of the full picture differ, as in a photograph's grain.
        double texture = 0;
        // Texture is measured on the full-size picture, because smooth scaling would blur away
        // grain. It is the mean absolute grey difference between horizontal neighbours along the
        // middle row.
        const int y = full.height() / 2;
        for (int x = 1; x < full.width(); ++x)
            texture += std::abs(qGray(full.pixel(x, y)) - qGray(full.pixel(x - 1, y)));
        EXPECT_GT(texture / (full.width() - 1), 1.0) << "no texture";
    }
}

} // namespace
} // namespace orvane

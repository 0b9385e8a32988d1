#include "library/text_decoding.h"

#include "album/log.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace orvane {
namespace {

QByteArray repeated(const QString& line, int times) {
    QByteArray bytes;
    for (int i = 0; i < times; ++i)
        bytes += line.toUtf8();
    return bytes;
}

TEST(DecodeText, Utf8WithAFewStrayBytesStaysUtf8AndGbkStaysGbk) {
    const QString lyric = QStringLiteral("[00:12]甜蜜蜜你笑得甜蜜蜜\n"); // 35 bytes in UTF-8
    const QByteArray clean = repeated(lyric, 100);                       // 3500 bytes
    QByteArray oneStray = clean;
    oneStray.insert(19, '\xFF');
    QByteArray twoStray = oneStray;
    twoStray.insert(35 * 30 + 1, '\x80'); // before a line
    QByteArray tooMany = clean;           // five in 3500 bytes: more than one in 1,000
    for (int at : {100, 200, 300, 400, 500})
        tooMany[at] = '\xFE';
    // Mostly ASCII with a few GBK characters: the invalid bytes are rare, but so are good sequences.
    const QByteArray asciiGbk =
        QByteArray(3000, 'a') + encodeGbk(QStringLiteral("甜蜜")) + QByteArray(3000, 'b');
    const QByteArray gbk = encodeGbk(lyric.repeated(100));
    struct Case {
        const char* name;
        QByteArray bytes;
        QString expected; // empty: not the UTF-8 reading
        int logged;
    };
    const Case cases[] = {
        {"clean UTF-8", clean, lyric.repeated(100), 0},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + clean, lyric.repeated(100), 0},
        {"one stray byte", oneStray, QString(lyric.repeated(100)).insert(11, QChar(0xFFFD)), 1},
        {"two stray bytes", twoStray, QString::fromUtf8(twoStray), 1},
        {"GBK", gbk, lyric.repeated(100), 0},
        {"ASCII with a GBK word", asciiGbk,
         QString(3000, QLatin1Char('a')) + QStringLiteral("甜蜜") + QString(3000, QLatin1Char('b')), 0},
    };
    QStringList log;
    setLogSink([&log](const QString& line) { log.append(line); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        EXPECT_EQ(decodeText(c.bytes, QStringLiteral("a.lrc")), c.expected);
        ASSERT_EQ(log.size(), c.logged);
        if (c.logged)
            EXPECT_TRUE(log.front().startsWith(QStringLiteral("a.lrc: read as UTF-8")))
                << log.front().toStdString();
    }
    log.clear();
    // Too many invalid bytes for stray ones: the text is not taken as UTF-8.
    EXPECT_NE(decodeText(tooMany, QStringLiteral("a.lrc")), QString::fromUtf8(tooMany));
    // Without a name nothing is logged.
    EXPECT_EQ(decodeText(oneStray), QString::fromUtf8(oneStray));
    EXPECT_TRUE(log.isEmpty());
    setLogSink({});
}

} // namespace
} // namespace orvane

/*
 * Checks the rules that turn an OutputSettings into a conversion. prepareForType resets the
 * settings for an output type, and applySizeSelection picks an entry from that type's size list.
 * The derived values are then read back from the same settings: disc status, bit rate or constant
 * quality, render size, TV system, file paths and album-name checks. Most cases start from
 * settingsFor, so prepareForType must run before anything else is read. Sizes are chosen by index
 * into the list that sizeTexts and outputSizes give for Edit_xiangce_leixing.
 */
#include "production/output_rules.h"

#include "album/tokens.h"
#include "production/production_texts.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// A fresh OutputSettings that has only gone through prepareForType for the given type.
OutputSettings settingsFor(const char* type) {
    OutputSettings settings;
    prepareForType(settings, QString::fromLatin1(type));
    return settings;
}

// The entries column is the length of the type's size list: 6 for VCD, 10 for SVCD, DVD and MP4,
// and 9 for the others. Only the disc types and AVI have a preset. MP4, MOV and WMV give -1.
TEST(OutputRules, EachTypeStartsAtItsDefaultSizeWithNameAndFolderCleared) {
    struct Case {
        const char* type;
        int entries;
        const char* display;
        const char* width;
        const char* height;
        const char* extension;
        int preset;
    };
    const Case cases[] = {
        {token::VCD, 6, "1280 × 720", "1280", "720", ".mpg", 0},
        {token::SVCD, 10, "1920 × 1088", "1920", "1088", ".mpg", 1},
        {token::DVD, 10, "1920 × 1088", "1920", "1088", ".mpg", 2},
        {token::AVI, 9, "1920 × 1088", "1920", "1088", ".avi", 3},
        {token::MP4, 10, "1920 × 1080", "1920", "1080", ".mp4", -1},
        {token::MOV, 9, "1920 × 1088", "1920", "1088", ".mov", -1},
        {token::WMV, 9, "1920 × 1088", "1920", "1088", ".wmv", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        OutputSettings settings;
        // These fields are filled with stale values first, to show that prepareForType empties
        // them.
        settings.Edit_xiangce_mingcheng = QStringLiteral("旧名称");
        settings.Edit_xiangce_baocun_weizhi = QStringLiteral("/old/");
        settings.Edit_quxiao = QString::fromLatin1(token::zhizuo_kaishi);
        prepareForType(settings, QString::fromLatin1(c.type));
        // The list is looked up through Edit_xiangce_leixing, so prepareForType must have set that
        // field from the type as well.
        EXPECT_EQ(sizeTexts(settings.Edit_xiangce_leixing).size(), c.entries);
        EXPECT_EQ(settings.Edit_shuchu_chicun, QString::fromUtf8(c.display));
        EXPECT_EQ(settings.Edit_shuchu_leixing, QString::fromLatin1(c.type));
        EXPECT_EQ(settings.Edit_chicun_width, QString::fromLatin1(c.width));
        EXPECT_EQ(settings.Edit_chicun_height, QString::fromLatin1(c.height));
        EXPECT_TRUE(settings.Edit_xiangce_mingcheng.isEmpty());
        EXPECT_TRUE(settings.Edit_xiangce_baocun_weizhi.isEmpty());
        EXPECT_TRUE(settings.Edit_quxiao.isEmpty());
        EXPECT_EQ(outputExtension(settings.Edit_xiangce_leixing), QString::fromLatin1(c.extension));
        EXPECT_EQ(formatPreset(settings.Edit_xiangce_leixing), c.preset);
    }
}

// The separator is the multiplication sign U+00D7, not the letter x.
TEST(OutputRules, SizeListsHoldTheTableAndTheMultiplicationSign) {
    EXPECT_EQ(sizeTexts(QStringLiteral("VCD")),
              (QStringList{QStringLiteral("320 × 176"), QStringLiteral("464 × 256"),
                           QStringLiteral("640 × 368"), QStringLiteral("800 × 480"),
                           QStringLiteral("1280 × 720"), QStringLiteral("352 × 288 标准VCD光盘")}));
    const QStringList dvd = sizeTexts(QStringLiteral("DVD"));
    EXPECT_EQ(dvd.at(8), QStringLiteral("2048 × 1152"));
    // In entry 7 the sign sits at index 5, after a four-digit width and a space.
    EXPECT_EQ(dvd.at(7).at(5), QChar(0x00D7));
    EXPECT_EQ(sizeTexts(QStringLiteral("AVI")).last(), QStringLiteral("2048 × 1152"));
    EXPECT_EQ(sizeTexts(QStringLiteral("MP4")).last(), QStringLiteral("1920 × 1080"));
}

// The disc-standard entry closes the list of each disc type; the TV system picks its height.
TEST(OutputRules, StandardDiscEntriesFollowTheTvSystem) {
    struct Case {
        const char* type;
        int tv;
        int index;
        const char* text;
        const char* width;
        const char* height;
    };
    const Case cases[] = {
        {token::VCD, 0, 5, "352 × 288 标准VCD光盘", "352", "288"},
        {token::VCD, 1, 5, "352 × 240 标准VCD光盘", "352", "240"},
        {token::SVCD, 0, 9, "480 × 576 标准SVCD光盘", "480", "576"},
        {token::SVCD, 1, 9, "480 × 480 标准SVCD光盘", "480", "480"},
        {token::DVD, 0, 9, "720 × 576 标准DVD光盘", "720", "576"},
        {token::DVD, 1, 9, "720 × 480 标准DVD光盘", "720", "480"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OutputSettings settings;
        // The NTSC token is set only for NTSC rows. Settings left alone count as PAL.
        if (c.tv == 1)
            settings.dianshizhishi = QString::fromLatin1(token::dianshizhishi_NTSC);
        prepareForType(settings, QString::fromLatin1(c.type));
        // The default size is never the disc standard, so the playability text starts at the
        // computer-only message.
        EXPECT_FALSE(isStandardDisc(settings));
        EXPECT_EQ(playabilityText(settings), QStringLiteral("适合在电脑上播放，影碟机可能无法播放"));
        // The standard entry is the last index of each list: 5 of 6 for VCD and 9 of 10 for SVCD
        // and DVD.
        EXPECT_EQ(standardDiscSizeIndex(settings.Edit_xiangce_leixing), c.index);
        ASSERT_TRUE(applySizeSelection(settings, c.index));
        EXPECT_EQ(settings.Edit_shuchu_chicun, QString::fromUtf8(c.text));
        EXPECT_EQ(settings.Edit_chicun_width, QString::fromLatin1(c.width));
        EXPECT_EQ(settings.Edit_chicun_height, QString::fromLatin1(c.height));
        EXPECT_TRUE(isStandardDisc(settings));
        EXPECT_EQ(playabilityText(settings), QStringLiteral("可刻录为标准光盘，在影碟机上播放"));
        // 高清 renders at the display size of a 16:9 disc frame, 标清 as everywhere.
        EXPECT_EQ(renderSize(settings), QSize(1024, 576));
        settings.Edit_huamianzhiliang_xuanzhong = QString::fromLatin1(token::biaoqing);
        EXPECT_EQ(renderSize(settings), QSize(800, 450));
        // 默认 still selects the described default.
        ASSERT_TRUE(applySizeSelection(settings, defaultSizeIndex(settings.Edit_xiangce_leixing)));
        EXPECT_FALSE(isStandardDisc(settings));
    }
    // Types without a disc standard give -1.
    EXPECT_EQ(standardDiscSizeIndex(QStringLiteral("MP4")), -1);
    EXPECT_EQ(standardDiscSizeIndex(QStringLiteral("AVI")), -1);
}

// The converter's rate: the described call at the described sizes, the disc's limits at its standard size,
// a constant quality for MP4.
TEST(OutputRules, VideoRateKeepsToTheDiscAtItsStandardSize) {
    struct Case {
        const char* type;
        bool high;
        bool standard;
        // A 0 in kbps means videoBitRate must return nothing. mode 1 rows carry a separate peak,
        // and the VCD row is mode 0 with peak equal to kbps.
        int kbps, mode, peak; // 0: no bit-rate call
        // 0 means no constant-quality setting is expected. MP4 expects 20 for high quality and 23
        // for standard quality.
        int crf;
    };
    // At its standard size DVD keeps a 9000 peak, with an average of 8000 for high quality and
    // 5000 for standard quality. Away from that size, standard-quality DVD gives no rate at all,
    // and high quality gives 20000/100000, the same as AVI.
    const Case cases[] = {
        {token::DVD, true, false, 20000, 1, 100000, 0}, {token::DVD, false, false, 0, 0, 0, 0},
        {token::DVD, true, true, 8000, 1, 9000, 0},     {token::DVD, false, true, 5000, 1, 9000, 0},
        {token::SVCD, true, true, 2040, 1, 2500, 0},    {token::VCD, false, true, 1150, 0, 1150, 0},
        {token::MP4, true, false, 0, 0, 0, 20},         {token::MP4, false, false, 0, 0, 0, 23},
        {token::AVI, true, false, 20000, 1, 100000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(QLatin1String(c.type)).arg(c.high).arg(c.standard).toStdString());
        OutputSettings settings = settingsFor(c.type);
        settings.Edit_huamianzhiliang_xuanzhong =
            QString::fromLatin1(c.high ? token::gaoqing : token::biaoqing);
        if (c.standard)
            applySizeSelection(settings, standardDiscSizeIndex(settings.Edit_xiangce_leixing));
        const std::optional<VideoBitRate> rate = videoBitRate(settings);
        EXPECT_EQ(rate.has_value(), c.kbps > 0);
        if (rate) {
            EXPECT_EQ(rate->kbps, c.kbps);
            EXPECT_EQ(rate->mode, c.mode);
            EXPECT_EQ(rate->peakKbps, c.peak);
        }
        const std::optional<VideoQuality> quality = videoQuality(settings);
        EXPECT_EQ(quality ? quality->crf : 0, c.crf);
        if (quality)
            EXPECT_STREQ(quality->speed, c.high ? "medium" : "veryfast");
    }
}

// Index 2 is 640 × 368 in each of these lists. An index of -1, or one equal to the list length, is
// refused and keeps the previous size.
TEST(OutputRules, SizeChangeAppliesForEveryTypeAndDefaultRestoresIt) {
    for (const char* type : {token::VCD, token::DVD, token::AVI, token::WMV, token::MP4}) {
        SCOPED_TRACE(type);
        OutputSettings settings = settingsFor(type);
        ASSERT_TRUE(applySizeSelection(settings, 2));
        EXPECT_EQ(settings.Edit_shuchu_chicun, QStringLiteral("640 × 368"));
        EXPECT_EQ(settings.Edit_chicun_width, QStringLiteral("640"));
        EXPECT_EQ(settings.Edit_chicun_height, QStringLiteral("368"));
        // Out of the list: nothing changes.
        EXPECT_FALSE(applySizeSelection(settings, int(outputSizes(settings.Edit_xiangce_leixing).size())));
        EXPECT_FALSE(applySizeSelection(settings, -1));
        EXPECT_EQ(settings.Edit_chicun_width, QStringLiteral("640"));
        ASSERT_TRUE(applySizeSelection(settings, defaultSizeIndex(settings.Edit_xiangce_leixing)));
        EXPECT_EQ(
            settings.Edit_shuchu_chicun,
            sizeText(outputSizes(
                settings.Edit_xiangce_leixing)[size_t(defaultSizeIndex(settings.Edit_xiangce_leixing))]));
    }
}

// Indexes 0, 3 and 4 are never the standard disc entries, so the quality alone decides the size:
// 800 × 450 for 标清 and 1920 × 1080 for 高清. applyRenderSize writes both the Falsh and the Zhaopian
// pairs.
TEST(OutputRules, RenderSizeFollowsTheQualityForAnyTypeAndSize) {
    for (const char* type :
         {token::VCD, token::SVCD, token::DVD, token::AVI, token::MP4, token::MOV, token::WMV})
        for (int index : {0, 3, 4}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(type)).arg(index).toStdString());
            OutputSettings settings = settingsFor(type);
            applySizeSelection(settings, index);
            settings.Edit_huamianzhiliang_xuanzhong = QString::fromLatin1(token::biaoqing);
            applyRenderSize(settings);
            EXPECT_EQ(settings.Edit_Falsh_Width + QLatin1Char('x') + settings.Edit_Falsh_Height,
                      QStringLiteral("800x450"));
            EXPECT_EQ(settings.Edit_Zhaopian_Width + QLatin1Char('x') + settings.Edit_Zhaopian_Height,
                      QStringLiteral("800x450"));
            EXPECT_EQ(qualityText(settings), QStringLiteral("标清"));
            settings.Edit_huamianzhiliang_xuanzhong = QString::fromLatin1(token::gaoqing);
            applyRenderSize(settings);
            EXPECT_EQ(renderSize(settings), QSize(1920, 1080));
            EXPECT_EQ(settings.Edit_Zhaopian_Width + QLatin1Char('x') + settings.Edit_Zhaopian_Height,
                      QStringLiteral("1920x1080"));
            EXPECT_TRUE(highQuality(settings));
        }
}

// A freshly prepared DVD defaults to PAL, which is 0, and switches to 1 only when the NTSC token
// is set.
TEST(OutputRules, TvSystemAndPaths) {
    OutputSettings settings = settingsFor(token::DVD);
    EXPECT_EQ(tvSystem(settings), 0);
    EXPECT_EQ(tvSystemText(settings), QStringLiteral("PAL"));
    settings.dianshizhishi = QString::fromLatin1(token::dianshizhishi_NTSC);
    EXPECT_EQ(tvSystem(settings), 1);
    EXPECT_EQ(tvSystemText(settings), QStringLiteral("NTSC"));

    // saveFolderFrom leaves an empty path empty and adds a trailing slash only when one is
    // missing, so "/" stays "/".
    EXPECT_EQ(saveFolderFrom(QString()), QString());
    EXPECT_EQ(saveFolderFrom(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(saveFolderFrom(QStringLiteral("/home/a")), QStringLiteral("/home/a/"));
    EXPECT_EQ(saveFolderFrom(QStringLiteral("/home/a/")), QStringLiteral("/home/a/"));

    // The output path is folder + name + the type's extension. The partial file inserts "-未完成"
    // before the extension.
    settings.Edit_xiangce_baocun_weizhi = saveFolderFrom(QStringLiteral("/"));
    settings.Edit_xiangce_mingcheng = QStringLiteral("婚礼");
    EXPECT_EQ(outputFilePath(settings), QStringLiteral("/婚礼.mpg"));
    EXPECT_EQ(partialFilePath(settings), QStringLiteral("/婚礼-未完成.mpg"));
    // Changing only Edit_xiangce_leixing switches the extension, so the path follows that field.
    settings.Edit_xiangce_leixing = QStringLiteral("MOV");
    EXPECT_EQ(outputFilePath(settings), QStringLiteral("/婚礼.mov"));
}

TEST(OutputRules, AlbumNames) {
    // The length limit counts UTF-8 bytes. Each of these characters takes 3 bytes, so 80 of them
    // give 240 + 10 + 4 + 5 = 259, which is over 255.
    const QString fits = QString(80, QChar(0x4E00)); // 240 bytes + "-未完成" + ".mpg" + ".part" > 255
    struct Case {
        QString name;
        QString message; // empty: accepted
    };
    const Case cases[] = {
        {QString(), production_text::mingchengKong},
        {QStringLiteral(" "), production_text::mingchengKongbai},
        {QStringLiteral("   "), production_text::mingchengKongbai},
        {QStringLiteral("."), production_text::mingchengKongbai},
        {QStringLiteral(".."), production_text::mingchengKongbai},
        {QStringLiteral(" . "), production_text::mingchengKongbai},
        {QStringLiteral("　"), production_text::mingchengKongbai}, // ideographic space
        {QStringLiteral(".婚礼"), QString()},
        {QStringLiteral("婚礼..."), QString()},
        {QStringLiteral(" 婚 礼 "), QString()},
        {QStringLiteral("婚礼 2026"), QString()},
        {QStringLiteral("a\\b"), production_text::mingchengZifu},
        {QStringLiteral("a/b"), production_text::mingchengZifu},
        {QStringLiteral("a:b"), production_text::mingchengZifu},
        {QStringLiteral("a*b"), production_text::mingchengZifu},
        {QStringLiteral("a?b"), production_text::mingchengZifu},
        {QStringLiteral("a\"b"), production_text::mingchengZifu},
        {QStringLiteral("a<b"), production_text::mingchengZifu},
        {QStringLiteral("a>b"), production_text::mingchengZifu},
        {QStringLiteral("a|b"), production_text::mingchengZifu},
        {QStringLiteral("a\tb"), production_text::mingchengZifu},
        {QStringLiteral("a\nb"), production_text::mingchengZifu},
        {fits, production_text::mingchengTaichang},
        {QString(70, QChar(0x4E00)), QString()},                              // 210 + 10 + 4 + 5 = 229 bytes
        {QString(226, QLatin1Char('a')), QString()},                          // 226 + 10 + 4 + 5 = 245
        {QString(237, QLatin1Char('a')), production_text::mingchengTaichang}, // 256
        {QString(236, QLatin1Char('a')), QString()},                          // 255
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // DVD is passed so that the ".mpg" extension enters the byte count.
        const Status status = checkAlbumName(c.name, QStringLiteral("DVD"));
        // A name passes exactly when no message is expected. Otherwise the error must equal that
        // message, not merely contain it.
        EXPECT_EQ(status.ok(), c.message.isEmpty());
        if (!status.ok()) {
            EXPECT_EQ(status.error(), c.message);
        }
    }
}

} // namespace
} // namespace orvane

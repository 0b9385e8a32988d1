#include "production/output_rules.h"

#include "album/tokens.h"
#include "production/production_texts.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

OutputSettings settingsFor(const char* type) {
    OutputSettings settings;
    prepareForType(settings, QString::fromLatin1(type));
    return settings;
}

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
        {token::VCD, 5, "1280 × 720", "1280", "720", ".mpg", 0},
        {token::SVCD, 9, "1920 × 1088", "1920", "1088", ".mpg", 1},
        {token::DVD, 9, "1920 × 1088", "1920", "1088", ".mpg", 2},
        {token::AVI, 9, "1920 × 1088", "1920", "1088", ".avi", 3},
        {token::MP4, 9, "1920 × 1088", "1920", "1088", ".mp4", -1},
        {token::MOV, 9, "1920 × 1088", "1920", "1088", ".mov", -1},
        {token::WMV, 9, "1920 × 1088", "1920", "1088", ".wmv", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        OutputSettings settings;
        settings.Edit_xiangce_mingcheng = QStringLiteral("旧名称");
        settings.Edit_xiangce_baocun_weizhi = QStringLiteral("/old/");
        settings.Edit_quxiao = QString::fromLatin1(token::zhizuo_kaishi);
        prepareForType(settings, QString::fromLatin1(c.type));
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

TEST(OutputRules, SizeListsHoldTheTableAndTheMultiplicationSign) {
    EXPECT_EQ(
        sizeTexts(QStringLiteral("VCD")),
        (QStringList{QStringLiteral("320 × 176"), QStringLiteral("464 × 256"), QStringLiteral("640 × 368"),
                     QStringLiteral("800 × 480"), QStringLiteral("1280 × 720")}));
    const QStringList dvd = sizeTexts(QStringLiteral("DVD"));
    EXPECT_EQ(dvd.last(), QStringLiteral("2048 × 1152"));
    EXPECT_EQ(dvd.at(7).at(5), QChar(0x00D7));
}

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

TEST(OutputRules, TvSystemAndPaths) {
    OutputSettings settings = settingsFor(token::DVD);
    EXPECT_EQ(tvSystem(settings), 0);
    EXPECT_EQ(tvSystemText(settings), QStringLiteral("PAL"));
    settings.dianshizhishi = QString::fromLatin1(token::dianshizhishi_NTSC);
    EXPECT_EQ(tvSystem(settings), 1);
    EXPECT_EQ(tvSystemText(settings), QStringLiteral("NTSC"));

    EXPECT_EQ(saveFolderFrom(QString()), QString());
    EXPECT_EQ(saveFolderFrom(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(saveFolderFrom(QStringLiteral("/home/a")), QStringLiteral("/home/a/"));
    EXPECT_EQ(saveFolderFrom(QStringLiteral("/home/a/")), QStringLiteral("/home/a/"));

    settings.Edit_xiangce_baocun_weizhi = saveFolderFrom(QStringLiteral("/"));
    settings.Edit_xiangce_mingcheng = QStringLiteral("婚礼");
    EXPECT_EQ(outputFilePath(settings), QStringLiteral("/婚礼.mpg"));
    EXPECT_EQ(partialFilePath(settings), QStringLiteral("/婚礼-未完成.mpg"));
    settings.Edit_xiangce_leixing = QStringLiteral("MOV");
    EXPECT_EQ(outputFilePath(settings), QStringLiteral("/婚礼.mov"));
}

TEST(OutputRules, AlbumNames) {
    const QString fits = QString(80, QChar(0x4E00)); // 240 bytes + "-未完成" + ".mpg" + ".part" > 255
    struct Case {
        QString name;
        QString message; // empty: accepted
    };
    const Case cases[] = {
        {QString(), production_text::mingchengKong},
        {QStringLiteral("   "), QString()},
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
        const Status status = checkAlbumName(c.name, QStringLiteral("DVD"));
        EXPECT_EQ(status.ok(), c.message.isEmpty());
        if (!status.ok()) {
            EXPECT_EQ(status.error(), c.message);
        }
    }
}

} // namespace
} // namespace orvane

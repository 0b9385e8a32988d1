// orvane-cli plan with the effect and background options, on a fixture library on disk.
#include "effect_fixture.h"
#include "photos/jpeg_fixture.h"

#include "support/cli_runner.h"
#include "support/template_fixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

class PlanEffectsCli : public ::testing::Test {
protected:
    void SetUp() override {
        FixtureTemplate landscape;
        landscape.name = QStringLiteral("横");
        // Two landscape templates give the plan two slots for each kind of effect to fill.
        writeFixtureLibrary(folder.path(), {landscape, landscape});
        FixtureEffect text;
        text.marks = QStringLiteral("0"); // the fixture templates' slot mark
        text.frameCount = QStringLiteral("10");
        writeFixtureEffect(textEffectFolder(folder.path(), 1, 1), text);
        FixtureEffect picture;
        picture.frameCount = QStringLiteral("30");
        writeFixtureEffect(pictureEffectFolder(folder.path(), 1), picture);
        // Picture effects 1 and 5 are written with 30 frames each.
        writeFixtureEffect(pictureEffectFolder(folder.path(), 5), picture);
        // Two 400×300 photos with the prefix "p" are added to the plan as input.
        photos = writePhotos(folder.path(), QStringLiteral("p"), 2, {400, 300});
    }

    CliRun plan(const QStringList& options) {
        // The command is plan with --program-dir, then the test's options, then the photo paths
        // last.
        return runCli(QStringList{QStringLiteral("plan"), QStringLiteral("--program-dir"), folder.path()} +
                      options + photos);
    }

    // The lines of one section, caption row included.
    static QStringList section(const QString& out, const QString& name) {
        const QStringList lines = out.split(QLatin1Char('\n'));
        // If the caption line is missing, start is -1 and the loop condition fails at once, giving
        // an empty list. Blank lines are skipped, and the next "[" line ends the section.
        const qsizetype start = lines.indexOf(QLatin1Char('[') + name + QLatin1Char(']'));
        QStringList found;
        for (qsizetype i = start + 1;
             start >= 0 && i < lines.size() && !lines[i].startsWith(QLatin1Char('[')); ++i)
            if (!lines[i].isEmpty())
                found << lines[i];
        return found;
    }

    TempProgramFolder folder;
    QStringList photos;
};

} // namespace

TEST_F(PlanEffectsCli, ImportPlacesEffectsAndPrintsTheSections) {
    // A fixed --seed and --now make the placement and the group marks repeatable.
    const CliRun run = plan({QStringLiteral("--effects"), QStringLiteral("text,picture"),
                             QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--now"),
                             QStringLiteral("20:35:12"), QStringLiteral("--overlays"), QStringLiteral("0,40"),
                             QStringLiteral("--render"), QStringLiteral("960x540")});
    // On failure, the message shows the CLI's error output.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList effects = section(run.out, QStringLiteral("effects"));
    ASSERT_GE(effects.size(), 3);
    EXPECT_TRUE(effects[0].startsWith(QStringLiteral("类型\t序号\t帧数\t开始时间")));
    // Sixteen tabs means the caption row has 17 columns.
    EXPECT_EQ(effects[0].count(QLatin1Char('\t')), 16);
    const QStringList texts = effects.filter(QRegularExpression(QStringLiteral("^文字")));
    ASSERT_EQ(texts.size(), 4); // a required and an optional slot in each of the two templates
    // Columns 2 and 3 are the frame count and the start: the fixture's 10 frames, starting at
    // 00:00:00.
    EXPECT_EQ(texts[0].split(QLatin1Char('\t')).mid(2, 2),
              QStringLiteral("10,00:00:00").split(QLatin1Char(',')));
    // Column 11 holds the group mark: the --now time without colons, then "_1".
    EXPECT_EQ(texts[3].split(QLatin1Char('\t')).at(11), QStringLiteral("203512_1"));
    EXPECT_EQ(texts[3].split(QLatin1Char('\t')).at(3), QStringLiteral("00:00:05")); // 125 + 1 frames
    // Picture effect 1 is placed at 00:00:00 with its 30 frames.
    EXPECT_FALSE(effects.filter(QRegularExpression(QStringLiteral("^画面\t1\t30\t00:00:00"))).isEmpty());
    // mid(1) drops the caption row. Each row ends with a mark built from 203512.
    EXPECT_EQ(section(run.out, QStringLiteral("marks")).mid(1),
              QStringLiteral("0\t0\t203512_0,1\t0\t203512_1").split(QLatin1Char(',')));
    const QStringList overlays = section(run.out, QStringLiteral("overlays"));
    ASSERT_GE(overlays.size(), 3);
    // --overlays 0,40 asks for the overlays at album frames 0 and 40; this is the caption of that
    // section.
    EXPECT_EQ(overlays[0], QStringLiteral("帧\t类型\t序号\t图片\tleft\ttop\twidth\theight"));
    // Picture frames 16 × 8 drawn for 1920 on a 960-wide render; the text effect at (10, 20) of the 800 × 450
    // view.
    EXPECT_TRUE(overlays.contains(QStringLiteral("0\t画面\t1\tvevevev/wj_x_g_c_l_1/wj_x_g_c_l_1/wj_x_g_c_l_1/"
                                                 "wj_x_g_c_l_0/wj_x_g_c_l_1/2_1.png\t0\t0\t8\t4")));
    // The text overlay is at 12, 24, which is (10, 20) scaled by 960/800 and 540/450.
    EXPECT_TRUE(
        overlays.contains(QStringLiteral("0\t文字\t1\tvevevev/wj_x_g_c_l_2/wj_x_g_c_l_1/wj_x_g_c_l_1/"
                                         "wj_x_g_c_l_0/wj_x_g_c_l_1/wj_x_g_c_l_1/2_1.png\t12\t24\t8\t4")));
    // Without any background option, the backgrounds section is empty.
    EXPECT_TRUE(section(run.out, QStringLiteral("backgrounds")).isEmpty());

    // The same seed gives the same plan.
    const CliRun again =
        plan({QStringLiteral("--effects"), QStringLiteral("text,picture"), QStringLiteral("--seed"),
              QStringLiteral("3"), QStringLiteral("--now"), QStringLiteral("20:35:12"),
              QStringLiteral("--overlays"), QStringLiteral("0,40"), QStringLiteral("--render"),
              QStringLiteral("960x540")});
    // Repeating the same options must reproduce the output exactly.
    EXPECT_EQ(again.out, run.out);
}

TEST_F(PlanEffectsCli, WindowFlowsAndTheirRefusals) {
    const QString wide = writeQuadrantPhoto(folder.path(), QStringLiteral("wide.jpg"), {300, 200});
    // No automatic effects are placed. Text 1:1 is added at 00:01:02, picture 9 is added although
    // its folder is missing, text placement uses category 15, auto-added texts are deleted,
    // template 1's background is set to the wide photo, and transparency 40 applies to all.
    const CliRun run =
        plan({QStringLiteral("--effects"), QStringLiteral("none"), QStringLiteral("--add-text"),
              QStringLiteral("1:1@00:01:02"), QStringLiteral("--add-picture"), QStringLiteral("9@00:00:01"),
              QStringLiteral("--place-text"), QStringLiteral("every"), QStringLiteral("--text-category"),
              QStringLiteral("15"), QStringLiteral("--delete"), QStringLiteral("auto-text"),
              QStringLiteral("--set-background"), QStringLiteral("1:") + wide,
              QStringLiteral("--transparency"), QStringLiteral("all:40")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList effects = section(run.out, QStringLiteral("effects"));
    // Only the caption and the manually added text remain: picture 9 is refused, and there are no
    // automatic texts.
    ASSERT_EQ(effects.size(), 2);
    EXPECT_TRUE(
        effects[1].startsWith(QStringLiteral("文字\t1\t10\t00:01:02\t暂无\ttingzhi\t特效\t0\t10\t20\t1\t")));
    // The messages come in the order of the options. Category 15 is a separator item in the
    // selector, so placement reports that no category was chosen. The delete then finds no
    // auto-added texts, and the background settings are saved.
    EXPECT_EQ(
        section(run.out, QStringLiteral("messages")),
        QStringList(
            {QStringLiteral("没有找到选中的画面特效文件！ vevevev/wj_x_g_c_l_1/wj_x_g_c_l_1/wj_x_g_c_l_1/"
                            "wj_x_g_c_l_0/wj_x_g_c_l_9/wj_x_g_c_l_9.ini"),
             QStringLiteral("没有选择文字特效分类。"), QStringLiteral("没有找到自动添加的文字特效！"),
             QStringLiteral("保存设置完成！")}));
    const QStringList backgrounds = section(run.out, QStringLiteral("backgrounds"));
    // The caption is followed by one row for each of the two templates.
    ASSERT_EQ(backgrounds.size(), 3);
    EXPECT_EQ(backgrounds[0],
              QStringLiteral("编号\t名称\t类型\t分类\t图片名称\t图片类型\t宽度\t高度\t透明度"));
    // Template 1's row shows the photo's name, its extension, 300×200, and the transparency 40.
    EXPECT_TRUE(backgrounds[2].endsWith(QStringLiteral("\twide\t.jpg\t300\t200\t40")));
    // "all:40" also sets the template that has no new picture.
    EXPECT_TRUE(backgrounds[1].endsWith(QStringLiteral("\t40")));
}

TEST_F(PlanEffectsCli, BadOptionValuesAreUsageErrors) {
    // Each value is malformed: an effect kind not accepted, a non-numeric seed, an add-text
    // without its number part, an unpadded clock time, a zero interval, a placement that cannot be
    // parsed, a render without WxH, a transparency over 100, an unknown delete target, and hour
    // 25.
    const QStringList bad[] = {
        {QStringLiteral("--effects"), QStringLiteral("all")},
        {QStringLiteral("--seed"), QStringLiteral("x")},
        {QStringLiteral("--add-text"), QStringLiteral("1@00:00:01")},
        {QStringLiteral("--add-picture"), QStringLiteral("1@0:0:1")},
        {QStringLiteral("--place-text"), QStringLiteral("interval:0")},
        {QStringLiteral("--place-picture"), QStringLiteral("x")},
        {QStringLiteral("--render"), QStringLiteral("10")},
        {QStringLiteral("--transparency"), QStringLiteral("all:101")},
        {QStringLiteral("--delete"), QStringLiteral("everything")},
        {QStringLiteral("--now"), QStringLiteral("25:00:00")},
    };
    for (const QStringList& options : bad) {
        SCOPED_TRACE(options.join(QLatin1Char(' ')).toStdString());
        const CliRun run = plan(options);
        // A usage error exits with 2 and prints no plan.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
    }
}

// orvane-cli plan on a fixture library on disk.
#include "photos/jpeg_fixture.h"

#include "library/library_paths.h"
#include "library/text_decoding.h"
#include "packer.h"
#include "support/cli_runner.h"
#include "support/template_fixture.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Puts the "plan" subcommand before the given arguments and returns the exit code with both output
// streams.
CliRun runPlan(const QStringList& args) {
    return runCli(QStringList{QStringLiteral("plan")} + args);
}

// Two single templates: 横 (a horizontal 800 × 600 frame) and 竖 (a vertical 600 × 800 frame).
void writeTwoTemplateLibrary(const QString& folder) {
    // The landscape template keeps the fixture defaults. The portrait template gets "|shu|" as its
    // szhz mark and a 600 × 800 frame through xpkd and xpgd.
    FixtureTemplate landscape, portrait;
    landscape.name = QStringLiteral("横");
    portrait.name = QStringLiteral("竖");
    portrait.szhz = QStringLiteral("|shu|");
    portrait.xpkd = QStringLiteral("|600|");
    portrait.xpgd = QStringLiteral("|800|");
    writeFixtureLibrary(folder, {landscape, portrait});
}

// Each header is the fixed first line of its section in the plan output, so the tests can compare
// whole sections.
const QString kPhotosHeader = QStringLiteral("[photos]\n序号\t照片\t宽度\t高度\t套版\n");
const QString kTemplatesHeader = QStringLiteral("[templates]\n序号\t模板\t分类\t照片匹配\t编号\n");
const QString kFramesHeader =
    QStringLiteral("[frames]\n行号\t横照或竖照\tpicture\t照片位置行号\tmobanchicun_width\tmobanchicun_"
                   "height\tjiancai_left_x\t"
                   "jiancai_top_y\tjiancai_width\tjiancai_height\t剪裁标记\tshizhong_jiancai_left_"
                   "x\tshizhong_jiancai_top_x\t"
                   "shizhong_jiancai_width\tshizhong_jiancai_height\n");

} // namespace

TEST(PlanCommand, ImportsMatchesAndPrintsThePlan) {
    TempProgramFolder folder;
    writeTwoTemplateLibrary(folder.path());
    const QString wide = writeQuadrantPhoto(folder.path(), QStringLiteral("wide.jpg"), {400, 300});
    // Stored as 400x300 with orientation 6, this photo reads as 300x400 and is placed in 竖.
    const QString tall = writeQuadrantPhoto(folder.path(), QStringLiteral("tall.jpg"), {400, 300}, 6);
    const QString notes = folder.file(QStringLiteral("notes.jpg"));
    writeFile(notes, "no picture");

    // The unreadable file sits between the two photos. It is left out of the numbering and named
    // only under [messages].
    const CliRun run = runPlan({QStringLiteral("--program-dir"), folder.path(), wide, notes, tall});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Frame rows give each frame's zero-based photo row, template size and crop rectangles. Here
    // each crop covers the whole 800 × 600 or 600 × 800 frame.
    EXPECT_EQ(run.out,
              kPhotosHeader +
                  QStringLiteral("1\twide\t400\t300\t完成\n"
                                 "2\ttall\t300\t400\t完成\n") +
                  kTemplatesHeader +
                  QStringLiteral("0\t横\t横照模板\t已完成\t1\n"
                                 "1\t竖\t竖照模板\t已完成\t2\n") +
                  kFramesHeader +
                  QStringLiteral("0\theng_zhaopian\tpic_1\t0\t800\t600\t0\t0\t800\t600\tquanping_or_"
                                 "jubuquanping\t0\t0\t800\t600\n"
                                 "1\tshu_zhaopian\tpic_1\t1\t600\t800\t0\t0\t600\t800\tquanping_or_"
                                 "jubuquanping\t0\t0\t600\t800\n") +
                  QStringLiteral("[messages]\n以下文件不是可以读取的JPG照片文件,没有添加：%1\n").arg(notes));
}

TEST(PlanCommand, ComboTemplate) {
    TempProgramFolder folder;
    writeTwoTemplateLibrary(folder.path());
    // The combo settings are written with CRLF line ends, then GBK-encoded and packed as combo
    // file 1 of the library.
    const QString ini =
        QStringLiteral("[zuhemoban_canshu]\r\nshuliang=2\r\ncanshu_1=横~1~0~\r\ncanshu_2=竖~0~1~\r\n");
    ASSERT_TRUE(writePackedFile(LibraryPaths(folder.path()).comboFile(1), encodeGbk(ini), 3));
    const QString a = writeQuadrantPhoto(folder.path(), QStringLiteral("a.jpg"), {400, 300});
    const QString b = writeQuadrantPhoto(folder.path(), QStringLiteral("b.jpg"), {400, 300});
    const QString c = writeQuadrantPhoto(folder.path(), QStringLiteral("c.jpg"), {300, 400});

    // The photos are given as c, a, b, but the output numbers the horizontal ones first.
    const CliRun run = runPlan({QStringLiteral("--program-dir"), folder.path(), QStringLiteral("--combo"),
                                QStringLiteral("1"), c, a, b});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Horizontal photos first; the combination repeats (the vertical photo shown again) until b is placed.
    EXPECT_TRUE(run.out.startsWith(
        kPhotosHeader + QStringLiteral("1\ta\t400\t300\t完成\n2\tb\t400\t300\t完成\n3\tc\t300\t400\t完成\n") +
        kTemplatesHeader +
        QStringLiteral("0\t横\t横照模板\t已完成\t1\n1\t竖\t竖照模板\t已完成\t2\n"
                       "0\t横\t横照模板\t已完成\t3\n")))
        << run.out.toStdString();
    // An empty [messages] section closes a run that skipped nothing.
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("[messages]\n")));

    // Only horizontal photos for a combination that needs a vertical one: nothing imported, exit 1.
    const CliRun missing = runPlan(
        {QStringLiteral("--program-dir"), folder.path(), QStringLiteral("--combo"), QStringLiteral("1"), a});
    // One horizontal photo cannot satisfy the combination. Nothing is imported, the sections stay
    // empty, and the run exits with 1 and the vertical-photo request.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.startsWith(kPhotosHeader + kTemplatesHeader)) << missing.out.toStdString();
    EXPECT_TRUE(missing.out.endsWith(QStringLiteral(
        "[messages]\n当前选中的组合模板，至少需要添加 1 张竖照片,点[确定]按钮继续添加照片\n")));

    // Asking for combo 2, which the library does not hold, ends with exit code 2.
    EXPECT_EQ(runPlan({QStringLiteral("--program-dir"), folder.path(), QStringLiteral("--combo"),
                       QStringLiteral("2"), a})
                  .exitCode,
              2);
}

TEST(PlanCommand, UsageErrors) {
    TempProgramFolder folder;
    // Exit code 2 follows both a run without photos and an unknown option.
    EXPECT_EQ(runPlan({QStringLiteral("--program-dir"), folder.path()}).exitCode, 2);
    EXPECT_EQ(runPlan({QStringLiteral("--bogus"), QStringLiteral("x.jpg")}).exitCode, 2);
    const CliRun noLibrary =
        runPlan({QStringLiteral("--program-dir"), folder.path(), QStringLiteral("x.jpg")});
    // A program folder without a library fails with a nonzero exit code and prints nothing to
    // standard output.
    EXPECT_NE(noLibrary.exitCode, 0);
    EXPECT_TRUE(noLibrary.out.isEmpty());
}

// Exit code 1 comes only when not one photo is imported. A single readable photo beside an
// unreadable one gives 0.
TEST(PlanCommand, RefusedOnlyWhenNotOnePhotoCouldBeImported) {
    TempProgramFolder folder;
    writeTwoTemplateLibrary(folder.path());
    const QString wide = writeQuadrantPhoto(folder.path(), QStringLiteral("wide.jpg"), {400, 300});
    const QString notes = folder.file(QStringLiteral("notes.jpg"));
    writeFile(notes, "no picture");
    const struct {
        QStringList photos;
        int exitCode;
    } cases[] = {{{notes}, 1}, {{notes, wide}, 0}, {{wide}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.photos.join(QLatin1Char(' ')).toStdString());
        const CliRun run = runPlan(QStringList{QStringLiteral("--program-dir"), folder.path()} + c.photos);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(kPhotosHeader));
        // Steps that do not exist yet are no news unless asked for with --verbose.
        EXPECT_FALSE(run.err.contains(QStringLiteral("no placement available"))) << run.err.toStdString();
    }
}

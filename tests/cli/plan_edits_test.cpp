// orvane-cli plan with hand edits on a fixture library on disk.
#include "photos/jpeg_fixture.h"

#include "support/cli_runner.h"
#include "support/template_fixture.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Library rows: 0 横 (a horizontal 800 × 600 frame), 1 竖 (a vertical 600 × 800 frame). Photo 0 is
// horizontal, photo 1 vertical; the import places them into 横 and 竖.
struct EditFixture {
    // Owns the scratch program folder; the library and the photos written into it last as long as
    // the fixture.
    TempProgramFolder folder;
    QString wide, tall;

    EditFixture() {
        FixtureTemplate landscape, portrait;
        landscape.name = QStringLiteral("横");
        portrait.name = QStringLiteral("竖");
        // Only the portrait template is given a shu frame and a 600 × 800 size; the landscape one
        // keeps the fixture's defaults.
        portrait.szhz = QStringLiteral("|shu|");
        portrait.xpkd = QStringLiteral("|600|");
        portrait.xpgd = QStringLiteral("|800|");
        writeFixtureLibrary(folder.path(), {landscape, portrait});
        // Photos are written at half the frame sizes, 400 × 300 and 300 × 400, so each one matches
        // the orientation of its frame.
        wide = writeQuadrantPhoto(folder.path(), QStringLiteral("wide.jpg"), {400, 300});
        tall = writeQuadrantPhoto(folder.path(), QStringLiteral("tall.jpg"), {300, 400});
    }

    // Each edit becomes its own --edit pair, in the order given; extra options follow, and the two
    // photos always come last as positional arguments, with --yes always passed.
    CliRun plan(const QStringList& edits, const QStringList& extra = {}) const {
        QStringList args{QStringLiteral("plan"), QStringLiteral("--program-dir"), folder.path(),
                         QStringLiteral("--yes")};
        for (const QString& edit : edits)
            args << QStringLiteral("--edit") << edit;
        return runCli(args + extra + QStringList{wide, tall});
    }
};

// Cuts one [name] block out of the output, from its header up to the next '[' or to the end; a '['
// inside a block's text would end it early, so no section may contain one.
QString section(const QString& out, const QString& name) {
    const qsizetype start = out.indexOf(QLatin1Char('[') + name + QLatin1Char(']'));
    const qsizetype end = out.indexOf(QLatin1Char('['), start + 1);
    return out.mid(start, end < 0 ? -1 : end - start);
}

} // namespace

TEST(PlanEdits, AppendPlaceDeleteAndCropLikeTheWindows) {
    EditFixture fixture;
    const CliRun run = fixture.plan({QStringLiteral("append 0"), QStringLiteral("place 2 0 1"),
                                     QStringLiteral("place 2 0 0"), QStringLiteral("place 2 7 0"),
                                     QStringLiteral("delete 0"), QStringLiteral("delete 9"),
                                     QStringLiteral("crop 1 in save"), QStringLiteral("crop 0 full in")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Only the templates section is compared whole, so the other sections cannot disturb this
    // check.
    EXPECT_EQ(section(run.out, QStringLiteral("templates")),
              QStringLiteral("[templates]\n序号\t模板\t分类\t照片匹配\t编号\n"
                             "1\t竖\t竖照模板\t已完成\t1\n"
                             "0\t横\t横照模板\t已完成\t2\n"));
    // After the split, index 0 is the [frames] header and index 1 the column line, so frame rows
    // start at index 2; the size check keeps the indexing below in range.
    const QStringList frames = section(run.out, QStringLiteral("frames")).split(QLatin1Char('\n'));
    ASSERT_GE(frames.size(), 4);
    EXPECT_EQ(frames[2].section(QLatin1Char('\t'), 0, 3), QStringLiteral("0\tshu_zhaopian\tpic_1\t1"));
    // The "in" crop of photo 0 in the 800 × 600 frame is expected as an 880 × 660 rectangle at
    // -40, -30: 10% larger on each side and centred, since (880 − 800) / 2 = 40 and (660 − 600) /
    // 2 = 30.
    EXPECT_EQ(frames[3],
              QStringLiteral("1\theng_zhaopian\tpic_1\t0\t800\t600\t-40\t-30\t880\t660\tquanping_or_"
                             "jubuquanping\t0\t0\t800\t600"));
    // The photo of the deleted template is still in the appended one.
    EXPECT_TRUE(
        section(run.out, QStringLiteral("photos")).contains(QStringLiteral("1\twide\t400\t300\t完成")));
    // Messages come in edit order; the refused place and crop edits go to stderr as text naming
    // the edit, and add nothing here.
    EXPECT_EQ(
        section(run.out, QStringLiteral("messages")),
        QStringLiteral("[messages]\n此处需要一张横照片！\n选中的模板文件已经删除！\n没有选中模板文件！\n"
                       "保存剪裁完成！\n"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("place 2 7 0: no such frame or photo in template 2")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("crop 0: full is not offered for this frame")));
}

TEST(PlanEdits, FileLinesComeFirstAndPreviewsAreReported) {
    EditFixture fixture;
    const QString file = fixture.folder.file(QStringLiteral("edits.txt"));
    // The file holds a comment line, a blank line, and a line with leading and trailing spaces,
    // which the parser has to skip or trim.
    writeFile(file, QByteArray("# hand edits\n\nappend 1\n  preview 2  \n"));
    const CliRun run = fixture.plan({QStringLiteral("preview 0"), QStringLiteral("preview-library 5")},
                                    {QStringLiteral("--edits"), file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The file's preview 2 is answered first, ahead of the --edit lines, with the unfinished-match
    // message; preview-library 5 is answered with the no-selection message.
    EXPECT_EQ(section(run.out, QStringLiteral("messages")),
              QStringLiteral(
                  "[messages]\n选中的模板文件,照片与此模板还有 1 处没有完成匹配！\n没有选中模板文件！\n"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("preview yulan_shiyongmoban 0 横\n")));
    // No preview is reported for template 2, since its match is not finished.
    EXPECT_FALSE(run.err.contains(QStringLiteral("preview yulan_shiyongmoban 2")));
}

TEST(PlanEdits, MalformedEditsStopBeforeAnything) {
    EditFixture fixture;
    // Each case is wrong in a different way: too few numbers, an unknown crop mode, an unknown
    // verb, a non-numeric index, and an edits file that does not exist.
    const QStringList bad[] = {{QStringLiteral("--edit"), QStringLiteral("place 0 1")},
                               {QStringLiteral("--edit"), QStringLiteral("crop 0 wheel 1 2")},
                               {QStringLiteral("--edit"), QStringLiteral("shuffle")},
                               {QStringLiteral("--edit"), QStringLiteral("delete x")},
                               {QStringLiteral("--edits"), fixture.folder.file(QStringLiteral("none.txt"))}};
    for (const QStringList& args : bad) {
        const CliRun run = fixture.plan({}, args);
        EXPECT_EQ(run.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        // Empty stdout shows that the edits are checked before any plan output is written.
        EXPECT_TRUE(run.out.isEmpty());
    }
}

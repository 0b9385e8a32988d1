#include "support/cli_runner.h"
#include "support/template_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace orvane::test;

TEST(CliTemplates, ListsTheTemplateManagerList) {
    TempProgramFolder folder;
    FixtureTemplate landscape, mixed;
    landscape.name = QStringLiteral("海边");
    mixed.name = QStringLiteral("婚礼");
    mixed.szhz = QStringLiteral("|heng|shu|");
    mixed.xpjpgmc = QStringLiteral("|pic_1|pic_2|");
    mixed.frames = 250;
    writeFixtureLibrary(folder.path(), {landscape, mixed});

    const CliRun run = runCli({QStringLiteral("templates"), QStringLiteral("--program-dir"), folder.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("序号\t模板\t类型\t横照片\t竖照片\t时长\t分类\n"
                                      "1\t婚礼\t高级模板\t1\t1\t00:00:10\t综合模板\n"
                                      "0\t海边\t单张模板\t1\t0\t00:00:05\t横照模板\n"));
}

TEST(CliTemplates, UnusableLibraryExitsWithTheReason) {
    TempProgramFolder folder;
    const CliRun none = runCli({QStringLiteral("templates"), QStringLiteral("--program-dir"), folder.path()});
    EXPECT_NE(none.exitCode, 0);
    EXPECT_TRUE(none.err.contains(QStringLiteral("no library"))) << none.err.toStdString();
    EXPECT_TRUE(none.out.isEmpty());

    FixtureTemplate unmarked;
    unmarked.marker = false;
    writeFixtureLibrary(folder.path(), {unmarked});
    const CliRun bad = runCli({QStringLiteral("templates"), QStringLiteral("--program-dir"), folder.path()});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("marker"))) << bad.err.toStdString();

    EXPECT_EQ(runCli({QStringLiteral("templates"), QStringLiteral("--bogus")}).exitCode, 2);
    EXPECT_EQ(runCli({QStringLiteral("templates"), QStringLiteral("--program-dir")}).exitCode, 2);
}

/*
 * Runs the orvane-cli binary through runCli against a throwaway program folder and checks its exit
 * code, stdout and stderr. The templates command is tried on a fixture library written by
 * writeFixtureLibrary, on a folder with no library, and on a library whose marker is off. The help
 * tests read the command list out of the top-level help and then ask each listed command for its
 * own help. Exit code 2 marks usage errors, while an unusable library gives some other nonzero
 * code.
 */
#include "support/cli_runner.h"
#include "support/template_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace orvane::test;

TEST(CliTemplates, ListsTheTemplateManagerList) {
    TempProgramFolder folder;
    FixtureTemplate landscape, mixed;
    landscape.name = QStringLiteral("海边");
    mixed.name = QStringLiteral("婚礼");
    // szhz holds one heng and one shu entry, which the expected row reports as 1 horizontal and 1
    // vertical photo; the landscape default gives 1 and 0.
    mixed.szhz = QStringLiteral("|heng|shu|");
    mixed.xpjpgmc = QStringLiteral("|pic_1|pic_2|");
    // 250 frames is expected to print as 00:00:10, which is 25 frames to each second of duration.
    mixed.frames = 250;
    writeFixtureLibrary(folder.path(), {landscape, mixed});

    const CliRun run = runCli({QStringLiteral("templates"), QStringLiteral("--program-dir"), folder.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Rows are expected with 婚礼 (index 1) ahead of 海边 (index 0), so the listing is not in index
    // order; the whole stdout is compared, header included.
    EXPECT_EQ(run.out, QStringLiteral("序号\t模板\t类型\t横照片\t竖照片\t时长\t分类\n"
                                      "1\t婚礼\t高级模板\t1\t1\t00:00:10\t综合模板\n"
                                      "0\t海边\t单张模板\t1\t0\t00:00:05\t横照模板\n"));
}

TEST(CliTemplates, UnusableLibraryExitsWithTheReason) {
    TempProgramFolder folder;
    // The folder exists but nothing has been written into it yet, so this is the no-library case;
    // stdout must stay empty when the command fails.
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

    // Usage errors exit 2: an unknown option, and --program-dir with no value after it.
    EXPECT_EQ(runCli({QStringLiteral("templates"), QStringLiteral("--bogus")}).exitCode, 2);
    EXPECT_EQ(runCli({QStringLiteral("templates"), QStringLiteral("--program-dir")}).exitCode, 2);
}

// Every subcommand, as the top-level help lists them, explains its own options and exits 0.
TEST(CliHelp, EverySubcommandAnswersHelpWithItsOptions) {
    const CliRun top = runCli({QStringLiteral("--help")});
    ASSERT_EQ(top.exitCode, 0);
    QStringList names;
    bool inList = false;
    // Command lines are taken only between the "commands:" line and the next blank line, and only
    // when indented by exactly two spaces, since deeper-indented lines continue a description; the
    // first word of such a line is the name.
    for (const QString& line : top.out.split(QLatin1Char('\n'))) {
        if (line == QLatin1String("commands:"))
            inList = true;
        else if (line.isEmpty())
            inList = false;
        else if (inList && line.startsWith(QLatin1String("  ")) && !line.startsWith(QLatin1String("   ")))
            names.append(line.trimmed().section(QLatin1Char(' '), 0, 0));
    }
    // Guards against a parse that finds nothing, since with an empty names list the loop below
    // would pass without checking anything.
    for (const char* known : {"templates", "plan", "encode", "lyrics", "convert", "preview-template"})
        EXPECT_TRUE(names.contains(QLatin1String(known))) << known;

    for (const QString& name : names) {
        // --help everywhere, -h once.
        QStringList asks = {QStringLiteral("--help")};
        if (name == names.front())
            asks.append(QStringLiteral("-h"));
        for (const QString& ask : asks) {
            const CliRun help = runCli({name, ask});
            EXPECT_EQ(help.exitCode, 0) << name.toStdString() << " " << help.err.toStdString();
            EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: orvane-cli ") + name))
                << help.out.toStdString();
            EXPECT_TRUE(help.out.contains(QStringLiteral("--program-dir"))) << name.toStdString();
            EXPECT_FALSE(help.err.contains(QStringLiteral("orvane-cli:"))) << help.err.toStdString();
        }
    }
    // --type DVD comes before --help, so help must still answer with exit 0 when other options are
    // given.
    const CliRun encode = runCli({QStringLiteral("encode"), QStringLiteral("--type"), QStringLiteral("DVD"),
                                  QStringLiteral("--help")});
    EXPECT_EQ(encode.exitCode, 0);
    // Each option must start its own line, indented two spaces and followed by at least one space
    // and a description, so an option that is only mentioned inside other text does not count.
    for (const char* option : {"--hq", "--size", "--ntsc", "--pictures", "--audio", "-o OUT"})
        EXPECT_TRUE(encode.out.contains(QRegularExpression(
            QStringLiteral("\\n  %1 +\\S").arg(QRegularExpression::escape(QLatin1String(option))))))
            << option << "\n"
            << encode.out.toStdString();

    // A usage error points at the command's own help.
    const CliRun bad = runCli({QStringLiteral("encode"), QStringLiteral("--bogus")});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("orvane-cli encode --help"))) << bad.err.toStdString();
}

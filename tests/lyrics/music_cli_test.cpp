/*
 * Runs the "music" command end to end and checks its tab-separated output sections. The fixture
 * puts a demo song and lyric under the temporary program folder, and a second song and lyric
 * beside them. Every run passes that folder through --program-dir so the demo files are found.
 * section() cuts one heading's rows out of standard output, so each expectation compares a single
 * list.
 */
#include "mp3_fixtures.h"
#include "support/cli_runner.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace orvane::test;

namespace {

// The lines of one [section] of the output, its caption row included.
QStringList section(const QString& out, const QString& name) {
    QStringList lines;
    bool inside = false;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Every heading line resets the flag, so collecting stops at the next heading. An
            // absent heading gives an empty list, a repeated one would add its rows twice, and
            // blank lines are dropped.
            inside = line == QLatin1Char('[') + name + QLatin1Char(']');
            continue;
        }
        if (inside && !line.isEmpty())
            lines.append(line);
    }
    return lines;
}

class CliMusic : public testing::Test {
protected:
    CliMusic() {
        demoSong = folder.file(QStringLiteral("yinyuegeciwenjian/甜蜜蜜.mp3"));
        writeFile(demoSong, {});
        EXPECT_TRUE(writeMp3(demoSong, {2.5}));
        demoLyric = folder.file(QStringLiteral("yinyuegeciwenjian/甜蜜蜜.lrc"));
        writeFile(demoLyric, "[00:01]甜蜜蜜\n");
        song = folder.file(QStringLiteral("b.mp3"));
        EXPECT_TRUE(writeMp3(song, {1.5, 22050, 1, true, false}));
        lyric = folder.file(QStringLiteral("B.lrc"));
        writeFile(lyric, "[00:01]乙\n");
    }
    CliRun music(const QStringList& args) {
        return runCli(QStringList{QStringLiteral("music"), QStringLiteral("--program-dir"), folder.path()} +
                      args);
    }

    TempProgramFolder folder;
    QString demoSong, demoLyric, song, lyric;
};

TEST_F(CliMusic, PrintsTheListsPairingTotalAndMessages) {
    const QString missing = folder.file(QStringLiteral("gone.mp3"));
    const CliRun run = music({QStringLiteral("--demo"), song, missing, QStringLiteral("--lrc"), lyric});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Durations drop the fraction: the 2.5 s demo reads 00:00:02 and the 1.5 s song 00:00:01. The
    // last column gives each song its lyric's number; song b gets lyric 2, named B, so names match
    // regardless of case.
    EXPECT_EQ(section(run.out, QStringLiteral("music")),
              (QStringList{QStringLiteral("序号\t音乐名称\t格式\t音乐时长\t位置\t对应歌词"),
                           QStringLiteral("1\t甜蜜蜜\t.mp3\t00:00:02\t") + demoSong + QStringLiteral("\t1"),
                           QStringLiteral("2\tb\t.mp3\t00:00:01\t") + song + QStringLiteral("\t2")}));
    EXPECT_EQ(section(run.out, QStringLiteral("lyrics")),
              (QStringList{QStringLiteral("序号\t歌词名称\t类型\t位置"),
                           QStringLiteral("1\t甜蜜蜜\t.lrc\t") + demoLyric,
                           QStringLiteral("2\tB\t.lrc\t") + lyric}));
    // A caption and one row per lyric; the second lyric's row carries the setting values as they
    // stand.
    const QStringList settings = section(run.out, QStringLiteral("lyric-settings"));
    ASSERT_EQ(settings.size(), 3);
    EXPECT_EQ(settings[0].split(QLatin1Char('\t')).size(), 16);
    EXPECT_EQ(settings[2],
              QStringLiteral("2\tB\t.lrc\t") + lyric +
                  QStringLiteral("\tmoren_xianshi\t335\t0\t335\t黑体\tcuti\t10\twu\t暂时不用\tclWhite\t"
                                 "16777215\tjianti"));
    // The total adds the whole seconds shown, 2 + 1, so it reads 00:00:03 although the files last
    // 4 s together.
    EXPECT_EQ(section(run.out, QStringLiteral("total")), QStringList{QStringLiteral("音乐总时长\t00:00:03")});
    EXPECT_EQ(section(run.out, QStringLiteral("messages")),
              QStringList{QStringLiteral("以下文件不是可以读取的MP3音乐文件,没有添加：") + missing});
    // The sections come in this order.
    const QStringList order{QStringLiteral("[music]"), QStringLiteral("[lyrics]"),
                            QStringLiteral("[lyric-settings]"), QStringLiteral("[total]"),
                            QStringLiteral("[messages]")};
    // Starting from -1, each heading must lie after the previous one; a missing heading is at -1
    // and fails.
    qsizetype at = -1;
    for (const QString& heading : order) {
        const qsizetype next = run.out.indexOf(heading);
        EXPECT_GT(next, at) << heading.toStdString();
        at = next;
    }
}

TEST_F(CliMusic, DeletionsInOrderAnsweredByYes) {
    // Without --yes every confirmation is answered no.
    const CliRun refused = music({song, song, QStringLiteral("--delete-music"), QStringLiteral("1")});
    ASSERT_EQ(refused.exitCode, 0) << refused.err.toStdString();
    // The caption and both rows remain: nothing was deleted.
    EXPECT_EQ(section(refused.out, QStringLiteral("music")).size(), 3);

    // Options act in the order given: row 2 goes, row 9 does not exist, all lyrics go, then lyric
    // 1 is asked of an empty list. Each leaves one message, in that order.
    const CliRun run =
        music({song, song, song, QStringLiteral("--lrc"), lyric, QStringLiteral("--lrc"), lyric,
               QStringLiteral("--delete-music"), QStringLiteral("2"), QStringLiteral("--delete-music"),
               QStringLiteral("9"), QStringLiteral("--delete-lyric"), QStringLiteral("all"),
               QStringLiteral("--delete-lyric"), QStringLiteral("1"), QStringLiteral("--yes")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList rows = section(run.out, QStringLiteral("music"));
    ASSERT_EQ(rows.size(), 3);
    // The third song is renumbered 2, and its lyric column shows "-" because the lyrics are gone.
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("2\tb\t"))) << rows[2].toStdString();
    EXPECT_TRUE(rows[2].endsWith(QStringLiteral("\t-")));
    EXPECT_EQ(section(run.out, QStringLiteral("lyrics")).size(), 1);
    EXPECT_EQ(section(run.out, QStringLiteral("messages")),
              (QStringList{QStringLiteral("选中的音乐文件已经删除！"), QStringLiteral("没有选中音乐文件！"),
                           QStringLiteral("歌词文件已经全部删除！"), QStringLiteral("没有添加歌词文件！")}));
}

TEST_F(CliMusic, BadUsageAndHelp) {
    // A row given as a word, --lrc with no path and an unknown option are all usage errors, exit
    // code 2.
    for (const QStringList& args :
         {QStringList{QStringLiteral("--delete-music"), QStringLiteral("two")},
          QStringList{QStringLiteral("--lrc")}, QStringList{QStringLiteral("--bogus")}}) {
        const CliRun run = music(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(u' ').toStdString();
    }
    // --help needs no program folder.
    const CliRun help = runCli({QStringLiteral("music"), QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--delete-lyric"))) << help.out.toStdString();
}

} // namespace

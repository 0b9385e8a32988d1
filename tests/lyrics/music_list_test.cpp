/*
 * Tests the music-list operations on an AlbumSession: measuring MP3 lengths, formatting durations,
 * importing into ListView_daoru_yinyue, deleting selected or all rows, moving rows, presetting the
 * demo song and totalling durations. Operations that ask or report take an interaction; the
 * fixture's RecordingInteraction keeps messages, questions, progress and queued answers for
 * comparison. Rows come either from generated MP3s or, through addRows, from paths never written,
 * for operations that only touch the list.
 */
#include "lyrics/music_list.h"
#include "lyrics/music_player.h"
#include "lyrics/music_probe.h"

#include "album/album_session.h"
#include "lyrics/music_texts.h"
#include "mp3_fixtures.h"
#include "support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Mp3Spec;

QStringList texts(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

class MusicListTest : public testing::Test {
protected:
    // The program folder is the temporary one, so demo-song lookups stay inside it.
    MusicListTest() { session.programFolder = folder.path(); }

    QString mp3(const QString& name, const Mp3Spec& spec = {}) {
        const QString path = folder.file(name);
        // A failed generation is reported, but the path is still returned and the checks that
        // follow fail on it.
        EXPECT_TRUE(test::writeMp3(path, spec)) << "ffmpeg could not make " << name.toStdString();
        return path;
    }
    QStringList names() const {
        QStringList list;
        // Each row's number and name together, so one comparison checks both order and
        // renumbering.
        for (const MusicRecord& music : session.ListView_daoru_yinyue)
            list.append(music.xuhao + QLatin1Char(' ') + music.yinyuemingcheng);
        return list;
    }
    void addRows(const QStringList& rowNames) {
        // Each row gets a made-up 61 s length and the number one past the current count; the .mp3
        // files are never created.
        for (const QString& name : rowNames)
            session.ListView_daoru_yinyue.push_back(
                makeMusicRecord(folder.file(name + QStringLiteral(".mp3")), 61000,
                                qsizetype(session.ListView_daoru_yinyue.size()) + 1));
    }

    test::TempProgramFolder folder;
    AlbumSession session;
    test::RecordingInteraction interaction;
};

TEST_F(MusicListTest, LengthsOfGeneratedMp3sOfEveryKind) {
    struct Case {
        const char* name;
        Mp3Spec spec;
        const char* duration;
    };
    // The expected text drops the fraction: 3.5 s reads 00:00:03, 2.4 s 00:00:02, 5.4 s 00:00:05.
    // The case names tell which kind of file each spec makes.
    const Case cases[] = {
        {"cbr 44.1 stereo", {3.5, 44100, 2, false, true, false}, "00:00:03"},
        {"cbr 48 mono", {2.4, 48000, 1, false, true, false}, "00:00:02"},
        {"cbr 22.05 mono", {4.5, 22050, 1, false, true, false}, "00:00:04"},
        {"cbr 44.1 without header", {3.5, 44100, 2, false, false, false}, "00:00:03"},
        {"vbr with header", {3.5, 44100, 2, true, true, false}, "00:00:03"},
        // FFmpeg alone guesses from the first (silent, low-rate) frame: several seconds too long.
        {"vbr without header", {5.4, 44100, 2, true, false, false}, "00:00:05"},
        {"vbr 22.05 mono without header", {4.5, 22050, 1, true, false, false}, "00:00:04"},
        {"id3 cover", {3.5, 44100, 2, false, true, true}, "00:00:03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = mp3(QString::fromUtf8(c.name) + QStringLiteral(".mp3"), c.spec);
        const Result<qint64> length = musicLengthMs(path);
        ASSERT_TRUE(length) << length.error().toStdString();
        // Within the encoder's delay and padding.
        EXPECT_NEAR(double(*length), c.spec.seconds * 1000, 120);
        EXPECT_EQ(musicDurationText(*length), QString::fromUtf8(c.duration));
        // The player that plays it counts the same length.
        MusicPlayer player(MusicPlayer::Output::Silent);
        ASSERT_TRUE(player.open(path));
        // The player may differ from the probe by 60 ms, half what each is allowed from the spec.
        EXPECT_NEAR(double(player.lengthMs()), double(*length), 60);
    }
}

TEST(MusicDuration, WholeSecondsAsHoursMinutesSeconds) {
    // Milliseconds are floored to whole seconds before splitting: 999 gives 00:00:00, 3'599'999
    // stays 00:59:59, and 3'725'400 is 3725 s, that is 1 h 2 min 5 s.
    const std::pair<qint64, const char*> cases[] = {
        {0, "00:00:00"},         {999, "00:00:00"},       {59'999, "00:00:59"},    {247'000, "00:04:07"},
        {3'599'000, "00:59:59"}, {3'599'999, "00:59:59"}, {3'600'000, "01:00:00"}, {3'725'400, "01:02:05"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(musicDurationText(ms), QString::fromLatin1(text)) << ms;
}

TEST_F(MusicListTest, BadFilesAreNamedOnceAndTheRestListed) {
    const QString good = mp3(QStringLiteral("a.b.MP3"), {2.5});
    const QString missing = folder.file(QStringLiteral("gone.mp3"));
    const QString empty = folder.file(QStringLiteral("empty.mp3"));
    test::writeFile(empty, {});
    const QString text = folder.file(QStringLiteral("notes.mp3"));
    test::writeFile(text, QByteArray("not music, only words\n").repeated(50));
    const QString jpeg = folder.file(QStringLiteral("picture.mp3"));
    test::writeFile(jpeg, QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(2000, '\x11'));
    const QString directory = folder.file(QStringLiteral("folder.mp3"));
    QDir().mkpath(directory);
    const QString second = mp3(QStringLiteral("歌.mp3"), {1.5, 48000, 1});

    // Unreadable inputs are mixed among good ones and the good file comes twice. The report keeps
    // the unreadable ones in input order and names them all in one message, joined by ", ".
    const QStringList files{missing, good, empty, text, jpeg, directory, second, good};
    const ListImportReport report = importMusic(session, files, interaction);

    EXPECT_EQ(report.added, 3);
    EXPECT_FALSE(report.stopped);
    EXPECT_EQ(report.unreadable, (QStringList{missing, empty, text, jpeg, directory}));
    EXPECT_EQ(interaction.messages,
              QStringList{QStringLiteral("以下文件不是可以读取的MP3音乐文件,没有添加：") + missing +
                          QStringLiteral(", ") + empty + QStringLiteral(", ") + text + QStringLiteral(", ") +
                          jpeg + QStringLiteral(", ") + directory});
    // Progress moves one step per input file, readable or not, so maximum and final position are
    // both 8.
    EXPECT_EQ(interaction.maximum, 8);
    EXPECT_EQ(interaction.position, 8);
    // The same file twice gives two rows; every row complete.
    ASSERT_EQ(session.ListView_daoru_yinyue.size(), 3u);
    const MusicRecord& first = session.ListView_daoru_yinyue[0];
    EXPECT_EQ(first.xuhao, QStringLiteral("1"));
    // Only the last suffix is cut from "a.b.MP3", and the format keeps its upper case.
    EXPECT_EQ(first.yinyuemingcheng, QStringLiteral("a.b"));
    EXPECT_EQ(first.geshi, QStringLiteral(".MP3"));
    EXPECT_EQ(first.yinyueshichang, QStringLiteral("00:00:02"));
    EXPECT_EQ(first.weizhi, good);
    EXPECT_EQ(session.ListView_daoru_yinyue[1].yinyuemingcheng, QStringLiteral("歌"));
    EXPECT_EQ(session.ListView_daoru_yinyue[1].yinyueshichang, QStringLiteral("00:00:01"));
    // The repeated file takes the next number instead of being merged.
    EXPECT_EQ(session.ListView_daoru_yinyue[2].xuhao, QStringLiteral("3"));
    EXPECT_EQ(session.ListView_daoru_yinyue[2].weizhi, good);
}

TEST_F(MusicListTest, RelativePathsAreListedAbsoluteAndAStopKeepsTheRowsMade) {
    mp3(QStringLiteral("one.mp3"), {1.5});
    // Relative names resolve against the current directory, set here to the folder, and the row
    // must still store the absolute path.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    struct StopAfterOne : test::RecordingInteraction {
        // Asks to stop at the first progress step, so only the first of the two files becomes a
        // row, and a stop shows no message.
        void advance(int steps) override {
            RecordingInteraction::advance(steps);
            stop = true;
        }
    } stopping;
    const ListImportReport report =
        importMusic(session, {QStringLiteral("one.mp3"), QStringLiteral("one.mp3")}, stopping);
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(report.added, 1);
    ASSERT_EQ(session.ListView_daoru_yinyue.size(), 1u);
    EXPECT_EQ(session.ListView_daoru_yinyue[0].weizhi, folder.file(QStringLiteral("one.mp3")));
    EXPECT_TRUE(stopping.messages.isEmpty());
}

TEST_F(MusicListTest, DeletingTheSelectedRow) {
    struct Case {
        const char* name;
        int rows;
        std::vector<int> selected;
        std::deque<bool> answers;
        QStringList left;
        std::vector<int> stillSelected;
        QStringList messages;
        int questions;
    };
    const QString deleted = music_text::selectedMusicDeleted;
    // "middle" removes b and renumbers c to 2. With rows 2 and 0 selected, row 0 (a) goes and the
    // other selection shifts from 2 to 1, with no message. With nothing selected the question is
    // still asked before the message; an empty list gets its message without a question.
    const Case cases[] = {
        {"middle", 3, {1}, {true}, texts({"1 a", "2 c"}), {}, {deleted}, 1},
        {"refused", 3, {1}, {false}, texts({"1 a", "2 b", "3 c"}), {1}, {}, 1},
        {"several selected: the first goes", 3, {2, 0}, {true}, texts({"1 b", "2 c"}), {1}, {}, 1},
        {"none selected", 2, {}, {true}, texts({"1 a", "2 b"}), {}, {music_text::noMusicSelected}, 1},
        {"empty list", 0, {0}, {true}, {}, {}, {music_text::noMusic}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty list, so addRows numbers from 1.
        session.ListView_daoru_yinyue.clear();
        addRows(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}.mid(0, c.rows));
        test::RecordingInteraction asked;
        asked.answers = c.answers;
        const ListDeletion run = deleteSelectedMusic(session, c.selected, asked);
        // A deletion happened exactly when fewer rows are left than were made.
        EXPECT_EQ(run.deleted, c.left.size() < c.rows);
        EXPECT_EQ(names(), c.left);
        EXPECT_EQ(run.stillSelected, c.stillSelected);
        EXPECT_EQ(asked.messages, c.messages);
        ASSERT_EQ(asked.questions.size(), c.questions);
        if (c.questions)
            EXPECT_EQ(asked.questions[0], QStringLiteral("删除音乐|是否确定要删除当前选中的音乐文件?"));
    }
}

TEST_F(MusicListTest, DeletingAll) {
    // An empty list gets a message and no question.
    EXPECT_FALSE(deleteAllMusic(session, interaction));
    EXPECT_EQ(interaction.messages, QStringList{music_text::noMusic});
    EXPECT_TRUE(interaction.questions.isEmpty());

    addRows({QStringLiteral("a"), QStringLiteral("b")});
    // With no answers queued the confirmation is refused: the question is asked, both rows stay
    // and no message follows.
    test::RecordingInteraction no;
    EXPECT_FALSE(deleteAllMusic(session, no));
    EXPECT_EQ(session.ListView_daoru_yinyue.size(), 2u);
    EXPECT_EQ(no.questions, QStringList{QStringLiteral("删除音乐|是否确定要删除全部音乐文件?")});
    EXPECT_TRUE(no.messages.isEmpty());

    test::RecordingInteraction yes;
    yes.answers = {true};
    EXPECT_TRUE(deleteAllMusic(session, yes));
    EXPECT_TRUE(session.ListView_daoru_yinyue.empty());
    EXPECT_EQ(yes.messages, QStringList{QStringLiteral("音乐文件已经全部删除！")});
}

TEST_F(MusicListTest, MovingRowsRenumbersAndReportsWhereTheRowWent) {
    addRows({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Moving returns the row's new index. From [a, b, c], row 2 up gives [a, c, b] and 1; row 0
    // down then gives [c, a, b] and again 1. Numbers are rewritten to the new order.
    EXPECT_EQ(moveMusicRow(session, 2, -1), 1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("1 a"), QStringLiteral("2 c"), QStringLiteral("3 b")}));
    EXPECT_EQ(moveMusicRow(session, 0, +1), 1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("1 c"), QStringLiteral("2 a"), QStringLiteral("3 b")}));
    // The ends and no row stay where they are.
    EXPECT_EQ(moveMusicRow(session, 0, -1), 0);
    EXPECT_EQ(moveMusicRow(session, 2, +1), 2);
    EXPECT_EQ(moveMusicRow(session, -1, +1), -1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("1 c"), QStringLiteral("2 a"), QStringLiteral("3 b")}));
}

TEST_F(MusicListTest, TheDemoSongIsPresetOnlyTheFirstTime) {
    const QString demo = folder.file(QStringLiteral("yinyuegeciwenjian/甜蜜蜜.mp3"));
    test::writeFile(demo, "x");
    // The first call returns the demo path and sets Edit_yinyue_dakai_1ci to "1"; once that is
    // set, the preset is empty.
    EXPECT_EQ(musicDialogPreset(session), demo);
    EXPECT_EQ(session.Edit_yinyue_dakai_1ci, QStringLiteral("1"));
    EXPECT_EQ(musicDialogPreset(session), QString());

    // Missing at the first opening: no preset then, and none later once it appears.
    AlbumSession other;
    other.programFolder = folder.file(QStringLiteral("elsewhere"));
    // The flag is set even though the demo is missing, so creating the file later does not bring
    // the preset back.
    EXPECT_EQ(musicDialogPreset(other), QString());
    EXPECT_EQ(other.Edit_yinyue_dakai_1ci, QStringLiteral("1"));
    test::writeFile(other.programFolder + QStringLiteral("/yinyuegeciwenjian/甜蜜蜜.mp3"), "x");
    EXPECT_EQ(musicDialogPreset(other), QString());
}

TEST_F(MusicListTest, SummaryAndTotal) {
    EXPECT_EQ(musicTotalText(session), QStringLiteral("00:00:00"));
    session.ListView_daoru_yinyue.push_back(
        makeMusicRecord(folder.file(QStringLiteral("x.mp3")), 247'900, 1));
    session.ListView_daoru_yinyue.push_back(
        makeMusicRecord(folder.file(QStringLiteral("y.mp3")), 3'725'000, 2));
    session.ListView_daoru_yinyue.push_back(makeMusicRecord(folder.file(QStringLiteral("z.mp3")), 59'500, 3));
    // The total adds each row's whole seconds: 247 + 3725 + 59 = 4031 s, that is 01:07:11. Summing
    // the raw milliseconds would give 4032 s.
    EXPECT_EQ(musicTotalText(session), QStringLiteral("01:07:11"));
    // Unparsable texts are skipped: 247 + 53 = 300 s, shown as 00:05:00.
    EXPECT_EQ(
        totalDurationText({QStringLiteral("00:04:07"), QStringLiteral("bad"), QStringLiteral("00:00:53")}),
        QStringLiteral("00:05:00"));

    // A stale row; rebuilding must replace it with one row per song, numbered and timed from the
    // music list.
    session.TForm2_ListView_daoru_yinyue.push_back({QStringLiteral("9"), QStringLiteral("old"), QString()});
    rebuildMusicSummary(session);
    ASSERT_EQ(session.TForm2_ListView_daoru_yinyue.size(), 3u);
    const MusicSummaryRow& second = session.TForm2_ListView_daoru_yinyue[1];
    EXPECT_EQ(second.xuhao, QStringLiteral("2"));
    EXPECT_EQ(second.yinyue, QStringLiteral("y"));
    EXPECT_EQ(second.shijianchangdu, QStringLiteral("01:02:05"));
}

} // namespace
} // namespace orvane

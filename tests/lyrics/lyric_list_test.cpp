/*
 * Tests the lyric list held in AlbumSession: importing files, deleting and moving rows, the
 * one-time demo preset, the summary list, and how songs are paired with lyrics. Each lyric record
 * carries its own settings row, and the tests check both row numbers side by side so that a
 * settings row is seen to move with its lyric. The fixture points the session at a temporary
 * program folder and records every question and message through RecordingInteraction, whose
 * scripted answers confirm the deletes.
 */
#include "lyrics/lyric_list.h"

#include "album/album_session.h"
#include "lyrics/music_texts.h"
#include "support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

namespace orvane {
namespace {

class LyricListTest : public testing::Test {
protected:
    // Relative files such as the demo lyric are looked up under this temporary folder.
    LyricListTest() { session.programFolder = folder.path(); }

    // Rows named by the letters, each with a size that tells its settings apart.
    void addLyrics(const QString& letters) {
        for (QChar letter : letters) {
            LyricRecord lyric = makeLyricRecord(folder.file(QString(letter) + QStringLiteral(".lrc")),
                                                qsizetype(session.ListView_daoru_LRC.size()) + 1);
            lyric.shezhi.daxiao = QString::number(20 + letter.unicode() - 'a');
            session.ListView_daoru_LRC.push_back(lyric);
        }
    }
    // "序号 name 序号 size" of each row: file row and settings row side by side.
    QStringList rows() const {
        QStringList list;
        for (const LyricRecord& l : session.ListView_daoru_LRC)
            list.append(QStringList{l.xuhao, l.gecimingcheng, l.shezhi.xuhao, l.shezhi.daxiao}.join(u' '));
        return list;
    }
    void addSongs(const QStringList& names) {
        for (const QString& name : names) {
            MusicRecord music;
            music.yinyuemingcheng = name;
            session.ListView_daoru_yinyue.push_back(music);
        }
    }

    test::TempProgramFolder folder;
    AlbumSession session;
    test::RecordingInteraction interaction;
};

TEST_F(LyricListTest, ImportListsFilesThatOpenWithDefaultSettings) {
    const QString good = folder.file(QStringLiteral("甜蜜.v2.LRC"));
    // The content is not parsed on import, so even a file that is not lyrics is accepted.
    test::writeFile(good, "not even lyrics: the content is read only when shown\n");
    const QString missing = folder.file(QStringLiteral("gone.lrc"));
    const QString directory = folder.file(QStringLiteral("dir.lrc"));
    QDir().mkpath(directory);
    // The good file is passed twice and both copies are added; the missing file and the directory
    // are refused.
    const ListImportReport report = importLyrics(session, {good, missing, directory, good}, interaction);
    EXPECT_EQ(report.added, 2);
    // All refused paths are joined with ", " into a single message.
    EXPECT_EQ(interaction.messages,
              QStringList{QStringLiteral("以下文件不是可以读取的LRC歌词文件,没有添加：") + missing +
                          QStringLiteral(", ") + directory});
    // Ends at 4, the number of paths passed.
    EXPECT_EQ(interaction.position, 4);
    ASSERT_EQ(session.ListView_daoru_LRC.size(), 2u);
    const LyricRecord& second = session.ListView_daoru_LRC[1];
    EXPECT_EQ(second.xuhao, QStringLiteral("2"));
    // The name is everything before the last dot, so the inner ".v2" stays.
    EXPECT_EQ(second.gecimingcheng, QStringLiteral("甜蜜.v2"));
    // The type is the last suffix with its letter case kept.
    EXPECT_EQ(second.leixing, QStringLiteral(".LRC"));
    EXPECT_EQ(second.weizhi, good);
    const LyricSettings& s = second.shezhi;
    const QStringList columns{s.xuhao,
                              s.gecineirong,
                              s.leixing,
                              s.weizhi,
                              s.moren_or_zidingyi,
                              s.morenxianshi_Top,
                              s.zidingyi_Left,
                              s.zidingyi_Top,
                              s.ziti,
                              s.zixing,
                              s.daxiao,
                              s.zidingyi_juzhong,
                              s.placeholder,
                              s.yanse,
                              s.yanseshuzi,
                              s.jiantifanti};
    // Every settings column of a fresh import, in order: the first four copy the file row, the
    // rest are defaults.
    EXPECT_EQ(columns,
              (QStringList{QStringLiteral("2"), QStringLiteral("甜蜜.v2"), QStringLiteral(".LRC"), good,
                           QStringLiteral("moren_xianshi"), QStringLiteral("335"), QStringLiteral("0"),
                           QStringLiteral("335"), QStringLiteral("黑体"), QStringLiteral("cuti"),
                           QStringLiteral("10"), QStringLiteral("wu"), QStringLiteral("暂时不用"),
                           QStringLiteral("clWhite"), QStringLiteral("16777215"), QStringLiteral("jianti")}));
}

TEST_F(LyricListTest, SettingsFollowTheirLyricThroughDeletesAndMoves) {
    addLyrics(QStringLiteral("abcd"));
    interaction.answers = {true};
    // Deleting b renumbers the later rows, and c keeps size 22, so its settings moved up with it.
    const ListDeletion run = deleteSelectedLyric(session, {1}, interaction);
    EXPECT_TRUE(run.deleted);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1 a 1 20"), QStringLiteral("2 c 2 22"),
                                   QStringLiteral("3 d 3 23")}));
    // One confirmation question per delete; the stored form is title and text joined by "|".
    EXPECT_EQ(interaction.questions,
              QStringList{QStringLiteral("删除歌词|是否确定要删除当前选中的歌词文件?")});
    EXPECT_EQ(interaction.messages, QStringList{QStringLiteral("选中的歌词文件已经删除！")});

    // Moving row 2 (d) up by one returns its new row, 1, and its settings row goes with it.
    EXPECT_EQ(moveLyricRow(session, 2, -1), 1);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1 a 1 20"), QStringLiteral("2 d 2 23"),
                                   QStringLiteral("3 c 3 22")}));

    test::RecordingInteraction several;
    several.answers = {true};
    // Rows are a, d, c here; only d at row 1 goes, c is reported still selected at its new row 1,
    // and no message follows.
    EXPECT_EQ(deleteSelectedLyric(session, {2, 1}, several).stillSelected, std::vector<int>{1});
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1 a 1 20"), QStringLiteral("2 c 2 22")}));
    EXPECT_TRUE(several.messages.isEmpty());

    test::RecordingInteraction all;
    all.answers = {true};
    // Deleting all asks once and reports once.
    EXPECT_TRUE(deleteAllLyrics(session, all));
    EXPECT_TRUE(session.ListView_daoru_LRC.empty());
    EXPECT_EQ(all.questions, QStringList{QStringLiteral("删除歌词|是否确定要删除全部歌词文件?")});
    EXPECT_EQ(all.messages, QStringList{QStringLiteral("歌词文件已经全部删除！")});

    test::RecordingInteraction empty;
    // With the list empty, both deletes only report that there are no lyrics; nothing is asked.
    EXPECT_FALSE(deleteSelectedLyric(session, {0}, empty).deleted);
    EXPECT_FALSE(deleteAllLyrics(session, empty));
    EXPECT_EQ(empty.messages, (QStringList{music_text::noLyrics, music_text::noLyrics}));
    EXPECT_TRUE(empty.questions.isEmpty());
}

TEST_F(LyricListTest, TheDemoLyricIsPresetOnlyTheFirstTime) {
    const QString demo = folder.file(QStringLiteral("yinyuegeciwenjian/甜蜜蜜.lrc"));
    test::writeFile(demo, "[00:01]x\n");
    // The demo lyric is offered only while Edit_geci_dakai_1ci is unset; the call sets it to "1",
    // so the second call offers nothing.
    EXPECT_EQ(lyricDialogPreset(session), demo);
    EXPECT_EQ(session.Edit_geci_dakai_1ci, QStringLiteral("1"));
    EXPECT_EQ(lyricDialogPreset(session), QString());
    // The music flag is its own.
    EXPECT_EQ(session.Edit_yinyue_dakai_1ci, QStringLiteral("0"));
}

TEST_F(LyricListTest, SummaryFromTheLyricList) {
    addLyrics(QStringLiteral("ab"));
    // The summary list is rebuilt from the lyric rows: number, name and the lowercase type that
    // makeLyricRecord stored.
    rebuildLyricSummary(session);
    ASSERT_EQ(session.ListView_daoru_geci.size(), 2u);
    EXPECT_EQ(session.ListView_daoru_geci[1].xuhao, QStringLiteral("2"));
    EXPECT_EQ(session.ListView_daoru_geci[1].geci, QStringLiteral("b"));
    EXPECT_EQ(session.ListView_daoru_geci[1].gecigeshi, QStringLiteral(".lrc"));
}

TEST_F(LyricListTest, PairingSongsWithLyrics) {
    struct Case {
        const char* name;
        const char* songs;
        const char* lyrics;
        // Row of the paired lyric for each song, or −1 when there is none.
        std::vector<int> paired; // per song
    };
    // Names are single letters; case is ignored.
    const Case cases[] = {
        {"same order", "abc", "abc", {0, 1, 2}},
        {"another order", "abc", "cab", {1, 2, 0}},
        {"no names match: by position", "ab", "x", {0, -1}},
        {"the lyric at the position is another song's", "ab", "b", {-1, 0}},
        {"letter case ignored", "A", "a", {0}},
        {"named first, else position unless taken", "ab", "xa", {1, -1}},
        {"a song listed twice shares its lyric", "aa", "a", {0, 0}},
        {"no lyrics", "ab", "", {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are emptied because the fixture is shared by all cases.
        session.ListView_daoru_yinyue.clear();
        session.ListView_daoru_LRC.clear();
        QStringList songs;
        for (char letter : std::string(c.songs))
            songs.append(QString(QLatin1Char(letter)));
        addSongs(songs);
        for (char letter : std::string(c.lyrics)) {
            LyricRecord lyric;
            lyric.gecimingcheng = QString(QLatin1Char(letter));
            session.ListView_daoru_LRC.push_back(lyric);
        }
        std::vector<int> paired;
        for (int song = 0; song < int(songs.size()); ++song)
            paired.push_back(pairedLyricRow(session, song));
        EXPECT_EQ(paired, c.paired);
        // A song row out of range on either side pairs with nothing.
        EXPECT_EQ(pairedLyricRow(session, -1), -1);
        EXPECT_EQ(pairedLyricRow(session, int(songs.size())), -1);
    }
}

} // namespace
} // namespace orvane

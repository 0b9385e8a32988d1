// The project's commands without windows: unsaved changes, the save question, saving that never leaves a
// half-written file, the recent list and the recovery file.
#include "project_fixture.h"

#include "project/project_file.h"
#include "project/project_opening.h"
#include "project/project_texts.h"
#include "project/recovery_store.h"

#include <QFile>
#include <QTemporaryDir>

using namespace orvane;
using namespace orvane::test;

namespace {

// Each test gets a new program folder with a two-template library loaded into `session`.
// `interaction` records the messages the keeper shows, and `prompts` answers from whatever its
// public fields are set to.
class ProjectKeeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // loadLibrary asserts inside a helper, and an assertion there only returns from that
        // helper. This wrapper turns its failure into a fatal one in SetUp, so the test body never
        // runs on an unloaded library.
        ASSERT_NO_FATAL_FAILURE(loadLibrary(session, program.path(), namedTemplates(2)));
    }

    // Each call builds a new RecentProjects over settings.ini in the program folder. The list can
    // therefore be read back from that file after the keeper, which holds its own instance, has
    // changed it.
    RecentProjects recent() const { return RecentProjects(program.file(QStringLiteral("settings.ini"))); }

    TempProgramFolder program;
    AlbumSession session;
    RecordingInteraction interaction;
    ScriptedPrompts prompts;
};

// A new keeper starts unmodified, under the default untitled name. Reverting a field clears the
// modified flag again, so isModified compares the album's content with the last saved state rather
// than counting edits.
TEST_F(ProjectKeeperTest, AnEditMakesTheAlbumUnsavedAndSavingOrUndoingItDoesNot) {
    ProjectKeeper keeper(session, interaction, prompts, recent());
    EXPECT_FALSE(keeper.isModified());
    EXPECT_EQ(keeper.name(), QStringLiteral("未命名相册"));
    // The import happens after the keeper is built, so this is the edit that makes the album
    // unsaved.
    importPhotos(session, program.path(), 2);
    EXPECT_TRUE(keeper.isModified());

    // The scripted file name has no extension; the expected file() below shows the keeper appends
    // .orvane.
    prompts.saveFile = program.file(QStringLiteral("婚礼"));
    ASSERT_TRUE(keeper.save());
    // The dialog is asked once, and it is offered the current name plus the extension.
    EXPECT_EQ(prompts.suggestions, QStringList{QStringLiteral("未命名相册.orvane")});
    EXPECT_EQ(keeper.file(), program.file(QStringLiteral("婚礼.orvane")));
    EXPECT_EQ(keeper.name(), QStringLiteral("婚礼"));
    EXPECT_FALSE(keeper.isModified());

    const QString before = session.ListView_moban_beijing.at(0).toumingdu;
    // A background cell is changed and then restored: isModified goes true and then false again.
    session.ListView_moban_beijing[0].toumingdu = QStringLiteral("55");
    EXPECT_TRUE(keeper.isModified());
    session.ListView_moban_beijing[0].toumingdu = before;
    EXPECT_FALSE(keeper.isModified());
}

TEST_F(ProjectKeeperTest, TheSaveQuestionDecidesWhetherTheAlbumMayBeReplaced) {
    struct Case {
        const char* label;
        SaveAnswer answer;
        QString saveFile;
        bool replaced;
        bool fileWritten;
    };
    // Only a Save answer that ends in a chosen file writes 存.orvane. A DontSave answer replaces
    // the album without writing. A Save whose file dialog returns nothing keeps the album, just as
    // Cancel does.
    const Case cases[] = {
        {"保存", SaveAnswer::Save, QStringLiteral("存.orvane"), true, true},
        {"保存, file dialog cancelled", SaveAnswer::Save, QString(), false, false},
        {"不保存", SaveAnswer::DontSave, QString(), true, false},
        {"取消", SaveAnswer::Cancel, QString(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case builds its own album and prompts, so question counts and photos do not carry
        // over between cases.
        AlbumSession album;
        ASSERT_NO_FATAL_FAILURE(loadLibrary(album, program.path(), namedTemplates(2)));
        ScriptedPrompts asked;
        asked.saveAnswer = c.answer;
        // An empty name stays empty, so chooseSaveFile returns an empty string, which stands for a
        // cancelled dialog.
        asked.saveFile = c.saveFile.isEmpty() ? QString() : program.file(c.saveFile);
        // The first case writes this file. Removing it before every case keeps the later cases'
        // "not written" check meaningful.
        QFile::remove(program.file(QStringLiteral("存.orvane")));
        ProjectKeeper keeper(album, interaction, asked, recent());
        // One imported photo makes the album unsaved, so newAlbum has to ask exactly one question.
        importPhotos(album, program.path(), 1);
        EXPECT_EQ(keeper.newAlbum(), c.replaced);
        EXPECT_EQ(asked.saveQuestions, 1);
        // A replaced album has an empty photo list; a kept album still holds the imported photo.
        EXPECT_EQ(album.ListView_daoru_zhaopian.empty(), c.replaced);
        EXPECT_EQ(QFile::exists(program.file(QStringLiteral("存.orvane"))), c.fileWritten);
        // No question when nothing changed.
        if (c.replaced) {
            // After a replacement the new album is unmodified, so a second newAlbum succeeds
            // without asking and saveQuestions stays at 1.
            EXPECT_FALSE(keeper.isModified());
            EXPECT_TRUE(keeper.newAlbum());
            EXPECT_EQ(asked.saveQuestions, 1);
        }
    }
}

TEST_F(ProjectKeeperTest, ARefusedOpenLeavesTheAlbumAndItsFileAsTheyWere) {
    ProjectKeeper keeper(session, interaction, prompts, recent());
    importPhotos(session, program.path(), 2);
    // saveTo writes without asking, which gives a known project file and a clean state to compare
    // against after the refused open.
    ASSERT_TRUE(keeper.saveTo(program.file(QStringLiteral("甲.orvane"))));
    const QByteArray album = albumDocument(session);
    // A document of the right format whose version, 9, is refused: the keeper shows the single
    // message checked below and opens nothing.
    writeFile(program.file(QStringLiteral("乙.orvane")), "{\"format\":\"orvane-album\",\"version\":9}");
    EXPECT_FALSE(keeper.open(program.file(QStringLiteral("乙.orvane"))));
    EXPECT_EQ(interaction.messages,
              QStringList{QStringLiteral("此相册工程由较新版本的 Orvane 保存，无法打开")});
    // The album document, the current file and the unmodified flag are all as they were after the
    // save into 甲.orvane.
    EXPECT_EQ(albumDocument(session), album);
    EXPECT_EQ(keeper.file(), program.file(QStringLiteral("甲.orvane")));
    EXPECT_FALSE(keeper.isModified());
}

TEST_F(ProjectKeeperTest, AFailingWriteLeavesThePreviousProjectIntactAndABackupIsKept) {
    const QString file = program.file(QStringLiteral("相册.orvane"));
    // A second atomic write over an existing file moves the previous contents to .bak. After
    // writing "first" and then "second", the file holds "second" and the .bak holds "first".
    ASSERT_TRUE(writeFileAtomically(file, "first"));
    ASSERT_TRUE(writeFileAtomically(file, "second"));
    EXPECT_EQ(readFile(file), QByteArray("second"));
    EXPECT_EQ(readFile(file + QStringLiteral(".bak")), QByteArray("first"));

    // The writer dies half way, as a full disk or a killed process would leave it.
    const FileWriter halfThenFail = [](QFile& out, const QByteArray& bytes) {
        // Only 2048 of the 4096 bytes are written, and the returned -1 reports the write as
        // failed.
        out.write(bytes.left(bytes.size() / 2));
        return qint64(-1);
    };
    // The failed write must name the file in its error. It must also leave the file and its .bak
    // exactly as they were and leave no .tmp behind.
    const Status failed = writeFileAtomically(file, QByteArray(4096, 'x'), true, halfThenFail);
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().contains(QStringLiteral("相册.orvane")));
    EXPECT_EQ(readFile(file), QByteArray("second"));
    EXPECT_EQ(readFile(file + QStringLiteral(".bak")), QByteArray("first"));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".tmp")));

    // A folder that cannot be written: the album keeps its unsaved changes and the user is told.
    ProjectKeeper keeper(session, interaction, prompts, recent());
    importPhotos(session, program.path(), 1);
    // The parent folders of this path do not exist, so the write fails. The keeper then shows
    // exactly one message, which starts with the prefix checked below.
    prompts.saveFile = program.file(QStringLiteral("没有/这个/文件夹/相册.orvane"));
    EXPECT_FALSE(keeper.saveAs());
    // Nothing was written, so the album stays modified.
    EXPECT_TRUE(keeper.isModified());
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_TRUE(interaction.messages[0].startsWith(QStringLiteral("相册工程无法保存：")));
}

TEST_F(ProjectKeeperTest, TheRecentListHoldsTheLastEightNewestFirst) {
    ProjectKeeper keeper(session, interaction, prompts, recent());
    // Files 0 to 9 are saved in turn, and then 5 is saved again. The expected list is 5, 9, 8, 7,
    // 6, 4, 3, 2. A path already on the list moves to the front instead of appearing twice, and 1
    // and 0, the oldest, fall off at eight.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(keeper.saveTo(program.file(QStringLiteral("%1.orvane").arg(i))));
    ASSERT_TRUE(keeper.saveTo(program.file(QStringLiteral("5.orvane"))));
    QStringList expected = {program.file(QStringLiteral("5.orvane"))};
    for (int i : {9, 8, 7, 6, 4, 3, 2})
        expected.append(program.file(QStringLiteral("%1.orvane").arg(i)));
    EXPECT_EQ(recent().files(), expected);
    // A project that is gone leaves the list when it fails to open.
    QFile::remove(program.file(QStringLiteral("9.orvane")));
    // Opening a file that no longer exists fails, and that path is dropped from the recent list.
    EXPECT_FALSE(keeper.open(program.file(QStringLiteral("9.orvane"))));
    EXPECT_FALSE(recent().files().contains(program.file(QStringLiteral("9.orvane"))));
}

TEST_F(ProjectKeeperTest, ARecoveryFileBringsTheAlbumBackUnsavedUnderItsProject) {
    QTemporaryDir data;
    // The recovery store lives in its own temporary data folder, apart from the program folder.
    RecoveryStore store(data.filePath(QStringLiteral("recovery")));
    ProjectKeeper keeper(session, interaction, prompts, recent());
    ASSERT_TRUE(keeper.saveTo(program.file(QStringLiteral("婚礼.orvane"))));
    importPhotos(session, program.path(), 2);
    // writeLater need not finish before it returns, so the test waits for writes before checking
    // exists() and reading file().
    store.writeLater(keeper.recoveryDocument());
    store.waitForWrites();
    ASSERT_TRUE(store.exists());
    // Written with every path absolute: the recovery folder is not the project's.
    EXPECT_TRUE(readFile(store.file()).contains(program.path().toUtf8()));

    AlbumSession next;
    ASSERT_NO_FATAL_FAILURE(loadLibrary(next, program.path(), namedTemplates(2)));
    // A second keeper over a new session on the same library stands in for a restarted program.
    ProjectKeeper restarted(next, interaction, prompts, recent());
    // The recovered album matches the original document and is attached to the project file it
    // came from. It stays modified, because the recovered edits were never saved into that file.
    ASSERT_TRUE(restarted.recover(store.file()));
    EXPECT_EQ(albumDocument(next), albumDocument(session));
    EXPECT_EQ(restarted.file(), program.file(QStringLiteral("婚礼.orvane")));
    EXPECT_TRUE(restarted.isModified());
    // The note about the recovery is not a field of the project.
    ASSERT_TRUE(restarted.save());
    EXPECT_FALSE(readFile(restarted.file()).contains("\"recovery\""));
    // remove deletes the recovery file, so exists() then reports false.
    store.remove();
    EXPECT_FALSE(store.exists());
}

} // namespace

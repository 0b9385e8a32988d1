/*
 * Tests launchProduction and its checks on an AlbumSession built by producibleSession, which
 * passes every check; each case changes one thing. ScriptedChoices stands in for the album-type
 * window and the folder browser: it counts how often each is asked and records what the window was
 * shown. RecordingInteraction records messages and questions and supplies scripted yes or no
 * answers. The production step is a lambda that only notes whether, and at which path, it would
 * produce, then returns Finished, so each outcome is what launchProduction decides around it. The
 * cases also check that refusals come before any choice is asked, and that overlay flags set on
 * the session's images end up as token::wu once the checks are passed.
 */
#include "production/production_launch.h"

#include "album/album_session.h"
#include "album/texts.h"
#include "album/tokens.h"
#include "production/output_rules.h"
#include "production/production_texts.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace orvane {
namespace {

using test::RecordingInteraction;
using test::TempProgramFolder;

// Answers like a user: a name and size in the album-type window (or cancel), then a folder (or cancel).
class ScriptedChoices : public LaunchChoices {
public:
    // What the window was shown is recorded before anything is changed. A name of nullopt answers
    // as a cancel, returning false and leaving the settings unchanged.
    bool chooseOutput(OutputSettings& settings) override {
        ++outputAsked;
        seenSizes = settings.Edit_shuchu_chicun;
        seenName = settings.Edit_xiangce_mingcheng;
        if (!name)
            return false;
        settings.Edit_xiangce_mingcheng = *name;
        return true;
    }
    QString chooseFolder() override {
        ++folderAsked;
        // The "browser cancelled" case answers with an empty folder and expects Cancelled.
        return folder;
    }

    std::optional<QString> name = QStringLiteral("相册");
    QString folder;
    int outputAsked = 0;
    int folderAsked = 0;
    QString seenSizes;
    QString seenName;
};

// Two photos, two templates of which only the second has zhaopianpipei set to text::yiwancheng,
// one song, two TForm32 items and one TForm33 item.
AlbumSession producibleSession() {
    AlbumSession session;
    session.ListView_daoru_zhaopian.resize(2);
    session.ListView_moban_shiyong.resize(2);
    session.ListView_moban_shiyong[0].zhaopianpipei = text::weiwancheng;
    session.ListView_moban_shiyong[1].zhaopianpipei = text::yiwancheng;
    session.ListView_daoru_yinyue.resize(1);
    session.TForm32_ListView_Image.resize(2);
    session.TForm33_ListView_Image.resize(1);
    return session;
}

TEST(ProductionLaunch, RefusalsComeFirstWithTheirMessagesAndNothingElseHappens) {
    struct Case {
        const char* what;
        std::function<void(AlbumSession&)> change;
        QString message;
    };
    const Case cases[] = {
        {"playing", [](AlbumSession& s) { s.Edit_tuichu = QString::fromLatin1(token::bofang_kaishi); },
         production_text::zhengzaiBofang},
        {"no photos", [](AlbumSession& s) { s.ListView_daoru_zhaopian.clear(); },
         production_text::meiyouZhaopian},
        {"music sync without music",
         [](AlbumSession& s) {
             // Music sync with every song removed must refuse with meiyouYinyue.
             s.syncMode = QString::fromLatin1(token::yinyue_tongbu);
             s.ListView_daoru_yinyue.clear();
         },
         production_text::meiyouYinyue},
        {"no templates", [](AlbumSession& s) { s.ListView_moban_shiyong.clear(); },
         production_text::meiyouMoban},
        {"no completed template",
         [](AlbumSession& s) { s.ListView_moban_shiyong[1].zhaopianpipei = text::weiwancheng; },
         production_text::meiyouWancheng},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlbumSession session = producibleSession();
        // Set before the change, so each case can show the flag survives a refusal unchanged.
        session.TForm32_ListView_Image[0].shifouchuangjiankongjian = QString::fromLatin1(token::chuangjian);
        c.change(session);
        RecordingInteraction interaction;
        ScriptedChoices choices;
        bool produced = false;
        const LaunchOutcome outcome =
            launchProduction(session, QStringLiteral("DVD"), choices, interaction, [&] {
                produced = true;
                return LaunchOutcome::Finished;
            });
        // A refusal shows exactly its one message, never opens the window, never produces, and
        // leaves Edit_xiangce_leixing empty.
        EXPECT_EQ(outcome, LaunchOutcome::Refused);
        EXPECT_EQ(interaction.messages, QStringList{c.message});
        EXPECT_EQ(choices.outputAsked, 0);
        EXPECT_FALSE(produced);
        EXPECT_TRUE(session.outputSettings.Edit_xiangce_leixing.isEmpty());
        EXPECT_EQ(session.TForm32_ListView_Image[0].shifouchuangjiankongjian,
                  QLatin1String(token::chuangjian));
    }
}

TEST(ProductionLaunch, TemplateSyncWithoutMusicProceeds) {
    AlbumSession session = producibleSession();
    session.ListView_daoru_yinyue.clear();
    // With syncMode left as producibleSession leaves it, having no songs is not a refusal.
    EXPECT_TRUE(checkProductionLaunch(session).ok());
}

TEST(ProductionLaunch, ChoicesNameFolderAndOverwrite) {
    TempProgramFolder program;
    const QString folder = program.path();
    const QString locked = program.file(QStringLiteral("locked"));
    QDir().mkpath(locked);
    // Read and execute only, so the folder normally fails checkSaveFolder; lockedIsWritable
    // records whether that holds on this machine.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool lockedIsWritable = checkSaveFolder(locked).ok(); // running as root ignores permissions
    // A folder named 目录.mpg sits where the album file 目录.mpg would go, and 旧相册.mpg exists so
    // overwriting is asked about.
    QDir().mkpath(program.file(QStringLiteral("目录.mpg")));
    test::writeFile(program.file(QStringLiteral("旧相册.mpg")), "old");

    struct Case {
        const char* what;
        std::optional<QString> name;
        QString folder;
        std::deque<bool> answers;
        LaunchOutcome outcome;
        QStringList messages;
        int questions;
    };
    const Case cases[] = {
        {"window cancelled", std::nullopt, folder, {}, LaunchOutcome::Cancelled, {}, 0},
        {"browser cancelled", QStringLiteral("新相册"), QString(), {}, LaunchOutcome::Cancelled, {}, 0},
        {"bad name",
         QStringLiteral("a/b"),
         folder,
         {},
         LaunchOutcome::Refused,
         {production_text::mingchengZifu},
         0},
        {"missing folder",
         QStringLiteral("新相册"),
         folder + QStringLiteral("/nowhere"),
         {},
         LaunchOutcome::Refused,
         {production_text::wufaXieru.arg(folder + QStringLiteral("/nowhere/"))},
         0},
        {"new file", QStringLiteral("新相册"), folder, {}, LaunchOutcome::Finished, {}, 0},
        {"existing file kept", QStringLiteral("旧相册"), folder, {false}, LaunchOutcome::Cancelled, {}, 1},
        {"existing file replaced", QStringLiteral("旧相册"), folder, {true}, LaunchOutcome::Finished, {}, 1},
        {"existing folder under the name",
         QStringLiteral("目录"),
         folder,
         {true},
         LaunchOutcome::Refused,
         {production_text::wufaXieru.arg(folder + QStringLiteral("/目录.mpg"))},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlbumSession session = producibleSession();
        session.TForm32_ListView_Image[1].shifouchuangjiankongjian = QString::fromLatin1(token::chuangjian);
        session.TForm33_ListView_Image[0].shifouchuangjiankongjian = QString::fromLatin1(token::chuangjian);
        session.outputSettings.Edit_xiangce_mingcheng = QStringLiteral("上次的名称");
        RecordingInteraction interaction;
        // answers holds the reply to each overwrite question in turn; an empty deque is for cases
        // that ask none.
        interaction.answers = c.answers;
        ScriptedChoices choices;
        choices.name = c.name;
        choices.folder = c.folder;
        QString producedPath;
        const LaunchOutcome outcome =
            launchProduction(session, QStringLiteral("DVD"), choices, interaction, [&] {
                producedPath = outputFilePath(session.outputSettings);
                return LaunchOutcome::Finished;
            });
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(interaction.messages, c.messages);
        EXPECT_EQ(interaction.questions.size(), c.questions);
        // DVD shows its sizes as "1920 × 1088".
        EXPECT_EQ(choices.seenSizes, QStringLiteral("1920 × 1088"));
        // The last album's name is offered again.
        EXPECT_EQ(choices.seenName, QStringLiteral("上次的名称"));
        // The browser is opened only when the window returned a name that checkAlbumName accepts,
        // so "window cancelled" and "bad name" ask no folder.
        const bool nameAccepted = c.name && checkAlbumName(*c.name, QStringLiteral("DVD")).ok();
        EXPECT_EQ(choices.folderAsked, nameAccepted ? 1 : 0);
        if (c.outcome == LaunchOutcome::Finished) {
            // The produced path is the chosen folder, the chosen name and ".mpg", read from the
            // session's settings when the production step runs.
            EXPECT_EQ(producedPath, folder + QLatin1Char('/') + *c.name + QStringLiteral(".mpg"));
            EXPECT_EQ(session.Edit_mcl_caozuo_leixing, QLatin1String(token::MCL_zhizuo_xiangce));
        } else {
            EXPECT_TRUE(producedPath.isEmpty());
        }
        if (c.questions) {
            // The question carries the full path of the existing file.
            EXPECT_EQ(interaction.questions.first(), QStringLiteral("制作相册|文件 %1 已经存在,是否覆盖?")
                                                         .arg(folder + QStringLiteral("/旧相册.mpg")));
        }
        // Whatever happened after the checks, no overlay stays created.
        EXPECT_EQ(session.TForm32_ListView_Image[1].shifouchuangjiankongjian, QLatin1String(token::wu));
        EXPECT_EQ(session.TForm33_ListView_Image[0].shifouchuangjiankongjian, QLatin1String(token::wu));
    }
    EXPECT_EQ(test::readFile(program.file(QStringLiteral("旧相册.mpg"))), QByteArray("old"));
    // The exact error for the locked folder is checked only where permissions actually take
    // effect.
    if (!lockedIsWritable) {
        EXPECT_EQ(checkSaveFolder(locked).error(), production_text::wufaXieru.arg(locked));
    }
    // Write permission is given back so the temporary program folder can be removed.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
} // namespace orvane

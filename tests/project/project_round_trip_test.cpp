// An album built through the real flows, saved as a project and opened again, is the same album: list by
// list, and frame by frame where production draws it.
#include "project_fixture.h"

#include "album/tokens.h"
#include "effects/background_pictures.h"
#include "effects/effect_fixture.h"
#include "effects/effect_library.h"
#include "effects/effect_records.h"
#include "lyrics/lyric_list.h"
#include "lyrics/lyric_settings_editor.h"
#include "lyrics/music_list.h"
#include "photos/crop_editor.h"
#include "playback/album_fixture.h"
#include "production/album_frame_renderer.h"
#include "production/album_production.h"
#include "production/media_fixtures.h"
#include "production/output_rules.h"
#include "production/production_sink.h"
#include "project/project_opening.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

using namespace orvane;
using namespace orvane::test;

namespace {

// Lyric labels and frames measure and draw text.
QGuiApplication& guiApplication() {
    // QGuiApplication keeps references to argc and argv, so they must outlive it and are static.
    // It is created once and never deleted, and every test shares it, because a process can hold
    // only one.
    static int argc = 1;
    static char name[] = "project_round_trip_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

// A production sink that throws its log lines away.
struct QuietSink : ProductionSink {
    void log(const QString&) override {}
};

// The frames production hands the encoder at album frames `frames`, as raw bytes.
std::vector<QByteArray> producedFrames(AlbumSession& session, const std::vector<int>& frames) {
    // Both renderings use the DVD type and the biaoqing quality token, so frames from before and
    // after the round trip come from the same settings.
    prepareForType(session.outputSettings, QStringLiteral("DVD"));
    session.outputSettings.Edit_huamianzhiliang_xuanzhong = QString::fromLatin1(token::biaoqing);
    QuietSink sink;
    RecordingInteraction interaction;
    Result<std::optional<AlbumFramePlan>> plan = prepareAlbumFrames(session, sink, interaction);
    // A failed or empty plan is reported and yields an empty vector. The size assertions in the
    // test then stop it.
    EXPECT_TRUE(plan.ok() && plan.value()) << (plan.ok() ? "no plan" : plan.error().toStdString());
    if (!plan.ok() || !plan.value())
        return {};
    AlbumFrameRenderer renderer(session, std::move(*plan.value()));
    std::vector<QByteArray> out;
    for (const int frame : frames) {
        // The raw pixel bytes are copied, row padding included, so the two renders are compared
        // byte for byte.
        const QImage picture = renderer.renderFrame(frame);
        out.emplace_back(reinterpret_cast<const char*>(picture.constBits()),
                         qsizetype(picture.sizeInBytes()));
    }
    // The renderer is released before the frames are returned.
    renderer.release();
    return out;
}

class ProjectRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application must exist before any lyric label or frame measures text.
        guiApplication();
        // Photos in the program folder, templates from a fixture library whose movies show the frame.
        buildFixtureAlbum(album, program.path(), {30, 40, 30}, 50);
        // buildFixtureAlbum asserts on its own, and its fatal failures only leave that helper;
        // this check stops SetUp as well.
        ASSERT_FALSE(HasFatalFailure());
        AlbumSession& session = album.session;
        RecordingInteraction& interaction = album.interaction;

        // A crop dragged by hand and saved, and another frame switched to the fitted crop.
        CropEditor crop(session, interaction);
        crop.open();
        ASSERT_TRUE(crop.select(1));
        ASSERT_TRUE(crop.press(crop.picture().center()));
        crop.move(crop.picture().center() + QPoint(12, 7));
        crop.release();
        ASSERT_TRUE(crop.save());
        ASSERT_TRUE(crop.select(2));
        ASSERT_TRUE(crop.chooseMode(CropMode::Fitted));
        ASSERT_TRUE(crop.save());

        // A picture effect and a text effect moved by hand.
        FixtureEffect effect;
        // One FixtureEffect is written twice, under two names, once into a picture effect folder
        // and once into a text effect folder. Each is then added at list row 0 with the cells
        // shown.
        effect.name = QStringLiteral("花瓣");
        writeFixtureEffect(pictureEffectFolder(program.path(), 1), effect);
        effect.name = QStringLiteral("新婚");
        writeFixtureEffect(textEffectFolder(program.path(), 1, 1), effect);
        ASSERT_TRUE(addPictureEffect(session, listPictureEffects(program.path()), 0,
                                     {QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("01")},
                                     interaction));
        ASSERT_TRUE(addTextEffect(session, listTextEffects(program.path(), 0), 0,
                                  {QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("02")},
                                  interaction));
        // The text effect just added is the last row; moving it to (120, 80) later reads back as
        // X_weizhi "120".
        ASSERT_TRUE(saveTextEffectPosition(session, int(session.TForm33_ListView_Image.size()) - 1,
                                           QPoint(120, 80), interaction));

        // Another background picture and a transparency.
        const QString background =
            writePicture(program.file(QStringLiteral("背景/海边.jpg")), QSize(640, 360), QColor(20, 90, 200));
        // Background row 1 gets the new picture 海边, and row 2 gets 40 through
        // saveBackgroundTransparency. Both are checked on the reopened album.
        ASSERT_TRUE(changeBackgroundPicture(session, 1, background, interaction));
        ASSERT_TRUE(saveBackgroundTransparency(session, 2, 40, false, interaction));

        // A song and its lyrics, the lyric shown elsewhere in another colour and size.
        QDir().mkpath(program.file(QStringLiteral("歌")));
        writeToneMp3(program.file(QStringLiteral("歌/一.mp3")), 2.0, 440);
        writeFile(program.file(QStringLiteral("歌/一.lrc")), "[00:00.50]月亮\n[00:01.20]代表\n");
        importMusic(session, {program.file(QStringLiteral("歌/一.mp3"))}, interaction);
        importLyrics(session, {program.file(QStringLiteral("歌/一.lrc"))}, interaction);
        // The editor for lyric 0 is offered a single font. Each choice below is made and then
        // saved; chooseScript(1) later reads back as token::fanti in jiantifanti.
        auto editor = LyricSettingsEditor::open(session, 0, interaction, {QStringLiteral("黑体")});
        ASSERT_TRUE(editor);
        editor->chooseCustomPlacement();
        editor->setSliderY(120);
        editor->chooseColour(3);
        editor->chooseSize(4);
        editor->chooseScript(1);
        editor->save();
        session.syncMode = QString::fromLatin1(token::yinyue_tongbu);
        // Characters JSON must escape survive too.
        session.outputSettings.Edit_xiangce_mingcheng = QStringLiteral("婚礼 \"一\" \\ \n\t") + QChar(1);
        // Messages from the setup are cleared, so each test sees only the messages its own steps
        // produce.
        interaction.messages.clear();
    }

    TempProgramFolder program;
    FixtureAlbum album;
};

TEST_F(ProjectRoundTripTest, SavedAndOpenedAgainTheAlbumIsTheSameListByListAndFrameByFrame) {
    const std::vector<int> frames = {12, 55};
    // Frames 12 and 55 are rendered before saving. They are the reference the reopened album must
    // match byte for byte.
    const std::vector<QByteArray> before = producedFrames(album.session, frames);
    ASSERT_EQ(before.size(), frames.size());

    const QString file = program.file(QStringLiteral("婚礼.orvane"));
    ASSERT_TRUE(saveAlbumProject(album.session, file));
    // Below the project's folder every path is relative, so the folder can move.
    const QByteArray saved = readFile(file);
    EXPECT_FALSE(saved.contains(program.path().toUtf8())) << saved.toStdString();
    // The match includes the space after the colon, so it depends on the writer's indented JSON
    // layout as well as on the path being relative.
    EXPECT_TRUE(saved.contains("\"weizhi\": \"photo0.jpg\"")) << saved.toStdString();

    // A new session is loaded on the same library, as after a restart, and the project is opened
    // into it. It must open without a single message.
    AlbumSession reopened;
    reopened.programFolder = program.path();
    SilentInteraction quiet;
    ASSERT_TRUE(loadTemplateLibrary(reopened, quiet));
    RecordingInteraction interaction;
    const Result<OpenedProject> opened = openProjectInto(reopened, file, interaction);
    ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
    EXPECT_TRUE(interaction.messages.isEmpty()) << interaction.messages.join(QLatin1Char('\n')).toStdString();

    using Cells = std::function<QStringList(const AlbumSession&)>;
    // Each list is compared through cellsOf, which reads every QString field of each record. A
    // field that the project fails to write or read shows up as a mismatch.
    const std::vector<std::pair<const char*, Cells>> lists = {
        {"photos", [](const AlbumSession& s) { return cellsOf(s.ListView_daoru_zhaopian); }},
        {"used templates", [](const AlbumSession& s) { return cellsOf(s.ListView_moban_shiyong); }},
        {"frames and crops", [](const AlbumSession& s) { return cellsOf(s.ListView_moban_shiyong_canshu); }},
        {"backgrounds", [](const AlbumSession& s) { return cellsOf(s.ListView_moban_beijing); }},
        {"music", [](const AlbumSession& s) { return cellsOf(s.ListView_daoru_yinyue); }},
        {"lyrics and settings", [](const AlbumSession& s) { return cellsOf(s.ListView_daoru_LRC); }},
        {"picture effects", [](const AlbumSession& s) { return cellsOf(s.TForm32_ListView_Image); }},
        {"text effects", [](const AlbumSession& s) { return cellsOf(s.TForm33_ListView_Image); }},
        {"output settings", [](const AlbumSession& s) { return cellsOf(s.outputSettings); }},
        {"background pool", [](const AlbumSession& s) { return cellsOf(s.ListView_qubu_hengzhao); }},
        {"modes",
         [](const AlbumSession& s) {
             // The counters are turned into text, so the mode values can be compared as one row of
             // strings.
             return QStringList{s.syncMode, s.Edit_mobanfashi, s.Edit_zuhemoban_xuanhao,
                                QString::number(s.comboLandscapeCounter),
                                QString::number(s.comboPortraitCounter)};
         }},
    };
    for (const auto& [name, cells] : lists) {
        SCOPED_TRACE(name);
        const QStringList original = cells(album.session);
        // An empty original would match trivially, so every list is required to have content.
        EXPECT_FALSE(original.isEmpty());
        EXPECT_EQ(cells(reopened), original);
    }
    // The hand edits are among what came back.
    EXPECT_EQ(reopened.ListView_moban_beijing.at(1).tupianmingcheng, QStringLiteral("海边"));
    EXPECT_EQ(reopened.ListView_moban_beijing.at(2).toumingdu, QStringLiteral("40"));
    EXPECT_EQ(reopened.TForm33_ListView_Image.back().X_weizhi, QStringLiteral("120"));
    EXPECT_EQ(reopened.ListView_daoru_LRC.at(0).shezhi.jiantifanti, QLatin1String(token::fanti));

    // Rendering the reopened album at the same two frames must give the same bytes as before the
    // save.
    const std::vector<QByteArray> after = producedFrames(reopened, frames);
    ASSERT_EQ(after.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_TRUE(after[i] == before[i]) << "album frame " << frames[i];
}

TEST_F(ProjectRoundTripTest, UnknownFieldsAreKeptAndWrittenBack) {
    const QString file = program.file(QStringLiteral("婚礼.orvane"));
    ASSERT_TRUE(saveAlbumProject(album.session, file));
    // A field the reader does not know, studioNotes, is added to the saved document by hand.
    QJsonObject root = QJsonDocument::fromJson(readFile(file)).object();
    root.insert(QStringLiteral("studioNotes"),
                QJsonObject{{QStringLiteral("customer"), QStringLiteral("张")}});
    writeFile(file, QJsonDocument(root).toJson());

    AlbumSession session;
    session.programFolder = program.path();
    SilentInteraction quiet;
    ASSERT_TRUE(loadTemplateLibrary(session, quiet));
    RecordingInteraction interaction;
    ScriptedPrompts prompts;
    ProjectKeeper keeper(session, interaction, prompts,
                         RecentProjects(program.file(QStringLiteral("settings.ini"))));
    // The open succeeds, and keeping the extra field does not count as an unsaved change.
    ASSERT_TRUE(keeper.open(file));
    EXPECT_FALSE(keeper.isModified());
    const QString copy = program.file(QStringLiteral("副本.orvane"));
    // The copy written from the opened album still carries studioNotes, and it states format
    // orvane-album and version 1.
    ASSERT_TRUE(keeper.saveTo(copy));
    const QJsonObject written = QJsonDocument::fromJson(readFile(copy)).object();
    EXPECT_EQ(
        written.value(QStringLiteral("studioNotes")).toObject().value(QStringLiteral("customer")).toString(),
        QStringLiteral("张"));
    EXPECT_EQ(written.value(QStringLiteral("format")).toString(), QStringLiteral("orvane-album"));
    EXPECT_EQ(written.value(QStringLiteral("version")).toInt(), 1);
}

TEST(ProjectTemplates, ALibraryWithATemplateRemovedOpensTheRestAndNamesTheMissingOne) {
    TempProgramFolder before;
    TempProgramFolder after;
    AlbumSession session;
    // Three templates and three photos give three used templates, one of them 模板0.
    ASSERT_NO_FATAL_FAILURE(loadLibrary(session, before.path(), namedTemplates(3)));
    importPhotos(session, before.path(), 3);
    ASSERT_EQ(session.ListView_moban_shiyong.size(), 3u);
    QStringList keptNames;
    QString lostPhotoRow;
    for (const UsedTemplateRecord& used : session.ListView_moban_shiyong)
        if (used.moban != QStringLiteral("模板0"))
            keptNames.append(used.moban);
    ASSERT_EQ(keptNames.size(), 2);
    // The photo row used by 模板0's frame is remembered, so the test can check that the photo is
    // freed once the template is gone.
    for (const FrameSlotRecord& frame : session.ListView_moban_shiyong_canshu)
        if (frame.mobanmingcheng == QStringLiteral("模板0"))
            lostPhotoRow = frame.zhaopianweizhihanghao;
    ASSERT_FALSE(lostPhotoRow.isEmpty());
    const QString file = before.file(QStringLiteral("相册.orvane"));
    ASSERT_TRUE(saveAlbumProject(session, file));

    // The same library without 模板0: the others move up a row and their files are renumbered.
    AlbumSession reopened;
    // namedTemplates(2, 1) gives 模板1 and 模板2: the same library without 模板0, in a different program
    // folder.
    std::vector<FixtureTemplate> fewer = namedTemplates(2, 1);
    ASSERT_NO_FATAL_FAILURE(loadLibrary(reopened, after.path(), fewer));
    RecordingInteraction interaction;
    const Result<OpenedProject> opened = openProjectInto(reopened, file, interaction);
    ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
    // The open still succeeds. It names 模板0 as the missing template and shows one message that
    // mentions it.
    EXPECT_EQ(opened->missingTemplates, QStringList{QStringLiteral("模板0")});
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_TRUE(interaction.messages[0].startsWith(QStringLiteral("以下模板在模板库中已找不到")));
    EXPECT_TRUE(interaction.messages[0].contains(QStringLiteral("模板0")));

    ASSERT_EQ(reopened.ListView_moban_shiyong.size(), 2u);
    EXPECT_EQ(reopened.ListView_moban_beijing.size(), 2u);
    QStringList names;
    for (const UsedTemplateRecord& used : reopened.ListView_moban_shiyong) {
        names.append(used.moban);
        // The row number the library has now.
        EXPECT_EQ(reopened.ListView_mobancanshu.at(std::size_t(used.xuhao.toInt())).mobanmingcheng,
                  used.moban);
    }
    EXPECT_EQ(names, keptNames);
    for (const FrameSlotRecord& frame : reopened.ListView_moban_shiyong_canshu) {
        // Every frame points at one of the two remaining used-template rows and carries that row's
        // xuhao.
        EXPECT_LT(frame.hanghao.toInt(), 2);
        EXPECT_EQ(frame.xuhao, reopened.ListView_moban_shiyong.at(std::size_t(frame.hanghao.toInt())).xuhao);
    }
    // The photo of the template left out is free again.
    EXPECT_EQ(reopened.ListView_daoru_zhaopian.at(std::size_t(lostPhotoRow.toInt())).taoban, QString());
    EXPECT_EQ(reopened.ListView_heng_zhao.size(), 1u);
}

} // namespace

/*
 * Exercises TemplatePreview and the photo-template helpers over a fixture album whose two
 * templates run 30 and 40 frames. Each preview test builds a Setup, either from photoTemplateSetup
 * or by hand from the session's template and parameter lists. It then opens a TemplatePreview in a
 * display mode and drives it with step() until step() returns false, checking frame colours, clock
 * text and the pictures written to previewFolder(). The last test covers the rules that decide
 * whether a photo previews at once, offers a choice or is refused, with answers and messages
 * passing through the fixture's interaction object.
 */
#include "playback/template_preview.h"

#include "album/texts.h"
#include "album/tokens.h"
#include "library/library_paths.h"
#include "playback/album_fixture.h"
#include "playback/photo_templates.h"

#include <QDir>
#include <QImage>

namespace orvane {
namespace {

// Hue distance wraps around the 360-degree circle, so hues 355 and 5 differ by min(350, 10) = 10,
// which passes the 12-degree limit. The value check above 150 rejects dark pixels, whose hue says
// little.
bool looksLike(const QColor& shown, const QColor& expected) {
    const int d = qAbs(shown.hsvHue() - expected.hsvHue());
    return qMin(d, 360 - d) < 12 && shown.value() > 150;
}

class TemplatePreviewTest : public ::testing::Test {
protected:
    // SetUp runs after both members are constructed, so folder.path() already exists when the
    // two-template album (30 and 40 frames) is written into it.
    void SetUp() override { test::buildFixtureAlbum(album, folder.path(), {30, 40}); }
    test::TempProgramFolder folder;
    test::FixtureAlbum album;
};

TEST_F(TemplatePreviewTest, UsedTemplateStartsAtItsAlbumTimeAndReplays) {
    AlbumSession& s = album.session;
    PhotoDisplayMode mode = PhotoDisplayMode::Fitted;
    // photo 1 sits in the second template's slot; the helper also rewrites the mode through the
    // pointer, Fitted in and FullScreen out.
    const TemplatePreview::Setup setup = photoTemplateSetup(s, 1, &mode);
    EXPECT_EQ(setup.row, 1);
    EXPECT_EQ(setup.token, QLatin1String(kPreviewPhotoTemplate));
    EXPECT_EQ(mode, PhotoDisplayMode::FullScreen);

    TemplatePreview preview(s);
    ASSERT_TRUE(preview.open(setup, mode));
    // The second template starts right after the first one's 30 frames; templateFrame() stays -1
    // until the first step().
    EXPECT_EQ(preview.startFrame(), 30);
    EXPECT_EQ(preview.templateFrame(), -1);
    // At 25 frames a second, frame 30 is 1.2 s, shown in whole seconds.
    EXPECT_EQ(preview.clockText(), QStringLiteral("00:00:01"));
    EXPECT_EQ(QImage(preview.previewFolder() + QStringLiteral("/pic_1.jpg")).size(), QSize(800, 450));
    int frames = 0;
    // step() returns false after the template's last frame; each frame's pixel at (200, 300) must
    // carry the fixture colour of its template frame index.
    while (preview.step()) {
        EXPECT_TRUE(looksLike(preview.frame().pixelColor(200, 300), test::frameColour(frames))) << frames;
        ++frames;
    }
    EXPECT_EQ(frames, 40);
    EXPECT_EQ(preview.clockText(), QStringLiteral("00:00:02")); // frame 30 + 39

    // "播放" after the end replays from frame 0.
    preview.replay();
    // After replay, the first step lands on template frame 0, not on the album start frame 30.
    ASSERT_TRUE(preview.step());
    EXPECT_EQ(preview.templateFrame(), 0);
    EXPECT_TRUE(looksLike(preview.frame().pixelColor(200, 300), test::frameColour(0)));
    // The photo (green, the second one) shows in the movie's top right.
    const QColor photo = preview.frame().pixelColor(700, 100);
    EXPECT_GT(photo.green(), 180);
    EXPECT_LT(photo.red(), 80);

    preview.close();
    // Closing removes the whole preview tree from the program folder, not just this template's
    // folder.
    EXPECT_FALSE(QDir(LibraryPaths(folder.path()).previewTree()).exists());
}

TEST_F(TemplatePreviewTest, LibraryTemplateHasPlaceholdersAndReloadsForTheOtherMode) {
    AlbumSession& s = album.session;
    TemplatePreview::Setup setup;
    setup.token = QString::fromLatin1(kPreviewLibraryTemplate);
    setup.row = 0;
    setup.columns = s.ListView_moban[0];
    // A library template's position comes from the parameter row whose index is the template row's
    // xuhao.
    setup.weizhi = s.ListView_mobancanshu[size_t(setup.columns.xuhao.toInt())].weizhi;
    ASSERT_EQ(setup.columns.fenlei, text::hengzhaomoban);

    TemplatePreview preview(s);
    ASSERT_TRUE(preview.open(setup, PhotoDisplayMode::FullScreen));
    EXPECT_TRUE(preview.offersDisplayModes());
    // Library templates start at their own frame 0 and allow switching display mode.
    EXPECT_EQ(preview.startFrame(), 0);
    EXPECT_EQ(QImage(preview.previewFolder() + QStringLiteral("/pic_1.jpg")).size(), QSize(800, 450));
    ASSERT_TRUE(preview.step());
    ASSERT_TRUE(preview.step());

    // Switching mode reloads the template: the placeholder is redrawn and templateFrame() returns
    // to -1 until the next step.
    ASSERT_TRUE(preview.setDisplayMode(PhotoDisplayMode::Fitted));
    // The 1620 x 1080 placeholder is centred in the picture's own 16:9 shape, not stretched over it.
    const QImage fitted(preview.previewFolder() + QStringLiteral("/pic_1.jpg"));
    EXPECT_EQ(fitted.size(), QSize(800, 450));
    // Fitting 1620 x 1080 into a height of 450 gives a width of 675, leaving dark bars of about 62
    // pixels each side; x = 20 falls in a bar and x = 400 inside the picture.
    EXPECT_LT(fitted.pixelColor(20, 225).value(), 40);
    EXPECT_GT(fitted.pixelColor(400, 100).value(), 150);
    EXPECT_EQ(preview.templateFrame(), -1);
    EXPECT_TRUE(QFileInfo::exists(preview.movieFile()));
    ASSERT_TRUE(preview.step());
    EXPECT_EQ(preview.clockText(), QStringLiteral("00:00:00"));
}

// 50 frames at 25 a second make a 2 s template; the clock is sampled after the 1st, 25th and 50th
// steps.
TEST(TemplatePreviewClock, ReachesTheTemplatesFullLengthAtItsEnd) {
    test::TempProgramFolder folder;
    test::FixtureAlbum album;
    test::buildFixtureAlbum(album, folder.path(), {50});
    TemplatePreview::Setup setup;
    setup.token = QString::fromLatin1(kPreviewLibraryTemplate);
    setup.row = 0;
    setup.columns = album.session.ListView_moban[0];
    setup.weizhi = album.session.ListView_mobancanshu[size_t(setup.columns.xuhao.toInt())].weizhi;
    TemplatePreview preview(album.session);
    ASSERT_TRUE(preview.open(setup, PhotoDisplayMode::FullScreen));
    QStringList clocks;
    int frames = 0;
    while (preview.step()) {
        ++frames;
        if (frames == 1 || frames == 25 || frames == 50)
            clocks << preview.clockText();
    }
    // A 2 s template: every frame plays and the clock ends at its length, not a frame short of it.
    EXPECT_EQ(frames, 50);
    EXPECT_EQ(clocks.join(QLatin1Char(',')), QStringLiteral("00:00:00,00:00:01,00:00:02"));
    preview.close();
}

TEST_F(TemplatePreviewTest, PortraitPlaceholderTakesItsDeclaredSize) {
    // Both expectations match one scale factor of 800/1920: 1080 x 1920 becomes 450 x 800, and 600
    // x 800 becomes 250 x 333.
    EXPECT_EQ(placeholderPicture({1080, 1920}).size(), QSize(450, 800));
    EXPECT_EQ(placeholderPicture({600, 800}).size(), QSize(250, 333));
}

TEST_F(TemplatePreviewTest, DoubleClickRulesAndTheCompletionQuestion) {
    AlbumSession& s = album.session;
    EXPECT_EQ(photoTemplatesOpening(s, 0), PhotoTemplatesOpening::PreviewAtOnce);
    // Photo 7 is in no slot, so double-clicking opens nothing.
    EXPECT_EQ(photoTemplatesOpening(s, 7), PhotoTemplatesOpening::Nothing);
    const std::vector<PhotoTemplateRow> rows = photoTemplateRows(s, 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].xuhao, QStringLiteral("1"));
    EXPECT_EQ(rows[0].zhaopianweizhi, album.photos[1]);
    EXPECT_EQ(rows[0].biaozhu, QStringLiteral("1"));
    // The caption carries the count it is given, here 2.
    EXPECT_EQ(photoTemplatesCaption(2),
              QStringLiteral("此张照片用在 2 个模板文件中,选择下面一项后,点确定按钮,开始预览效果"));

    // The photo in a second slot: the user chooses.
    FrameSlotRecord extra = s.ListView_moban_shiyong_canshu[1];
    // Copying slot 1 and pointing it at photo 0 puts photo 0 in two slots, which turns an instant
    // preview into a choice.
    extra.zhaopianweizhihanghao = QStringLiteral("0");
    s.ListView_moban_shiyong_canshu.push_back(extra);
    EXPECT_EQ(photoTemplatesOpening(s, 0), PhotoTemplatesOpening::Choose);

    // Row -1 means nothing is selected: refused, with one message recorded.
    EXPECT_EQ(checkChosenTemplate(s, -1, album.interaction), ChosenTemplate::Refused);
    EXPECT_EQ(album.interaction.messages, QStringList{QStringLiteral("没有选中模板文件！")});
    EXPECT_EQ(checkChosenTemplate(s, 0, album.interaction), ChosenTemplate::Preview);

    // A template with an empty slot asks to complete it; "yes" hands over to template management.
    s.ListView_moban_shiyong_canshu.pop_back();
    // An empty pipeizhuangtai marks that template incomplete; photo 0 then gets Choose even in a
    // single slot, while photo 1's complete template still previews at once.
    s.ListView_moban_shiyong_canshu[0].pipeizhuangtai.clear();
    EXPECT_EQ(photoTemplatesOpening(s, 0), PhotoTemplatesOpening::Choose);
    EXPECT_EQ(photoTemplatesOpening(s, 1), PhotoTemplatesOpening::PreviewAtOnce);
    // Answers are used in call order: "no" refuses and leaves Edit_zidongkongzhi empty, "yes" sets
    // the template-management token and asks the caller to close.
    album.interaction.answers = {false, true};
    EXPECT_EQ(checkChosenTemplate(s, 0, album.interaction), ChosenTemplate::Refused);
    EXPECT_TRUE(s.Edit_zidongkongzhi.isEmpty());
    EXPECT_EQ(checkChosenTemplate(s, 0, album.interaction), ChosenTemplate::CloseForCompletion);
    EXPECT_EQ(s.Edit_zidongkongzhi, QLatin1String(token::dakai_mobanguanli_anniu));
    // One completion question is asked per call.
    EXPECT_EQ(album.interaction.questions.size(), 2);
    EXPECT_EQ(album.interaction.questions[0],
              QStringLiteral("补全照片文件|此模板中的照片文件没有补全,是否确定现在去补全照片文件?"));
}

} // namespace
} // namespace orvane

/*
 * Tests the photo import flow from end to end. ImportFixture builds a session in a temporary
 * program folder with a library holding a horizontal template "A" and a vertical template "P"
 * (marked "shu"). Each test writes JPEG fixtures and runs addPhotosWithLibraryTemplates through a
 * recording interaction and hooks. It then checks the ImportReport, the messages and questions the
 * interaction recorded, and the session lists the run fills: photo rows, used templates, frame
 * slots, background rows and the horizontal background pool. The last test calls
 * runAutomaticMatching on a session built up by earlier imports and library swaps.
 */
#include "matching/session_library.h"
#include "photos/jpeg_fixture.h"

#include "album/texts.h"
#include "flows/photo_import.h"
#include "library/library_paths.h"
#include "packer.h"
#include "photos/photo_list.h"
#include "photos/photo_texts.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Members are built in declaration order, so the temporary folder exists before the constructor
// points session.programFolder at it and builds the library.
struct ImportFixture {
    TempProgramFolder folder;
    AlbumSession session;
    RecordingInteraction interaction;
    ImportHooks hooks;

    ImportFixture() {
        session.programFolder = folder.path();
        buildLibrary(session, {singleTemplate(QStringLiteral("A")),
                               singleTemplate(QStringLiteral("P"), QStringLiteral("shu"))});
        // Replaces the background choice with firstOfPool, so the background tests can expect a
        // fixed pool photo.
        hooks.pickBackground = firstOfPool;
        // writeQuadrantPhoto writes into this subfolder, and photos() returns it.
        QDir().mkpath(folder.file(QStringLiteral("photos")));
    }
    QString photos() const { return folder.file(QStringLiteral("photos")); }
    // Every call runs against the same session, so repeated calls in one test add to the rows
    // already there, as the limit and background tests rely on.
    ImportReport add(const QStringList& files) {
        return addPhotosWithLibraryTemplates(session, files, interaction, hooks);
    }
};

// Turns each photo row into "xuhao WxH taoban", e.g. "1 40x30 完成". A photo left unplaced has an
// empty taoban and gives a trailing space, as in "2 30x40 ".
QStringList recorded(const AlbumSession& session) {
    QStringList out;
    for (const PhotoRecord& p : session.ListView_daoru_zhaopian)
        out.append(QStringLiteral("%1 %2x%3 %4").arg(p.xuhao, p.kuandu, p.gaodu, p.taoban));
    return out;
}

} // namespace

// The recorded size is the upright size. Orientation 6 or 8 swaps width and height; 0 and 3 keep
// them. For example, camera.jpg is stored as 4000x3000 with orientation 6, is recorded as
// 3000x4000, and so goes to the vertical template P. The square photo goes to A.
TEST(PhotoImport, RecordsEveryPhotoUprightAndPlacesIt) {
    ImportFixture f;
    struct Case {
        const char* name;
        QSize stored;
        int orientation; // 0: no EXIF
        QSize recorded;
        const char* placedIn;
    } cases[] = {
        {"plain.jpg", {400, 300}, 0, {400, 300}, "A"},
        {"camera.jpg", {4000, 3000}, 6, {3000, 4000}, "P"}, // shot upright, stored lying
        {"turned.jpg", {300, 400}, 8, {400, 300}, "A"},     // stored upright, shown lying
        {"upside.jpg", {300, 400}, 3, {300, 400}, "P"},
        {"square.jpg", {500, 500}, 6, {500, 500}, "A"},
    };
    QStringList files;
    for (const Case& c : cases)
        files.append(writeQuadrantPhoto(f.photos(), QLatin1String(c.name), c.stored, c.orientation));
    const ImportReport report = f.add(files);
    EXPECT_EQ(report.added, 5);
    EXPECT_TRUE(f.interaction.messages.isEmpty())
        << f.interaction.messages.join(QLatin1Char('\n')).toStdString();
    // ASSERT rather than EXPECT, so the indexed loop below cannot read past the end of the list.
    ASSERT_EQ(f.session.ListView_daoru_zhaopian.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const PhotoRecord& p = f.session.ListView_daoru_zhaopian[i];
        SCOPED_TRACE(cases[i].name);
        // xuhao counts from 1, while the frame's photo row number checked below counts from 0.
        EXPECT_EQ(p.xuhao, QString::number(i + 1));
        EXPECT_EQ(recordedSize(p), cases[i].recorded);
        EXPECT_EQ(p.taoban, text::wancheng);
        EXPECT_EQ(p.weizhi, files[qsizetype(i)]);
        // The frame holding the photo is in a template of the photo's orientation.
        for (const FrameSlotRecord& frame : f.session.ListView_moban_shiyong_canshu) {
            // Only frames whose zhaopianweizhihanghao equals the photo's zero-based row are
            // checked; any other frame is skipped.
            if (frame.zhaopianweizhihanghao == QString::number(i)) {
                EXPECT_EQ(frame.mobanmingcheng, QLatin1String(cases[i].placedIn));
            }
        }
    }
    // zhaopian is the file name without its extension, and geshi keeps the leading dot.
    EXPECT_EQ(f.session.ListView_daoru_zhaopian[1].zhaopian, QStringLiteral("camera"));
    EXPECT_EQ(f.session.ListView_daoru_zhaopian[1].geshi, QStringLiteral(".jpg"));
    EXPECT_EQ(f.session.Edit_mobanfashi, QLatin1String(token::shiyong_suijimoban));
    // OpenDialog_daoru keeps the whole list of chosen files in the order given.
    EXPECT_EQ(f.session.OpenDialog_daoru, files);
    // The square photo is in the background pool with the horizontal ones.
    EXPECT_EQ(f.session.ListView_qubu_hengzhao.size(), 3u);
    EXPECT_EQ(f.session.ListView_qubu_hengzhao[2].hanghao, QStringLiteral("4"));
}

// Only the last dot splits the name, and the extension's case is kept: "Beach.2019.JPG" gives
// "Beach.2019" and ".JPG".
TEST(PhotoImport, ExtensionIsKeptAsSpelled) {
    ImportFixture f;
    const QString path = writeQuadrantPhoto(f.photos(), QStringLiteral("Beach.2019.JPG"), {64, 48});
    f.add({path});
    ASSERT_EQ(f.session.ListView_daoru_zhaopian.size(), 1u);
    EXPECT_EQ(f.session.ListView_daoru_zhaopian[0].zhaopian, QStringLiteral("Beach.2019"));
    EXPECT_EQ(f.session.ListView_daoru_zhaopian[0].geshi, QStringLiteral(".JPG"));
}

// Marking the 29995 existing rows 完成 leaves only the new photos for matching. Of the 10 new files,
// 30000 - 29995 = 5 fit and 5 are counted as overLimit.
TEST(PhotoImport, HoldsTheListTo30000Photos) {
    ImportFixture f;
    // Already placed photos: the run then only matches what it adds.
    addPhotoRows(f.session, std::vector<QSize>(29995, QSize(400, 300)));
    for (PhotoRecord& p : f.session.ListView_daoru_zhaopian)
        p.taoban = text::wancheng;
    const QStringList files = writePhotos(f.photos(), QStringLiteral("new"), 10, {40, 30});
    const ImportReport report = f.add(files);
    EXPECT_EQ(report.added, 5);
    EXPECT_EQ(report.overLimit, 5);
    EXPECT_TRUE(f.interaction.messages.isEmpty());
    ASSERT_EQ(f.session.ListView_daoru_zhaopian.size(), 30000u);
    // The kept files are the first five in the order given: files[0] lands at index 29995 and
    // files[4] at index 29999.
    EXPECT_EQ(f.session.ListView_daoru_zhaopian[29995].weizhi, files[0]);
    EXPECT_EQ(f.session.ListView_daoru_zhaopian.back().weizhi, files[4]);
    EXPECT_EQ(f.session.ListView_daoru_zhaopian.back().xuhao, QStringLiteral("30000"));
    // Each of the five new photos takes one single template, so five used templates follow.
    EXPECT_EQ(f.session.ListView_moban_shiyong.size(), 5u);

    // A full list takes nothing more.
    EXPECT_EQ(f.add({files[5]}).added, 0);
    EXPECT_EQ(f.session.ListView_daoru_zhaopian.size(), 30000u);
}

// notes.jpg holds text rather than JPEG data, and gone.jpg is never written. Both are skipped,
// named together in a single message in input order, and the remaining photos are numbered 1 and 2
// with no gap.
TEST(PhotoImport, UnreadableFilesAreSkippedAndNamedOnce) {
    ImportFixture f;
    const QString first = writeQuadrantPhoto(f.photos(), QStringLiteral("first.jpg"), {40, 30});
    const QString notes = f.photos() + QStringLiteral("/notes.jpg");
    writeFile(notes, "not a picture");
    const QString missing = f.photos() + QStringLiteral("/gone.jpg");
    const QString last = writeQuadrantPhoto(f.photos(), QStringLiteral("last.jpg"), {40, 30});
    const ImportReport report = f.add({first, notes, missing, last});
    EXPECT_EQ(report.added, 2);
    EXPECT_EQ(report.unreadable, QStringList({notes, missing}));
    EXPECT_EQ(f.interaction.messages, QStringList({photo_text::unreadableFiles({notes, missing})}));
    EXPECT_TRUE(f.interaction.messages[0].contains(QStringLiteral("notes.jpg")));
    EXPECT_EQ(recorded(f.session),
              QStringList({QStringLiteral("1 40x30 完成"), QStringLiteral("2 40x30 完成")}));
    // maximum is the progress range the interaction last received; here it equals the two readable
    // photos.
    EXPECT_EQ(f.interaction.maximum, 2); // the matching part of the run counts the photos
}

// Rebuilding the library with only "A" leaves the vertical photo without a template. It is still
// recorded, with an empty taoban, and named in both the report and one message.
TEST(PhotoImport, PhotosNoTemplateTakesAreNamed) {
    ImportFixture f;
    buildLibrary(f.session, {singleTemplate(QStringLiteral("A"))});
    const QString wide = writeQuadrantPhoto(f.photos(), QStringLiteral("wide.jpg"), {40, 30});
    const QString tall = writeQuadrantPhoto(f.photos(), QStringLiteral("tall.jpg"), {30, 40});
    const ImportReport report = f.add({wide, tall});
    EXPECT_EQ(report.unplaced, QStringList({tall}));
    EXPECT_EQ(f.interaction.messages, QStringList({photo_text::unplacedPhotos({tall})}));
    EXPECT_EQ(recorded(f.session), QStringList({QStringLiteral("1 40x30 完成"), QStringLiteral("2 30x40 ")}));
}

TEST(PhotoImport, CancelledDialogChangesNothing) {
    ImportFixture f;
    // An empty file list is how a cancelled dialog reaches the flow. Nothing is added and no
    // message is shown.
    const ImportReport report = f.add({});
    EXPECT_EQ(report.added, 0);
    EXPECT_TRUE(f.session.ListView_daoru_zhaopian.empty());
    EXPECT_TRUE(f.session.ListView_moban_shiyong.empty());
    EXPECT_TRUE(f.interaction.messages.isEmpty());
}

TEST(PhotoImport, StopEndsTheRunWithoutMatching) {
    ImportFixture f;
    // With stop set from the start, the run reports stopped and leaves both the photo rows and the
    // used templates empty, even though the three files are readable.
    f.interaction.stop = true;
    const ImportReport report = f.add(writePhotos(f.photos(), QStringLiteral("s"), 3, {40, 30}));
    EXPECT_TRUE(report.stopped);
    EXPECT_TRUE(f.session.ListView_daoru_zhaopian.empty());
    EXPECT_TRUE(f.session.ListView_moban_shiyong.empty());
}

TEST(PhotoImport, BackgroundRowsFromThePoolAndTheDefaultPicture) {
    ImportFixture f;
    // Vertical photos only: no pool, so the rows stay empty until the default picture fills them.
    f.add(writePhotos(f.photos(), QStringLiteral("v"), 2, {30, 40}));
    ASSERT_EQ(f.session.ListView_moban_beijing.size(), 2u);
    for (const BackgroundRecord& row : f.session.ListView_moban_beijing)
        EXPECT_TRUE(row.tupianweizhi.isEmpty()); // the library has no default picture

    const LibraryPaths paths(f.folder.path());
    // Once the library has a packed default background, later imports can fill rows from it.
    ASSERT_TRUE(writePackedFile(paths.defaultBackground(), quadrantJpeg({320, 180}), 3));
    // A picture the user gave a row stays.
    f.session.ListView_moban_beijing[0].tupianmingcheng = QStringLiteral("mine");
    f.session.ListView_moban_beijing[0].tupianweizhi = QStringLiteral("/pictures/mine.jpg");
    // One more vertical photo adds the third row. Rows 1 and 2 get the default picture's name,
    // type and 320x180 size, while row 0 keeps the picture the user set.
    f.add(writePhotos(f.photos(), QStringLiteral("w"), 1, {30, 40}));
    ASSERT_EQ(f.session.ListView_moban_beijing.size(), 3u);
    EXPECT_EQ(f.session.ListView_moban_beijing[0].tupianweizhi, QStringLiteral("/pictures/mine.jpg"));
    const QString picture = paths.defaultBackgroundPicture();
    for (size_t i = 1; i < 3; ++i) {
        const BackgroundRecord& row = f.session.ListView_moban_beijing[i];
        EXPECT_EQ(row.tupianmingcheng, QStringLiteral("wj_0_or_6_6"));
        EXPECT_EQ(row.tupianleixing, QStringLiteral(".jpg"));
        EXPECT_EQ(row.kuandu, QStringLiteral("320"));
        EXPECT_EQ(row.gaodu, QStringLiteral("180"));
        EXPECT_EQ(row.tupianweizhi, picture);
    }
    // The default picture is unpacked to defaultBackgroundPicture with the same bytes that were
    // packed. A matching .rar file is also left in the work folder.
    EXPECT_EQ(readFile(picture), quadrantJpeg({320, 180}));
    EXPECT_FALSE(QDir(paths.workFolder()).entryList({QStringLiteral("wj_0_or_6_6_d_21*.rar")}).isEmpty());

    // A later horizontal photo fills the rows still without a picture name (here: none are left) and
    // gives the new template's row a pool photo.
    f.session.ListView_moban_beijing[1].tupianmingcheng.clear();
    // The horizontal photo h joins the pool. It fills row 1, whose name was cleared, and the new
    // template's row 3. Row 2 keeps the default picture.
    f.add({writeQuadrantPhoto(f.photos(), QStringLiteral("h.jpg"), {40, 30})});
    EXPECT_EQ(f.session.ListView_moban_beijing[1].tupianmingcheng, QStringLiteral("h"));
    EXPECT_EQ(f.session.ListView_moban_beijing[3].tupianmingcheng, QStringLiteral("h"));
    EXPECT_EQ(f.session.ListView_moban_beijing[2].tupianmingcheng, QStringLiteral("wj_0_or_6_6"));
}

// Each case gives the text and picture settings, whether a picture effect exists beforehand, the
// answers to queue, and the expected hook runs. When picture effects already exist, the flow asks
// once: "yes" clears them and runs the hook, "no" keeps them and skips it.
TEST(PhotoImport, AutomaticEffectsRunAsTheSettingsSay) {
    struct Case {
        const char* text;
        const char* picture;
        bool pictureEffectsPresent;
        std::deque<bool> answers;
        int textRuns, pictureRuns;
        bool pictureEffectsLeft;
    } cases[] = {
        {token::wenzitexiao_tianjia, token::huamiantexiao_butianjia, false, {}, 1, 0, false},
        {token::wenzitexiao_butianjia, token::huamiantexiao_butianjia, true, {}, 0, 0, true},
        {token::wenzitexiao_butianjia, token::huamiantexiao_tianjia, false, {}, 0, 1, false},
        {token::wenzitexiao_butianjia, token::huamiantexiao_tianjia, true, {true}, 0, 1, false},
        {token::wenzitexiao_butianjia, token::huamiantexiao_tianjia, true, {false}, 0, 0, true},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case keeps sessions, queued answers and recorded questions from
        // leaking between cases.
        ImportFixture f;
        f.session.systemSettings.wenzitexiao_zidong = QLatin1String(c.text);
        f.session.systemSettings.huamiantexiao_zidong = QLatin1String(c.picture);
        if (c.pictureEffectsPresent)
            f.session.TForm32_ListView_Image.push_back(EffectRecord{});
        // Set to "old" so the text hook can show the flow cleared it before calling the hook.
        f.session.Edit_zidongtianjia_wenzitexiao_wancheng = QStringLiteral("old");
        f.interaction.answers = c.answers;
        int textRuns = 0, pictureRuns = 0;
        f.hooks.placeAutomaticTextEffects = [&](AlbumSession& s, Interaction&) {
            EXPECT_TRUE(s.Edit_zidongtianjia_wenzitexiao_wancheng.isEmpty());
            // One used template at hook time shows the text effects run after matching.
            EXPECT_EQ(s.ListView_moban_shiyong.size(), 1u); // after matching
            ++textRuns;
        };
        f.hooks.placeAutomaticPictureEffects = [&](AlbumSession& s, Interaction&) {
            EXPECT_TRUE(s.TForm32_ListView_Image.empty());
            ++pictureRuns;
        };
        f.add({writeQuadrantPhoto(f.photos(), QStringLiteral("e.jpg"), {40, 30})});
        EXPECT_EQ(textRuns, c.textRuns) << c.text << " " << c.picture;
        EXPECT_EQ(pictureRuns, c.pictureRuns) << c.text << " " << c.picture;
        EXPECT_EQ(!f.session.TForm32_ListView_Image.empty(), c.pictureEffectsLeft);
        EXPECT_EQ(f.interaction.questions.size(), c.answers.size());
        if (!c.answers.empty()) {
            EXPECT_EQ(f.interaction.questions[0],
                      QStringLiteral("画面特效|检测到已经添加了画面特效,重新添加画面特效,"
                                     "需要先删除已经添加的画面特效!是否确定要删除?"));
        }
    }
}

TEST(AutomaticMatchingCommand, MessagesAndRuns) {
    ImportFixture f;
    // Run on a session with no photos, the command only reports noPhotos.
    runAutomaticMatching(f.session, f.interaction, f.hooks);
    EXPECT_EQ(f.interaction.messages, QStringList({photo_text::noPhotos}));

    // Photos left unplaced by an import in a library without vertical templates…
    buildLibrary(f.session, {singleTemplate(QStringLiteral("A"))});
    const QString tall = writeQuadrantPhoto(f.photos(), QStringLiteral("tall.jpg"), {30, 40});
    f.add({writeQuadrantPhoto(f.photos(), QStringLiteral("wide.jpg"), {40, 30}), tall});
    f.interaction.messages.clear();
    runAutomaticMatching(f.session, f.interaction, f.hooks);
    // Without a vertical template, the command names the tall photo again and adds no template
    // beyond the one import placed.
    EXPECT_EQ(f.interaction.messages, QStringList({photo_text::unplacedPhotos({tall})}));
    EXPECT_EQ(f.session.ListView_moban_shiyong.size(), 1u);

    // …are placed once the library can take them; the command appends, it does not refill frames.
    buildLibrary(f.session, {singleTemplate(QStringLiteral("A")),
                             singleTemplate(QStringLiteral("P"), QStringLiteral("shu"))});
    f.interaction.messages.clear();
    // With "P" back in the library, the tall photo is placed in a new template appended after
    // "A:0".
    runAutomaticMatching(f.session, f.interaction, f.hooks);
    EXPECT_EQ(f.interaction.messages, QStringList({photo_text::matchingDone}));
    EXPECT_EQ(albumPlan(f.session), QStringList({QStringLiteral("A:0"), QStringLiteral("P:1")}));
    EXPECT_EQ(f.interaction.maximum, 4); // twice the last selection

    f.interaction.messages.clear();
    // A second run finds nothing new to place: it still reports matchingDone and leaves two
    // templates.
    runAutomaticMatching(f.session, f.interaction, f.hooks);
    EXPECT_EQ(f.interaction.messages, QStringList({photo_text::matchingDone}));
    EXPECT_EQ(f.session.ListView_moban_shiyong.size(), 2u);
}

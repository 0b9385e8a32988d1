/*
 * Exercises the crop editor and its renderer against an in-memory album session. CropAlbum fills
 * the session's photo and frame lists, computes each frame's crops with computeCrops and opens the
 * editor on a row. Each test then drives zoom, drag, wheel, mode choice, save and undo, and checks
 * three things: the shown picture rectangle, the crop columns written back to the frame record,
 * and the messages RecordingInteraction records. Editor calls need open() first, and calls that
 * act on a photo also need a successful select(). The renderer tests write real JPEG files into a
 * temporary folder and count decodes to check how many recent photos it keeps.
 */
#include "photos/jpeg_fixture.h"

#include "album/album_session.h"
#include "album/texts.h"
#include "photos/crop_editor.h"
#include "photos/crop_texts.h"
#include "photos/crop_view.h"
#include "photos/frame_crops.h"
#include "photos/photo_texts.h"
#include "support/test_support.h"
#include "support/text_list.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Prints a QString as quoted UTF-8 text when a gtest assertion on it fails.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// One album session, its interaction recorder and a crop editor bound to both. Member order
// matters: editor is initialised from session and interaction, so those two must be declared, and
// therefore constructed, before it.
struct CropAlbum {
    AlbumSession session;
    RecordingInteraction interaction;
    CropEditor editor{session, interaction};

    // Appends a photo record numbered one past the current count (the first is "1", named p1, at
    // /photos/p1.jpg unless a path is given). Returns its zero-based index, which addFrame takes
    // as its photo argument.
    qsizetype addPhoto(QSize size, const QString& path = {}) {
        PhotoRecord p;
        const QString n = QString::number(session.ListView_daoru_zhaopian.size() + 1);
        p.xuhao = n;
        p.zhaopian = QStringLiteral("p") + n;
        p.kuandu = QString::number(size.width());
        p.gaodu = QString::number(size.height());
        p.weizhi = path.isEmpty() ? QStringLiteral("/photos/p%1.jpg").arg(n) : path;
        session.ListView_daoru_zhaopian.push_back(p);
        return qsizetype(session.ListView_daoru_zhaopian.size()) - 1;
    }

    // A frame of the given kind holding photo `photo`, its crops computed as the matching engine does;
    // size (0, 0) is a frame of unknown size.
    FrameSlotRecord& addFrame(const QString& kind, bool vertical, QSize size, qsizetype photo) {
        FrameSlotRecord f;
        f.mobanfenlei = kind;
        f.henghuoshu = QLatin1String(vertical ? token::shu_zhaopian : token::heng_zhaopian);
        f.mobanchicun_width = QString::number(size.width());
        f.mobanchicun_height = QString::number(size.height());
        f.hanghao = QStringLiteral("0");
        // A negative photo leaves the frame without a match mark, a photo position or computed
        // crops; the editor's row list skips such frames.
        if (photo >= 0) {
            const PhotoRecord& p = session.ListView_daoru_zhaopian[size_t(photo)];
            f.pipeizhuangtai = QLatin1String(token::yi_pipei);
            f.zhaopianweizhihanghao = QString::number(photo);
            f.zhaopianweizhi = p.weizhi;
            // The crops come from the photo record's stored width and height, not from a file, so
            // a frame still counts as matched when its photo path names no existing file.
            computeCrops(f, QSize(p.kuandu.toInt(), p.gaodu.toInt()), session.systemSettings);
        }
        session.ListView_moban_shiyong_canshu.push_back(f);
        // The returned reference points into the frame list, so it stays valid only until the next
        // frame is added.
        return session.ListView_moban_shiyong_canshu.back();
    }

    // Opens the editor and selects the single crop row.
    void openOn(qsizetype row = 0) {
        editor.open();
        // select fails when there is no crop row. An ASSERT inside a void helper returns only from
        // the helper, so the calling test carries on.
        ASSERT_TRUE(editor.select(row));
        // Drops the messages from opening and selecting, so each test compares only the messages
        // its own calls produce.
        interaction.messages.clear();
    }

    // The four full-frame crop columns of frame f as stored strings, in left, top, width, height
    // order.
    QStringList fullCrop(std::size_t f = 0) const {
        const FrameSlotRecord& r = session.ListView_moban_shiyong_canshu[f];
        return {r.jiancai_left_x, r.jiancai_top_y, r.jiancai_width, r.jiancai_height};
    }
    // The same four columns of the fitted crop, with the record's field names used as they stand.
    QStringList fittedCrop(std::size_t f = 0) const {
        const FrameSlotRecord& r = session.ListView_moban_shiyong_canshu[f];
        return {r.shizhong_jiancai_left_x, r.shizhong_jiancai_top_x, r.shizhong_jiancai_width,
                r.shizhong_jiancai_height};
    }
};

} // namespace

// Frame and area are both 800 × 600, so the crop maps one to one. A zoom step adds a tenth of the
// box width (80) and the matching 60 in height around the centre, giving (−40, −30, 880, 660), and
// saving writes those numbers unchanged.
TEST(CropEditor, ZoomInOnceAndSaveWritesTheShownCrop) {
    CropAlbum album;
    album.addFrame(text::zonghemoban, false, {800, 600}, album.addPhoto({4000, 3000}));
    album.openOn();
    CropEditor& e = album.editor;
    EXPECT_EQ(e.frameBox(), QRect(0, 0, 800, 600)); // taller than the area: it scrolls
    EXPECT_EQ(e.areaSize(), QSize(800, 600));
    EXPECT_EQ(e.picture(), QRect(0, 0, 800, 600));
    ASSERT_TRUE(e.zoomIn());
    EXPECT_EQ(e.picture(), QRect(-40, -30, 880, 660));
    const QStringList before = album.fullCrop();
    ASSERT_TRUE(e.save());
    EXPECT_EQ(album.fullCrop(), texts({"-40", "-30", "880", "660"}));
    EXPECT_EQ(album.session.ListView_moban_shiyong_canshu[0].jiancaibiaoji,
              QLatin1String(token::quanping_or_jubuquanping));
    EXPECT_EQ(album.interaction.messages, QStringList{crop_text::saved});

    // Undo returns the saved crop and shows it; a second undo has nothing left.
    ASSERT_TRUE(e.undo());
    EXPECT_EQ(album.fullCrop(), before);
    EXPECT_EQ(e.picture(), QRect(0, 0, 800, 600));
    EXPECT_FALSE(e.undo());
    EXPECT_EQ(album.interaction.messages,
              QStringList({crop_text::saved, crop_text::undone, crop_text::nothingToUndo}));
}

// 撤销剪裁 takes back what is shown but not saved first (the saved crop untouched), then the saves.
TEST(CropEditor, UndoTakesBackAnUnsavedMoveBeforeTheLastSave) {
    CropAlbum album;
    album.addFrame(text::zonghemoban, false, {800, 600}, album.addPhoto({4000, 3000}));
    album.openOn();
    CropEditor& e = album.editor;
    const QStringList loaded = album.fullCrop();
    ASSERT_TRUE(e.zoomIn());
    ASSERT_TRUE(e.save());
    const QStringList saved = album.fullCrop();
    const QRect shown = e.picture();
    ASSERT_TRUE(e.nudge(-3, -2));
    ASSERT_TRUE(e.zoomIn());
    ASSERT_NE(e.picture(), shown);
    // The nudge and the second zoom were only shown. The first undo puts back the picture of the
    // last save, (−40, −30, 880, 660), and reports unsavedUndone. Only the second undo reaches the
    // save itself.
    ASSERT_TRUE(e.undo());
    EXPECT_EQ(e.picture(), shown);
    EXPECT_EQ(album.fullCrop(), saved);
    ASSERT_TRUE(e.undo());
    EXPECT_EQ(album.fullCrop(), loaded);
    EXPECT_FALSE(e.undo());
    EXPECT_EQ(album.interaction.messages, QStringList({crop_text::saved, crop_text::unsavedUndone,
                                                       crop_text::undone, crop_text::nothingToUndo}));
}

// Five frames give four rows because the frame added with −1 has no photo. useCount counts the
// frames holding the same photo, so each of the three shared frames shows 3. frameRow is the
// zero-based index into the frame list (the portrait frame is fifth, "4"), and rowOfFrame maps
// back from it, giving −1 for the empty frame.
TEST(CropEditor, CropListCountsUsesAndSkipsEmptyFrames) {
    CropAlbum album;
    const qsizetype shared = album.addPhoto({400, 300});
    album.addPhoto({300, 400});
    for (int i = 0; i < 3; ++i)
        album.addFrame(text::zonghemoban, false, {800, 600}, shared);
    album.addFrame(text::zonghemoban, false, {800, 600}, -1);
    album.addFrame(text::zonghemoban, true, {600, 800}, 1);
    album.editor.open();
    const auto& rows = album.editor.rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].number, QStringLiteral("3"));
    EXPECT_EQ(rows[2].useCount, QStringLiteral("3"));
    EXPECT_EQ(rows[3].frameRow, QStringLiteral("4"));
    EXPECT_EQ(rows[3].photoRow, QStringLiteral("1"));
    EXPECT_EQ(rows[3].name, QStringLiteral("p2"));
    EXPECT_EQ(rows[3].useCount, QStringLiteral("1"));
    EXPECT_EQ(album.editor.rowOfFrame(4), 3);
    EXPECT_EQ(album.editor.rowOfFrame(3), -1);
}

// Each case gives the template kind, an optional crop mark set before opening, and the expected
// mode, whether the mode choice is shown and whether zooming is allowed.
TEST(CropEditor, ModesFollowTheTemplateKind) {
    struct Case {
        QString kind;
        bool vertical;
        const char* mark; // nullptr: as computed
        CropMode mode;
        bool choiceVisible;
        bool zoom;
    };
    const Case cases[] = {
        {text::zonghemoban, false, nullptr, CropMode::FullFrame, false, true},
        {text::hengzhaomoban, false, token::quanping_or_jubuquanping, CropMode::FullFrame, true, true},
        {text::hengzhaomoban, false, token::shizhong, CropMode::Fitted, true, false},
        {text::shuzhaomoban, true, nullptr, CropMode::Fitted, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString() + (c.mark ? c.mark : ""));
        CropAlbum album;
        FrameSlotRecord& f =
            album.addFrame(c.kind, c.vertical, c.vertical ? QSize(600, 800) : QSize(1280, 720),
                           album.addPhoto(c.vertical ? QSize(300, 400) : QSize(4000, 3000)));
        // A null mark keeps whatever mark computeCrops wrote for the frame.
        if (c.mark)
            f.jiancaibiaoji = QLatin1String(c.mark);
        album.openOn();
        EXPECT_EQ(album.editor.mode(), c.mode);
        EXPECT_EQ(album.editor.modeChoiceVisible(), c.choiceVisible);
        EXPECT_EQ(album.editor.zoomEnabled(), c.zoom);
        // zoomIn and a press on the picture centre succeed exactly when zoom is enabled, so
        // dragging follows zooming. chooseMode succeeds only where the mode choice is shown.
        EXPECT_EQ(album.editor.zoomIn(), c.zoom);
        EXPECT_EQ(album.editor.press(album.editor.picture().center()), c.zoom);
        EXPECT_EQ(album.editor.chooseMode(CropMode::FullFrame), c.choiceVisible);
    }
}

// The 1280 × 720 frame is drawn 800 × 450, a scale of 0.625. Fitted, the square photo fills the
// 720 height, so it shows 720 · 0.625 = 450 wide at 280 · 0.625 = 175.
TEST(CropEditor, SwitchingToFullFrameEnablesZoomAndSavesIntoThatCrop) {
    CropAlbum album;
    FrameSlotRecord& f =
        album.addFrame(text::hengzhaomoban, false, {1280, 720}, album.addPhoto({3000, 3000}));
    f.jiancaibiaoji = QLatin1String(token::shizhong);
    album.openOn();
    EXPECT_EQ(album.editor.picture(), QRect(175, 0, 450, 450)); // fitted 720 × 720 at 280
    ASSERT_TRUE(album.editor.chooseMode(CropMode::FullFrame));
    EXPECT_TRUE(album.editor.zoomEnabled());
    // Full frame fills the box width, so the square photo becomes 800 × 800. Saving divides that
    // by 0.625, giving 1280 × 1280.
    EXPECT_EQ(album.editor.picture(), QRect(0, 0, 800, 800));
    ASSERT_TRUE(album.editor.save());
    // Saving in full-frame mode replaces the fitted mark with the full-frame token.
    EXPECT_EQ(album.session.ListView_moban_shiyong_canshu[0].jiancaibiaoji,
              QLatin1String(token::quanping_or_jubuquanping));
    EXPECT_EQ(album.fullCrop(), texts({"0", "0", "1280", "1280"}));
}

TEST(CropEditor, ZoomOutBelowTheFrameRestoresTheSavedCrop) {
    CropAlbum album;
    album.addFrame(text::zonghemoban, false, {800, 600}, album.addPhoto({4000, 3000}));
    album.openOn();
    ASSERT_TRUE(album.editor.zoomIn());
    // Zooming out may return to the frame size but not below it. The next zoomOut is refused with
    // zoomOutLimit, and the picture stays 800 × 600.
    ASSERT_TRUE(album.editor.zoomOut());
    EXPECT_EQ(album.editor.picture(), QRect(0, 0, 800, 600));
    EXPECT_FALSE(album.editor.zoomOut());
    EXPECT_EQ(album.interaction.messages, QStringList{crop_text::zoomOutLimit});
    EXPECT_EQ(album.editor.picture(), QRect(0, 0, 800, 600));
    // Zoomed, then left without saving: the frame keeps its crop.
    album.editor.zoomIn();
    // Reopening rereads the stored crop columns, which the unsaved zoom never wrote.
    album.editor.open();
    EXPECT_EQ(album.fullCrop(), texts({"0", "0", "800", "600"}));
}

TEST(CropEditor, ReleaseSnapsOnBothAxes) {
    struct Case {
        QPoint by;
        QPoint expected;
    };
    // Zoomed once the picture is 880 × 660 at (−40, −30) in an 800 × 600 box.
    const Case cases[] = {
        {{100, 100}, {0, 0}},       // a gap at the left and the top
        {{-100, -100}, {-80, -60}}, // a gap at the right and the bottom
        {{20, -10}, {-20, -40}},    // inside the slack: kept
        {{-100, 60}, {-80, 0}},
    };
    // The picture exceeds the box by 80 across and 60 down, so release clamps left into [−80, 0]
    // and top into [−60, 0]. For example, a drag by (−100, 60) gives (−140, 30), which snaps to
    // (−80, 0).
    for (const Case& c : cases) {
        CropAlbum album;
        album.addFrame(text::zonghemoban, false, {800, 600}, album.addPhoto({4000, 3000}));
        album.openOn();
        album.editor.zoomIn();
        const QPoint from(100, 100);
        ASSERT_TRUE(album.editor.press(from));
        album.editor.move(from + c.by);
        // During the drag the picture follows the pointer unclamped; only release snaps it.
        EXPECT_EQ(album.editor.picture().topLeft(), QPoint(-40, -30) + c.by);
        album.editor.release();
        EXPECT_EQ(album.editor.picture().topLeft(), c.expected);
    }

    // A picture smaller than the box stays inside it instead of going flush right.
    CropAlbum small;
    // Width and height columns of half the frame give a 400 × 300 picture in the 800 × 600 box.
    // The clamp range is then [0, 400] × [0, 300], so the drag by (790, 840) below stops at (400,
    // 300).
    FrameSlotRecord& f = small.addFrame(text::zonghemoban, false, {800, 600}, small.addPhoto({4000, 3000}));
    f.jiancai_width = QStringLiteral("400");
    f.jiancai_height = QStringLiteral("300");
    small.openOn();
    ASSERT_EQ(small.editor.picture(), QRect(0, 0, 400, 300));
    small.editor.press({10, 10});
    small.editor.move({110, 60});
    small.editor.release();
    EXPECT_EQ(small.editor.picture().topLeft(), QPoint(100, 50));
    small.editor.press({110, 60});
    small.editor.move({900, 900});
    small.editor.release();
    EXPECT_EQ(small.editor.picture().topLeft(), QPoint(400, 300));
    // nudge keeps to the same range, so a one-pixel move left from the right edge is allowed.
    EXPECT_TRUE(small.editor.nudge(-1, 0));
    EXPECT_EQ(small.editor.picture().topLeft(), QPoint(399, 300));
}

TEST(CropEditor, PortraitTemplateSavesBothCropsWithTheDraggedLeft) {
    CropAlbum album;
    album.addFrame(text::shuzhaomoban, true, {600, 800}, album.addPhoto({3000, 4000}));
    album.addFrame(text::shuzhaomoban, true, {0, 0}, 0);
    album.openOn();
    // The 600 × 800 frame is drawn 450 high, so its box is 450 · 600 / 800 = 337.5, shown as 337
    // wide, placed at x 232.
    EXPECT_EQ(album.editor.frameBox(), QRect(232, 0, 337, 450));
    EXPECT_EQ(album.editor.picture(), QRect(0, 0, 337, 450));
    ASSERT_TRUE(album.editor.zoomIn());
    // The zoom adds a tenth of the box width (33, to 370) and a height keeping the frame's 3:4
    // shape (493). The offsets are about half the growth on each side.
    EXPECT_EQ(album.editor.picture(), QRect(-17, -21, 370, 493));
    // Saving scales by 800 / 450 and drops fractions: −17 → −30, −21 → −37, 370 → 657, 493 → 876.
    ASSERT_TRUE(album.editor.save());
    EXPECT_EQ(album.fullCrop(), texts({"-30", "-37", "657", "876"}));
    // A portrait template writes the same numbers into both crops and marks the frame with the
    // fitted token.
    EXPECT_EQ(album.fittedCrop(), album.fullCrop());
    EXPECT_EQ(album.session.ListView_moban_shiyong_canshu[0].jiancaibiaoji, QLatin1String(token::shizhong));

    // Unknown size: the box follows the picture and the left stays 0.
    ASSERT_TRUE(album.editor.select(1));
    // The second frame was added as 0 × 0, yet its box comes out 337 × 450 like the first; after a
    // zoom it widens with the picture instead of staying fixed.
    EXPECT_EQ(album.editor.frameBox(), QRect(232, 0, 337, 450));
    ASSERT_TRUE(album.editor.zoomIn());
    EXPECT_EQ(album.editor.frameBox().width(), 370);
    ASSERT_TRUE(album.editor.save());
    // Left is saved as 0 in both crops even though the zoomed picture sits left of the box edge.
    EXPECT_EQ(album.fullCrop(1).first(), QStringLiteral("0"));
    EXPECT_EQ(album.fittedCrop(1).first(), QStringLiteral("0"));
    EXPECT_EQ(album.fullCrop(1).last(), QStringLiteral("1183")); // 493 · 1080 / 450
}

TEST(CropEditor, SavingWithoutAChangeKeepsEveryValue) {
    CropAlbum album;
    FrameSlotRecord& f =
        album.addFrame(text::hengzhaomoban, false, {1280, 720}, album.addPhoto({3000, 3000}));
    f.jiancaibiaoji = QLatin1String(token::shizhong);
    f.shizhong_jiancai_left_x = QStringLiteral("150");
    album.openOn();
    // 150 · 0.625 = 93.75 is shown as 93, and mapping 93 back would give 148.8. Repeated saves
    // still keep 150, so an unchanged picture does not rewrite the columns from the rounded box
    // values.
    EXPECT_EQ(album.editor.picture().left(), 93);
    const QStringList before = album.fittedCrop();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(album.editor.save());
    EXPECT_EQ(album.fittedCrop(), before);
}

TEST(CropEditor, WheelZoomsAtThePointerWithTheButtonLimits) {
    struct Case {
        QPoint at;
        int notches;
        QRect expected;
        QString message;
    };
    // Each notch adds 80 around the pointer. At (0, 0) the top-left stays put, at (800, 600) the
    // picture grows left and up by the full 80 × 60, and at the centre it grows evenly. A turn
    // that would pass a limit is refused whole, leaving 800 × 600 and one limit message.
    const Case cases[] = {
        {{0, 0}, 1, {0, 0, 880, 660}, {}},
        {{800, 600}, 1, {-80, -60, 880, 660}, {}},
        {{400, 300}, 2, {-80, -60, 960, 720}, {}},
        {{400, 300}, -1, {0, 0, 800, 600}, crop_text::zoomOutLimit},
        {{400, 300}, 40, {0, 0, 800, 600}, crop_text::zoomInLimit}, // stops at 4 × the box width
    };
    for (const Case& c : cases) {
        CropAlbum album;
        album.addFrame(text::zonghemoban, false, {800, 600}, album.addPhoto({4000, 3000}));
        album.openOn();
        album.editor.wheel(c.at, c.notches);
        EXPECT_EQ(album.editor.picture(), c.expected) << c.at.x() << "," << c.notches;
        EXPECT_EQ(album.interaction.messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
    CropAlbum album;
    album.addFrame(text::zonghemoban, false, {800, 600}, album.addPhoto({4000, 3000}));
    album.openOn();
    EXPECT_TRUE(album.editor.wheel({400, 300}, 30)); // 800 + 30 · 80 = 3200, the last allowed
    EXPECT_EQ(album.editor.picture().width(), 3200);
}

TEST(CropEditor, AutoCropIsShownAndKeptOnlyBySaving) {
    CropAlbum album;
    FrameSlotRecord& f = album.addFrame(text::zonghemoban, false, {800, 600}, album.addPhoto({4000, 3000}));
    f.jiancai_left_x = QStringLiteral("-100");
    f.jiancai_width = QStringLiteral("1000");
    f.jiancai_height = QStringLiteral("750");
    album.openOn();
    EXPECT_EQ(album.editor.picture(), QRect(-100, 0, 1000, 750));
    // autoCrop changes only what is shown. The stored columns keep −100, 0, 1000, 750 until save
    // writes the automatic 800 × 600 crop.
    ASSERT_TRUE(album.editor.autoCrop());
    EXPECT_EQ(album.editor.picture(), QRect(0, 0, 800, 600));
    EXPECT_EQ(album.fullCrop(), texts({"-100", "0", "1000", "750"}));
    album.editor.save();
    EXPECT_EQ(album.fullCrop(), texts({"0", "0", "800", "600"}));
}

// An empty, non-numeric or zero width counts as no stored crop, so the picture falls back to the
// automatic 800 × 600.
TEST(CropEditor, UnusableCropColumnsShowTheAutomaticCrop) {
    for (const char* width : {"", "abc", "0"}) {
        CropAlbum album;
        FrameSlotRecord& f =
            album.addFrame(text::zonghemoban, false, {800, 600}, album.addPhoto({4000, 3000}));
        f.jiancai_width = QLatin1String(width);
        album.openOn();
        EXPECT_EQ(album.editor.picture(), QRect(0, 0, 800, 600)) << width;
    }
}

// Each refusal names the first thing missing. With no photos, zoomIn reports noPhotos. With a
// photo but no matched frame, save reports notMatched. With a frame but no selected row,
// defaultSize reports noPhotoSelected, and select of a row past the end gives the same message.
TEST(CropEditor, RefusalsNameWhatIsMissing) {
    CropAlbum album;
    album.editor.open();
    EXPECT_FALSE(album.editor.zoomIn());
    album.addPhoto({400, 300});
    album.editor.open();
    EXPECT_FALSE(album.editor.save());
    album.addFrame(text::zonghemoban, false, {800, 600}, 0);
    album.editor.open();
    EXPECT_FALSE(album.editor.defaultSize());
    EXPECT_FALSE(album.editor.select(3));
    EXPECT_EQ(album.interaction.messages,
              QStringList({photo_text::noPhotos, crop_text::notMatched, photo_text::noPhotoSelected,
                           photo_text::noPhotoSelected}));
}

// The first photo is a real 1600 × 1200 quadrant JPEG. The second names a file that is never
// written, so the renderer shows its icon for that row.
TEST(CropRenderer, KeepsOneDecodeWhileZoomingAndShowsTheIconForUnreadablePhotos) {
    TempProgramFolder folder;
    CropAlbum album;
    const QString path = writeQuadrantPhoto(folder.path(), QStringLiteral("a.jpg"), {1600, 1200});
    album.addFrame(text::zonghemoban, false, {800, 600}, album.addPhoto({1600, 1200}, path));
    album.addFrame(text::zonghemoban, false, {800, 600},
                   album.addPhoto({1600, 1200}, folder.file(QStringLiteral("gone.jpg"))));
    album.openOn();
    CropRenderer renderer;
    QImage area = renderer.render(album.editor);
    EXPECT_EQ(area.size(), QSize(800, 600));
    EXPECT_EQ(area.pixelColor(100, 100).red() > 150, true); // top-left quadrant is red
    // Ten wheel notches mean ten renders, yet at most two decodes happen, so zoomed redraws reuse
    // a kept decode.
    for (int i = 0; i < 10; ++i) {
        album.editor.wheel({400, 300}, 1);
        area = renderer.render(album.editor);
    }
    EXPECT_LE(renderer.decodes(), 2);
    EXPECT_FALSE(renderer.showsIcon(album.editor));

    ASSERT_TRUE(album.editor.select(1));
    renderer.render(album.editor);
    EXPECT_TRUE(renderer.showsIcon(album.editor));
}

// Going through the frames of a long album keeps the decodes of the last few photos only: the way back to
// a recent one costs nothing, to an old one a decode.
TEST(CropRenderer, KeepsTheDecodesOfTheLastFewPhotosShown) {
    TempProgramFolder folder;
    CropAlbum album;
    // Three more photos than the renderer keeps, each in its own frame; showing them in order
    // decodes each one once.
    const int photos = CropRenderer::kKeptPhotos + 3;
    for (int i = 0; i < photos; ++i) {
        const QString path = writeQuadrantPhoto(folder.path(), QStringLiteral("p%1.jpg").arg(i), {400, 300});
        album.addFrame(text::zonghemoban, false, {800, 600}, album.addPhoto({400, 300}, path));
    }
    album.editor.open();
    CropRenderer renderer;
    for (int i = 0; i < photos; ++i) {
        ASSERT_TRUE(album.editor.select(i));
        renderer.render(album.editor);
    }
    EXPECT_EQ(renderer.decodes(), photos);
    ASSERT_TRUE(album.editor.select(photos - 1)); // shown last: kept
    renderer.render(album.editor);
    EXPECT_EQ(renderer.decodes(), photos);
    ASSERT_TRUE(album.editor.select(photos - CropRenderer::kKeptPhotos)); // the oldest still kept
    renderer.render(album.editor);
    EXPECT_EQ(renderer.decodes(), photos);
    ASSERT_TRUE(album.editor.select(0)); // let go long ago: decoded again
    const QImage area = renderer.render(album.editor);
    EXPECT_EQ(renderer.decodes(), photos + 1);
    EXPECT_GT(area.pixelColor(100, 100).red(), 150); // and drawn as before
}

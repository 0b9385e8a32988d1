/*
 * Drives the matching engine over in-memory libraries and photo rows, then checks the album it
 * builds, the pass count and the bookkeeping rows. match sets the random-template allocation
 * token, builds the horizontal and vertical photo queues and runs runMatchingLoop with
 * firstOfPool, so the background photo picked each time is predictable. The table test compares
 * each album through albumPlan, where "C:0,1,2" means template C with photo rows 0, 1 and 2 in its
 * frames. Further tests cover a run without an allocation mode, a stop request, combination
 * allocation and appending a template by hand.
 */
#include "matching/session_library.h"

#include "album/texts.h"
#include "matching/album_templates.h"
#include "matching/matching_engine.h"
#include "photos/photo_list.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// H and V differ only in orientation; Square has equal sides and is expected to be treated as
// horizontal.
const QSize H{4000, 3000};
const QSize V{3000, 4000};
const QSize Square{2000, 2000};

// passes is also the expected progress position. stalled is set only for rows where some photo
// finds no template.
struct MatchingCase {
    const char* what;
    std::vector<LibraryTemplate> library;
    std::vector<QSize> photos;
    QStringList plan; // expected album, see albumPlan
    int passes;
    bool stalled = false;
};

// The allocation mode is written before the queues are built and the loop is run. Without it the
// loop stalls, as WithoutAnAllocationModeNothingIsAppended shows.
MatchingRun match(AlbumSession& session, RecordingInteraction& interaction) {
    session.Edit_mobanfashi = QLatin1String(token::shiyong_suijimoban);
    buildPhotoQueues(session);
    return runMatchingLoop(session, interaction, firstOfPool);
}

// Turns C string literals into a QStringList so they compare directly with albumPlan's result.
QStringList list(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* item : items)
        out.append(QString::fromUtf8(item));
    return out;
}

} // namespace

// A and B are horizontal single templates and P is a vertical one. C has three horizontal frames,
// M one horizontal and one vertical, and D two vertical. X keeps the horizontal orientation, but
// its only picture name bg has no underscore, so it has no photo frame.
TEST(MatchingLoop, PassesRotationAndKinds) {
    const LibraryTemplate A = singleTemplate(QStringLiteral("A"));
    const LibraryTemplate B = singleTemplate(QStringLiteral("B"));
    const LibraryTemplate P = singleTemplate(QStringLiteral("P"), QStringLiteral("shu"));
    const LibraryTemplate C = advancedTemplate(QStringLiteral("C"), 3, 0);
    const LibraryTemplate M = advancedTemplate(QStringLiteral("M"), 1, 1);
    const LibraryTemplate D = advancedTemplate(QStringLiteral("D"), 0, 2);
    LibraryTemplate noFrame = singleTemplate(QStringLiteral("X"));
    noFrame.xpjpgmc = QStringLiteral("|bg|"); // its only picture is no photo frame

    // In the drop-out case, ten horizontal photos go to C, A, C and A, leaving rows 8 and 9. Two
    // photos are fewer than C's three frames, so A takes each of them, and these six templates are
    // expected over four passes.
    const MatchingCase cases[] = {
        {"advanced horizontal kind takes all three in one pass", {A, B, C}, {H, H, H}, list({"C:0,1,2"}), 1},
        {"single templates in rotation",
         {A, B},
         {H, H, H, H, H},
         list({"A:0", "B:1", "A:2", "B:3", "A:4"}),
         5},
        {"advanced template drops out when too few photos remain",
         {A, C},
         {H, H, H, H, H, H, H, H, H, H},
         list({"C:0,1,2", "A:3", "C:4,5,6", "A:7", "A:8", "A:9"}),
         4},
        {"square photos are horizontal", {A, P}, {Square, V}, list({"A:0", "P:1"}), 1},
        {"mixed kind first, single vertical last; horizontal frames first",
         {A, P, M},
         {H, V, H, V},
         list({"M:0,1", "A:2", "P:3"}),
         1},
        {"advanced vertical kind", {A, P, D}, {V, V, V}, list({"D:0,1", "P:2"}), 1},
        {"each kind keeps its own rotation",
         {A, B, P},
         {H, V, H, V, H},
         list({"A:0", "P:1", "B:2", "P:3", "A:4"}),
         3},
        {"a single template without a photo frame is never chosen",
         {noFrame, A},
         {H, H},
         list({"A:0", "A:1"}),
         2},
        {"a photo no template takes ends the loop", {A}, {H, V, H}, list({"A:0", "A:2"}), 3, true},
        {"no template at all", {P}, {H}, {}, 1, true},
    };
    // In the rotation-by-kind case, horizontal photos alternate A, B, A while vertical photos
    // always go to P, the only vertical template. In the stall case, vertical row 1 has no
    // vertical template, so A takes rows 0 and 2 and the run ends stalled after three passes.
    for (const MatchingCase& c : cases) {
        SCOPED_TRACE(c.what);
        AlbumSession session;
        buildLibrary(session, c.library);
        addPhotoRows(session, c.photos);
        RecordingInteraction interaction;
        const MatchingRun run = match(session, interaction);
        EXPECT_EQ(albumPlan(session), c.plan);
        EXPECT_EQ(run.passes, c.passes);
        EXPECT_EQ(interaction.position, c.passes); // one progress step per pass
        EXPECT_EQ(run.stalled, c.stalled);
        EXPECT_FALSE(run.stopped);
        EXPECT_TRUE(interaction.messages.isEmpty()); // the engine itself says nothing
        // Placed photos are marked; the rest stay queued.
        qsizetype placed = 0;
        for (const PhotoRecord& p : session.ListView_daoru_zhaopian)
            placed += p.taoban == text::wancheng;
        // Every photo is either marked wancheng in the import list or still sits in one of the two
        // queues. The sum therefore equals the photo count; a photo lost or counted twice would
        // break the check.
        EXPECT_EQ(placed + qsizetype(session.ListView_heng_zhao.size() + session.ListView_shu_zhao.size()),
                  qsizetype(c.photos.size()));
        // Each template appended by the loop is expected to have all its frames matched, and each
        // used template gets exactly one background row.
        for (const UsedTemplateRecord& t : session.ListView_moban_shiyong)
            EXPECT_EQ(t.zhaopianpipei, text::yiwancheng);
        EXPECT_EQ(session.ListView_moban_beijing.size(), session.ListView_moban_shiyong.size());
    }
}

// H, V and 1600 × 900 are all placed: M takes rows 0 and 1, and A takes row 2.
// rebuildLandscapePool fills the pool from which firstOfPool's index 0 gives the background photo,
// p1 here.
TEST(MatchingLoop, UsedTemplateFrameAndBackgroundRows) {
    AlbumSession session;
    buildLibrary(session, {singleTemplate(QStringLiteral("A")), advancedTemplate(QStringLiteral("M"), 1, 1)});
    addPhotoRows(session, {H, V, {1600, 900}});
    RecordingInteraction interaction;
    rebuildLandscapePool(session);
    match(session, interaction);
    ASSERT_EQ(albumPlan(session), list({"M:0,1", "A:2"}));

    // xuhao and bianhao count from 1, while the frames' hanghao counts from 0.
    const UsedTemplateRecord& m = session.ListView_moban_shiyong[0];
    EXPECT_EQ(m.xuhao, QStringLiteral("1"));
    EXPECT_EQ(m.leixing, text::gaojimoban);
    EXPECT_EQ(m.fenlei, text::zonghemoban);
    EXPECT_EQ(m.shichang, QStringLiteral("00:00:05"));
    EXPECT_EQ(m.bianhao, QStringLiteral("1"));
    EXPECT_EQ(session.ListView_moban_shiyong[1].bianhao, QStringLiteral("2"));

    const auto& frames = session.ListView_moban_shiyong_canshu;
    ASSERT_EQ(frames.size(), 3u);
    // frames[1] is M's second frame, the vertical one. zhaopianweizhi points at p2, the file of
    // photo row 1, and the frame keeps the template's 600 × 800 size.
    const FrameSlotRecord& vertical = frames[1];
    EXPECT_EQ(vertical.mobanmingcheng, QStringLiteral("M"));
    EXPECT_EQ(vertical.hanghao, QStringLiteral("0"));
    EXPECT_EQ(vertical.henghuoshu, QLatin1String(token::shu_zhaopian));
    EXPECT_EQ(vertical.duiyingkongjian, QStringLiteral("1"));
    EXPECT_EQ(vertical.picture, QStringLiteral("pic_2"));
    EXPECT_EQ(vertical.pipeizhuangtai, QLatin1String(token::yi_pipei));
    EXPECT_EQ(vertical.zhaopianweizhi, QStringLiteral("/photos/p2.jpg"));
    EXPECT_EQ(vertical.mobanchicun_width, QStringLiteral("600"));
    EXPECT_EQ(vertical.mobanchicun_height, QStringLiteral("800"));
    // 3000 × 4000 into 600 × 800: exactly covers and fits.
    EXPECT_EQ(vertical.jiancai_width, QStringLiteral("600"));
    EXPECT_EQ(vertical.jiancai_height, QStringLiteral("800"));
    EXPECT_EQ(vertical.jiancaibiaoji, QLatin1String(token::quanping_or_jubuquanping));
    EXPECT_TRUE(vertical.jiancha_zhaopian_shiyong_shuliang_biaoshi.isEmpty());
    EXPECT_TRUE(vertical.wenzitexiao_shifou_zidongtianjia_biaozhu.isEmpty());

    // Background rows: one per template, a pool photo, transparency 0.
    ASSERT_EQ(session.ListView_moban_beijing.size(), 2u);
    // Row 1 belongs to the second used template, A. Its picture is p1 with width 4000 because
    // firstOfPool always returns index 0.
    const BackgroundRecord& b = session.ListView_moban_beijing[1];
    EXPECT_EQ(b.bianhao, QStringLiteral("2"));
    EXPECT_EQ(b.mingcheng, QStringLiteral("A"));
    EXPECT_EQ(b.leixing, text::danzhangmoban);
    EXPECT_EQ(b.fenlei, text::hengzhaomoban);
    EXPECT_EQ(b.tupianmingcheng, QStringLiteral("p1"));
    EXPECT_EQ(b.tupianleixing, QStringLiteral(".jpg"));
    EXPECT_EQ(b.kuandu, QStringLiteral("4000"));
    EXPECT_EQ(b.tupianweizhi, QStringLiteral("/photos/p1.jpg"));
    EXPECT_EQ(b.toumingdu, QStringLiteral("0"));
}

// buildPhotoQueues runs but Edit_mobanfashi is left unset. The loop reports stalled, appends no
// template and leaves the photo unmarked.
TEST(MatchingLoop, WithoutAnAllocationModeNothingIsAppended) {
    AlbumSession session;
    buildLibrary(session, {singleTemplate(QStringLiteral("A"))});
    addPhotoRows(session, {H});
    buildPhotoQueues(session);
    RecordingInteraction interaction;
    const MatchingRun run = runMatchingLoop(session, interaction, firstOfPool);
    EXPECT_TRUE(run.stalled);
    EXPECT_TRUE(session.ListView_moban_shiyong.empty());
    EXPECT_TRUE(session.ListView_daoru_zhaopian[0].taoban.isEmpty());
}

// With stop set before the run, the loop reports stopped without appending anything, and all three
// horizontal photos stay queued.
TEST(MatchingLoop, StopsWhenAskedAndLeavesTheRestQueued) {
    AlbumSession session;
    buildLibrary(session, {singleTemplate(QStringLiteral("A"))});
    addPhotoRows(session, {H, H, H});
    RecordingInteraction interaction;
    interaction.stop = true;
    const MatchingRun run = match(session, interaction);
    EXPECT_TRUE(run.stopped);
    EXPECT_TRUE(session.ListView_moban_shiyong.empty());
    EXPECT_EQ(session.ListView_heng_zhao.size(), 3u);
}

// With the combination token, three frames are filled from two queued photos by cycling through
// the queue. Starting from a counter of -1, the frames take rows 0, 1 and 0.
TEST(MatchingLoop, CombinationAllocationTakesQueueRowsCyclically) {
    AlbumSession session;
    buildLibrary(session, {advancedTemplate(QStringLiteral("C"), 3, 0)});
    addPhotoRows(session, {H, H});
    session.Edit_mobanfashi = QLatin1String(token::shiyong_zuhemoban);
    session.comboLandscapeCounter = -1;
    buildPhotoQueues(session);
    appendUsedTemplate(session, session.ListView_moban[0], firstOfPool);
    EXPECT_EQ(albumPlan(session), list({"C:0,1,0"}));
    EXPECT_EQ(session.ListView_moban_shiyong[0].zhaopianpipei, text::yiwancheng);

    // A counter left beyond a queue that has since become shorter wraps instead of reading past its end.
    session.comboLandscapeCounter = 7;
    appendUsedTemplate(session, session.ListView_moban[0], firstOfPool);
    EXPECT_EQ(albumPlan(session).back(), QStringLiteral("C:0,1,0"));

    // With an empty queue the frames stay empty and the template is not complete.
    session.ListView_heng_zhao.clear();
    appendUsedTemplate(session, session.ListView_moban[0], firstOfPool);
    EXPECT_EQ(albumPlan(session).back(), QStringLiteral("C:-,-,-"));
    EXPECT_EQ(session.ListView_moban_shiyong.back().zhaopianpipei, text::weiwancheng);
}

// Appending by hand gives the frames their placeholder names but no photos. The template stays
// weiwancheng, the one horizontal photo stays queued and photo row 0 is not marked.
TEST(UsedTemplates, AppendByHandLeavesFramesEmpty) {
    AlbumSession session;
    buildLibrary(session, {advancedTemplate(QStringLiteral("M"), 1, 1)});
    addPhotoRows(session, {H, V});
    session.Edit_mobanfashi = QLatin1String(token::shiyong_suijimoban);
    buildPhotoQueues(session);
    appendUsedTemplateByHand(session, session.ListView_moban[0], firstOfPool);
    EXPECT_EQ(albumPlan(session), list({"M:-,-"}));
    EXPECT_EQ(session.ListView_moban_shiyong[0].zhaopianpipei, text::weiwancheng);
    EXPECT_EQ(session.ListView_moban_shiyong_canshu[0].picture, QStringLiteral("pic_1"));
    EXPECT_EQ(session.ListView_moban_shiyong_canshu[1].picture, QStringLiteral("pic_2"));
    EXPECT_EQ(session.ListView_heng_zhao.size(), 1u);
    EXPECT_TRUE(session.ListView_daoru_zhaopian[0].taoban.isEmpty());
}

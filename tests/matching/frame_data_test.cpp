/*
 * Checks how the frame rows of a used template get their orientation, placeholder picture name and
 * size from the library's "|"-separated orientation, picture-name, width and height lists. Each
 * case builds a one-template library, appends the chosen listing by hand and reads back the frames
 * of used template 0 through framesOfFirst. Calling fillAllFrameData afterwards must give the same
 * list. A second test shows that refilling changes only frames whose picture is empty.
 */
#include "matching/session_library.h"

#include "matching/album_templates.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Frames of the first used template as "orientation picture width×height".
QStringList framesOfFirst(const AlbumSession& session) {
    QStringList out;
    // hanghao holds the used-template row as text, so "0" selects the first template's frames. H
    // is printed only for the heng_zhaopian token and V for anything else; "-" marks a frame
    // without a placeholder.
    for (const FrameSlotRecord& f : session.ListView_moban_shiyong_canshu)
        if (f.hanghao == QLatin1String("0"))
            out.append(QStringLiteral("%1 %2 %3x%4")
                           .arg(f.henghuoshu == QLatin1String(token::heng_zhaopian) ? QStringLiteral("H")
                                                                                    : QStringLiteral("V"),
                                f.picture.isEmpty() ? QStringLiteral("-") : f.picture, f.mobanchicun_width,
                                f.mobanchicun_height));
    return out;
}

} // namespace

// A shuheng template is listed twice in ListView_moban, as horizontal at row 0 and vertical at row
// 1, which is why each case names the listing to append. The bg and my_pic_2 case shows that names
// with no underscore or with two are skipped.
TEST(FrameData, PlaceholdersFillFramesByKind) {
    struct Case {
        const char* what;
        LibraryTemplate t;
        int libraryRow; // row of ListView_moban to append
        QStringList frames;
    } cases[] = {
        {"either-way picture in a horizontal single template",
         {QStringLiteral("S"), QStringLiteral("|shuheng|"), QStringLiteral("|pic_1|"),
          QStringLiteral("|800|"), QStringLiteral("|600|")},
         0,
         {QStringLiteral("H pic_1 800x600")}},
        {"either-way picture in a vertical single template (its second listing)",
         {QStringLiteral("S"), QStringLiteral("|shuheng|"), QStringLiteral("|pic_1|"),
          QStringLiteral("|800|"), QStringLiteral("|600|")},
         1,
         {QStringLiteral("V pic_1 800x600")}},
        {"horizontal pictures first, then vertical, whatever the picture order",
         {QStringLiteral("M"), QStringLiteral("|shu|heng|"), QStringLiteral("|pic_v|pic_h|"),
          QStringLiteral("|600|800|"), QStringLiteral("|900|450|")},
         0,
         {QStringLiteral("H pic_h 800x450"), QStringLiteral("V pic_v 600x900")}},
        // Counted as a horizontal frame of the advanced template, but an advanced template uses no either-way
        // picture: that frame stays without placeholder and takes the default size.
        {"either-way picture in an advanced template",
         {QStringLiteral("M"), QStringLiteral("|heng|shuheng|shu|"), QStringLiteral("|pic_1|pic_2|pic_3|"),
          QStringLiteral("|800|700|600|"), QStringLiteral("|600|500|800|")},
         0,
         {QStringLiteral("H pic_1 800x600"), QStringLiteral("H - 0x0"), QStringLiteral("V pic_3 600x800")}},
        {"names without or with two \"_\" are no frames",
         {QStringLiteral("N"), QStringLiteral("|heng|heng|heng|"), QStringLiteral("|bg|pic_1|my_pic_2|"),
          QStringLiteral("|1920|640|800|"), QStringLiteral("|1080|480|600|")},
         0,
         {QStringLiteral("H pic_1 640x480")}},
        {"a placeholder without a usable size",
         {QStringLiteral("Z"), QStringLiteral("|heng|heng|"), QStringLiteral("|pic_1|pic_2|"),
          QStringLiteral("|800|x|"), QStringLiteral("|600|"), 125},
         0,
         {QStringLiteral("H pic_1 800x600"), QStringLiteral("H pic_2 0x0")}},
    };
    // In the last case the width list holds 800 and x and the height list holds only 600. pic_2
    // therefore has no usable size and is expected as 0x0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlbumSession session;
        buildLibrary(session, {c.t});
        // Stops the case before indexing ListView_moban with a row the library did not produce.
        ASSERT_LT(c.libraryRow, int(session.ListView_moban.size()));
        appendUsedTemplateByHand(session, session.ListView_moban[size_t(c.libraryRow)], firstOfPool);
        EXPECT_EQ(framesOfFirst(session), c.frames);
        // Filling again changes nothing.
        fillAllFrameData(session);
        EXPECT_EQ(framesOfFirst(session), c.frames);
    }
}

// Two copies of a two-frame advanced template give frames 0–1 for used template 0 and frames 2–3
// for used template 1.
TEST(FrameData, RefillLeavesNamedFramesAlone) {
    AlbumSession session;
    buildLibrary(session, {advancedTemplate(QStringLiteral("M"), 2, 0)});
    appendUsedTemplateByHand(session, session.ListView_moban[0], firstOfPool);
    appendUsedTemplateByHand(session, session.ListView_moban[0], firstOfPool);
    // A frame renamed by hand keeps its name; the second template's frames are its own.
    session.ListView_moban_shiyong_canshu[0].picture = QStringLiteral("pic_9");
    session.ListView_moban_shiyong_canshu[3].picture.clear();
    // The refill puts pic_2 back into the cleared frame 3, matching its place in the template.
    // Frame 0 keeps the hand-given pic_9, and frames 1 and 2 keep pic_2 and pic_1.
    fillAllFrameData(session);
    EXPECT_EQ(session.ListView_moban_shiyong_canshu[0].picture, QStringLiteral("pic_9"));
    EXPECT_EQ(session.ListView_moban_shiyong_canshu[1].picture, QStringLiteral("pic_2"));
    EXPECT_EQ(session.ListView_moban_shiyong_canshu[2].picture, QStringLiteral("pic_1"));
    EXPECT_EQ(session.ListView_moban_shiyong_canshu[3].picture, QStringLiteral("pic_2"));
}

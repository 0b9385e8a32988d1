/*
 * Checks the crop geometry for a photo placed in a template frame. computeFrameCrops returns a
 * covering rectangle (full*), a fitted rectangle (fit*) and a mark, and computeCrops writes the
 * same values as text columns into a FrameSlotRecord. The table test passes the orientation,
 * whether the frame size is known, the frame and photo sizes and the portrait-fitted setting, then
 * compares both rectangles and the mark. The second test goes through the record-level entry
 * point, where a frame size of "0" counts as unknown and frameSize falls back to 1920 × 1080.
 */
#include "album/frame_slot_record.h"
#include "album/system_settings.h"
#include "photos/frame_crops.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

using namespace orvane;

TEST(FrameCrops, Table) {
    // The expected values are whole numbers cut down from the exact scaling. For example, 3000 ×
    // 4000 scaled to width 800 gives height 4000·800/3000 = 1066.67, which is expected as 1066.
    struct Case {
        const char* what;
        bool vertical;
        bool known;
        QSize frame, photo;
        bool portraitFitted;
        FrameCrops expected;
    } cases[] = {
        {"landscape photo in a landscape frame of its shape",
         false,
         true,
         {800, 600},
         {4000, 3000},
         true,
         {0, 0, 800, 600, 0, 0, 800, 600, QStringLiteral("quanping_or_jubuquanping")}},
        {"portrait photo in a landscape frame: covers from the top, fits centred",
         false,
         true,
         {800, 600},
         {3000, 4000},
         true,
         {0, 0, 800, 1066, 175, 0, 450, 600, QStringLiteral("quanping_or_jubuquanping")}},
        {"wide photo in a landscape frame: covers by height, fits by width",
         false,
         true,
         {800, 600},
         {1600, 900},
         true,
         {-133, 0, 1066, 600, 0, 75, 800, 450, QStringLiteral("quanping_or_jubuquanping")}},
        {"portrait photo in a portrait frame: fitted by height only",
         true,
         true,
         {600, 800},
         {3000, 4000},
         true,
         {0, 0, 600, 800, 0, 0, 600, 800, QStringLiteral("quanping_or_jubuquanping")}},
        {"landscape photo in a portrait frame: the fitted width is not checked",
         true,
         true,
         {600, 800},
         {4000, 3000},
         true,
         {-233, 0, 1066, 800, -233, 0, 1066, 800, QStringLiteral("quanping_or_jubuquanping")}},
        {"portrait frame of unknown size",
         true,
         false,
         {1920, 1080},
         {3000, 4000},
         true,
         {0, 0, 810, 1080, 0, 0, 810, 1080, QStringLiteral("shizhong")}},
        {"portrait frame of unknown size without the fitted setting",
         true,
         false,
         {1920, 1080},
         {3000, 4000},
         false,
         {0, 0, 1920, 2560, 0, 0, 810, 1080, QStringLiteral("shizhong")}},
        {"landscape frame of unknown size: full width",
         false,
         false,
         {1920, 1080},
         {4000, 3000},
         true,
         {0, 0, 1920, 1440, 240, 0, 1440, 1080, QStringLiteral("quanping_or_jubuquanping")}},
        {"a photo without a size fills the frame",
         false,
         true,
         {800, 600},
         {0, 0},
         true,
         {0, 0, 800, 600, 0, 0, 800, 600, QStringLiteral("quanping_or_jubuquanping")}},
    };
    // Worked row: a 1600 × 900 photo in an 800 × 600 frame. Covering by height gives width 1066
    // and left (800 − 1066)/2 = −133. Fitting by width gives height 450 and top (600 − 450)/2 =
    // 75.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For a vertical frame of unknown size, the fitted rectangle is 810 × 1080 from the left
        // edge (3000 × 4000 at height 1080). portraitFitted only decides whether the full
        // rectangle repeats it or covers the 1920 width as 1920 × 2560.
        const FrameCrops r = computeFrameCrops(c.vertical, c.known, c.frame, c.photo, c.portraitFitted);
        const FrameCrops& e = c.expected;
        EXPECT_EQ(QList<int>({r.fullLeft, r.fullTop, r.fullWidth, r.fullHeight}),
                  QList<int>({e.fullLeft, e.fullTop, e.fullWidth, e.fullHeight}));
        EXPECT_EQ(QList<int>({r.fitLeft, r.fitTop, r.fitWidth, r.fitHeight}),
                  QList<int>({e.fitLeft, e.fitTop, e.fitWidth, e.fitHeight}));
        // Only the vertical frame of unknown size expects the mark shizhong; every other row
        // expects quanping_or_jubuquanping.
        EXPECT_EQ(r.mark, e.mark);
    }
}

// With a default SystemSettings, the two expected rows carry the same numbers as the table's known
// landscape-frame row and its unknown vertical-frame row with portraitFitted set.
TEST(FrameCrops, WrittenIntoTheFrame) {
    struct Case {
        const char* orientation;
        const char* width;
        const char* height;
        QSize photo;
        QStringList columns; // jiancai_left_x … shizhong_jiancai_height
    } cases[] = {
        {"heng_zhaopian",
         "800",
         "600",
         {3000, 4000},
         {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("800"), QStringLiteral("1066"),
          QStringLiteral("quanping_or_jubuquanping"), QStringLiteral("175"), QStringLiteral("0"),
          QStringLiteral("450"), QStringLiteral("600")}},
        // Size "0": the 1920 × 1080 default, and a vertical frame is fitted from the left edge.
        {"shu_zhaopian",
         "0",
         "0",
         {3000, 4000},
         {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("810"), QStringLiteral("1080"),
          QStringLiteral("shizhong"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("810"),
          QStringLiteral("1080")}},
    };
    for (const Case& c : cases) {
        FrameSlotRecord frame;
        frame.henghuoshu = QLatin1String(c.orientation);
        frame.mobanchicun_width = QLatin1String(c.width);
        frame.mobanchicun_height = QLatin1String(c.height);
        computeCrops(frame, c.photo, SystemSettings{});
        EXPECT_EQ(
            QStringList({frame.jiancai_left_x, frame.jiancai_top_y, frame.jiancai_width, frame.jiancai_height,
                         frame.jiancaibiaoji, frame.shizhong_jiancai_left_x, frame.shizhong_jiancai_top_x,
                         frame.shizhong_jiancai_width, frame.shizhong_jiancai_height}),
            c.columns)
            << c.orientation;
    }
    // A width of 0 alone makes the size unknown even with a height of 700. frameSize then returns
    // the 1920 × 1080 default, not a mix of the two sizes.
    FrameSlotRecord unknown;
    unknown.mobanchicun_width = QStringLiteral("0");
    unknown.mobanchicun_height = QStringLiteral("700");
    EXPECT_FALSE(frameSizeKnown(unknown));
    EXPECT_EQ(frameSize(unknown), QSize(1920, 1080));
}

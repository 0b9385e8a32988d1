/*
 * Drives a ten-frame clock on a fake millisecond time and checks that it counts 40 ms a frame from
 * its start frame. Without looping it stops on frame 9; with looping it wraps to 0. Stop, seek and
 * setLooping keep the frame that is shown.
 */
#include "playback/movie_clock.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// A clock of ten frames on a time the test moves.
class MovieClockTest : public testing::Test {
protected:
    MovieClockTest() {
        // Raising `ms` in a test is how time passes for the clock.
        clock.setTimeSource([this] { return ms; });
        clock.setLength(10);
    }
    qint64 ms = 1000;
    MovieClock clock;
};

struct ClockCase {
    bool looping;
    int startFrame;
    qint64 elapsedMs;
    int frame;
    bool running;
};

TEST_F(MovieClockTest, AdvancesAt25FramesPerSecondFromWhereItStarts) {
    // For example, looping from frame 7 after 400,040 ms is 10001 frames on, and 7 + 10001 = 10008
    // wraps to 8. Without looping, 360 ms reaches frame 9 and the clock stops.
    const ClockCase cases[] = {
        {false, 0, 0, 0, true},
        {false, 0, 39, 0, true},
        {false, 0, 40, 1, true},
        {false, 0, 1000, 9, false},
        {false, 0, 320, 8, true},
        {false, 0, 360, 9, false},
        {false, 4, 80, 6, true},
        {false, 9, 0, 9, false},
        {true, 0, 360, 9, true},
        {true, 0, 400, 0, true},
        {true, 0, 440, 1, true},
        {true, 7, 120, 0, true},
        {true, 7, 10000 * 40 + 40, 8, true},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "looping " << c.looping << " from " << c.startFrame << " after "
                                        << c.elapsedMs << " ms");
        // The clock carries over between cases, so each case sets it up again.
        clock.setLength(10);
        clock.setLooping(c.looping);
        clock.seek(c.startFrame);
        clock.start();
        ms += c.elapsedMs;
        EXPECT_EQ(clock.frame(), c.frame);
        EXPECT_EQ(clock.isRunning(), c.running);
    }
}

TEST_F(MovieClockTest, StopFreezesAndStartResumes) {
    clock.start();
    ms += 120;
    clock.stop();
    // 120 ms is three frames. Once the clock is stopped, time no longer moves it.
    EXPECT_EQ(clock.frame(), 3);
    ms += 5000;
    EXPECT_EQ(clock.frame(), 3);
    EXPECT_FALSE(clock.isRunning());
    clock.start();
    ms += 40;
    EXPECT_EQ(clock.frame(), 4);
    // A second start while running does not restart the count.
    clock.start();
    ms += 40;
    EXPECT_EQ(clock.frame(), 5);
}

TEST_F(MovieClockTest, SeekHaltsAndClamps) {
    clock.start();
    ms += 80;
    clock.seek(6);
    ms += 400;
    EXPECT_EQ(clock.frame(), 6);
    EXPECT_FALSE(clock.isRunning());
    // Seek also clamps: -5 gives 0 and 10 gives the last frame, 9.
    clock.seek(-5);
    EXPECT_EQ(clock.frame(), 0);
    clock.seek(10);
    EXPECT_EQ(clock.frame(), 9);
}

TEST_F(MovieClockTest, EmptyClockStaysAtZero) {
    clock.setLength(0);
    clock.start();
    ms += 400;
    EXPECT_EQ(clock.frame(), 0);
    EXPECT_FALSE(clock.isRunning());
}

TEST_F(MovieClockTest, SwitchingToLoopingKeepsTheShownFrame) {
    clock.start();
    ms += 200;
    clock.setLooping(true);
    // After 200 ms the clock shows frame 5, and switching to looping keeps it. Another 200 ms
    // makes ten frames, which wraps to 0.
    EXPECT_EQ(clock.frame(), 5);
    ms += 200;
    EXPECT_EQ(clock.frame(), 0);
}

} // namespace
} // namespace orvane

/*
 * Tests FlashPlayer on movie files written by the movie fixture into a temporary directory:
 * loading, frame counts, seeking, clocked playback, variables, marker detection, the background
 * layer bound to a transparency variable, picture layers and failed loads. Each test loads through
 * setMovie, then drives the player with setFrameNum, play, stop and setVariable, and checks
 * renderFrame pixels at fixed spots. The fixture keeps a fake millisecond clock that
 * loadOnFakeClock hands to the player, so the playback tests advance time exactly. One real-clock
 * test runs with and without pumping Qt events.
 */
#include "playback/flash_player.h"

#include "support/movie_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane {
namespace {

using test::MovieImageLayer;
using test::MovieMarker;
using test::MovieSpec;

// Every movie here is 64x36; kFrameSpot and kBackgroundSpot below are points at this size.
const QSize kTiny(64, 36);
// The colour the tiny movies show at the background spot when nothing else covers it.
const QColor kBlue(0, 0, 255);

// 12 frames at the tiny size; each test changes fields on its own copy.
MovieSpec tinySpec() {
    MovieSpec spec;
    spec.size = kTiny;
    spec.frameCount = 12;
    return spec;
}

// Compares all four channels of the raw QRgb, alpha included, each within tolerance, and on
// failure prints both colours. A pixel with partial alpha must be unpremultiplied before
// comparing, as NumStopDrivesTheBackgroundLayer does.
testing::AssertionResult colourNear(QRgb actual, const QColor& expected, int tolerance = 3) {
    const bool near = qAbs(qAlpha(actual) - expected.alpha()) <= tolerance &&
                      qAbs(qRed(actual) - expected.red()) <= tolerance &&
                      qAbs(qGreen(actual) - expected.green()) <= tolerance &&
                      qAbs(qBlue(actual) - expected.blue()) <= tolerance;
    if (near)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "pixel argb(" << qAlpha(actual) << "," << qRed(actual) << "," << qGreen(actual) << ","
           << qBlue(actual) << ") expected argb(" << expected.alpha() << "," << expected.red() << ","
           << expected.green() << "," << expected.blue() << ")";
}

class FlashPlayerTest : public testing::Test {
protected:
    // QCoreApplication keeps a reference to argc, so argc and argv are static to outlive it. The
    // instance is made once for the suite and never deleted; it is what the frameChanged signal
    // and processEvents in the real-clock test run on.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "flash_player_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }

    // Every movie and picture of a test lives in the fixture's own temporary directory.
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    QString movie(const MovieSpec& spec, const QString& name = QStringLiteral("movie.rar")) const {
        return test::writeMovie(path(name), spec);
    }
    // Renders a whole 64x36 frame for each pixel asked for, so it reflects the player's state at
    // the moment of the call.
    QRgb pixel(QPoint at) { return m_player.renderFrame(kTiny).pixel(at); }
    // A movie of 12 frames in their own colours, on a clock the test moves.
    bool loadOnFakeClock() {
        MovieSpec spec = tinySpec();
        spec.frameColours = true;
        // From here on the player reads time from m_now, so a test moves playback by adding
        // milliseconds.
        m_player.setTimeSource([this] { return m_now; });
        return m_player.setMovie(movie(spec)).ok();
    }

    QTemporaryDir m_dir;
    FlashPlayer m_player;
    // Milliseconds on the fake clock; the player reads it only after loadOnFakeClock.
    qint64 m_now = 0;
};

// Left half: the frame's own colour; right half: the background.
const QPoint kFrameSpot(8, 18);
// In the right half, away from the frame colour, so it shows the background layer alone.
const QPoint kBackgroundSpot(56, 18);

// Whatever the in point, totalFrames equals the frame count, and each load, even over a previous
// movie, starts stopped at frame 0.
TEST_F(FlashPlayerTest, TotalFramesIsOutPointMinusInPoint) {
    const struct {
        int frameCount;
        int inPoint;
    } cases[] = {{1, 0}, {12, 0}, {25, 5}, {250, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameCount << " frames from " << c.inPoint);
        MovieSpec spec = tinySpec();
        spec.frameCount = c.frameCount;
        spec.inPoint = c.inPoint;
        ASSERT_TRUE(m_player.setMovie(movie(spec)).ok());
        EXPECT_EQ(m_player.totalFrames(), c.frameCount);
        EXPECT_EQ(m_player.frameNum(), 0);
        EXPECT_FALSE(m_player.isPlaying());
    }
}

TEST_F(FlashPlayerTest, SeekRendersThatFrameForwardsAndBackwards) {
    MovieSpec spec = tinySpec();
    spec.frameColours = true;
    // With an in point of 3, frame numbers stay relative: setFrameNum(n) reads back n and shows
    // frameColour(n).
    spec.inPoint = 3;
    ASSERT_TRUE(m_player.setMovie(movie(spec)).ok());
    // Backward steps after forward ones check that a frame renders the same whichever frame came
    // before it.
    for (int frame : {0, 5, 11, 2, 0, 7, 6}) {
        SCOPED_TRACE(frame);
        m_player.setFrameNum(frame);
        EXPECT_EQ(m_player.frameNum(), frame);
        const QImage image = m_player.renderFrame(kTiny);
        EXPECT_TRUE(colourNear(image.pixel(kFrameSpot), test::frameColour(frame)));
        EXPECT_TRUE(colourNear(image.pixel(kBackgroundSpot), kBlue));
    }
}

TEST_F(FlashPlayerTest, SeekIsClampedToTheMovie) {
    ASSERT_TRUE(m_player.setMovie(movie(tinySpec())).ok());
    // Below 0 clamps to 0, and anything from 12 upward clamps to the last frame, 11.
    const struct {
        int asked;
        int shown;
    } cases[] = {{-3, 0}, {4, 4}, {12, 11}, {1000, 11}};
    for (const auto& c : cases) {
        m_player.setFrameNum(c.asked);
        EXPECT_EQ(m_player.frameNum(), c.shown) << "asked " << c.asked;
    }
}

TEST_F(FlashPlayerTest, RendersOverTheWholeTargetAtAnySize) {
    MovieSpec spec = tinySpec();
    spec.frameColours = true;
    ASSERT_TRUE(m_player.setMovie(movie(spec)).ok());
    m_player.setFrameNum(3);
    // 40x40 is a different shape from the movie, yet the frame colour still reaches the top-left
    // corner and the background the bottom-right, so the movie covers the whole target without
    // bars.
    for (const QSize size : {QSize(16, 9), QSize(800, 450), QSize(40, 40)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QImage image = m_player.renderFrame(size);
        ASSERT_EQ(image.size(), size);
        EXPECT_TRUE(colourNear(image.pixel(1, 1), test::frameColour(3)));
        EXPECT_TRUE(colourNear(image.pixel(size.width() - 2, size.height() - 2), kBlue));
    }
    // render paints into the caller's image, and an RGB32 target keeps its format.
    QImage rgb(kTiny, QImage::Format_RGB32);
    rgb.fill(Qt::white);
    m_player.render(rgb);
    EXPECT_EQ(rgb.format(), QImage::Format_RGB32);
    EXPECT_TRUE(colourNear(rgb.pixel(kFrameSpot), test::frameColour(3)));
}

// 40 ms a frame, so 200 ms is frame 5. Without looping, playback holds frame 11 and stops. With
// looping, 80 ms (two frames) past frame 10 wraps to 0 and playback goes on.
TEST_F(FlashPlayerTest, PlayClockHoldsTheLastFrameOrLoops) {
    ASSERT_TRUE(loadOnFakeClock());

    m_player.play();
    EXPECT_TRUE(m_player.isPlaying());
    m_now += 200;
    EXPECT_EQ(m_player.frameNum(), 5);
    EXPECT_TRUE(colourNear(pixel(kFrameSpot), test::frameColour(5)));
    m_now += 10'000;
    EXPECT_EQ(m_player.frameNum(), 11);
    EXPECT_FALSE(m_player.isPlaying());

    m_player.setLooping(true);
    m_player.setFrameNum(10);
    m_player.play();
    m_now += 80;
    EXPECT_EQ(m_player.frameNum(), 0);
    EXPECT_TRUE(m_player.isPlaying());
}

// 80 ms is frame 2. stop freezes the frame there, and play resumes from it (40 ms more gives 3).
// setFrameNum during play stops the clock at the frame it sets.
TEST_F(FlashPlayerTest, StopAndSeekHaltTheClock) {
    ASSERT_TRUE(loadOnFakeClock());

    m_player.play();
    m_now += 80;
    m_player.stop();
    m_now += 400;
    EXPECT_EQ(m_player.frameNum(), 2);
    EXPECT_FALSE(m_player.isPlaying());

    m_player.play();
    m_now += 40;
    EXPECT_EQ(m_player.frameNum(), 3);
    // A caller stepping frames while the movie plays gets exactly the frame it set.
    m_player.setFrameNum(7);
    m_now += 400;
    EXPECT_FALSE(m_player.isPlaying());
    EXPECT_EQ(m_player.frameNum(), 7);
    EXPECT_TRUE(colourNear(pixel(kFrameSpot), test::frameColour(7)));

    // A new movie starts stopped at frame 0.
    m_player.play();
    // Reloading the current path is a fresh load, so it resets the frame and the playing state
    // even while playing.
    ASSERT_TRUE(m_player.setMovie(m_player.movie()).ok());
    m_now += 400;
    EXPECT_EQ(m_player.frameNum(), 0);
    EXPECT_FALSE(m_player.isPlaying());
}

// The first wait pumps no events, yet the frame advances, so frameNum follows the clock when it is
// read. The second wait sees frames only through frameChanged, delivered by processEvents.
TEST_F(FlashPlayerTest, PlayAdvancesOnTheRealClockWithAndWithoutAnEventLoop) {
    MovieSpec spec = tinySpec();
    spec.frameCount = 250;
    ASSERT_TRUE(m_player.setMovie(movie(spec)).ok());

    m_player.play();
    const QDeadlineTimer headless(5000);
    while (m_player.frameNum() == 0 && !headless.hasExpired())
        QThread::msleep(5);
    EXPECT_GT(m_player.frameNum(), 0);

    // The caller's wait: pump messages until the frame passes 4; the signal reports the frames on the way.
    m_player.setFrameNum(0);
    std::vector<int> reported;
    QObject::connect(&m_player, &FlashPlayer::frameChanged, &m_player,
                     [&reported](int frame) { reported.push_back(frame); });
    m_player.play();
    const QDeadlineTimer pumped(5000);
    while ((reported.empty() || reported.back() <= 4) && !pumped.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(reported.empty());
    EXPECT_GT(reported.back(), 4);
    // Reports arrive in rising order, and frameNum may already be past the last one reported.
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_GE(m_player.frameNum(), reported.back());
}

// Variables are read by exact name: an unknown name or one in other letter case reads empty, and
// setVariable also adds new names. The background transparency variable reads 0 in the tiny movie.
TEST_F(FlashPlayerTest, ReadsAndWritesVariables) {
    MovieSpec spec = tinySpec();
    spec.variables.insert(QStringLiteral("title"), QStringLiteral("相册"));
    ASSERT_TRUE(m_player.setMovie(movie(spec)).ok());
    EXPECT_EQ(m_player.getVariable(QStringLiteral("title")), QStringLiteral("相册"));
    EXPECT_EQ(m_player.getVariable(kBackgroundTransparencyVariable), QStringLiteral("0"));
    EXPECT_EQ(m_player.getVariable(QStringLiteral("nothing_like_it")), QString());
    EXPECT_EQ(m_player.getVariable(QStringLiteral("TITLE")), QString());

    m_player.setVariable(QStringLiteral("title"), QStringLiteral("other"));
    m_player.setVariable(QStringLiteral("fresh"), QStringLiteral("1"));
    EXPECT_EQ(m_player.getVariable(QStringLiteral("title")), QStringLiteral("other"));
    EXPECT_EQ(m_player.getVariable(QStringLiteral("fresh")), QStringLiteral("1"));

    // Variables belong to the movie: loading it again starts from its own values.
    ASSERT_TRUE(m_player.setMovie(m_player.movie()).ok());
    EXPECT_EQ(m_player.getVariable(QStringLiteral("fresh")), QString());

    // After clear there is no movie, so reads are empty and writes are dropped.
    m_player.clear();
    EXPECT_EQ(m_player.getVariable(QStringLiteral("title")), QString());
    m_player.setVariable(QStringLiteral("title"), QStringLiteral("x"));
    EXPECT_EQ(m_player.getVariable(QStringLiteral("title")), QString());
}

TEST_F(FlashPlayerTest, NonTextVariablesReadAsText) {
    QByteArray json = test::makeMovieJson(tinySpec());
    // Replaces the text num_stop with a number and adds a float, a boolean and a null, to show how
    // JSON values that are not text read back.
    json.replace(R"("num_stop":"0")", R"("num_stop":35,"ratio":0.5,"flag":true,"none":null)");
    QFile file(path(QStringLiteral("numbers.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json);
    file.close();
    ASSERT_TRUE(m_player.setMovie(file.fileName()).ok());
    EXPECT_EQ(m_player.getVariable(QStringLiteral("num_stop")), QStringLiteral("35"));
    EXPECT_EQ(m_player.getVariable(QStringLiteral("ratio")), QStringLiteral("0.5"));
    EXPECT_EQ(m_player.getVariable(QStringLiteral("flag")), QStringLiteral("true"));
    // A null reads empty, like a missing name.
    EXPECT_EQ(m_player.getVariable(QStringLiteral("none")), QString());
}

// Only the exact marker value counts. The override rows keep a marker's variable name but give it
// a different value, and then neither marker is reported.
TEST_F(FlashPlayerTest, MarkersTellTemplateAndStartupMovies) {
    const struct {
        MovieMarker marker;
        const char* overrideName;
        const char* overrideValue;
        bool isTemplate;
        bool isStartup;
    } cases[] = {
        {MovieMarker::None, nullptr, nullptr, false, false},
        {MovieMarker::Template, nullptr, nullptr, true, false},
        {MovieMarker::Startup, nullptr, nullptr, false, true},
        {MovieMarker::Template, "l_x_z_y_l_f_c_x_c", "l_x_z_m_v_f_c_s_y_y_lx_c_w_", false, false},
        {MovieMarker::Startup, "l_x_z_f_c_q_d_x_c", "L_X_Z_F_C_S_Y_Q_D_X_C_W_J", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.marker));
        MovieSpec spec = tinySpec();
        spec.marker = c.marker;
        if (c.overrideName)
            spec.variables.insert(QString::fromUtf8(c.overrideName), QString::fromUtf8(c.overrideValue));
        ASSERT_TRUE(m_player.setMovie(movie(spec)).ok());
        EXPECT_EQ(m_player.hasTemplateMarker(), c.isTemplate);
        EXPECT_EQ(m_player.hasStartupMarker(), c.isStartup);
    }
    // Pins the four marker constants to their literal text.
    EXPECT_EQ(QString(kTemplateMarkerVariable), QStringLiteral("l_x_z_y_l_f_c_x_c"));
    EXPECT_EQ(QString(kTemplateMarkerValue), QStringLiteral("l_x_z_m_v_f_c_s_y_y_lx_c_w_j"));
    EXPECT_EQ(QString(kStartupMarkerVariable), QStringLiteral("l_x_z_f_c_q_d_x_c"));
    EXPECT_EQ(QString(kStartupMarkerValue), QStringLiteral("l_x_z_f_c_s_y_q_d_x_c_w_j"));
}

// The binding expression turns value, the num_stop text, into the background layer's opacity in
// percent. For example, 100 - value with 50 gives 50%, alpha 128 (255 × 0.5 rounded). The text abc
// leaves the layer fully opaque, as 0 would. A picture background follows the same rule as the
// solid colour.
TEST_F(FlashPlayerTest, NumStopDrivesTheBackgroundLayer) {
    const QColor red(255, 0, 0);
    test::writePicture(path(QStringLiteral("wj_y_l_b_j.jpg")), kTiny, red);
    const struct {
        bool picture;
        const char* expression;
        const char* numStop;
        int alpha;
    } cases[] = {
        {false, "100 - value", "0", 255},   {false, "100 - value", "100", 0},
        {false, "100 - value", "50", 128},  {false, "value", "100", 255},
        {false, "value", "0", 0},           {false, "value * 0.5", "100", 128},
        {false, "100 - value", "abc", 255}, {true, "100 - value", "0", 255},
        {true, "100 - value", "100", 0},    {true, "100 - value", "50", 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.picture ? "picture " : "solid ") << c.expression << " = " << c.numStop);
        MovieSpec spec = tinySpec();
        spec.backgroundBinding = QString::fromUtf8(c.expression);
        if (c.picture)
            spec.backgroundPicture = QStringLiteral("wj_y_l_b_j.jpg");
        ASSERT_TRUE(m_player.setMovie(movie(spec)).ok());
        m_player.setVariable(kBackgroundTransparencyVariable, QString::fromUtf8(c.numStop));
        const QRgb shown = pixel(kBackgroundSpot);
        EXPECT_NEAR(qAlpha(shown), c.alpha, 3);
        // Compared unpremultiplied at the alpha actually shown, with a wider tolerance for
        // rounding near half alpha.
        if (c.alpha > 0) {
            QColor expected = c.picture ? red : kBlue;
            expected.setAlpha(qAlpha(shown));
            EXPECT_TRUE(colourNear(qUnpremultiply(shown), expected, 6));
        }
    }
}

// Each value is worked out from the movie's own state, not on top of the previous value: the
// repeated 50 gives the same alpha twice, and 0 after 100 is opaque again. For 50, 255 × 50 / 100
// = 127.5, which qRound makes 128.
TEST_F(FlashPlayerTest, NumStopChangesAreNotCumulative) {
    MovieSpec spec = tinySpec();
    spec.numStop = QStringLiteral("100");
    spec.frameColours = true;
    ASSERT_TRUE(m_player.setMovie(movie(spec)).ok());
    // The movie's own value applies from the start.
    EXPECT_EQ(qAlpha(pixel(kBackgroundSpot)), 0);
    for (const char* value : {"0", "50", "50", "0", "100", "0"}) {
        SCOPED_TRACE(value);
        m_player.setVariable(kBackgroundTransparencyVariable, QString::fromUtf8(value));
        const int expected = qRound(255 * (100 - QString::fromUtf8(value).toInt()) / 100.0);
        EXPECT_NEAR(qAlpha(pixel(kBackgroundSpot)), expected, 3);
        // Only the bound layer changes.
        EXPECT_TRUE(colourNear(pixel(kFrameSpot), test::frameColour(0)));
    }
    // A variable bound to no layer leaves the last value, 0, in force, so the background stays
    // opaque.
    m_player.setVariable(QStringLiteral("unbound"), QStringLiteral("100"));
    EXPECT_EQ(qAlpha(pixel(kBackgroundSpot)), 255);
}

// The 8x4 picture, found through the prefix ../../pic/ from the movie's folder tree/template, is
// stretched to its declared 32x18 at the origin: (30,16) is green and (33,1) is already
// background. pic_1.png, 200x100, shrinks to 16x8 at (40,24), ending at (55,31). The missing
// picture is skipped, so its spot shows background and the load still succeeds.
TEST_F(FlashPlayerTest, PicturesAreFoundBesideTheMovieAndScaledToTheirDeclaredSize) {
    const QColor green(0, 255, 0);
    const QColor yellow(255, 255, 0);
    test::writePicture(path(QStringLiteral("pic/picture_0.jpg")), QSize(8, 4), green);
    test::writePicture(path(QStringLiteral("tree/template/pic_1.png")), QSize(200, 100), yellow);
    MovieSpec spec = tinySpec();
    spec.images = {
        // Far smaller than declared: must still cover its whole frame.
        MovieImageLayer{QStringLiteral("picture_0.jpg"),
                        QStringLiteral("../../pic/"),
                        QSize(32, 18),
                        QPoint(0, 0),
                        QPoint(0, 0),
                        {}},
        MovieImageLayer{
            QStringLiteral("pic_1.png"), QString(), QSize(16, 8), QPoint(40, 24), QPoint(40, 24), {}},
        MovieImageLayer{
            QStringLiteral("missing.jpg"), QString(), QSize(16, 8), QPoint(40, 2), QPoint(40, 2), {}},
    };
    ASSERT_TRUE(m_player.setMovie(movie(spec, QStringLiteral("tree/template/movie.swf"))).ok());
    const QImage image = m_player.renderFrame(kTiny);
    const struct {
        QPoint at;
        QColor colour;
    } spots[] = {
        {{1, 1}, green},    {{30, 16}, green},  {{33, 1}, kBlue},  {{1, 19}, kBlue},
        {{41, 25}, yellow}, {{55, 31}, yellow}, {{57, 25}, kBlue}, {{48, 5}, kBlue},
    };
    for (const auto& spot : spots)
        EXPECT_TRUE(colourNear(image.pixel(spot.at), spot.colour, 8)) << spot.at.x() << "," << spot.at.y();
}

// The layer moves from x 0 at frame 0 to x 40 at frame 4, 10 pixels a frame, so at frame 2 it sits
// at x 20. One point inside its 8-pixel width and one past it are checked.
TEST_F(FlashPlayerTest, PictureLayersMoveWithTheMovie) {
    const QColor green(0, 255, 0);
    test::writePicture(path(QStringLiteral("pic_1.jpg")), QSize(8, 8), green);
    MovieSpec spec = tinySpec();
    spec.frameCount = 5;
    spec.images = {MovieImageLayer{
        QStringLiteral("pic_1.jpg"), QString(), QSize(8, 8), QPoint(0, 10), QPoint(40, 10), {}}};
    ASSERT_TRUE(m_player.setMovie(movie(spec)).ok());
    for (int frame : {0, 2, 4}) {
        SCOPED_TRACE(frame);
        m_player.setFrameNum(frame);
        const QImage image = m_player.renderFrame(kTiny);
        const int left = frame * 10;
        EXPECT_TRUE(colourNear(image.pixel(left + 4, 14), green, 8));
        EXPECT_TRUE(colourNear(image.pixel(left + 12, 14), kBlue, 8));
    }
}

// The picture is rewritten between loads of the same path, and each load must show the file as it
// is now. The order red, green, red catches a picture kept from an earlier load.
TEST_F(FlashPlayerTest, LoadingTheSamePathAgainShowsTheNewPicture) {
    MovieSpec spec = tinySpec();
    spec.images = {MovieImageLayer{QStringLiteral("picture_0.jpg"), QString(), kTiny, {}, {}, {}}};
    const QString moviePath = movie(spec);
    for (const QColor colour : {QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 0, 0)}) {
        SCOPED_TRACE(colour.name().toStdString());
        test::writePicture(path(QStringLiteral("picture_0.jpg")), kTiny, colour);
        ASSERT_TRUE(m_player.setMovie(moviePath).ok());
        EXPECT_TRUE(colourNear(pixel(kBackgroundSpot), colour, 8));
    }
}

// Content, not extension, decides: the same movie JSON loads as .rar, .swf, .json or with no
// extension, and movie() returns the path as given.
TEST_F(FlashPlayerTest, LoadsMoviesWhateverTheirExtension) {
    for (const char* name : {"a.rar", "b.swf", "c.json", "d"}) {
        SCOPED_TRACE(name);
        const QString moviePath = movie(tinySpec(), QString::fromUtf8(name));
        ASSERT_TRUE(m_player.setMovie(moviePath).ok());
        EXPECT_EQ(m_player.movie(), moviePath);
        EXPECT_TRUE(colourNear(pixel(kBackgroundSpot), kBlue));
    }
}

// Each bad file is loaded over a good movie that is playing. The failure must leave no movie, an
// empty path, zero frames, frame 0, no playback, no variables and a transparent render. The error
// names both the file and the reason, and a good load afterwards still works.
TEST_F(FlashPlayerTest, FilesThatAreNotMoviesFailNamingTheFileAndReleaseThePlayer) {
    // The generator is seeded, so the noise bytes are the same on every run.
    QByteArray noise(4096, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    QByteArray badBinding = test::makeMovieJson(tinySpec());
    badBinding.replace("100 - value", "100 -- value");
    QByteArray noFrames = test::makeMovieJson(tinySpec());
    // Setting op to 0 gives a movie that is otherwise valid but has no frames.
    noFrames.replace(R"("op":12)", R"("op":0)");
    const struct {
        const char* name;
        QByteArray content;
        const char* says;
    } cases[] = {
        {"broken.rar", QByteArray(R"({"v":"5.5.2","fr":25,"ip":0,"op":)"), "broken JSON"},
        {"plain.swf", QByteArray("FWS\x0a\x20\x00\x00\x00x\x00\x05", 12), "SWF"},
        {"packed.swf", QByteArray("CWS\x0a\x20\x00\x00\x00x\x9c", 10), "SWF"},
        {"noise.rar", noise, "not a movie"},
        {"empty.rar", QByteArray(), "empty"},
        {"other.json", QByteArray(R"({"name":"not a movie","layers":3})"), "not a Lottie movie"},
        {"list.json", QByteArray("[1,2,3]"), "not a movie"},
        {"binding.rar", badBinding, "100 -- value"},
        {"frames.rar", noFrames, "no frames"},
        {"missing.rar", QByteArray(), "cannot be opened"},
    };
    const QString good = movie(tinySpec(), QStringLiteral("good.rar"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString bad = path(QString::fromUtf8(c.name));
        // missing.rar is never written, so its load fails on a path that cannot be opened.
        if (QByteArray(c.name) != "missing.rar") {
            QFile file(bad);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        ASSERT_TRUE(m_player.setMovie(good).ok());
        m_player.play();

        const Status status = m_player.setMovie(bad);
        ASSERT_FALSE(status.ok());
        EXPECT_TRUE(status.error().contains(bad)) << status.error().toStdString();
        EXPECT_TRUE(status.error().contains(QString::fromUtf8(c.says))) << status.error().toStdString();
        EXPECT_FALSE(m_player.hasMovie());
        EXPECT_EQ(m_player.movie(), QString());
        EXPECT_EQ(m_player.totalFrames(), 0);
        EXPECT_EQ(m_player.frameNum(), 0);
        EXPECT_FALSE(m_player.isPlaying());
        EXPECT_EQ(m_player.getVariable(kTemplateMarkerVariable), QString());
        EXPECT_EQ(qAlpha(pixel(kBackgroundSpot)), 0);
    }
    ASSERT_TRUE(m_player.setMovie(good).ok());
    EXPECT_TRUE(colourNear(pixel(kBackgroundSpot), kBlue));
}

} // namespace
} // namespace orvane

/*
 * Tests EffectStepper, which turns a session's effect rows into the overlays to draw on each album
 * frame. The fixture writes a four-frame picture effect and a four-frame text effect; helpers
 * append rows built by makePictureEffectRow and makeTextEffectRow. A stepper is made for a
 * setting, a render size and an optional filter, then driven by begin(), step(frame) for each
 * album frame, and end(). begin and end rewrite the rows' run-state fields. The run helper works
 * out which effect frame was drawn from one pixel channel of the overlay picture.
 */
#include "effect_fixture.h"
#include "support/test_support.h"

#include "album/album_session.h"
#include "album/log.h"
#include "effects/effect_records.h"
#include "effects/effect_stepper.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

class EffectStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.programFolder = program.path();
        FixtureEffect effect;
        effect.frameCount = QStringLiteral("4");
        writeFixtureEffect(pictureEffectFolder(program.path(), 1), effect);
        writeFixtureEffect(textEffectFolder(program.path(), 1, 1), effect);
    }

    EffectRecord& addPicture(const QString& start) {
        // value() is taken without a check because SetUp wrote the folder this row is built from.
        session.TForm32_ListView_Image.push_back(makePictureEffectRow(program.path(), 1, start).value());
        return session.TForm32_ListView_Image.back();
    }
    EffectRecord& addText(const QString& start) {
        session.TForm33_ListView_Image.push_back(makeTextEffectRow(program.path(), 1, 1, start).value());
        return session.TForm33_ListView_Image.back();
    }

    // Frame numbers shown per album frame: "k" per overlay, joined, "-" for none.
    QStringList run(EffectStepper& stepper, int frames, bool production) {
        QStringList shown;
        stepper.begin();
        for (int f = 0; f < frames; ++f) {
            QStringList here;
            for (const EffectOverlay& overlay : stepper.step(f)) {
                // The expected numbers show that pixel (0, 0) carries the effect frame number: in
                // red for preview frames and in green for production frames.
                const QRgb pixel = overlay.picture.pixel(0, 0);
                here << QString::number(production ? qGreen(pixel) : qRed(pixel));
            }
            // "-" marks an album frame with no overlay, so gaps show up in the comparison.
            shown << (here.isEmpty() ? QStringLiteral("-") : here.join(QLatin1Char(',')));
        }
        stepper.end();
        return shown;
    }

    TempProgramFolder program;
    AlbumSession session;
};

// Converts Latin-1 literals into a QStringList so they compare directly with the output of run.
QStringList expected(std::initializer_list<const char*> cells) {
    QStringList list;
    for (const char* cell : cells)
        list << QString::fromLatin1(cell);
    return list;
}

} // namespace

TEST_F(EffectStepTest, FramesOneToNOncePerSetting) {
    addPicture(QStringLiteral("00:00:01"));
    const EffectSetting settings[] = {EffectSetting::EffectsWindow, EffectSetting::AlbumPreview,
                                      EffectSetting::TemplatePreview, EffectSetting::Production};
    for (EffectSetting setting : settings) {
        SCOPED_TRACE(int(setting));
        const bool production = setting == EffectSetting::Production;
        // Production renders at 1920×1080; the other settings use the 800×450 view.
        auto stepper = makeEffectStepper(session, setting, production ? QSize(1920, 1080) : QSize(800, 450));
        const QStringList shown = run(*stepper, 60, production);
        QStringList want;
        for (int f = 0; f < 60; ++f)
            want << (f >= 25 && f < 29 ? QString::number(f - 24) : QStringLiteral("-"));
        EXPECT_EQ(shown,
                  want); // frame k on 25·s + k − 1, the last one included, no restart within the second
    }
}

TEST_F(EffectStepTest, PicturesBelowTextsInListOrderAndSameStartTogether) {
    addText(QStringLiteral("00:00:00"));
    addPicture(QStringLiteral("00:00:00"));
    addPicture(QStringLiteral("00:00:00")).zhenshu = QStringLiteral("2");
    auto stepper = makeEffectStepper(session, EffectSetting::AlbumPreview, {800, 450});
    stepper->begin();
    const auto overlays = stepper->step(0);
    // Pictures come first in list order, then texts. row is the index within its own kind's list,
    // so both pictures report rows 0 and 1.
    ASSERT_EQ(overlays.size(), 3u);
    EXPECT_EQ(overlays[0].kind, EffectOverlay::Kind::Picture);
    EXPECT_EQ(overlays[0].row, 0);
    EXPECT_EQ(overlays[1].row, 1);
    EXPECT_EQ(overlays[2].kind, EffectOverlay::Kind::Text);
    // The text overlay sits at the row's (10, 20), sized 8×4 from its frame.
    EXPECT_EQ(overlays[2].target, QRect(10, 20, 8, 4));
    stepper->step(1);
    // The row set to two frames shows only on frames 0 and 1, so frame 2 leaves the other picture
    // and the text.
    EXPECT_EQ(stepper->step(2).size(), 2u); // the two-frame effect has ended
}

TEST_F(EffectStepTest, SteppingAFrameTwiceChangesNothing) {
    addPicture(QStringLiteral("00:00:00"));
    auto stepper = makeEffectStepper(session, EffectSetting::Production, {1920, 1080});
    stepper->begin();
    for (int f = 0; f < 6; ++f) {
        const auto first = stepper->step(f);
        // Stepping the same frame again must return the same overlays and the same frame file
        // without advancing the effect.
        const auto again = stepper->step(f);
        ASSERT_EQ(first.size(), again.size());
        if (!first.empty()) {
            EXPECT_EQ(first[0].file, again[0].file);
        }
    }
    // After frames 0–5 the four-frame effect has run out.
    EXPECT_TRUE(stepper->allFinished());
}

TEST_F(EffectStepTest, PassesStartAndEndIdle) {
    EffectRecord& row = addPicture(QStringLiteral("00:00:00"));
    row.qidong = QStringLiteral("wancheng"); // as an earlier production left it
    row.shifouchuangjiankongjian = QStringLiteral("chuangjian");
    auto stepper = makeEffectStepper(session, EffectSetting::AlbumPreview, {800, 450});
    stepper->begin();
    // begin resets the stored state to "tingzhi", and the row still plays despite the "wancheng"
    // left from before.
    EXPECT_EQ(session.TForm32_ListView_Image[0].qidong, QStringLiteral("tingzhi"));
    EXPECT_EQ(stepper->step(0).size(), 1u); // still played
    stepper->end();
    EXPECT_EQ(session.TForm32_ListView_Image[0].qidong, QStringLiteral("tingzhi"));
    // end also sets shifouchuangjiankongjian to "wu".
    EXPECT_EQ(session.TForm32_ListView_Image[0].shifouchuangjiankongjian, QStringLiteral("wu"));
}

TEST_F(EffectStepTest, ProductionScalesFramesAndPositions) {
    addPicture(QStringLiteral("00:00:00"));
    addText(QStringLiteral("00:00:00"));
    auto stepper = makeEffectStepper(session, EffectSetting::Production, {960, 540});
    stepper->begin();
    const auto overlays = stepper->step(0);
    ASSERT_EQ(overlays.size(), 2u);
    // Production steps draw the production frame files, named as in "2_1.png".
    EXPECT_TRUE(overlays[0].file.endsWith(QStringLiteral("/2_1.png")));
    // 16 × 8 production frames drawn for 1920-wide renders, on a 960-wide render.
    EXPECT_EQ(overlays[0].target, QRect(0, 0, 8, 4));
    // Text positions scale from the 800×450 view to the render size: 10·960/800 = 12 and
    // 20·540/450 = 24.
    EXPECT_EQ(overlays[1].target, QRect(10 * 960 / 800, 20 * 540 / 450, 8, 4));
}

TEST_F(EffectStepTest, MissingFrameKeepsThePreviousPictureAndLogsOnce) {
    addPicture(QStringLiteral("00:00:00"));
    // Frame 2 is deleted and frame 3 is cut to 10 bytes so it cannot be decoded.
    QFile::remove(effectFramePath(pictureEffectFolder(program.path(), 1), 2, false));
    QFile(effectFramePath(pictureEffectFolder(program.path(), 1), 3, false)).resize(10);
    QStringList logged;
    setLogSink([&](const QString& line) { logged << line; });
    auto stepper = makeEffectStepper(session, EffectSetting::EffectsWindow, {800, 450});
    // Frame 1 stays on screen through the two unusable frames, frame 4 follows, and the effect has
    // ended by album frame 4. A single log line is expected in all.
    EXPECT_EQ(run(*stepper, 5, false), expected({"1", "1", "1", "4", "-"}));
    setLogSink({});
    EXPECT_EQ(logged.size(), 1);
}

TEST_F(EffectStepTest, FilterAndUnreachableStarts) {
    addPicture(QStringLiteral("00:00:00"));
    addPicture(QStringLiteral("0:0:1")); // no clock text: never starts
    addPicture(QStringLiteral("00:00:00"));
    EffectStepFilter only;
    // The filter keeps only picture row 2.
    only.onlyRow = 2;
    only.texts = false;
    auto stepper = makeEffectStepper(session, EffectSetting::EffectsWindow, {800, 450}, only);
    stepper->begin();
    const auto overlays = stepper->step(0);
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0].row, 2);
    auto all = makeEffectStepper(session, EffectSetting::EffectsWindow, {800, 450});
    all->begin();
    // Rows 0 and 2 show on frames 0–3 and are still running after step 3.
    for (int f = 0; f < 4; ++f)
        all->step(f);
    EXPECT_FALSE(all->allFinished());
    all->step(4);
    // After step 4 allFinished holds even though row 1 never started, so an unreachable start does
    // not keep the stepper open.
    EXPECT_TRUE(all->allFinished());
}

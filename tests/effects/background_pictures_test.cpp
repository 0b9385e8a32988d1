/*
 * Tests choosing, measuring and previewing background pictures for used templates, and unpacking
 * the background movie. BackgroundTest gives the session a temporary program folder and three
 * empty background rows, which the picture and transparency tests index into. Photos are small
 * quadrant-coloured JPEGs, some tagged with an orientation.
 */
#include "photos/jpeg_fixture.h"
#include "support/test_support.h"

#include "album/album_session.h"
#include "effects/background_pictures.h"
#include "library/library_paths.h"
#include "library/run_folder.h"
#include "packer.h"
#include "photos/photo_texts.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.programFolder = program.path();
        session.ListView_moban_beijing.resize(3);
    }
    TempProgramFolder program;
    AlbumSession session;
    RecordingInteraction interaction;
};

} // namespace

// Only pictures that are landscape or square once upright are accepted. Orientations 6 and 8 are
// quarter turns. So 64 × 48 stored with 6 is upright portrait and is refused, while 48 × 64 with 8
// is accepted and recorded at its upright size, 64 × 48.
TEST_F(BackgroundTest, ChangingThePicture) {
    struct Case {
        const char* label;
        QSize size;
        int orientation;
        bool accepted;
        QString width;
        QString height;
    };
    const Case cases[] = {
        {"landscape", {64, 48}, 0, true, QStringLiteral("64"), QStringLiteral("48")},
        {"square", {40, 40}, 0, true, QStringLiteral("40"), QStringLiteral("40")},
        {"portrait", {48, 64}, 0, false, {}, {}},
        {"stored landscape, upright portrait", {64, 48}, 6, false, {}, {}},
        {"stored portrait, upright landscape", {48, 64}, 8, true, QStringLiteral("64"), QStringLiteral("48")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Row 1 and the messages are reset per case, so a refusal is seen to leave width and
        // height empty.
        session.ListView_moban_beijing[1] = {};
        interaction.messages.clear();
        const QString photo =
            writeQuadrantPhoto(program.path(), QStringLiteral("p%1.jpg").arg(n++), c.size, c.orientation);
        EXPECT_EQ(changeBackgroundPicture(session, 1, photo, interaction), c.accepted);
        const BackgroundRecord& row = session.ListView_moban_beijing[1];
        EXPECT_EQ(row.kuandu, c.width);
        EXPECT_EQ(row.gaodu, c.height);
        if (c.accepted) {
            EXPECT_EQ(row.tupianweizhi, photo);
            EXPECT_EQ(row.tupianleixing, QStringLiteral(".jpg"));
            EXPECT_TRUE(interaction.messages.isEmpty());
        } else {
            EXPECT_EQ(interaction.messages,
                      QStringList{QStringLiteral("此张照片不是横照片,请重新更换一张横照片!")});
        }
    }
    // A text file with a .jpg name cannot be read as a picture. The refusal uses the
    // unreadable-files text and leaves row 0 without a path.
    const QString text = program.file(QStringLiteral("not.jpg"));
    writeFile(text, "hello");
    interaction.messages.clear();
    EXPECT_FALSE(changeBackgroundPicture(session, 0, text, interaction));
    EXPECT_EQ(interaction.messages, QStringList{photo_text::unreadableFiles({text})});
    EXPECT_TRUE(session.ListView_moban_beijing[0].tupianweizhi.isEmpty());
}

// Saving for row 1 alone leaves row 0 at 0. The all flag sets every row, and resetting row 2 alone
// returns only it to 0. Index −1 (nothing selected) and an empty list each refuse with their own
// message, and the messages follow the calls in order.
TEST_F(BackgroundTest, TransparencyForOneOrEveryRow) {
    EXPECT_TRUE(saveBackgroundTransparency(session, 1, 40, false, interaction));
    EXPECT_EQ(session.ListView_moban_beijing[0].toumingdu, QStringLiteral("0"));
    EXPECT_EQ(session.ListView_moban_beijing[1].toumingdu, QStringLiteral("40"));
    EXPECT_TRUE(saveBackgroundTransparency(session, 0, 70, true, interaction));
    for (const BackgroundRecord& row : session.ListView_moban_beijing)
        EXPECT_EQ(row.toumingdu, QStringLiteral("70"));
    EXPECT_TRUE(resetBackgroundTransparency(session, 2, false, interaction));
    EXPECT_EQ(session.ListView_moban_beijing[2].toumingdu, QStringLiteral("0"));
    EXPECT_EQ(session.ListView_moban_beijing[1].toumingdu, QStringLiteral("70"));
    EXPECT_FALSE(saveBackgroundTransparency(session, -1, 5, true, interaction));
    session.ListView_moban_beijing.clear();
    EXPECT_FALSE(resetBackgroundTransparency(session, 0, true, interaction));
    EXPECT_EQ(interaction.messages,
              (QStringList{QStringLiteral("保存设置完成！"), QStringLiteral("保存设置完成！"),
                           QStringLiteral("默认设置完成！"), QStringLiteral("没有选中背景图片文件！"),
                           QStringLiteral("没有找到背景图片文件！")}));
}

// The packed movie is written where the library expects it. Preparation unpacks it into copies 1
// and 2 with the same bytes, and the alternation hands out copy 1, then 2, then 1 again.
TEST_F(BackgroundTest, MoviesUnpackedOnceAndAlternated) {
    const QByteArray movie = "{\"v\":\"5.7\"}";
    QDir().mkpath(QFileInfo(LibraryPaths(program.path()).backgroundMovie()).absolutePath());
    ASSERT_TRUE(writePackedFile(LibraryPaths(program.path()).backgroundMovie(), movie, 6).ok());
    ASSERT_TRUE(prepareBackgroundMovies(program.path(), interaction).ok());
    EXPECT_EQ(readFile(backgroundMovieCopy(program.path(), 1)), movie);
    EXPECT_EQ(readFile(backgroundMovieCopy(program.path(), 2)), movie);
    BackgroundMovieAlternation alternation;
    EXPECT_TRUE(alternation.next(program.path()).endsWith(QStringLiteral("wj_0_or_5_5_d_1.rar")));
    EXPECT_TRUE(alternation.next(program.path()).endsWith(QStringLiteral("wj_0_or_5_5_d_2.rar")));
    EXPECT_TRUE(alternation.next(program.path()).endsWith(QStringLiteral("wj_0_or_5_5_d_1.rar")));
    // A run on a library without the movie: nothing to unpack.
    RunFolder::finish();
    TempProgramFolder empty;
    // The second program folder has no movie, so preparation reports failure.
    EXPECT_FALSE(prepareBackgroundMovies(empty.path(), interaction).ok());
}

TEST_F(BackgroundTest, PreviewPictureCoversCentredAndCutAtTheBottom) {
    // 200 × 100: covering 207 × 116 takes 232 × 116, centred across (12 pixels cut each side).
    const QString photo = writeQuadrantPhoto(program.path(), QStringLiteral("wide.jpg"), {200, 100});
    // JPEG loss is why colours are compared within 40 per channel.
    const QImage cover = backgroundCoverPicture(photo, {200, 100}, kBackgroundPlayerSize);
    ASSERT_EQ(cover.size(), kBackgroundPlayerSize);
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
               std::abs(a.blue() - b.blue()) < 40;
    };
    EXPECT_TRUE(near(cover.pixelColor(2, 2), kTopLeft));
    EXPECT_TRUE(near(cover.pixelColor(204, 113), kBottomRight));
    // A tall-ish landscape (100 × 90) is cut at the bottom: its top rows stay.
    const QString tall = writeQuadrantPhoto(program.path(), QStringLiteral("tall.jpg"), {100, 90});
    // 100 × 90 scaled to 207 wide is 187 high, so 71 rows must go, and they are cut from the
    // bottom.
    const QImage cut = backgroundCoverPicture(tall, {100, 90}, kBackgroundPlayerSize);
    EXPECT_TRUE(near(cut.pixelColor(2, 2), kTopLeft));
    // 207 × 187: the top half reaches row 93; centred it would end at row 58.
    EXPECT_TRUE(near(cut.pixelColor(2, 80), kTopLeft));
    EXPECT_TRUE(near(cut.pixelColor(2, 110), kBottomLeft));
    session.ListView_moban_beijing[0].tupianweizhi = photo;
    session.ListView_moban_beijing[0].kuandu = QStringLiteral("200");
    session.ListView_moban_beijing[0].gaodu = QStringLiteral("100");
    // The preview file goes under this folder, which must exist first. Row 1 has no picture, so
    // writing and viewing it fail.
    QDir().mkpath(program.file(QStringLiteral("vevevev/wj_0_or_5_5")));
    ASSERT_TRUE(writeBackgroundPreview(session, 0).ok());
    EXPECT_EQ(QImage(backgroundPreviewPicture(program.path())).size(), kBackgroundPlayerSize);
    EXPECT_FALSE(writeBackgroundPreview(session, 1).ok());
    EXPECT_FALSE(backgroundViewPicture(session, 0).isNull());
    EXPECT_TRUE(backgroundViewPicture(session, 1).isNull());
}

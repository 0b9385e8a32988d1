// The built sample library's templates: indexed and classified as intended, paired with their movies,
// marked, and every frame of every movie drawn with its photos where they belong.
#include "library_content/built_library.h"

#include "album/album_session.h"
#include "library/folder_helpers.h"
#include "library/packed_file.h"
#include "playback/template_contact_sheet.h"
#include "library/template_index.h"
#include "playback/flash_player.h"
#include "support/movie_fixture.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::TempProgramFolder;

// Use: one category row a template should have in the manager list, with the landscape and
// portrait photo counts expected in that row's hengzhaopian and shuzhaopian fields.
struct Use {
    QString fenlei;
    int landscape;
    int portrait;
};

// The expected index row for one template. klass is compared with fenleibiaozhu and frames with
// mbdx. Each entry in uses must match its own ListView_moban row.
struct Expected {
    QString name;
    QString klass;
    int frames;
    std::vector<Use> uses;
};

const Use kLandscape{QStringLiteral("横照模板"), 1, 0};
const Use kPortrait{QStringLiteral("竖照模板"), 0, 1};
// Builds a use in the third category with h landscape and s portrait photos. For example,
// advanced(2, 1) expects hengzhaopian "2" and shuzhaopian "1".
Use advanced(int h, int s) {
    return {QStringLiteral("综合模板"), h, s};
}

// The tests compare this table with ListView_mobancanshu by position, so its order must follow the
// index order. The static is built once, on first call.
const std::vector<Expected>& expectedTemplates() {
    static const std::vector<Expected> table{
        {QStringLiteral("浪漫时光"), QStringLiteral("heng"), 175, {kLandscape}},
        {QStringLiteral("光影流年"), QStringLiteral("heng"), 150, {kLandscape}},
        {QStringLiteral("时光相框"), QStringLiteral("heng"), 200, {kLandscape}},
        {QStringLiteral("清新假日"), QStringLiteral("heng"), 150, {kLandscape}},
        {QStringLiteral("花语倩影"), QStringLiteral("shu"), 175, {kPortrait}},
        {QStringLiteral("青春纪念"), QStringLiteral("shu"), 150, {kPortrait}},
        {QStringLiteral("经典相册"), QStringLiteral("shuheng"), 175, {kLandscape, kPortrait}},
        {QStringLiteral("恋恋风尘"), QStringLiteral("gaojimoban"), 200, {advanced(1, 1)}},
        {QStringLiteral("时光胶片"), QStringLiteral("gaojimoban"), 200, {advanced(2, 1)}},
        {QStringLiteral("幸福拼图"), QStringLiteral("gaojimoban"), 225, {advanced(2, 2)}},
        {QStringLiteral("双城记忆"), QStringLiteral("gaojimoban"), 175, {advanced(2, 0)}},
        {QStringLiteral("姐妹花"), QStringLiteral("gaojimoban"), 175, {advanced(0, 3)}},
    };
    return table;
}

class TemplateLibraryTest : public ::testing::Test {
protected:
    // If loading fails, the fixture stops here, so no test body runs against a half-filled
    // session.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(test::loadCopiedLibrary(m_folder.path(), m_session)); }

    // The template's movie unpacked into a folder of its own, with one picture of its own colour per
    // picture name, a grey background and a hand-over picture two folders up, as preparation lays them out.
    QString prepareMovie(const TemplateIndexRecord& row, std::vector<QColor>& slotColours) {
        // Every template in a test shares m_folder, so each movie gets its own t<xuhao> folder and
        // one template's pictures cannot overwrite another's.
        const QString folder = m_folder.file(QStringLiteral("play/a/b/t%1").arg(row.xuhao));
        QDir().mkpath(folder);
        QDir().mkpath(m_folder.file(QStringLiteral("play/a/pic")));
        const QString movie = folder + QStringLiteral("/movie.rar");
        const QString work = m_folder.file(QStringLiteral("work"));
        QDir().mkpath(work);
        // The archive at weizhi is opened through kTemplateMovieLayers layers. Each inner archive
        // goes to work/<layer>.rar and the last lands at movie. EXPECT is used rather than ASSERT
        // because gtest's ASSERT cannot return from a function that yields a value; a failed
        // unpack shows up again when setMovie is called.
        const Status unpacked =
            unpackNested(row.weizhi, kTemplateMovieLayers,
                         [&](int layer) { return work + QStringLiteral("/%1.rar").arg(layer); }, {movie});
        EXPECT_TRUE(unpacked) << unpacked.error().toStdString();
        // The three bar lists run in parallel and are all read at index k, so widths and heights
        // need at least as many entries as names.
        const QStringList names = splitBarList(row.xpjpgmc);
        const QStringList widths = splitBarList(row.xpkd);
        const QStringList heights = splitBarList(row.xpgd);
        // The four colours repeat in a cycle, so picture k = 5 gets palette[0] again. slotColours
        // records the colour each picture got, for the render test to search for.
        static const QColor palette[] = {QColor(230, 20, 20), QColor(20, 200, 40), QColor(30, 60, 240),
                                         QColor(240, 220, 0)};
        for (qsizetype k = 0; k < names.size(); ++k) {
            slotColours.push_back(palette[k % 4]);
            test::writePicture(folder + QLatin1Char('/') + names[k] + QStringLiteral(".jpg"),
                               QSize(widths[k].toInt(), heights[k].toInt()), palette[k % 4]);
        }
        // The grey background is far from every palette colour and from kHandOver under shareOf's
        // distance: against (0, 230, 230) it differs by 128 + 102 + 102 = 332, well over 70.
        test::writePicture(folder + QStringLiteral("/wj_y_l_b_j.jpg"), QSize(1920, 1080),
                           QColor(128, 128, 128));
        test::writePicture(m_folder.file(QStringLiteral("play/a/pic/picture_0.jpg")), QSize(1920, 1080),
                           kHandOver);
        return movie;
    }

    // The colour of the handed-over picture, which the first rendered frame must mostly show.
    static inline const QColor kHandOver{0, 230, 230};

    TempProgramFolder m_folder;
    AlbumSession m_session;
};

// Share of the pixels within a colour distance of `colour`.
double shareOf(const QImage& image, const QColor& colour, int distance = 70) {
    // A pixel counts when the sum of its three channel differences is strictly below distance. For
    // example, (10, 220, 240) against kHandOver gives 10 + 10 + 10 = 30, so it counts.
    qint64 near = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                distance)
                ++near;
        }
    return double(near) / (image.width() * image.height());
}

TEST_F(TemplateLibraryTest, EveryTemplateIsIndexedAndClassifiedAsIntended) {
    const auto& expected = expectedTemplates();
    // The sizes are checked with ASSERT before the loop, because expected[i] is indexed by row
    // position.
    ASSERT_EQ(m_session.ListView_mobancanshu.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TemplateIndexRecord& row = m_session.ListView_mobancanshu[i];
        SCOPED_TRACE(row.mobanmingcheng.toStdString());
        EXPECT_EQ(row.mobanmingcheng, expected[i].name);
        EXPECT_EQ(row.fenleibiaozhu, expected[i].klass);
        // mbdx holds the frame count as text, so the expected number is compared in decimal.
        EXPECT_EQ(row.mbdx, QString::number(expected[i].frames));
        // Each template lasts 5 to 10 seconds at 25 frames a second.
        EXPECT_GE(expected[i].frames, 125);
        EXPECT_LE(expected[i].frames, 250);
        // Parameter file and movie at the same position carry the same name.
        EXPECT_EQ(QFileInfo(row.weizhi).fileName(),
                  QFileInfo(m_session.ListBox_saomiaomobanwenjian_ini[qsizetype(i)]).fileName());
        // Each of these bar lists must split into at least one entry.
        for (const QString& list : {row.wxcs01, row.wxcs02, row.wxcs03, row.wxcs04, row.sl})
            EXPECT_FALSE(splitBarList(list).isEmpty()) << "empty list " << list.toStdString();
        EXPECT_FALSE(row.mblx.isEmpty());
        EXPECT_FALSE(row.mbfl.isEmpty());
        for (const Use& use : expected[i].uses) {
            // The row is matched on both xuhao and fenlei, so the shuheng template must have two
            // separate manager rows, one for each use.
            const auto found = std::find_if(
                m_session.ListView_moban.begin(), m_session.ListView_moban.end(),
                [&](const TemplateManagerRow& r) { return r.xuhao == row.xuhao && r.fenlei == use.fenlei; });
            ASSERT_NE(found, m_session.ListView_moban.end()) << use.fenlei.toStdString();
            EXPECT_EQ(found->hengzhaopian, QString::number(use.landscape));
            EXPECT_EQ(found->shuzhaopian, QString::number(use.portrait));
        }
    }
    // Summing the uses gives 4 + 2 + 2 + 5 = 13. The manager list must hold exactly that many
    // rows, so no row exists beyond those matched above.
    size_t uses = 0;
    for (const Expected& e : expected)
        uses += e.uses.size();
    EXPECT_EQ(m_session.ListView_moban.size(), uses);
}

TEST_F(TemplateLibraryTest, EveryMovieCarriesTheMarkerItsFrameCountAndTheBackgroundBinding) {
    for (const TemplateIndexRecord& row : m_session.ListView_mobancanshu) {
        SCOPED_TRACE(row.mobanmingcheng.toStdString());
        std::vector<QColor> colours;
        const QString movie = prepareMovie(row, colours);
        FlashPlayer player;
        // Without a loaded movie the remaining checks mean nothing, so this ends the test at the
        // first failure.
        ASSERT_TRUE(player.setMovie(movie));
        EXPECT_TRUE(player.hasTemplateMarker());
        EXPECT_EQ(player.totalFrames(), row.mbdx.toInt());
        EXPECT_EQ(player.designSize(), QSize(1920, 1080));
        // Before any frame is set, num_stop must read "0".
        EXPECT_EQ(player.getVariable(QStringLiteral("num_stop")), QStringLiteral("0"));
        // The prepared movie is read back as JSON to find its "orvane" object. If the file is not
        // JSON, own is empty and bound stays false.
        const QJsonObject own = QJsonDocument::fromJson(test::readFile(movie))
                                    .object()
                                    .value(QStringLiteral("orvane"))
                                    .toObject();
        bool bound = false;
        // The check passes only if some binding ties num_stop to the wj_y_l_b_j layer, which has
        // the same name as the background picture written without ".jpg".
        for (const QJsonValue& binding : own.value(QStringLiteral("bindings")).toArray())
            bound = bound || (binding.toObject().value(QStringLiteral("variable")).toString() ==
                                  QLatin1String("num_stop") &&
                              binding.toObject().value(QStringLiteral("layer")).toString() ==
                                  QLatin1String("wj_y_l_b_j"));
        EXPECT_TRUE(bound);
    }
}

TEST_F(TemplateLibraryTest, EveryFrameRendersOpaqueAndMovesWithThePhotosInSight) {
    // A 256 × 144 image keeps the 16:9 shape of the 1920 × 1080 design, and stays small enough for
    // shareOf to scan every frame of every template.
    const QSize size(256, 144);
    for (const TemplateIndexRecord& row : m_session.ListView_mobancanshu) {
        SCOPED_TRACE(row.mobanmingcheng.toStdString());
        std::vector<QColor> colours;
        FlashPlayer player;
        ASSERT_TRUE(player.setMovie(prepareMovie(row, colours)));
        // still counts how many frames in a row have matched the previous one, and longestStill
        // keeps the largest such run.
        int still = 0;
        int longestStill = 0;
        QImage previous;
        for (int frame = 0; frame < player.totalFrames(); ++frame) {
            player.setFrameNum(frame);
            const QImage image = player.renderFrame(size).convertToFormat(QImage::Format_ARGB32);
            // Nothing of the player's surface shows through anywhere (rlottie's blending leaves the
            // alpha of a covered pixel a few steps short of 255).
            bool opaque = true;
            // Every 8th pixel in each direction is sampled, which is 32 × 18 = 576 samples. The
            // loops stop at the first sample with too little alpha.
            for (int y = 0; y < size.height() && opaque; y += 8)
                for (int x = 0; x < size.width() && opaque; x += 8)
                    opaque = qAlpha(image.pixel(x, y)) >= 240;
            EXPECT_TRUE(opaque) << "frame " << frame;
            // For frame 0, previous is a null image and so never equal, which makes still start at
            // 0.
            still = image == previous ? still + 1 : 0;
            longestStill = std::max(longestStill, still);
            previous = image;
            if (frame == 0) {
                EXPECT_GT(shareOf(image, kHandOver), 0.6) << "the first frame shows the picture handed over";
            }
            // Only the middle frame and the last are checked; for 175 frames these are 87 and 174.
            // A share above 0.02 of 36,864 pixels means more than 737 pixels of each photo's
            // colour.
            if (frame == player.totalFrames() / 2 || frame == player.totalFrames() - 1) {
                for (size_t k = 0; k < colours.size(); ++k)
                    EXPECT_GT(shareOf(image, colours[k]), 0.02)
                        << "photo " << k + 1 << " hidden at frame " << frame;
            }
        }
        // No frozen stretch: something moves at least every second.
        EXPECT_LE(longestStill, 25);
    }
}

// The expected lists are frames 0, total·1/4, total·2/4 and total·3/4, each rounded down, then
// total − 1. For 175 frames: 43, 87, 131, 174.
TEST(ContactSheetTest, ShowsTheFirstTheLastAndTheQuarterFrames) {
    struct Case {
        int total;
        QList<int> frames;
    };
    // With a single frame, all five positions fall on frame 0, and the repeats are expected to be
    // kept.
    const Case cases[] = {{175, {0, 43, 87, 131, 174}}, {200, {0, 50, 100, 150, 199}}, {1, {0, 0, 0, 0, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(contactSheetFrames(c.total), c.frames) << c.total;
}

} // namespace
} // namespace orvane

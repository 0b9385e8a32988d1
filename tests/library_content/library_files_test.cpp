// The built sample library's other files: effect folders with every key and every frame of both series,
// combo files naming real templates, the startup, ending and background movies and the default picture.
#include "library_content/built_library.h"

#include "album/album_session.h"
#include "library/ini_file.h"
#include "library/library_paths.h"
#include "library/packed_file.h"
#include "library/template_index.h"
#include "playback/flash_player.h"
#include "support/movie_fixture.h"

#include <QImageReader>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::TempProgramFolder;

// Used both as the section name and as a key of the same name, as in ini.value(kSection,
// kSection).
const QString kSection = QStringLiteral("wj_x_g_c_l_0");

// For example, numbered("fx", 3) gives "fx/wj_x_g_c_l_3".
QString numbered(const QString& folder, int n) {
    return folder + QStringLiteral("/wj_x_g_c_l_%1").arg(n);
}

// Folders wj_x_g_c_l_1, _2, ... without gaps; the count.
int countNumbered(const QString& folder) {
    // Counting stops at the first missing number, so folders that come after a gap are never seen
    // by these tests.
    int n = 0;
    while (QFileInfo(numbered(folder, n + 1)).isDir())
        ++n;
    return n;
}

// The parameters file sits inside the folder and is named after it. For example,
// ".../wj_x_g_c_l_2" reads ".../wj_x_g_c_l_2/wj_x_g_c_l_2.ini".
IniFile effectParameters(const QString& folder) {
    return IniFile::parseBytes(
        test::readFile(folder + QLatin1Char('/') + QFileInfo(folder).fileName() + QStringLiteral(".ini")));
}

// Every frame of both series exists at the expected size with transparency, and no frame past the count.
void expectFrames(const QString& folder, int count, QSize screen) {
    // The second series is 2.4 times the screen size, rounded, so 800 × 450 becomes 1920 × 1080.
    const QSize production(qRound(screen.width() * 2.4), qRound(screen.height() * 2.4));
    for (int k = 1; k <= count; ++k) {
        // For each k, "k.png" must have the screen size and "2_k.png" the production size.
        // QImageReader::size reads only the header, and a missing or unreadable file gives an
        // invalid size that fails the check.
        for (const auto& [name, size] : {std::pair{QStringLiteral("%1.png").arg(k), screen},
                                         std::pair{QStringLiteral("2_%1.png").arg(k), production}}) {
            QImageReader reader(folder + QLatin1Char('/') + name);
            // A fatal failure here returns only from this helper. The calling tests do not wrap
            // it, so they go on with their next folder.
            ASSERT_EQ(reader.size(), size) << folder.toStdString() << "/" << name.toStdString();
        }
    }
    // Checking count + 1 makes the declared frame count match the files exactly, not just be no
    // more than them.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/%1.png").arg(count + 1)));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/2_%1.png").arg(count + 1)));
    // Effects are drawn over the album: their frames are partly transparent.
    const QImage middle(folder + QStringLiteral("/%1.png").arg((count + 1) / 2));
    ASSERT_TRUE(middle.hasAlphaChannel());
    EXPECT_EQ(qAlpha(middle.pixel(0, 0)), 0) << folder.toStdString();
    bool drawn = false;
    // Every second pixel in both directions is sampled, and the scan stops at the first alpha
    // above 128.
    for (int y = 0; y < middle.height() && !drawn; y += 2)
        for (int x = 0; x < middle.width() && !drawn; x += 2)
            drawn = qAlpha(middle.pixel(x, y)) > 128;
    EXPECT_TRUE(drawn) << "the middle frame of " << folder.toStdString() << " shows nothing";
}

TEST(LibraryFilesTest, PictureEffectsHaveTheirKeysAndEveryFrameOfBothSeries) {
    const LibraryPaths paths(test::builtProgramFolder());
    const int effects = countNumbered(paths.pictureEffectFolder());
    ASSERT_GE(effects, 6);
    for (int n = 1; n <= effects; ++n) {
        const QString folder = numbered(paths.pictureEffectFolder(), n);
        SCOPED_TRACE(folder.toStdString());
        const IniFile ini = effectParameters(folder);
        EXPECT_FALSE(ini.value(kSection, kSection).isEmpty());
        // A missing key reads as 0 through toInt, which the ASSERT below then rejects.
        const int frames = ini.value(kSection, QStringLiteral("wj_x_g_c_l_sum")).toInt();
        ASSERT_GE(frames, 1);
        expectFrames(folder, frames, QSize(800, 450));
    }
}

TEST(LibraryFilesTest, TextEffectsHaveTheirKeysFramesAndAPlaceInTheView) {
    const LibraryPaths paths(test::builtProgramFolder());
    // Text effects sit two levels deep: numbered category folders, each holding numbered effect
    // folders.
    const int categories = countNumbered(paths.textEffectFolder());
    ASSERT_GE(categories, 3);
    for (int c = 1; c <= categories; ++c) {
        const QString category = numbered(paths.textEffectFolder(), c);
        const int effects = countNumbered(category);
        EXPECT_GE(effects, 3) << category.toStdString();
        for (int n = 1; n <= effects; ++n) {
            const QString folder = numbered(category, n);
            SCOPED_TRACE(folder.toStdString());
            const IniFile ini = effectParameters(folder);
            const int frames = ini.value(kSection, QStringLiteral("wj_x_g_c_l_sum")).toInt();
            // The still frame is a frame number that must lie between 1 and the frame count.
            const int still = ini.value(kSection, QStringLiteral("wj_x_g_c_l_1")).toInt();
            EXPECT_FALSE(ini.value(kSection, kSection).isEmpty());
            EXPECT_FALSE(ini.value(kSection, QStringLiteral("wxcs03")).isEmpty());
            ASSERT_GE(frames, 1);
            EXPECT_GE(still, 1);
            EXPECT_LE(still, frames);
            // Each text effect's screen size is read from its own first frame, so sizes may differ
            // from one effect to another.
            const QSize screen = QImageReader(folder + QStringLiteral("/1.png")).size();
            ASSERT_TRUE(screen.isValid());
            expectFrames(folder, frames, screen);
            // Placed by its default rule, the word stays inside the 800 x 450 view.
            const QString rule = ini.value(kSection, QStringLiteral("wj_x_g_c_l_wz"));
            // The default placement centres the frame in the 800 × 450 view. A 200 × 100 frame
            // lands at (300, 175).
            QPoint at(400 - screen.width() / 2, 225 - screen.height() / 2);
            // Rule "n" takes the position from the two wz keys. Any other rule must be "z", which
            // keeps the centred position.
            if (rule == QLatin1String("n"))
                at = QPoint(ini.value(kSection, QStringLiteral("wj_x_g_c_l_wz1")).toInt(),
                            ini.value(kSection, QStringLiteral("wj_x_g_c_l_wz2")).toInt());
            else
                EXPECT_EQ(rule, QStringLiteral("z"));
            // QRect::contains with a rectangle requires the whole frame rectangle to lie inside
            // the view.
            EXPECT_TRUE(QRect(0, 0, 800, 450).contains(QRect(at, screen))) << at.x() << "," << at.y();
        }
    }
}

// Each test gets a fresh temporary program folder holding a copy of the library, loaded into
// m_session. A fatal failure while loading stops the test before its body runs.
class BuiltLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(test::loadCopiedLibrary(m_folder.path(), m_session)); }

    // The innermost content of a packed file, unpacked with `layers` layers.
    Result<QByteArray> unpack(const QString& packed, int layers) {
        const QString work = m_folder.file(QStringLiteral("unpack"));
        QDir().mkpath(work);
        const QString target = work + QStringLiteral("/content");
        // The lambda names each layer's intermediate file by its number, so layer 2 goes to
        // "<work>/2", and the final content goes to target. Every call in a test reuses these same
        // paths.
        const Status status = unpackNested(
            packed, layers, [&](int layer) { return work + QStringLiteral("/%1").arg(layer); }, {target});
        // The unpacking error is passed on as this Result's failure, and the file is not read.
        if (!status)
            return fail(status.error());
        return test::readFile(target);
    }

    TempProgramFolder m_folder;
    AlbumSession m_session;
};

TEST_F(BuiltLibraryTest, TextEffectsOfEveryCategoryFitEverySlotMarkOfTheTemplates) {
    QString marks;
    // This collects the marks of both lists of every template row, once each, into one string.
    // They are later checked one character at a time, so a mark of several characters is checked
    // as its separate characters.
    for (const TemplateIndexRecord& row : m_session.ListView_mobancanshu)
        for (const QString& list : {row.wxcs02, row.wxcs04})
            for (const QString& mark : splitBarList(list))
                if (!marks.contains(mark))
                    marks += mark;
    ASSERT_FALSE(marks.isEmpty());
    const LibraryPaths paths(test::builtProgramFolder());
    // Within each category, the wxcs03 strings of all its effects are concatenated. Every
    // collected mark must appear somewhere in that text.
    for (int c = 1; c <= countNumbered(paths.textEffectFolder()); ++c) {
        QString offered;
        const QString category = numbered(paths.textEffectFolder(), c);
        for (int n = 1; n <= countNumbered(category); ++n)
            offered += effectParameters(numbered(category, n)).value(kSection, QStringLiteral("wxcs03"));
        for (const QChar mark : marks)
            EXPECT_TRUE(offered.contains(mark))
                << "category " << c << " has no effect for mark " << QString(mark).toStdString();
    }
}

TEST_F(BuiltLibraryTest, ComboFilesNameLibraryTemplatesWithTheirCounts) {
    // This test uses the copied folder in m_folder, where the earlier tests read the built folder
    // directly.
    const LibraryPaths paths(m_folder.path());
    int files = 0;
    while (QFileInfo::exists(paths.comboFile(files + 1)))
        ++files;
    ASSERT_GE(files, 2);
    for (int k = 1; k <= files; ++k) {
        SCOPED_TRACE(k);
        // Combo files are wrapped in three packing layers around their INI text.
        Result<QByteArray> text = unpack(paths.comboFile(k), 3);
        ASSERT_TRUE(text.ok()) << text.error().toStdString();
        const IniFile ini = IniFile::parseBytes(text.value());
        const int count = ini.value(QStringLiteral("zuhemoban_canshu"), QStringLiteral("shuliang")).toInt();
        ASSERT_GE(count, 2);
        for (int i = 1; i <= count; ++i) {
            // Entries are split on '~'. The first three fields must equal a listed template's
            // name, landscape photo count and portrait photo count. A fourth field must exist but
            // is not compared.
            const QStringList entry =
                ini.value(QStringLiteral("zuhemoban_canshu"), QStringLiteral("canshu_%1").arg(i))
                    .split(QLatin1Char('~'));
            ASSERT_GE(entry.size(), 4) << i;
            const bool listed = std::any_of(m_session.ListView_moban.begin(), m_session.ListView_moban.end(),
                                            [&](const TemplateManagerRow& row) {
                                                return row.moban == entry[0] &&
                                                       row.hengzhaopian == entry[1] &&
                                                       row.shuzhaopian == entry[2];
                                            });
            EXPECT_TRUE(listed) << entry.join(QLatin1Char('~')).toStdString();
        }
    }
}

TEST_F(BuiltLibraryTest, StartupEndingAndBackgroundMoviesHaveTheirLayersAndVariables) {
    const LibraryPaths paths(m_folder.path());
    struct Case {
        QString packed;
        int layers;
        bool startup;
    };
    // These are the packing layer counts for the startup, ending and background movies.
    const Case cases[] = {{paths.startupMovie(), 13, true},
                          {paths.endingMovie(), 16, false},
                          {paths.backgroundMovie(), 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packed.toStdString());
        // Exactly this many layers: one fewer leaves packed bytes, not a movie.
        Result<QByteArray> short1 = unpack(c.packed, c.layers - 1);
        ASSERT_TRUE(short1.ok());
        EXPECT_TRUE(QJsonDocument::fromJson(short1.value()).isNull());
        Result<QByteArray> json = unpack(c.packed, c.layers);
        ASSERT_TRUE(json.ok()) << json.error().toStdString();
        // Every case writes its movie to the same file and loads it from disk.
        const QString movie = m_folder.file(QStringLiteral("movie.rar"));
        test::writeFile(movie, json.value());
        FlashPlayer player;
        ASSERT_TRUE(player.setMovie(movie));
        EXPECT_GT(player.totalFrames(), 1);
        if (c.startup) {
            EXPECT_TRUE(player.hasStartupMarker());
        } else if (c.layers == 16) {
            EXPECT_TRUE(player.hasTemplateMarker());
        }
    }
    // The background-picture movie shows its picture at the transparency given as num_stop.
    Result<QByteArray> json = unpack(paths.backgroundMovie(), 6);
    ASSERT_TRUE(json.ok());
    const QString folder = m_folder.file(QStringLiteral("background"));
    test::writeFile(folder + QStringLiteral("/wj_0_or_5_5_d_1.rar"), json.value());
    // A red 207 × 116 picture is placed beside the movie, and rendering happens at the same size,
    // so the centre pixel (100, 58) falls on the picture.
    test::writePicture(folder + QStringLiteral("/wj_y_l_b_j.jpg"), QSize(207, 116), QColor(200, 30, 30));
    FlashPlayer player;
    ASSERT_TRUE(player.setMovie(folder + QStringLiteral("/wj_0_or_5_5_d_1.rar")));
    // Rendered with num_stop at its default, the centre must be strongly red.
    const QImage opaque = player.renderFrame(QSize(207, 116));
    player.setVariable(QStringLiteral("num_stop"), QStringLiteral("100"));
    const QImage transparent = player.renderFrame(QSize(207, 116));
    // With the picture shown, red minus green is about 200 − 30 = 170. After num_stop is set to
    // 100, the difference must drop below 20.
    EXPECT_GT(qRed(opaque.pixel(100, 58)), 180);
    EXPECT_LT(qRed(transparent.pixel(100, 58)) - qGreen(transparent.pixel(100, 58)), 20)
        << "picture still shown";
}

TEST_F(BuiltLibraryTest, DefaultBackgroundIsAPictureWithStructure) {
    // The default background is wrapped in three packing layers around a JPEG.
    Result<QByteArray> jpeg = unpack(LibraryPaths(m_folder.path()).defaultBackground(), 3);
    ASSERT_TRUE(jpeg.ok()) << jpeg.error().toStdString();
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(jpeg.value(), "JPEG"));
    EXPECT_EQ(picture.size(), QSize(1920, 1080));
    int lightest = 0;
    int darkest = 255;
    // Sampling every 20 pixels gives 96 × 54 = 5184 samples, and the grey range across them must
    // exceed 40.
    for (int y = 0; y < picture.height(); y += 20)
        for (int x = 0; x < picture.width(); x += 20) {
            lightest = std::max(lightest, qGray(picture.pixel(x, y)));
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        }
    EXPECT_GT(lightest - darkest, 40) << "a flat picture";
}

} // namespace
} // namespace orvane

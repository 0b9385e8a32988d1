// Movie frames drawn with kept layers are the frames the renderer draws whole: every template of the sample
// library with real photos, runs of frames at several times, and a movie with a mask and a matte beside
// still layers below and above them. Besides the whole frame (PSNR), every visible layer's own area is
// compared, so a layer missing from the drawing shows even when it is small.
#include "library_content/built_library.h"
#include "playback/flash_player.h"
#include "playback/movie_document.h"
#include "playback/movie_drawing.h"
#include "playback/prepared_movie.h"
#include "playback/template_contact_sheet.h"
#include "support/movie_fixture.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <rlottie.h>
#include <rlottiecommon.h>

#include <cmath>
#include <memory>

namespace orvane {
namespace {

// The same limit in dB applies to the whole frame and to each layer's area.
constexpr double kMinPsnr = 38.0;
const QSize kSize(960, 540);

// PSNR of the premultiplied channels (alpha included) within `area`; infinite when equal.
double psnr(const QImage& a, const QImage& b, QRect area) {
    // Four bytes per pixel are read from each scanline starting at area.left(), so both images are
    // taken to be 32-bit and the area to lie inside both.
    double squares = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* p = reinterpret_cast<const uchar*>(a.constScanLine(y)) + 4 * area.left();
        const auto* q = reinterpret_cast<const uchar*>(b.constScanLine(y)) + 4 * area.left();
        for (int i = 0; i < 4 * area.width(); ++i)
            squares += double(p[i] - q[i]) * (p[i] - q[i]);
    }
    // The mean is taken over 4 × width × height bytes. A mean squared error of 1 gives
    // 10·log10(65025) ≈ 48.1 dB, and 38 dB is a mean squared error of about 10.3.
    const double mean = squares / (4.0 * area.width() * area.height());
    // Returning INFINITY for equal areas means any comparison against kMinPsnr passes.
    return mean == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mean);
}

// The movie at `path` drawn twice, with `variables`: by the renderer alone, whole (the reference), and
// through the drawing that keeps still layers (the preview's and production's).
struct MoviePair {
    // reference is rlottie's animation of the movie's Lottie JSON, and drawn is the prepared movie
    // built from the same path and variables.
    std::unique_ptr<rlottie::Animation> reference;
    std::unique_ptr<PreparedMovie> drawn;
};

// Failures are reported through ADD_FAILURE and leave the matching pointer null, so a caller's
// ASSERT on both pointers stops the test.
MoviePair loadPair(const QString& path, const QHash<QString, QString>& variables) {
    MoviePair pair;
    Result<MovieDocument> document = MovieDocument::fromFile(path);
    if (!document.ok()) {
        ADD_FAILURE() << document.error().toStdString();
        return pair;
    }
    // The variables are set on the document before its Lottie JSON is taken, so the reference sees
    // the same values that prepareMovie receives.
    for (auto it = variables.begin(); it != variables.end(); ++it)
        document.value().setVariable(it.key(), it.value());
    // The last argument, false, turns off rlottie's cache.
    pair.reference = rlottie::Animation::loadFromData(document.value().lottieJson().toStdString(),
                                                      std::string(), std::string(), false);
    Result<std::unique_ptr<PreparedMovie>> prepared = prepareMovie(path, variables);
    if (prepared.ok())
        pair.drawn = std::move(prepared).value();
    else
        ADD_FAILURE() << prepared.error().toStdString();
    return pair;
}

// Frame `frame` both ways: the whole frame and every visible layer's area at kMinPsnr or better.
testing::AssertionResult sameFrame(MoviePair& pair, int frame, const QString& what) {
    // The reference is drawn into premultiplied ARGB32, the layout rlottie writes, with the
    // image's bytesPerLine as the stride.
    QImage reference(kSize, QImage::Format_ARGB32_Premultiplied);
    pair.reference->renderSync(size_t(frame),
                               rlottie::Surface(reinterpret_cast<uint32_t*>(reference.bits()),
                                                size_t(kSize.width()), size_t(kSize.height()),
                                                size_t(reference.bytesPerLine())),
                               false);
    const QImage drawn = pair.drawn->renderFrame(frame, kSize);
    const QRect whole(QPoint(0, 0), kSize);
    // The whole frame is checked first. The layer checks then catch a small missing layer that
    // would barely move the whole-frame PSNR.
    if (const double value = psnr(drawn, reference, whole); value < kMinPsnr)
        return testing::AssertionFailure()
               << what.toStdString() << " frame " << frame << ": PSNR " << value << " dB";
    // rlottie's layer tree for this frame supplies the areas of the visible layers.
    const LOTLayerNode* tree =
        pair.reference->layerTree(size_t(frame), size_t(kSize.width()), size_t(kSize.height()));
    if (!tree)
        return testing::AssertionFailure() << what.toStdString() << ": no layer tree";
    int layers = 0;
    for (const QRect& area : visibleLayerAreas(*tree, whole)) {
        ++layers;
        if (const double value = psnr(drawn, reference, area); value < kMinPsnr)
            return testing::AssertionFailure() << what.toStdString() << " frame " << frame << ": PSNR "
                                               << value << " dB within the layer at " << area.x() << ","
                                               << area.y() << " " << area.width() << "x" << area.height();
    }
    // With no visible layer, the per-layer comparison would prove nothing, so that counts as a
    // failure.
    if (layers == 0)
        return testing::AssertionFailure() << what.toStdString() << " frame " << frame << ": no layer shows";
    return testing::AssertionSuccess();
}

// Runs of consecutive frames (still layers are kept from the second frame of a run on) at the start, a
// quarter, the middle, three quarters and the end, then one jump back.
QList<int> framesToCompare(int total) {
    // For a total of 40, the runs are 0–4, 10–14, 20–24, 30–34 and 35–39, followed by 13. Short
    // movies give overlapping runs, so frames may repeat.
    QList<int> frames;
    for (const int start : {0, total / 4, total / 2, 3 * total / 4, std::max(0, total - 5)})
        for (int frame = start; frame < std::min(total, start + 5); ++frame)
            frames.append(frame);
    frames.append(total / 3);
    return frames;
}

class MovieReuseTest : public testing::Test {
protected:
    // A single QGuiApplication serves the whole suite and is created only if none exists yet. argc
    // and argv are static because the application keeps references to them.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "movie_reuse_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
    }
};

TEST_F(MovieReuseTest, EveryLibraryTemplateDrawsAsTheRendererDrawsItWhole) {
    test::TempProgramFolder folder;
    AlbumSession session;
    ASSERT_NO_FATAL_FAILURE(test::loadCopiedLibrary(folder.path(), session));
    ASSERT_FALSE(session.ListView_mobancanshu.empty());
    const QString photos = QDir(test::builtProgramFolder()).filePath(QStringLiteral("demo-photos"));
    // MovieDrawing's counts accumulate across tests, so only the difference between after and
    // before is used.
    const MovieDrawing::Counts before = MovieDrawing::counts();
    int movies = 0;
    for (size_t number = 0; number < session.ListView_mobancanshu.size(); ++number) {
        QString use;
        // The template's class comes from the row whose number matches. If several rows match, the
        // last one wins.
        for (const TemplateManagerRow& row : session.ListView_moban)
            if (row.xuhao.toInt() == int(number))
                use = row.fenlei;
        ASSERT_FALSE(use.isEmpty()) << "template " << number;
        ContactSheetRequest request{int(number), use, photos, QSize(160, 90), {0}, {}};
        // The callback runs during makeTemplateContactSheet with each movie the sheet prepares. An
        // ASSERT inside it returns only from the lambda, but its failure is still recorded.
        request.onMovie = [&](const QString& movie) {
            ++movies;
            MoviePair pair =
                loadPair(movie, {{QString(kBackgroundTransparencyVariable), QStringLiteral("0")}});
            ASSERT_TRUE(pair.reference && pair.drawn) << movie.toStdString();
            const QString what = QStringLiteral("template %1").arg(number);
            for (const int frame : framesToCompare(pair.drawn->totalFrames()))
                ASSERT_TRUE(sameFrame(pair, frame, what));
        };
        const Result<QImage> sheet = makeTemplateContactSheet(session, request);
        ASSERT_TRUE(sheet.ok()) << sheet.error().toStdString();
    }
    // Every template must have handed exactly one movie to the callback.
    EXPECT_EQ(movies, int(session.ListView_mobancanshu.size()));
    // The comparison is worth something only when layers were kept.
    const MovieDrawing::Counts after = MovieDrawing::counts();
    // On average, more than two layers per drawn frame must have been kept.
    EXPECT_GT(after.layersReused - before.layersReused, (after.frames - before.frames) * 2);
}

// A picture with soft edges and detail, so that any shift or loss shows.
QString writeDetailedPicture(const QString& path, QSize size, int seed) {
    // Forty translucent antialiased ellipses are drawn on a transparent background, and the seed
    // shifts their hues and positions. With seed 0 and i 0, the first ellipse has hue 0, alpha
    // 120, centre (0, 0) and radii 20 × 15.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((seed * 50 + i * 37) % 360, 200, 230, 120 + (i * 13) % 135));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint((i * 97 + seed * 31) % size.width(), (i * 53 + seed * 17) % size.height()),
                            20 + i % 30, 15 + (i * 7) % 40);
    }
    painter.end();
    image.save(path);
    return path;
}

QJsonObject staticValue(const QJsonValue& value) {
    // In a Lottie property, "a": 0 marks it as not animated, and "k" holds the value.
    return QJsonObject{{QStringLiteral("a"), 0}, {QStringLiteral("k"), value}};
}

// A solid matte moving over a still picture, a masked picture moving, and still pictures below and above.
QString writeMaskAndMatteMovie(const QString& folder) {
    const QSize design(960, 540);
    test::MovieSpec spec;
    spec.size = design;
    spec.frameCount = 30;
    for (const char* name : {"matted", "masked", "top a", "top b"})
        writeDetailedPicture(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".png")), design,
                             int(qHash(QLatin1String(name)) % 50));
    const auto picture = [&](const char* name, QPoint from, QPoint to) {
        test::MovieImageLayer layer;
        layer.file = QLatin1String(name) + QStringLiteral(".png");
        layer.declared = design;
        layer.from = from;
        layer.to = to;
        layer.layerName = QLatin1String(name);
        return layer;
    };
    // Only "masked" moves, from (−100, 0) to (100, 40). The other three pictures stay still.
    spec.images = {picture("matted", {0, 0}, {0, 0}), picture("masked", {-100, 0}, {100, 40}),
                   picture("top a", {0, 0}, {0, 0}), picture("top b", {0, 0}, {0, 0})};
    QJsonObject movie = QJsonDocument::fromJson(test::makeMovieJson(spec)).object();
    QJsonArray layers = movie.value(QStringLiteral("layers")).toArray();
    QJsonArray changed;
    int nextIndex = 100;
    for (const QJsonValue& value : layers) {
        QJsonObject layer = value.toObject();
        const QString name = layer.value(QStringLiteral("nm")).toString();
        // The matte is appended before the layer it mattes, so it sits directly above that layer
        // in Lottie's top-first layer order.
        if (name == QLatin1String("matted")) {
            // The matte: a solid rectangle moving across, just above the layer it mattes.
            QJsonObject matte{{QStringLiteral("ty"), 1},
                              {QStringLiteral("ind"), nextIndex++},
                              {QStringLiteral("nm"), QStringLiteral("matte")},
                              {QStringLiteral("td"), 1},
                              {QStringLiteral("ip"), 0},
                              {QStringLiteral("op"), spec.frameCount},
                              {QStringLiteral("st"), 0},
                              {QStringLiteral("sr"), 1},
                              {QStringLiteral("sc"), QStringLiteral("#ffffff")},
                              {QStringLiteral("sw"), 300},
                              {QStringLiteral("sh"), 200}};
            // The matte moves from (50, 100) at frame 0 to (600, 250) at the last frame, with
            // linear handles.
            QJsonObject position{
                {QStringLiteral("a"), 1},
                {QStringLiteral("k"),
                 QJsonArray{
                     QJsonObject{{QStringLiteral("t"), 0},
                                 {QStringLiteral("s"), QJsonArray{50, 100, 0}},
                                 {QStringLiteral("e"), QJsonArray{600, 250, 0}},
                                 {QStringLiteral("i"), QJsonObject{{QStringLiteral("x"), QJsonArray{1}},
                                                                   {QStringLiteral("y"), QJsonArray{1}}}},
                                 {QStringLiteral("o"), QJsonObject{{QStringLiteral("x"), QJsonArray{0}},
                                                                   {QStringLiteral("y"), QJsonArray{0}}}}},
                     QJsonObject{{QStringLiteral("t"), spec.frameCount - 1}}}}};
            matte.insert(QStringLiteral("ks"),
                         QJsonObject{{QStringLiteral("o"), staticValue(100)},
                                     {QStringLiteral("r"), staticValue(0)},
                                     {QStringLiteral("p"), position},
                                     {QStringLiteral("a"), staticValue(QJsonArray{0, 0, 0})},
                                     {QStringLiteral("s"), staticValue(QJsonArray{100, 100, 100})}});
            changed.append(matte);
            // tt = 1 makes "matted" use the layer above as an alpha matte. The test later finds
            // this as MatteAlpha.
            layer.insert(QStringLiteral("tt"), 1);
        } else if (name == QLatin1String("masked")) {
            // Zero tangents give straight edges, and "c": true closes the four-point shape.
            const QJsonArray zero{QJsonArray{0, 0}, QJsonArray{0, 0}, QJsonArray{0, 0}, QJsonArray{0, 0}};
            QJsonObject shape{{QStringLiteral("i"), zero},
                              {QStringLiteral("o"), zero},
                              {QStringLiteral("v"), QJsonArray{QJsonArray{200, 100}, QJsonArray{700, 120},
                                                               QJsonArray{650, 450}, QJsonArray{250, 400}}},
                              {QStringLiteral("c"), true}};
            // The mask mode "a" adds the shape, and the mask is not inverted.
            layer.insert(QStringLiteral("hasMask"), true);
            layer.insert(
                QStringLiteral("masksProperties"),
                QJsonArray{QJsonObject{{QStringLiteral("mode"), QStringLiteral("a")},
                                       {QStringLiteral("inv"), false},
                                       {QStringLiteral("pt"),
                                        QJsonObject{{QStringLiteral("a"), 0}, {QStringLiteral("k"), shape}}},
                                       {QStringLiteral("o"), staticValue(100)}}});
        }
        changed.append(layer);
    }
    movie.insert(QStringLiteral("layers"), changed);
    const QString path = QDir(folder).filePath(QStringLiteral("movie.json"));
    QFile file(path);
    // On a write failure the helper returns an empty path, which the test's ASSERT rejects.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QJsonDocument(movie).toJson());
    return path;
}

TEST_F(MovieReuseTest, MasksAndMattesStayWhenTheLayersAroundThemAreKept) {
    QTemporaryDir dir;
    const QString path = writeMaskAndMatteMovie(dir.path());
    ASSERT_FALSE(path.isEmpty());
    MoviePair pair = loadPair(path, {});
    ASSERT_TRUE(pair.reference && pair.drawn);
    // The renderer took the matte and the mask as such.
    const LOTLayerNode* tree = pair.reference->layerTree(0, size_t(kSize.width()), size_t(kSize.height()));
    ASSERT_TRUE(tree);
    bool matte = false;
    bool mask = false;
    // This confirms that rlottie parsed both features: some layer has an alpha matte, and some
    // layer has exactly one mask.
    for (size_t i = 0; i < tree->mLayerList.size; ++i) {
        matte = matte || tree->mLayerList.ptr[i]->mMatte == MatteAlpha;
        mask = mask || tree->mLayerList.ptr[i]->mMaskList.size == 1;
    }
    EXPECT_TRUE(matte);
    EXPECT_TRUE(mask);
    const MovieDrawing::Counts before = MovieDrawing::counts();
    for (int frame = 0; frame < pair.drawn->totalFrames(); ++frame)
        ASSERT_TRUE(sameFrame(pair, frame, QStringLiteral("mask and matte movie")));
    const MovieDrawing::Counts after = MovieDrawing::counts();
    // The still background below and the two still pictures on top were kept.
    EXPECT_GE(after.layersReused - before.layersReused, (after.frames - before.frames - 2) * 3);
    EXPECT_GE(after.keptDrawn - before.keptDrawn, 2);
}

} // namespace
} // namespace orvane

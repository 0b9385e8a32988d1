// A long session's memory, through the core flows the windows call: each round imports the photos, plays
// the preview a while, edits crops in the crop editor (drawn as its window draws them), places text
// effects, makes three albums of different types (a short album each: the first templates only) and
// clears the album. Prints the resident memory after each round and the ratio last/first, which should stay
// within 1.10: what a round leaves behind is bounded.
//
// usage: orvane-bench-memory-soak [rounds (5)] [photos (300)] [templates per album (2)] [preview frames (250)]
//        (runs on the library beside the executable; the photos are generated into a temporary folder)
#include "album/album_session.h"
#include "album/interaction.h"
#include "album/texts.h"
#include "effects/automatic_text_placement.h"
#include "flows/photo_deletion.h"
#include "flows/photo_import.h"
#include "library/template_index.h"
#include "lyrics/lyric_list.h"
#include "lyrics/music_list.h"
#include "photos/crop_editor.h"
#include "photos/crop_view.h"
#include "playback/preview_engine.h"
#include "production/album_production.h"
#include "production/output_rules.h"
#include "production/production_sink.h"
#include "process_memory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace orvane;

namespace {

// Says yes to every question (play, delete all) and nothing else.
class YesInteraction : public Interaction {
public:
    void message(const QString&) override {}
    bool confirm(const QString&, const QString&) override { return true; }
};

struct QuietSink : ProductionSink {
    void log(const QString&) override {}
};

QImage photo(int index, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor::fromHsv((index * 37) % 360, 140, 230));
    sky.setColorAt(1, QColor::fromHsv((index * 37 + 150) % 360, 200, 80));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor::fromHsv((index * 53) % 360, 170, 240));
    painter.drawEllipse(QPoint(size.width() / 3, size.height() / 2), size.width() / 5, size.height() / 4);
    return image;
}

double residentMb() {
    return processMemoryMb("VmRSS:");
}

// Only the first `templates` completed templates stay completed while `work` runs: a short album.
template <typename Work> void withShortAlbum(AlbumSession& session, int templates, Work work) {
    std::vector<QString> kept;
    int completed = 0;
    for (UsedTemplateRecord& used : session.ListView_moban_shiyong) {
        kept.push_back(used.zhaopianpipei);
        if (used.zhaopianpipei == text::yiwancheng && ++completed > templates)
            used.zhaopianpipei = text::weiwancheng;
    }
    work();
    for (size_t i = 0; i < kept.size(); ++i)
        session.ListView_moban_shiyong[i].zhaopianpipei = kept[i];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 5;
    const int photoCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
    const int templates = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2;
    const int previewFrames = argc > 4 ? std::max(1, std::atoi(argv[4])) : 250;
    const QString program = QCoreApplication::applicationDirPath();
    const QString song = program + QStringLiteral("/yinyuegeciwenjian/甜蜜蜜.mp3");
    const QString lyric = program + QStringLiteral("/yinyuegeciwenjian/甜蜜蜜.lrc");
    QTemporaryDir dir;
    std::printf("writing %d photos of 1600x1200 ...\n", photoCount);
    QStringList photos;
    for (int i = 0; i < photoCount; ++i) {
        photos.append(dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0'))));
        photo(i, i % 4 == 3 ? QSize(1200, 1600) : QSize(1600, 1200)).save(photos.back(), nullptr, 85);
    }

    AlbumSession session;
    session.programFolder = program;
    YesInteraction interaction;
    if (!loadTemplateLibrary(session, interaction)) {
        std::fprintf(stderr, "no library beside %s\n", qPrintable(program));
        return 1;
    }
    session.random.seed(1);
    importMusic(session, {song}, interaction);
    importLyrics(session, {lyric}, interaction);
    // What the windows keep for the whole session: the crop window's renderer.
    CropRenderer cropView;
    QuietSink sink;
    const char* types[] = {"VCD", "DVD", "MP4"};

    malloc_trim(0);
    const double start = residentMb();
    std::printf("start: %.0f MB resident (library, music and lyrics loaded)\n", start);
    std::vector<double> resident;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        addPhotosWithLibraryTemplates(session, photos, interaction);
        placeTextEffectsAfterMatching(session, interaction);

        // Preview of a short album, a few hundred frames drawn.
        withShortAlbum(session, templates, [&] {
            PreviewEngine preview(session, interaction);
            preview.setPaced(false);
            if (preview.play() == PreviewEngine::PlayOutcome::Playing)
                for (int frame = 0; frame < previewFrames && preview.stepFrame(); ++frame) {
                }
            preview.stop();
        });

        // Crop edits on every frame holding a photo, drawn as the crop window draws them.
        CropEditor crops(session, interaction);
        crops.open();
        for (qsizetype row = 0; row < qsizetype(crops.rows().size()); ++row) {
            crops.select(row);
            cropView.render(crops);
            if (row % 3 == 0 && crops.zoomIn()) {
                cropView.render(crops);
                crops.save();
            }
        }

        // Three albums of different types, short ones.
        withShortAlbum(session, templates, [&] {
            for (const char* type : types) {
                prepareForType(session.outputSettings, QString::fromLatin1(type));
                applySizeSelection(session.outputSettings, 0);
                session.outputSettings.Edit_huamianzhiliang_xuanzhong = QStringLiteral("biaoqing");
                session.outputSettings.Edit_xiangce_mingcheng = QStringLiteral("soak-%1").arg(round);
                session.outputSettings.Edit_xiangce_baocun_weizhi = dir.path() + QLatin1Char('/');
                const ProductionResult made = produceAlbum(session, sink, interaction);
                if (made.end != LaunchOutcome::Finished) {
                    std::fprintf(stderr, "production of %s failed: %s\n", type, qPrintable(made.error));
                    std::exit(1);
                }
                QFile::remove(made.file);
            }
        });

        deleteAllPhotos(session, interaction);
        // The album's own lists after clearing: all empty but the music, lyrics and hand-placed effects.
        const size_t rows = session.ListView_daoru_zhaopian.size() + session.ListView_moban_shiyong.size() +
                            session.ListView_moban_shiyong_canshu.size() + session.ListView_moban_beijing.size() +
                            session.TForm32_ListView_Image.size() + session.TForm33_ListView_Image.size() +
                            session.ListView_heng_zhao.size() + session.ListView_shu_zhao.size() +
                            session.ListView_qubu_hengzhao.size() + session.ListView_daoru_moban.size() +
                            session.ListBox_yijing_wancheng_shiyongmoban_hanghao.size();
        malloc_trim(0); // what the allocator merely keeps cached is no growth
        resident.push_back(residentMb());
        std::printf("round %d: %.0f MB resident (%+.0f MB on the start), %.1f s, %zu frames cropped, %zu album "
                    "rows left\n",
                    round + 1, resident.back(), resident.back() - start, clock.nsecsElapsed() / 1e9,
                    crops.rows().size(), rows);
        std::fflush(stdout);
    }
    const double ratio = resident.back() / resident.front();
    std::printf("resident memory last/first round: %.3f (flat within 10 %%: %s)\n", ratio,
                ratio <= 1.10 ? "yes" : "NO");
    return 0;
}

// Hand editing.
// 1. The template management tray of N photos of 4000 × 3000 (probe, framed thumbnail with badge, hint)
//    against loadThumbnail of the same photos at the same box.
// 2. 40 wheel steps in the crop editor (20 in, 20 out, each drawn) with the decode kept per photo, against
//    the same steps drawn from a fresh decode per step.
// Usage: orvane-bench-hand-editing [photos=500]
#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "album/texts.h"
#include "matching/template_management.h"
#include "photos/crop_editor.h"
#include "photos/crop_view.h"
#include "photos/frame_crops.h"
#include "photos/thumbnails.h"

#include <turbojpeg.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace orvane;

namespace {

constexpr QSize kPhoto{4000, 3000};
constexpr int kWheelSteps = 40;

// A photo-like picture: gradients with grain, so the file is as large as a camera's.
QByteArray cameraLikeJpeg(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator grain(7);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int n = int(grain.bounded(24));
            line[x] = qRgb((x * 255 / size.width() + n) & 255, (y * 255 / size.height() + n) & 255,
                           ((x + y) / 31 + n) & 255);
        }
    }
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long bytes = 0;
    tjCompress2(handle, image.constBits(), size.width(), int(image.bytesPerLine()), size.height(), TJPF_BGRX,
                &out, &bytes, TJSAMP_420, 90, 0);
    QByteArray jpeg(reinterpret_cast<const char*>(out), qsizetype(bytes));
    tjFree(out);
    tjDestroy(handle);
    return jpeg;
}

// Seconds a piece of work takes.
template <typename Work> double timed(Work&& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e9;
}

// One wheel step and its picture drawn from a fresh decode at the shown size: what a renderer without a
// kept decode would do.
void drawFromFreshDecode(const CropEditor& editor, const QString& path) {
    QImage area(editor.areaSize(), QImage::Format_RGB32);
    QPainter painter(&area);
    const QRect picture = editor.picture().translated(editor.frameBox().topLeft());
    painter.drawImage(picture, loadThumbnail(path, picture.size()).image);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    setLogSink([](const QString&) {});
    const int count = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 500;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(cameraLikeJpeg(kPhoto)) < 0)
        return 1;
    file.close();

    // Every row reads the same camera-sized file; both sides read it from the page cache alike.
    AlbumSession session;
    SilentInteraction interaction;
    for (int i = 0; i < count; ++i) {
        PhotoRecord photo;
        photo.xuhao = QString::number(i + 1);
        photo.zhaopian = QStringLiteral("p%1").arg(i + 1);
        photo.kuandu = QString::number(kPhoto.width());
        photo.gaodu = QString::number(kPhoto.height());
        photo.weizhi = path;
        session.ListView_daoru_zhaopian.push_back(photo);
    }
    TemplateManagement management(session, interaction);
    qint64 sink = 0;
    const double tray = timed([&] {
        for (int i = 0; i < count; ++i)
            sink += management.trayItem(i).picture.width();
    });
    const double reference = timed([&] {
        for (int i = 0; i < count; ++i)
            sink += loadThumbnail(path, kTrayPictureBox).image.width();
    });
    std::printf("tray of %d photos %dx%d: %.1f ms a photo; loadThumbnail at the same box: %.1f ms a photo; "
                "ratio %.2f (tray / reference)\n",
                count, kPhoto.width(), kPhoto.height(), 1000 * tray / count, 1000 * reference / count,
                tray / reference);

    FrameSlotRecord frame;
    frame.mobanfenlei = text::zonghemoban;
    frame.henghuoshu = QLatin1String(token::heng_zhaopian);
    frame.mobanchicun_width = QStringLiteral("1280");
    frame.mobanchicun_height = QStringLiteral("720");
    frame.pipeizhuangtai = QLatin1String(token::yi_pipei);
    frame.zhaopianweizhihanghao = QStringLiteral("0");
    frame.zhaopianweizhi = path;
    computeCrops(frame, kPhoto, session.systemSettings);
    session.ListView_moban_shiyong_canshu.push_back(frame);
    const auto wheelRun = [&](const std::function<void(const CropEditor&)>& draw) {
        CropEditor editor(session, interaction);
        editor.open();
        editor.select(0);
        for (int step = 0; step < kWheelSteps; ++step) {
            editor.wheel({400, 225}, step < kWheelSteps / 2 ? 1 : -1);
            draw(editor);
        }
    };
    CropRenderer renderer;
    const double kept =
        timed([&] { wheelRun([&](const CropEditor& e) { sink += renderer.render(e).width(); }); });
    const double fresh = timed([&] { wheelRun([&](const CropEditor& e) { drawFromFreshDecode(e, path); }); });
    std::printf("%d wheel steps drawn: %.1f ms a step with the kept decode (%d decodes); %.1f ms a step with "
                "a fresh decode; ratio %.2f (fresh / kept)\n",
                kWheelSteps, 1000 * kept / kWheelSteps, renderer.decodes(), 1000 * fresh / kWheelSteps,
                fresh / kept);
    return sink > 0 ? 0 : 1;
}

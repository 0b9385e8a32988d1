// Saving an album project: serialising a 200-photo, 60-template album (what autosave does on the GUI
// thread) and writing it atomically (what the worker does).
// Reference, measured in the same run: a plain write of the same bytes, without temporary file or flush.
#include "album/album_session.h"
#include "project/project_album.h"
#include "project/project_document.h"
#include "project/project_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace orvane;

namespace {

// Every list filled as imports, matching and the effect windows fill them.
AlbumSession benchAlbum(const QString& folder) {
    // The photo list is filled with 200 finished imports, each pointing at a path under the
    // folder; no image files are written, so the benchmark measures only how long the project
    // takes to serialise and save.
    constexpr int kPhotos = 200;
    constexpr int kTemplates = 60;
    AlbumSession session;
    session.programFolder = folder;
    for (int i = 0; i < kPhotos; ++i)
        session.ListView_daoru_zhaopian.push_back(
            {QString::number(i + 1), QStringLiteral("IMG_%1").arg(i, 4, 10, QLatin1Char('0')),
             QStringLiteral(".jpg"), QStringLiteral("4000"), QStringLiteral("3000"),
             folder + QStringLiteral("/照片/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')),
             QStringLiteral("完成")});
    // The running photo row, shared across all templates. Each frame slot takes the next row,
    // wrapping at kPhotos, so the 240 slots (60 templates × 4) use rows 0–199 and then rows 0–39 a
    // second time.
    int photo = 0;
    for (int t = 0; t < kTemplates; ++t) {
        TemplateIndexRecord library;
        library.xuhao = QString::number(t);
        library.mobanmingcheng = QStringLiteral("样板模板%1").arg(t);
        library.weizhi = folder + QStringLiteral("/vevevev/wj_0_or_2/wjj_02/t%1.rar").arg(t);
        session.ListView_mobancanshu.push_back(library);
        UsedTemplateRecord used;
        used.xuhao = library.xuhao;
        used.moban = library.mobanmingcheng;
        used.leixing = QStringLiteral("高级模板");
        used.shichang = QStringLiteral("00:00:08");
        used.zhaopianpipei = QStringLiteral("已完成");
        used.bianhao = QString::number(t + 1);
        session.ListView_moban_shiyong.push_back(used);
        // The wrap happens in the loop step. Template 50's first slot is the 201st slot in all,
        // and it takes row 0 again.
        for (int f = 0; f < 4; ++f, photo = (photo + 1) % kPhotos) {
            FrameSlotRecord frame;
            frame.xuhao = used.xuhao;
            frame.mobanmingcheng = used.moban;
            frame.hanghao = QString::number(t);
            frame.henghuoshu = QStringLiteral("heng_zhaopian");
            frame.picture = QStringLiteral("pic_%1").arg(f + 1);
            frame.duiyingkongjian = QString::number(f);
            frame.pipeizhuangtai = QStringLiteral("yi_pipei");
            frame.zhaopianweizhihanghao = QString::number(photo);
            // The slot names its photo twice, by row number and by path. The path is copied from
            // the imported list, so the two always agree.
            frame.zhaopianweizhi = session.ListView_daoru_zhaopian[std::size_t(photo)].weizhi;
            frame.mobanchicun_width = QStringLiteral("800");
            frame.mobanchicun_height = QStringLiteral("600");
            frame.jiancai_left_x = frame.jiancai_top_y = QStringLiteral("0");
            frame.jiancai_width = QStringLiteral("4000");
            frame.jiancai_height = QStringLiteral("3000");
            frame.jiancaibiaoji = QStringLiteral("quanping_or_jubuquanping");
            session.ListView_moban_shiyong_canshu.push_back(frame);
        }
        BackgroundRecord background;
        background.bianhao = used.bianhao;
        background.mingcheng = used.moban;
        background.tupianmingcheng = QStringLiteral("IMG_%1").arg(t, 4, 10, QLatin1Char('0'));
        // Template t's background reuses imported photo t. This indexing stays in range only while
        // kTemplates is no larger than kPhotos.
        background.tupianweizhi = session.ListView_daoru_zhaopian[std::size_t(t)].weizhi;
        session.ListView_moban_beijing.push_back(background);
        EffectRecord effect;
        // With 60 templates, t % 60 equals t. Each start time is padded to two digits, for example
        // "00:00:07".
        effect.kaishishijian = QStringLiteral("00:00:%1").arg(t % 60, 2, 10, QLatin1Char('0'));
        effect.tupianzhuangshitexiao = QStringLiteral("新婚快乐");
        effect.X_weizhi = QStringLiteral("120");
        effect.Y_weizhi = QStringLiteral("80");
        session.TForm33_ListView_Image.push_back(effect);
    }
    // Three songs, each paired with a lyric path of the same base name.
    for (int m = 0; m < 3; ++m) {
        session.ListView_daoru_yinyue.push_back({QString::number(m + 1), QStringLiteral("歌%1").arg(m),
                                                 QStringLiteral(".mp3"), QStringLiteral("00:04:00"),
                                                 folder + QStringLiteral("/歌/歌%1.mp3").arg(m)});
        LyricRecord lyric;
        lyric.weizhi = folder + QStringLiteral("/歌/歌%1.lrc").arg(m);
        session.ListView_daoru_LRC.push_back(lyric);
    }
    return session;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The session is built once and is const, so every round serialises the same content and the
    // rounds can be compared.
    const AlbumSession session = benchAlbum(dir.path());
    const QString file = dir.filePath(QStringLiteral("相册.orvane"));
    constexpr int kRounds = 20;

    qint64 serialiseNs = 0;
    qint64 writeNs = 0;
    qint64 plainNs = 0;
    QByteArray document;
    // Each round times three phases in order, serialising, atomic write and plain write, and adds
    // each phase to its own nanosecond total.
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        // The album is captured and turned into bytes relative to the folder. The bytes from the
        // last round stay in `document` for the size line and for the plain write.
        document = writeProjectDocument(captureAlbum(session), dir.path());
        serialiseNs += clock.nsecsElapsed();
        // The clock restarts between phases, so each total counts only its own phase.
        clock.restart();
        // Any failed save ends the run with exit code 1 and prints no report.
        if (Status written = writeFileAtomically(file, document); !written) {
            std::fprintf(stderr, "saving failed: %s\n", qPrintable(written.error()));
            return 1;
        }
        writeNs += clock.nsecsElapsed();
        clock.restart();
        // The reference writes the same bytes to a separate file, truncating it each round. It
        // covers only open, write and close, with no temporary file or flush.
        QFile plain(dir.filePath(QStringLiteral("plain.json")));
        plain.open(QIODevice::WriteOnly | QIODevice::Truncate);
        plain.write(document);
        plain.close();
        plainNs += clock.nsecsElapsed();
    }
    // Each figure is an average per round: total ns / 20 / 1e6 gives ms.
    const double serialiseMs = double(serialiseNs) / kRounds / 1e6;
    const double writeMs = double(writeNs) / kRounds / 1e6;
    const double plainMs = double(plainNs) / kRounds / 1e6;
    std::printf("project: 200 photos, 60 templates, %lld bytes\n", static_cast<long long>(document.size()));
    // The budget ratio is the mean serialising time over 20 ms. For example, 5 ms prints 0.25.
    std::printf("serialising (GUI thread): %.2f ms (budget 20 ms: %.2f of it)\n", serialiseMs,
                serialiseMs / 20.0);
    std::printf("serialising + atomic write: %.2f ms\n", serialiseMs + writeMs);
    std::printf("reference (plain write of the same bytes): %.2f ms\n", plainMs);
    // For example, 2.0 ms for the atomic write against 0.5 ms for the plain write prints 4.0.
    std::printf("ratio atomic write / plain write: %.1f\n", writeMs / plainMs);
    return 0;
}

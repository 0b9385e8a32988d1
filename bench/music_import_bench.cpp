// Music import: the length of each song read by the demux-only probe of the import, against a full decode of
// the same files by the ffmpeg command line (`ffmpeg -i FILE -f null -`), in milliseconds per file.
// Half the files are CBR with an Info header, half VBR without any header (their packets are summed).
// Two songs are encoded, then copied to make the set, so the run stays short.
// Usage: orvane-bench-music-import [files=20] [seconds=180]
#include "album/album_session.h"
#include "album/interaction.h"
#include "lyrics/music_list.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace orvane;

namespace {

// Runs ffmpeg quietly, without stdin and overwriting outputs, then waits with no timeout. It
// succeeds only on a normal exit with code 0, so a missing executable or a crash gives false.
bool ffmpeg(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral("ffmpeg"),
                  QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                              QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-y")} +
                      args);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A song-like signal: a chord that swells, with some noise, so VBR frames vary in size.
bool encodeSong(const QString& path, int seconds, bool vbr) {
    // The three tones are scaled by 0.6 + 0.4 sin(t/3), so the loudness swings between 0.2 and 1.0
    // over about 19 seconds. The noise term adds at most ±0.05.
    const QString source =
        QStringLiteral("aevalsrc=exprs='(0.3*sin(2*PI*220*t)+0.2*sin(2*PI*277*t)+0.2*"
                       "sin(2*PI*330*t))*(0.6+0.4*sin(t/3))+0.1*(random(0)-0.5)':s=44100:d=%1")
            .arg(seconds);
    QStringList args{
        QStringLiteral("-f"),  QStringLiteral("lavfi"), QStringLiteral("-i"),   source,
        QStringLiteral("-ac"), QStringLiteral("2"),     QStringLiteral("-c:a"), QStringLiteral("libmp3lame")};
    // VBR uses quality 2 with `-write_xing 0`, so no header gives the length and the import must
    // sum packets. CBR uses a fixed 192 kb/s.
    if (vbr)
        args << QStringLiteral("-q:a") << QStringLiteral("2") << QStringLiteral("-write_xing")
             << QStringLiteral("0");
    else
        args << QStringLiteral("-b:a") << QStringLiteral("192k");
    return ffmpeg(args << path);
}

// For example, 2,000,000,000 ns over 20 files is 2000 ms / 20 = 100 ms per file.
double msPerFile(qint64 elapsedNs, qsizetype files) {
    return double(elapsedNs) / 1e6 / double(files);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // At least 2 files, so each half gets at least one copy; an unparsable argument becomes 0 and
    // so 2. Each half holds count / 2 files, so 21 gives 10 + 10.
    const int count = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 180;
    QTemporaryDir folder;
    const QString cbr = folder.filePath(QStringLiteral("cbr.mp3"));
    const QString vbr = folder.filePath(QStringLiteral("vbr.mp3"));
    if (!folder.isValid() || !encodeSong(cbr, seconds, false) || !encodeSong(vbr, seconds, true)) {
        std::fprintf(stderr, "cannot make the songs: is ffmpeg with libmp3lame installed?\n");
        return 1;
    }
    QStringList cbrFiles, vbrFiles;
    for (int i = 0; i < count / 2; ++i) {
        cbrFiles.append(folder.filePath(QStringLiteral("cbr_%1.mp3").arg(i)));
        vbrFiles.append(folder.filePath(QStringLiteral("vbr_%1.mp3").arg(i)));
        if (!QFile::copy(cbr, cbrFiles.last()) || !QFile::copy(vbr, vbrFiles.last()))
            return 1;
    }
    const QStringList all = cbrFiles + vbrFiles;
    std::printf("music import: %lld songs of %d s (%lld CBR with header, %lld VBR without)\n",
                static_cast<long long>(all.size()), seconds, static_cast<long long>(cbrFiles.size()),
                static_cast<long long>(vbrFiles.size()));

    QElapsedTimer clock;
    clock.start();
    // One ffmpeg process per file, so process start-up is inside the reference time. Any failed
    // decode ends with exit code 1.
    for (const QString& file : all)
        if (!ffmpeg({QStringLiteral("-i"), file, QStringLiteral("-f"), QStringLiteral("null"),
                     QStringLiteral("-")}))
            return 1;
    const double decodeMs = msPerFile(clock.nsecsElapsed(), all.size());

    // A fresh session per run, so the three imports never see each other's songs. Only importMusic
    // is timed, and the total text is read after the clock stops.
    const auto timedImport = [](const QStringList& files, QString& total) {
        AlbumSession session;
        SilentInteraction quiet;
        QElapsedTimer timer;
        timer.start();
        const ListImportReport report = importMusic(session, files, quiet);
        const qint64 elapsed = timer.nsecsElapsed();
        // A short count is only reported; the time is still divided by all the files.
        if (report.added != files.size())
            std::printf("  (warning: %d of %lld songs listed)\n", report.added,
                        static_cast<long long>(files.size()));
        total = musicTotalText(session);
        return msPerFile(elapsed, files.size());
    };
    QString cbrTotal, vbrTotal, allTotal;
    const double cbrMs = timedImport(cbrFiles, cbrTotal);
    const double vbrMs = timedImport(vbrFiles, vbrTotal);
    const double importMs = timedImport(all, allTotal);

    std::printf("  full decode, ffmpeg -f null (reference) %9.2f ms/file\n", decodeMs);
    std::printf("  import, CBR with header                 %9.2f ms/file   ratio %.0fx\n", cbrMs,
                decodeMs / cbrMs);
    std::printf("  import, VBR without header              %9.2f ms/file   ratio %.0fx\n", vbrMs,
                decodeMs / vbrMs);
    std::printf("  import, all                             %9.2f ms/file   ratio %.0fx\n", importMs,
                decodeMs / importMs);
    std::printf("  totals listed: CBR %s, VBR %s, all %s\n", qPrintable(cbrTotal), qPrintable(vbrTotal),
                qPrintable(allTotal));
    return 0;
}

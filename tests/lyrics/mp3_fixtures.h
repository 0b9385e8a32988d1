#pragma once

// MP3 files made on the spot with the ffmpeg command line: a second of silence, then a tone with a little
// noise, so a VBR file starts with low-rate frames and a length guessed from the first frame's rate is far
// off.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace orvane::test {

struct Mp3Spec {
    double seconds = 3.0;
    int sampleRate = 44100;
    int channels = 2;
    bool vbr = false;
    bool header = true; // the Xing/Info frame with the length
    bool cover = false; // an ID3 tag with an attached picture
};

inline QStringList mp3Arguments(const QString& path, const Mp3Spec& spec) {
    const QString source = QStringLiteral("aevalsrc=exprs='if(lt(t\\,1)\\,0\\,0.6*sin(2*PI*440*t)+0.3*"
                                          "(random(0)-0.5))':s=%1:d=%2")
                               .arg(spec.sampleRate)
                               .arg(spec.seconds);
    QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                     QStringLiteral("-nostdin"),     QStringLiteral("-y"),        QStringLiteral("-f"),
                     QStringLiteral("lavfi"),        QStringLiteral("-i"),        source};
    if (spec.cover)
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("color=c=red:s=64x64:d=0.04") << QStringLiteral("-map")
             << QStringLiteral("0:a") << QStringLiteral("-map") << QStringLiteral("1:v")
             << QStringLiteral("-c:v") << QStringLiteral("mjpeg") << QStringLiteral("-disposition:v")
             << QStringLiteral("attached_pic") << QStringLiteral("-id3v2_version") << QStringLiteral("3");
    args << QStringLiteral("-ac") << QString::number(spec.channels) << QStringLiteral("-c:a")
         << QStringLiteral("libmp3lame");
    if (spec.vbr)
        args << QStringLiteral("-q:a") << QStringLiteral("2");
    else
        args << QStringLiteral("-b:a") << QStringLiteral("128k");
    if (!spec.header)
        args << QStringLiteral("-write_xing") << QStringLiteral("0");
    args << path;
    return args;
}

// True when ffmpeg made the file.
inline bool writeMp3(const QString& path, const Mp3Spec& spec = {}) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), mp3Arguments(path, spec));
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

} // namespace orvane::test

#pragma once

#include "effects/effect_library.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

namespace orvane::test {

// One effect of a fixture library. Frame k of the screen series is `screen` pixels filled with a colour
// whose red channel is k (production frames: green channel k, `production` pixels).
struct FixtureEffect {
    QString name = QStringLiteral("特效");
    QString frameCount = QStringLiteral("3");
    QString stillFrame = QStringLiteral("1");
    QString rule = QStringLiteral("n");
    QString left = QStringLiteral("10");
    QString top = QStringLiteral("20");
    QString marks;
    QSize screen{8, 4};
    QSize production{16, 8};
    bool parameterFile = true;
    int framesWritten = -1; // -1: as many as frameCount says
};

inline QColor fixtureFrameColour(int k, bool production) {
    return production ? QColor(0, k, 0) : QColor(k, 0, 0);
}

inline void writeFixtureEffect(const QString& folder, const FixtureEffect& effect) {
    QDir().mkpath(folder);
    if (effect.parameterFile) {
        QFile ini(effectParameterFile(folder));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[wj_x_g_c_l_0]\nwj_x_g_c_l_0=%1\nwj_x_g_c_l_sum=%2\nwj_x_g_c_l_1=%3\n"
                                 "wj_x_g_c_l_wz=%4\nwj_x_g_c_l_wz1=%5\nwj_x_g_c_l_wz2=%6\nwxcs03=%7\n")
                      .arg(effect.name, effect.frameCount, effect.stillFrame, effect.rule, effect.left,
                           effect.top, effect.marks)
                      .toUtf8());
    }
    const int frames = effect.framesWritten >= 0 ? effect.framesWritten : effect.frameCount.toInt();
    for (int k = 1; k <= frames; ++k)
        for (bool production : {false, true}) {
            QImage frame(production ? effect.production : effect.screen, QImage::Format_ARGB32);
            frame.fill(fixtureFrameColour(k, production));
            frame.save(effectFramePath(folder, k, production));
        }
}

} // namespace orvane::test

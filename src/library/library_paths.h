#pragma once

#include "library/run_folder.h"

#include <QString>
#include <QStringList>

namespace orvane {

// Every fixed place of the library tree, below the program's folder, and of its scratch folders, below this
// run's own folder (RunFolder) with the same names: the library itself is only read.
class LibraryPaths {
public:
    explicit LibraryPaths(QString programFolder, QString scratchRoot = RunFolder::path())
        : m_program(std::move(programFolder)), m_scratch(std::move(scratchRoot)) {}

    QString programFolder() const { return m_program; }
    QString scratchRoot() const { return m_scratch; }
    QString root() const { return at("vevevev"); }
    QString templateParameterFolder() const { return at("vevevev/wj_0_or_2/wjj_01"); }
    QString templateMovieFolder() const { return at("vevevev/wj_0_or_2/wjj_02"); }
    // Scratch: every intermediate layer of every unpacking.
    QString workFolder() const { return scratch("vevevev/wj_0_or_2/wjj_00_j_y"); }
    // Scratch: material prepared for playback and production.
    QString previewTree() const { return scratch("vevevev/wj_y_l"); }
    QString startupMovie() const { return at("vevevev/wj_0_or_2_2/wj_0_or_2_2_d.rar"); }
    QString endingMovie() const { return at("vevevev/wj_0_or_3_3/wj_0_or_3_3_d.rar"); }
    QString backgroundMovie() const { return at("vevevev/wj_0_or_5_5/wj_0_or_5_5_d.rar"); }
    QString defaultBackground() const { return at("vevevev/wj_0_or_6_6/wj_0_or_6_6.rar"); }
    QString comboFile(int number) const {
        return at("vevevev/wj_0_or_9_9/wj_0_or_9_9_") + QString::number(number) + QStringLiteral(".rar");
    }
    QString pictureEffectFolder() const {
        return at("vevevev/wj_x_g_c_l_1/wj_x_g_c_l_1/wj_x_g_c_l_1/wj_x_g_c_l_0");
    }
    QString textEffectFolder() const {
        return at("vevevev/wj_x_g_c_l_2/wj_x_g_c_l_1/wj_x_g_c_l_1/wj_x_g_c_l_0");
    }
    QString demoSongFolder() const { return at("yinyuegeciwenjian"); }

    // Scratch: the unpacked transparency movie copies (which = 1 or 2) and the picture they show.
    QString transparencyMovieCopy(int which) const {
        return scratch("vevevev/wj_0_or_5_5/wj_0_or_5_5_d_") + QString::number(which) +
               QStringLiteral(".rar");
    }
    QString transparencyPicture() const { return scratch("vevevev/wj_0_or_5_5/wj_y_l_b_j.jpg"); }
    // Scratch: the unpacked default background picture.
    QString defaultBackgroundPicture() const { return scratch("vevevev/wj_0_or_6_6/wj_0_or_6_6.jpg"); }

    // Products of earlier work in this run beside the library's names, removed at start and at exit.
    QStringList leftoverFiles() const {
        return {transparencyMovieCopy(1), transparencyMovieCopy(2),
                scratch("vevevev/wj_0_or_5_5/wj_y_l_b_j.bmp"), transparencyPicture(),
                defaultBackgroundPicture()};
    }

private:
    QString at(const char* relative) const { return m_program + QLatin1Char('/') + QLatin1String(relative); }
    QString scratch(const char* relative) const {
        return m_scratch + QLatin1Char('/') + QLatin1String(relative);
    }
    QString m_program;
    QString m_scratch;
};

} // namespace orvane

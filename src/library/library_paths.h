#pragma once

#include <QString>
#include <QStringList>

namespace orvane {

// Every fixed place of the library tree and its scratch folders, below the program's folder.
class LibraryPaths {
public:
    explicit LibraryPaths(QString programFolder) : m_program(std::move(programFolder)) {}

    QString programFolder() const { return m_program; }
    QString root() const { return at("vevevev"); }
    QString templateParameterFolder() const { return at("vevevev/wj_0_or_2/wjj_01"); }
    QString templateMovieFolder() const { return at("vevevev/wj_0_or_2/wjj_02"); }
    // Scratch: every intermediate layer of every unpacking.
    QString workFolder() const { return at("vevevev/wj_0_or_2/wjj_00_j_y"); }
    // Scratch: material prepared for playback and production.
    QString previewTree() const { return at("vevevev/wj_y_l"); }
    QString startupMovie() const { return at("vevevev/wj_0_or_2_2/wj_0_or_2_2_d.rar"); }
    QString endingMovie() const { return at("vevevev/wj_0_or_3_3/wj_0_or_3_3_d.rar"); }
    QString backgroundMovie() const { return at("vevevev/wj_0_or_5_5/wj_0_or_5_5_d.rar"); }
    QString defaultBackground() const { return at("vevevev/wj_0_or_6_6/wj_0_or_6_6.rar"); }
    QString comboFile(int number) const {
        return at("vevevev/wj_0_or_9_9/wj_0_or_9_9_") + QString::number(number) + QStringLiteral(".rar");
    }
    QString pictureEffectFolder() const { return at("vevevev/wj_x_g_c_l_1/wj_x_g_c_l_1/wj_x_g_c_l_1/wj_x_g_c_l_0"); }
    QString textEffectFolder() const { return at("vevevev/wj_x_g_c_l_2/wj_x_g_c_l_1/wj_x_g_c_l_1/wj_x_g_c_l_0"); }
    QString demoSongFolder() const { return at("yinyuegeciwenjian"); }

    // Products of earlier runs beside the library content, removed at start and at exit.
    QStringList leftoverFiles() const {
        return {at("vevevev/wj_0_or_5_5/wj_0_or_5_5_d_1.rar"), at("vevevev/wj_0_or_5_5/wj_0_or_5_5_d_2.rar"),
                at("vevevev/wj_0_or_5_5/wj_y_l_b_j.bmp"), at("vevevev/wj_0_or_5_5/wj_y_l_b_j.jpg"),
                at("vevevev/wj_0_or_6_6/wj_0_or_6_6.jpg")};
    }

private:
    QString at(const char* relative) const { return m_program + QLatin1Char('/') + QLatin1String(relative); }
    QString m_program;
};

} // namespace orvane

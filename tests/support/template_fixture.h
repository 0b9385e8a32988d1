#pragma once

#include <QString>

#include <vector>

namespace orvane::test {

// One template of a fixture library: its parameter file and its movie.
struct FixtureTemplate {
    QString name = QStringLiteral("测试模板");
    QString szhz = QStringLiteral("|heng|");
    QString xpjpgmc = QStringLiteral("|pic_1|");
    QString xpkd = QStringLiteral("|800|");
    QString xpgd = QStringLiteral("|600|");
    int frames = 125;
    bool marker = true;
    QString fileName; // below wjj_01 and wjj_02; "tNN.rar" by position when empty
    QByteArray movie; // the movie's JSON; minimalTemplateMovie(frames) when empty
};

// The parameter file of a template as the library stores it (GBK INI text, before packing).
QByteArray templateParameterText(const FixtureTemplate& t);

// A minimal template movie: the marker variable and the frame count.
QByteArray minimalTemplateMovie(int frames);

// Writes packed parameter files and movies for the templates below programFolder/vevevev.
void writeFixtureLibrary(const QString& programFolder, const std::vector<FixtureTemplate>& templates);

// Writes the packed ending movie of the library (minimalTemplateMovie(frames) when `movie` is empty).
void writeFixtureEnding(const QString& programFolder, int frames, const QByteArray& movie = {});

} // namespace orvane::test

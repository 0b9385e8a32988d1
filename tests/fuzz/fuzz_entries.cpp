// Each entry hands the bytes to the function the program reads that kind of file with, the way the program
// finds the file: written where the library or the user keeps it, then read by the program's own call.
#include "fuzz/fuzz_entries.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "effects/effect_library.h"
#include "library/ini_file.h"
#include "library/library_paths.h"
#include "library/packed_file.h"
#include "library/template_index.h"
#include "library/text_decoding.h"
#include "lyrics/lyric_timeline.h"
#include "matching/album_templates.h"
#include "matching/combo_templates.h"
#include "packer.h"
#include "photos/thumbnails.h"
#include "playback/prepared_movie.h"
#include "project/project_album.h"
#include "project/project_opening.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>

namespace orvane::fuzz {
namespace {

// A program folder of this process: the library files the entries write, nothing else.
const QString& programFolder() {
    static const QString folder = [] {
        setLogSink([](const QString&) {}); // the parsers' complaints are expected here
        static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/orvane-fuzz-XXXXXX"));
        return dir.path();
    }();
    return folder;
}

QString place(const QString& relative, const QByteArray& bytes) {
    const QString path = programFolder() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).path());
    (void)writeWholeFile(path, bytes);
    return path;
}

AlbumSession session() {
    AlbumSession s;
    s.programFolder = programFolder();
    return s;
}

// A packed file of two layers, read through its intermediate file like every library file.
void packedLayer(const QByteArray& data) {
    const QString packed = place(QStringLiteral("packed.rar"), data);
    const QString work = programFolder() + QStringLiteral("/work");
    QDir().mkpath(work);
    (void)unpackNested(packed, 2, [&](int layer) { return work + QStringLiteral("/%1.rar").arg(layer); },
                       {work + QStringLiteral("/content")});
}

// A template parameter file: the bytes are the INI inside its twenty layers. The start-up steps read it,
// then the template is placed into an album and its frames named and sized.
void templateParameters(const QByteArray& data) {
    AlbumSession s = session();
    const LibraryPaths paths(s.programFolder);
    const QString file = paths.templateParameterFolder() + QStringLiteral("/wj_1.rar");
    QDir().mkpath(paths.templateParameterFolder());
    (void)writeWholeFile(file, packLayers(data, kTemplateParameterLayers));
    QDir().mkpath(paths.workFolder());
    SilentInteraction silent;
    s.ListBox_saomiaomobanwenjian_ini = {file};
    s.ListBox_saomiaomobanwenjian_swf = {paths.templateMovieFolder() + QStringLiteral("/wj_1.rar")};
    if (!readTemplateParameters(s, silent))
        return;
    classifyTemplates(s);
    countTemplatePhotos(s);
    fillTemplateManagerList(s);
    for (std::size_t row = 0; row < s.ListView_moban.size(); ++row)
        appendUsedTemplateByHand(s, s.ListView_moban[row], [](qsizetype) { return qsizetype(0); });
    fillAllFrameData(s);
}

void iniReader(const QByteArray& data) {
    const IniFile ini = IniFile::parseBytes(data);
    (void)ini.value(QStringLiteral("1"), QStringLiteral("mblx"));
    (void)ini.contains(QStringLiteral("zuhemoban_canshu"), QStringLiteral("shuliang"));
}

// A lyric file. The first byte picks how the rest reaches the file: as it stands (the decoder chooses),
// behind a UTF-8 byte order mark, or as UTF-8 text written in GBK.
void lyrics(const QByteArray& data) {
    if (data.isEmpty())
        return;
    QByteArray bytes = data.mid(1);
    switch (data[0] % 3) {
    case 1:
        bytes.prepend("\xEF\xBB\xBF");
        break;
    case 2:
        bytes = encodeGbk(QString::fromUtf8(bytes));
        break;
    default:
        break;
    }
    LyricTimeline timeline;
    if (timeline.parse(place(QStringLiteral("song.lrc"), bytes)))
        (void)timeline.find(QStringLiteral("00:01"));
}

// A movie with its "orvane" variables and bindings: loaded as the player loads it (a variable set before the
// build), then a small frame drawn from its start and its middle.
void movie(const QByteArray& data) {
    const QString file = place(QStringLiteral("movie/movie.json"), data);
    auto prepared = prepareMovie(file, {{QStringLiteral("num_stop"), QStringLiteral("1")}});
    if (!prepared)
        return;
    (*prepared)->renderFrame(0, QSize(32, 18));
    (*prepared)->renderFrame((*prepared)->totalFrames() / 2, QSize(32, 18));
}

void jpegProbe(const QByteArray& data) {
    (void)probeJpeg(place(QStringLiteral("probe.jpg"), data));
}

// A photo decoded for the screen and for drawing into a frame, both DCT-scaled.
void jpegDecode(const QByteArray& data) {
    const QString file = place(QStringLiteral("photo.jpg"), data);
    (void)loadThumbnail(file, QSize(40, 30));
    (void)decodeUprightAtLeast(file, QSize(64, 48));
}

// A combo file: the bytes are the INI inside its three layers, read as the combo list reads it.
void combo(const QByteArray& data) {
    AlbumSession s = session();
    (void)writePackedFile(LibraryPaths(s.programFolder).comboFile(1), data, 3);
    SilentInteraction silent;
    buildComboList(s, silent);
    (void)chooseComboRow(s, 0, silent);
}

void pictureEffect(const QByteArray& data) {
    const QString folder = pictureEffectFolder(programFolder(), 1);
    place(QDir(programFolder()).relativeFilePath(effectParameterFile(folder)), data);
    (void)listPictureEffects(programFolder());
    (void)readEffectParameters(folder, programFolder());
}

void textEffect(const QByteArray& data) {
    const QString folder = textEffectFolder(programFolder(), 1, 1);
    place(QDir(programFolder()).relativeFilePath(effectParameterFile(folder)), data);
    (void)listTextEffects(programFolder(), 0);
    if (auto parameters = readEffectParameters(folder, programFolder()))
        (void)defaultTextPosition(*parameters, folder);
}

// An album project, opened into a session.
void project(const QByteArray& data) {
    auto album = readProjectFile(place(QStringLiteral("album.orvane"), data));
    if (!album)
        return;
    AlbumSession s = session();
    installAlbum(s, std::move(album).value());
}

} // namespace

const std::vector<NamedEntry>& entries() {
    static const std::vector<NamedEntry> all = {
        {"packed_layer", packedLayer},   {"template_parameters", templateParameters},
        {"ini", iniReader},              {"lrc", lyrics},
        {"movie", movie},                {"jpeg_probe", jpegProbe},
        {"jpeg_decode", jpegDecode},     {"combo", combo},
        {"picture_effect", pictureEffect}, {"text_effect", textEffect},
        {"project", project},
    };
    return all;
}

Entry entryNamed(const char* name) {
    for (const NamedEntry& e : entries())
        if (std::strcmp(e.name, name) == 0)
            return e.entry;
    return nullptr;
}

} // namespace orvane::fuzz

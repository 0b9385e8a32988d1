/*
 * Converts a ProjectAlbum to a JSON project document and back again. Each record type has a static
 * table of Field entries that ties a JSON key to a QString member. writeFields and Reader::fill
 * walk the same table, so one list sets both the written members and the keys read back. A
 * PathStore serves both directions: on write it removes the project-folder prefix from media
 * paths, and on read it joins relative paths back onto the folder. Reading first checks the format
 * tag, version and photo count, then fills every list through a Reader that keeps only the first
 * type fault, and finally checks that frame rows point at existing template and photo rows;
 * top-level keys it does not know are kept in album.extras and written back after the known ones.
 */
#include "project/project_document.h"

#include "photos/photo_list.h"
#include "project/json_writer.h"
#include "project/project_texts.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace orvane {

namespace {

// One text column of a record and whether it holds a media path.
template <typename R> struct Field {
    // JSON member name, used when writing and again when looking the value up on read.
    const char* key;
    // Pointer to a QString member; `record.*member` both reads and assigns it, so one table serves
    // every record of type R.
    QString R::*member;
    // When true the value goes through PathStore::store on write and PathStore::resolve on read.
    bool path = false;
};

// An ordered list: members of each written object appear in this order.
template <typename R> using Fields = std::vector<Field<R>>;

// Built once on first call as a function-local static and returned by reference; weizhi is the
// only path column of a photo row.
const Fields<PhotoRecord>& photoFields() {
    static const Fields<PhotoRecord> fields = {
        {"xuhao", &PhotoRecord::xuhao},  {"zhaopian", &PhotoRecord::zhaopian},
        {"geshi", &PhotoRecord::geshi},  {"kuandu", &PhotoRecord::kuandu},
        {"gaodu", &PhotoRecord::gaodu},  {"weizhi", &PhotoRecord::weizhi, true},
        {"taoban", &PhotoRecord::taoban}};
    return fields;
}

// Template rows hold only these text columns; the "library" identity object is added beside them
// by writeProjectDocument and is not part of this table.
const Fields<UsedTemplateRecord>& templateFields() {
    using U = UsedTemplateRecord;
    static const Fields<U> fields = {{"xuhao", &U::xuhao},
                                     {"moban", &U::moban},
                                     {"leixing", &U::leixing},
                                     {"hengzhaopian", &U::hengzhaopian},
                                     {"shuzhaopian", &U::shuzhaopian},
                                     {"shichang", &U::shichang},
                                     {"fenlei", &U::fenlei},
                                     {"zhaopianpipei", &U::zhaopianpipei},
                                     {"bianhao", &U::bianhao}};
    return fields;
}

// hanghao and zhaopianweizhihanghao are the two columns that checkReferences parses as row indices
// into templates and photos; zhaopianweizhi is the one path column.
const Fields<FrameSlotRecord>& frameFields() {
    using F = FrameSlotRecord;
    static const Fields<F> fields = {
        {"xuhao", &F::xuhao},
        {"mobanmingcheng", &F::mobanmingcheng},
        {"mobanleixing", &F::mobanleixing},
        {"hengzhaopian", &F::hengzhaopian},
        {"shuzhaopian", &F::shuzhaopian},
        {"mobanshichang", &F::mobanshichang},
        {"mobanfenlei", &F::mobanfenlei},
        {"hanghao", &F::hanghao},
        {"henghuoshu", &F::henghuoshu},
        {"picture", &F::picture},
        {"duiyingkongjian", &F::duiyingkongjian},
        {"pipeizhuangtai", &F::pipeizhuangtai},
        {"zhaopianweizhihanghao", &F::zhaopianweizhihanghao},
        {"zhaopianweizhi", &F::zhaopianweizhi, true},
        {"mobanchicun_width", &F::mobanchicun_width},
        {"mobanchicun_height", &F::mobanchicun_height},
        {"jiancai_left_x", &F::jiancai_left_x},
        {"jiancai_top_y", &F::jiancai_top_y},
        {"jiancai_width", &F::jiancai_width},
        {"jiancai_height", &F::jiancai_height},
        {"jiancaibiaoji", &F::jiancaibiaoji},
        {"shizhong_jiancai_left_x", &F::shizhong_jiancai_left_x},
        {"shizhong_jiancai_top_x", &F::shizhong_jiancai_top_x},
        {"shizhong_jiancai_width", &F::shizhong_jiancai_width},
        {"shizhong_jiancai_height", &F::shizhong_jiancai_height},
        {"jiancha_zhaopian_shiyong_shuliang_biaoshi", &F::jiancha_zhaopian_shiyong_shuliang_biaoshi},
        {"wenzitexiao_shifou_zidongtianjia_biaozhu", &F::wenzitexiao_shifou_zidongtianjia_biaozhu}};
    return fields;
}

// tupianweizhi is the path column; writeBackground blanks it, together with four other picture
// columns, for the default background.
const Fields<BackgroundRecord>& backgroundFields() {
    using B = BackgroundRecord;
    static const Fields<B> fields = {{"bianhao", &B::bianhao},
                                     {"mingcheng", &B::mingcheng},
                                     {"leixing", &B::leixing},
                                     {"fenlei", &B::fenlei},
                                     {"tupianmingcheng", &B::tupianmingcheng},
                                     {"tupianleixing", &B::tupianleixing},
                                     {"kuandu", &B::kuandu},
                                     {"gaodu", &B::gaodu},
                                     {"tupianweizhi", &B::tupianweizhi, true},
                                     {"toumingdu", &B::toumingdu}};
    return fields;
}

// Music rows carry one path column, weizhi.
const Fields<MusicRecord>& musicFields() {
    using M = MusicRecord;
    static const Fields<M> fields = {{"xuhao", &M::xuhao},
                                     {"yinyuemingcheng", &M::yinyuemingcheng},
                                     {"geshi", &M::geshi},
                                     {"yinyueshichang", &M::yinyueshichang},
                                     {"weizhi", &M::weizhi, true}};
    return fields;
}

// Holds only the flat lyric columns; the nested shezhi settings have their own table and are
// written under their own key by writeLyric.
const Fields<LyricRecord>& lyricFields() {
    using L = LyricRecord;
    static const Fields<L> fields = {{"xuhao", &L::xuhao},
                                     {"gecimingcheng", &L::gecimingcheng},
                                     {"leixing", &L::leixing},
                                     {"weizhi", &L::weizhi, true}};
    return fields;
}

// Columns of the nested "shezhi" object of each lyric row, which also has its own weizhi path
// column.
const Fields<LyricSettings>& lyricSettingFields() {
    using S = LyricSettings;
    static const Fields<S> fields = {{"xuhao", &S::xuhao},
                                     {"gecineirong", &S::gecineirong},
                                     {"leixing", &S::leixing},
                                     {"weizhi", &S::weizhi, true},
                                     {"moren_or_zidingyi", &S::moren_or_zidingyi},
                                     {"morenxianshi_Top", &S::morenxianshi_Top},
                                     {"zidingyi_Left", &S::zidingyi_Left},
                                     {"zidingyi_Top", &S::zidingyi_Top},
                                     {"ziti", &S::ziti},
                                     {"zixing", &S::zixing},
                                     {"daxiao", &S::daxiao},
                                     {"zidingyi_juzhong", &S::zidingyi_juzhong},
                                     {"yanse", &S::yanse},
                                     {"yanseshuzi", &S::yanseshuzi},
                                     {"jiantifanti", &S::jiantifanti}};
    return fields;
}

// Shared by the pictureEffects and textEffects lists, which both hold EffectRecord rows; no column
// here is a path.
const Fields<EffectRecord>& effectFields() {
    using E = EffectRecord;
    static const Fields<E> fields = {
        {"zhenshu", &E::zhenshu},
        {"kaishishijian", &E::kaishishijian},
        {"jieshushijian", &E::jieshushijian},
        {"qidong", &E::qidong},
        {"tupianzhuangshitexiao", &E::tupianzhuangshitexiao},
        {"shunxuhao", &E::shunxuhao},
        {"X_weizhi", &E::X_weizhi},
        {"Y_weizhi", &E::Y_weizhi},
        {"fenleihao", &E::fenleihao},
        {"wenzitexiao_shifou_zidongtianjia_biaozhu", &E::wenzitexiao_shifou_zidongtianjia_biaozhu},
        {"wenzitexiao_zidongtianjia_biaozhu", &E::wenzitexiao_zidongtianjia_biaozhu},
        {"wenzitexiao_zidongtianjia_biaozhu_duiying_mobanhanghao",
         &E::wenzitexiao_zidongtianjia_biaozhu_duiying_mobanhanghao},
        {"wenzitexiao_zidongtianjia_biaozhu_zhenweizhishu",
         &E::wenzitexiao_zidongtianjia_biaozhu_zhenweizhishu},
        {"tianjiafangshi", &E::tianjiafangshi},
        {"shifouchuangjiankongjian", &E::shifouchuangjiankongjian}};
    return fields;
}

// Output settings form a single object, not a list; Edit_xiangce_baocun_weizhi is its one path
// column, and Edit_xiangce_mingcheng is also written as album "name".
const Fields<OutputSettings>& outputFields() {
    using O = OutputSettings;
    static const Fields<O> fields = {{"Edit_xiangce_leixing", &O::Edit_xiangce_leixing},
                                     {"Edit_shuchu_leixing", &O::Edit_shuchu_leixing},
                                     {"Edit_shuchu_chicun", &O::Edit_shuchu_chicun},
                                     {"Edit_chicun_width", &O::Edit_chicun_width},
                                     {"Edit_chicun_height", &O::Edit_chicun_height},
                                     {"Edit_xiangce_mingcheng", &O::Edit_xiangce_mingcheng},
                                     {"dianshizhishi", &O::dianshizhishi},
                                     {"Edit_huamianzhiliang_xuanzhong", &O::Edit_huamianzhiliang_xuanzhong},
                                     {"Edit_xiangce_baocun_weizhi", &O::Edit_xiangce_baocun_weizhi, true},
                                     {"Edit_Falsh_Width", &O::Edit_Falsh_Width},
                                     {"Edit_Falsh_Height", &O::Edit_Falsh_Height},
                                     {"Edit_Zhaopian_Width", &O::Edit_Zhaopian_Width},
                                     {"Edit_Zhaopian_Height", &O::Edit_Zhaopian_Height},
                                     {"tongshiZhizuoJingxiang", &O::tongshiZhizuoJingxiang}};
    return fields;
}

// Paths below the project folder are kept relative to it, so a folder moved with its photos still opens.
class PathStore {
public:
    // The prefix is the folder plus '/', so "/p/a" does not claim "/p/ab/x.jpg"; an empty folder
    // gives an empty prefix, which makes both store and resolve return their input unchanged.
    explicit PathStore(const QString& folder)
        : m_prefix(folder.isEmpty() ? QString() : folder + QLatin1Char('/')) {}

    // Plain, case-sensitive text comparison with no path cleaning. Example: folder "/home/u/proj"
    // turns "/home/u/proj/img/a.jpg" into "img/a.jpg", while "/other/a.jpg" stays absolute.
    QString store(const QString& path) const {
        if (!m_prefix.isEmpty() && path.startsWith(m_prefix))
            return path.mid(m_prefix.size());
        return path;
    }
    // Empty and absolute values come back as they are. A relative one is joined and cleaned:
    // "img/../b.jpg" under "/home/u/proj/" becomes "/home/u/proj/b.jpg". With no folder a relative
    // value stays relative.
    QString resolve(const QString& stored) const {
        if (stored.isEmpty() || QDir::isAbsolutePath(stored) || m_prefix.isEmpty())
            return stored;
        return QDir::cleanPath(m_prefix + stored);
    }

private:
    // Folder with a trailing '/', or empty when no folder was given.
    QString m_prefix;
};

// Writes members only, in table order, making path columns relative first; the caller opens and
// closes the enclosing object, which lets writeLyric and the template loop append their own keys.
template <typename R>
void writeFields(JsonWriter& out, const R& record, const Fields<R>& fields, const PathStore& paths) {
    for (const Field<R>& field : fields) {
        const QString& value = record.*field.member;
        out.member(field.key, field.path ? paths.store(value) : value);
    }
}

// One record as a complete object, used for list rows and for a record nested under a key.
template <typename R>
void writeRecord(JsonWriter& out, const R& record, const Fields<R>& fields, const PathStore& paths) {
    out.beginObject(true);
    writeFields(out, record, fields, paths);
    out.endObject();
}

// Writes `key` and then an array holding one object per record; an empty vector still writes an
// empty array, so the key is present in every document.
template <typename R>
void writeList(JsonWriter& out, const char* key, const std::vector<R>& records, const Fields<R>& fields,
               const PathStore& paths) {
    out.key(key);
    out.beginArray();
    for (const R& record : records)
        writeRecord(out, record, fields, paths);
    out.endArray();
}

// The nested settings go under "shezhi" after the flat columns, the key from which
// readProjectDocument reads them back.
void writeLyric(JsonWriter& out, const LyricRecord& lyric, const PathStore& paths) {
    out.beginObject(true);
    writeFields(out, lyric, lyricFields(), paths);
    out.key("shezhi");
    writeRecord(out, lyric.shezhi, lyricSettingFields(), paths);
    out.endObject();
}

void writeBackground(JsonWriter& out, const BackgroundRecord& row, const PathStore& paths) {
    // Only a row whose picture name equals kDefaultBackgroundName takes the reduced form; every
    // other row is written in full.
    if (row.tupianmingcheng != QLatin1String(kDefaultBackgroundName)) {
        writeRecord(out, row, backgroundFields(), paths);
        return;
    }
    // The library's default picture is unpacked again when the project opens.
    BackgroundRecord bare = row;
    // The copy keeps bianhao, mingcheng, leixing, fenlei and toumingdu; tupianmingcheng,
    // tupianleixing, kuandu, gaodu and tupianweizhi are written empty, so no path to the unpacked
    // picture is stored.
    bare.tupianmingcheng.clear();
    bare.tupianleixing.clear();
    bare.kuandu.clear();
    bare.gaodu.clear();
    bare.tupianweizhi.clear();
    out.beginObject(true);
    writeFields(out, bare, backgroundFields(), paths);
    // This flag is what makes readProjectDocument set album.wantsDefaultBackground.
    out.key("default");
    out.boolean(true);
    out.endObject();
}

// Reading: the first fault found, with where it was.
class Reader {
public:
    // Keeps a reference to `paths`, so the PathStore must outlive the Reader; readProjectDocument
    // declares both as locals in that order.
    Reader(const PathStore& paths) : m_paths(paths) {}

    // A Reader counts as damaged once any fault text has been stored.
    bool damaged() const { return !m_fault.isEmpty(); }
    const QString& fault() const { return m_fault; }
    // Keeps the first message only; later faults are dropped, and an empty string, as
    // checkReferences returns on success, leaves the reader undamaged.
    void setFault(const QString& fault) {
        if (m_fault.isEmpty())
            m_fault = fault;
    }

    // A missing key leaves the member at its default, so documents without a column still read.
    // The first non-string value stops the loop, leaving later columns unfilled, and records e.g.
    // "photos[3].weizhi is no text". Path columns are resolved against the project folder.
    template <typename R>
    void fill(R& record, const QJsonObject& object, const Fields<R>& fields, const QString& where) {
        for (const Field<R>& field : fields) {
            const auto found = object.constFind(QLatin1String(field.key));
            if (found == object.constEnd())
                continue;
            if (!found->isString()) {
                setFault(QStringLiteral("%1.%2 is no text").arg(where, QLatin1String(field.key)));
                return;
            }
            record.*field.member = field.path ? m_paths.resolve(found->toString()) : found->toString();
        }
    }

    // Each element of list `key` (absent: no rows) read by `one`.
    template <typename R, typename One>
    std::vector<R> list(const QJsonObject& root, const char* key, One one) {
        // Stops at the first element that is not an object, or once `one` records a fault, so rows
        // after a fault are dropped; the partial vector is returned, and the caller refuses the
        // whole document when damaged.
        std::vector<R> rows;
        const QJsonValue value = root.value(QLatin1String(key));
        if (value.isUndefined())
            return rows;
        if (!value.isArray()) {
            setFault(QStringLiteral("%1 is no list").arg(QLatin1String(key)));
            return rows;
        }
        const QJsonArray array = value.toArray();
        rows.reserve(std::size_t(array.size()));
        // damaged() is checked before each element, so a fault from an earlier list also keeps
        // this one from reading any rows.
        for (qsizetype i = 0; i < array.size() && !damaged(); ++i) {
            if (!array[i].isObject()) {
                setFault(QStringLiteral("%1[%2] is no record").arg(QLatin1String(key)).arg(i));
                break;
            }
            R record;
            // The label such as "templates[2]" is passed on so column faults name both the row and
            // the key.
            one(record, array[i].toObject(), QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i));
            rows.push_back(std::move(record));
        }
        return rows;
    }

    // An absent key yields an empty object, so later lookups fall back to defaults; a present
    // non-object records a fault and also yields an empty object.
    QJsonObject object(const QJsonObject& root, const char* key) {
        const QJsonValue value = root.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isObject())
            setFault(QStringLiteral("%1 is no record").arg(QLatin1String(key)));
        return value.toObject();
    }

    // Absent gives `fallback`; a present non-string records a fault and returns an empty string,
    // which the caller never uses since the document is then refused.
    QString text(const QJsonObject& object, const char* key, const QString& fallback) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        if (!value.isString())
            setFault(QStringLiteral("%1 is no text").arg(QLatin1String(key)));
        return value.toString();
    }

    // toInt(fallback) also yields `fallback` for a non-integral number, so 2.5 reads as the
    // fallback without a fault; only a non-number such as "3" is a fault.
    int number(const QJsonObject& object, const char* key, int fallback) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        if (!value.isDouble())
            setFault(QStringLiteral("%1 is no number").arg(QLatin1String(key)));
        return value.toInt(fallback);
    }

private:
    // Borrowed from the caller; used only by fill to resolve path columns.
    const PathStore& m_paths;
    // Empty while the document is intact.
    QString m_fault;
};

// The top-level keys this code writes itself. They are skipped both when collecting extras on read
// and when writing extras back, so a kept extra can never duplicate a known key in the same
// object.
const QStringList& knownKeys() {
    static const QStringList keys = {
        QStringLiteral("format"),         QStringLiteral("version"),     QStringLiteral("album"),
        QStringLiteral("photos"),         QStringLiteral("templates"),   QStringLiteral("frames"),
        QStringLiteral("backgrounds"),    QStringLiteral("music"),       QStringLiteral("lyrics"),
        QStringLiteral("pictureEffects"), QStringLiteral("textEffects"), QStringLiteral("output")};
    return keys;
}

// Frames belong to a used template by row; one that names no template cannot be shown or produced.
QString checkReferences(const ProjectAlbum& album) {
    // hanghao must parse as an index into templates; with 3 templates "0" to "2" pass, while "3",
    // "-1", "" or "x" fail.
    for (std::size_t i = 0; i < album.frames.size(); ++i) {
        bool ok = false;
        const int owner = album.frames[i].hanghao.toInt(&ok);
        if (!ok || owner < 0 || owner >= int(album.templates.size()))
            return QStringLiteral("frames[%1] belongs to no template").arg(i);
        // An empty zhaopianweizhihanghao means the frame holds no photo and is allowed; any other
        // value must index an existing photo row.
        const QString& photo = album.frames[i].zhaopianweizhihanghao;
        if (!photo.isEmpty()) {
            const int row = photo.toInt(&ok);
            if (!ok || row < 0 || row >= int(album.photos.size()))
                return QStringLiteral("frames[%1] holds no photo of the list").arg(i);
        }
    }
    // An empty string means no fault, so readProjectDocument's setFault call leaves the reader
    // undamaged.
    return {};
}

} // namespace

// Keys come in a fixed order: format, version, album, the lists, output, then extras.
// ProjectKeeper detects changes by comparing these bytes, so the same album must always produce
// identical output.
QByteArray writeProjectDocument(const ProjectAlbum& album, const QString& projectFolder) {
    const PathStore paths(projectFolder);
    JsonWriter out;
    out.beginObject();
    out.key("format");
    out.string(QLatin1String(kProjectFormat));
    out.key("version");
    out.number(kProjectVersion);

    out.key("album");
    out.beginObject();
    // The album name is written here as well as inside output; on read this copy takes precedence.
    out.member("name", album.output.Edit_xiangce_mingcheng);
    out.member("syncMode", album.syncMode);
    out.member("Edit_mobanfashi", album.allocationMode);
    out.member("Edit_zuhemoban_xuanhao", album.comboRow);
    // These four settings are written as numbers, not text; the initializer list keeps their key
    // order fixed.
    for (const auto& [key, value] : {std::pair{"comboNeededLandscape", album.comboNeededLandscape},
                                     std::pair{"comboNeededPortrait", album.comboNeededPortrait},
                                     std::pair{"comboLandscapeCounter", album.comboLandscapeCounter},
                                     std::pair{"comboPortraitCounter", album.comboPortraitCounter}}) {
        out.key(key);
        out.number(value);
    }
    out.endObject();

    writeList(out, "photos", album.photos, photoFields(), paths);
    out.key("templates");
    out.beginArray();
    // identities may be shorter than templates; a row without one gets a default-constructed
    // TemplateIdentity instead of indexing past the end.
    for (std::size_t i = 0; i < album.templates.size(); ++i) {
        const TemplateIdentity identity =
            i < album.identities.size() ? album.identities[i] : TemplateIdentity{};
        out.beginObject(true);
        writeFields(out, album.templates[i], templateFields(), paths);
        // Written after the columns; readProjectDocument reads it back into album.identities,
        // using the row's moban when "name" is absent.
        out.key("library");
        out.beginObject();
        out.member("movie", identity.movie);
        out.member("name", identity.name);
        out.endObject();
        out.endObject();
    }
    out.endArray();
    writeList(out, "frames", album.frames, frameFields(), paths);
    out.key("backgrounds");
    out.beginArray();
    for (const BackgroundRecord& row : album.backgrounds)
        writeBackground(out, row, paths);
    out.endArray();
    writeList(out, "music", album.music, musicFields(), paths);
    out.key("lyrics");
    out.beginArray();
    for (const LyricRecord& lyric : album.lyrics)
        writeLyric(out, lyric, paths);
    out.endArray();
    writeList(out, "pictureEffects", album.pictureEffects, effectFields(), paths);
    writeList(out, "textEffects", album.textEffects, effectFields(), paths);
    out.key("output");
    out.beginObject();
    writeFields(out, album.output, outputFields(), paths);
    out.endObject();
    // Fields of a newer Orvane, as they came.
    for (auto it = album.extras.constBegin(); it != album.extras.constEnd(); ++it) {
        // A known key kept as an extra would otherwise write a second "photos" or "output" member
        // into the same object.
        if (knownKeys().contains(it.key()))
            continue;
        out.key(it.key());
        out.value(it.value());
    }
    out.endObject();
    QByteArray bytes = out.bytes();
    // The trailing newline ends the file's last line; it is part of the bytes ProjectKeeper
    // compares.
    bytes += '\n';
    return bytes;
}

// Checks run cheapest first: parse, object, format tag, version and photo count before any field
// is filled; any fault refuses the whole document, so no partial album is ever returned.
Result<ProjectAlbum> readProjectDocument(const QByteArray& bytes, const QString& projectFolder,
                                         const QString& file) {
    const QString shown = QDir::toNativeSeparators(file);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        // Not JSON at all is someone else's file; JSON cut short or garbled is a damaged project.
        const bool looksLikeJson = bytes.trimmed().startsWith('{');
        return fail((looksLikeJson ? project_text::damaged : project_text::foreign).arg(shown));
    }
    // Valid JSON whose top level is an array or a scalar is foreign, not damaged.
    if (!document.isObject())
        return fail(project_text::foreign.arg(shown));
    const QJsonObject root = document.object();
    // A missing or non-string format reads as an empty string and is therefore foreign too.
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kProjectFormat))
        return fail(project_text::foreign.arg(shown));
    const QJsonValue version = root.value(QStringLiteral("version"));
    // The version must be a whole number of at least 1: 0, 1.5 and the string "1" are all damaged,
    // since 1.5 converts to int as 0 and no longer compares equal.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != double(version.toInt()))
        return fail(project_text::damaged.arg(shown));
    // This message does not name the file, unlike the other refusals.
    if (version.toInt() > kProjectVersion)
        return fail(project_text::newerVersion);

    const PathStore paths(projectFolder);
    Reader reader(paths);
    ProjectAlbum album;
    // A project never holds more photos than the import allows; a larger list is not one of ours.
    const QJsonValue photoList = root.value(QStringLiteral("photos"));
    // Counted on the raw array before any row is built, so an oversized list is refused without
    // being filled.
    if (photoList.isArray() && photoList.toArray().size() > kPhotoLimit)
        return fail(project_text::tooManyPhotos.arg(shown).arg(kPhotoLimit));

    // A missing "album" gives an empty object, so every setting below keeps the ProjectAlbum
    // default passed in as its fallback.
    const QJsonObject settings = reader.object(root, "album");
    album.syncMode = reader.text(settings, "syncMode", album.syncMode);
    album.allocationMode = reader.text(settings, "Edit_mobanfashi", album.allocationMode);
    album.comboRow = reader.text(settings, "Edit_zuhemoban_xuanhao", album.comboRow);
    album.comboNeededLandscape = reader.number(settings, "comboNeededLandscape", album.comboNeededLandscape);
    album.comboNeededPortrait = reader.number(settings, "comboNeededPortrait", album.comboNeededPortrait);
    album.comboLandscapeCounter =
        reader.number(settings, "comboLandscapeCounter", album.comboLandscapeCounter);
    album.comboPortraitCounter = reader.number(settings, "comboPortraitCounter", album.comboPortraitCounter);

    album.photos =
        reader.list<PhotoRecord>(root, "photos", [&](PhotoRecord& r, const QJsonObject& o, const QString& w) {
            reader.fill(r, o, photoFields(), w);
        });
    // identities is appended once per template row, in row order, so identities[i] belongs to
    // templates[i].
    album.templates = reader.list<UsedTemplateRecord>(
        root, "templates", [&](UsedTemplateRecord& r, const QJsonObject& o, const QString& w) {
            reader.fill(r, o, templateFields(), w);
            const QJsonObject library = reader.object(o, "library");
            album.identities.push_back(
                {reader.text(library, "movie", {}), reader.text(library, "name", r.moban)});
        });
    album.frames = reader.list<FrameSlotRecord>(
        root, "frames", [&](FrameSlotRecord& r, const QJsonObject& o, const QString& w) {
            reader.fill(r, o, frameFields(), w);
        });
    album.backgrounds = reader.list<BackgroundRecord>(
        root, "backgrounds", [&](BackgroundRecord& r, const QJsonObject& o, const QString& w) {
            reader.fill(r, o, backgroundFields(), w);
            // Any single flagged row sets the album-wide flag; that row's blanked picture columns
            // stay empty.
            if (o.value(QStringLiteral("default")).toBool())
                album.wantsDefaultBackground = true;
        });
    album.music =
        reader.list<MusicRecord>(root, "music", [&](MusicRecord& r, const QJsonObject& o, const QString& w) {
            reader.fill(r, o, musicFields(), w);
        });
    album.lyrics =
        reader.list<LyricRecord>(root, "lyrics", [&](LyricRecord& r, const QJsonObject& o, const QString& w) {
            reader.fill(r, o, lyricFields(), w);
            // A lyric without "shezhi" passes an empty object and keeps default settings; fault
            // labels look like "lyrics[0].shezhi.ziti".
            reader.fill(r.shezhi, reader.object(o, "shezhi"), lyricSettingFields(),
                        w + QStringLiteral(".shezhi"));
        });
    // One lambda serves both effect lists, which share a table.
    const auto effect = [&](EffectRecord& r, const QJsonObject& o, const QString& w) {
        reader.fill(r, o, effectFields(), w);
    };
    album.pictureEffects = reader.list<EffectRecord>(root, "pictureEffects", effect);
    album.textEffects = reader.list<EffectRecord>(root, "textEffects", effect);
    // Read before the album name so that name can fall back to the value found here.
    reader.fill(album.output, reader.object(root, "output"), outputFields(), QStringLiteral("output"));
    // The album-level "name" overrides output's Edit_xiangce_mingcheng and falls back to it when
    // absent.
    const QString name = reader.text(settings, "name", album.output.Edit_xiangce_mingcheng);
    if (!reader.damaged())
        album.output.Edit_xiangce_mingcheng = name;
    // Only an otherwise intact album is checked, so the message names the first type fault rather
    // than a reference broken as a consequence of it.
    if (!reader.damaged())
        reader.setFault(checkReferences(album));
    // The message reads like the damaged text followed by "\n(frames[2] belongs to no template)".
    if (reader.damaged())
        return fail(project_text::damaged.arg(shown) + QStringLiteral("\n(") + reader.fault() +
                    QLatin1Char(')'));

    // Unknown keys are collected only on success; the recovery marker written by ProjectKeeper
    // arrives here as one of them.
    for (auto it = root.constBegin(); it != root.constEnd(); ++it)
        if (!knownKeys().contains(it.key()))
            album.extras.insert(it.key(), it.value());
    return album;
}

} // namespace orvane

/*
 * Turns an album type, TV system and quality choice into everything a production needs: the sizes
 * offered per type with their display texts, bit rate or constant quality, render size, extension,
 * converter preset, and the output and partial file paths. outputSizes, standardDiscSizeIndex,
 * defaultSizeIndex and sizeTexts must agree on list positions, since the disc-standard size is
 * appended right after the table part. applySizeSelection and prepareForType write into
 * OutputSettings. isStandardDisc, videoBitRate and renderSize then read the width and height back
 * from those text fields. checkAlbumName screens a name before the path functions build on it.
 */
#include "production/output_rules.h"

#include "album/tokens.h"
#include "production/production_texts.h"

#include <algorithm>

namespace orvane {
namespace {

// Exact, case-sensitive match against a token. A type matching no token falls to each function's
// last branch: .mpg, preset -1, nine sizes, default index 7.
bool isType(const QString& albumType, const char* token) {
    return albumType == QLatin1String(token);
}

// A .part file is written beside the output while it is encoded.
constexpr int kLongestSuffixBytes = 5;
// Byte limit for one file name, checked against the UTF-8 length in checkAlbumName.
constexpr int kMaxFileNameBytes = 255;

} // namespace

std::vector<QSize> outputSizes(const QString& albumType, int tvSystem) {
    static const std::vector<QSize> all = {{320, 176},  {464, 256},  {640, 368},   {800, 480},  {1280, 720},
                                           {1440, 816}, {1600, 896}, {1920, 1088}, {2048, 1152}};
    // VCD stops at index 5, keeping 320 × 176 through 1280 × 720. The disc size appended next
    // therefore lands at index 5 for VCD and 9 for SVCD and DVD, which standardDiscSizeIndex
    // hard-codes.
    std::vector<QSize> sizes(all.begin(), isType(albumType, token::VCD) ? all.begin() + 5 : all.end());
    if (const QSize standard = standardDiscSize(albumType, tvSystem); !standard.isEmpty())
        sizes.push_back(standard);
    // MP4 has no disc size, so 1920 × 1080 also lands at index 9, the index defaultSizeIndex picks
    // for MP4.
    if (isType(albumType, token::MP4))
        sizes.push_back(QSize(1920, 1080));
    return sizes;
}

int defaultSizeIndex(const QString& albumType) {
    if (isType(albumType, token::MP4))
        return 9;
    return isType(albumType, token::VCD) ? 4 : 7;
}

QSize standardDiscSize(const QString& albumType, int tvSystem) {
    // Any value other than 1 counts as PAL.
    const bool ntsc = tvSystem == 1;
    if (isType(albumType, token::VCD))
        return QSize(352, ntsc ? 240 : 288);
    if (isType(albumType, token::SVCD))
        return QSize(480, ntsc ? 480 : 576);
    if (isType(albumType, token::DVD))
        return QSize(720, ntsc ? 480 : 576);
    return {};
}

int standardDiscSizeIndex(const QString& albumType) {
    // Only whether a disc size exists matters here; PAL and NTSC sizes sit at the same index, so
    // the TV system passed makes no difference.
    if (standardDiscSize(albumType, 0).isEmpty())
        return -1;
    return isType(albumType, token::VCD) ? 5 : 9;
}

QString sizeText(QSize size) {
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

QStringList sizeTexts(const QString& albumType, int tvSystem) {
    QStringList texts;
    const std::vector<QSize> sizes = outputSizes(albumType, tvSystem);
    for (const QSize& size : sizes)
        texts.append(sizeText(size));
    if (const int standard = standardDiscSizeIndex(albumType); standard >= 0)
        texts[standard] += QStringLiteral(" 标准%1光盘").arg(albumType);
    return texts;
}

bool applySizeSelection(OutputSettings& settings, int index) {
    const QString& type = settings.Edit_xiangce_leixing;
    const std::vector<QSize> sizes = outputSizes(type, tvSystem(settings));
    // The bound is the list for the settings' own TV system, and sizeTexts below is built from the
    // same type and system, so at(index) cannot throw once this passes.
    if (index < 0 || index >= int(sizes.size()))
        return false;
    settings.Edit_shuchu_chicun = sizeTexts(type, tvSystem(settings)).at(index);
    settings.Edit_shuchu_leixing = type;
    settings.Edit_chicun_width = QString::number(sizes[size_t(index)].width());
    settings.Edit_chicun_height = QString::number(sizes[size_t(index)].height());
    return true;
}

bool isStandardDisc(const OutputSettings& settings) {
    // Width and height are parsed back from text; toInt gives 0 for non-numeric text, which never
    // equals a disc size, so such settings count as non-standard.
    const QSize standard = standardDiscSize(settings.Edit_xiangce_leixing, tvSystem(settings));
    return !standard.isEmpty() &&
           standard == QSize(settings.Edit_chicun_width.toInt(), settings.Edit_chicun_height.toInt());
}

QString playabilityText(const OutputSettings& settings) {
    return isStandardDisc(settings) ? production_text::yingdijiBofang : production_text::diannaoBofang;
}

std::optional<VideoBitRate> videoBitRate(const OutputSettings& settings) {
    const bool high = highQuality(settings);
    if (isStandardDisc(settings)) {
        const QString& type = settings.Edit_xiangce_leixing;
        if (isType(type, token::DVD))
            return VideoBitRate{high ? 8000 : 5000, 1, 9000};
        if (isType(type, token::SVCD))
            return VideoBitRate{2040, 1, 2500};
        // Only VCD reaches here, as isStandardDisc is false for every type without a disc size.
        return VideoBitRate{1150, 0, 1150};
    }
    // MP4 at a non-disc size is encoded at constant quality instead, so it gets no bit rate even
    // in 高清.
    if (videoQuality(settings))
        return std::nullopt;
    if (high)
        return VideoBitRate{20000, 1, 100000};
    return std::nullopt;
}

std::optional<VideoQuality> videoQuality(const OutputSettings& settings) {
    if (!isType(settings.Edit_xiangce_leixing, token::MP4))
        return std::nullopt;
    return highQuality(settings) ? VideoQuality{20, "medium"} : VideoQuality{23, "veryfast"};
}

void prepareForType(OutputSettings& settings, const QString& albumType) {
    settings.Edit_quxiao.clear();
    settings.Edit_xiangce_leixing = albumType;
    // The default index is always inside the list (4 of 6 for VCD, 9 of 10 for MP4, 7 of at least
    // 9 otherwise), so the ignored return is true.
    applySizeSelection(settings, defaultSizeIndex(albumType));
    settings.Edit_xiangce_baocun_weizhi.clear();
    settings.Edit_xiangce_mingcheng.clear();
}

QString outputExtension(const QString& albumType) {
    if (isType(albumType, token::AVI))
        return QStringLiteral(".avi");
    if (isType(albumType, token::MP4))
        return QStringLiteral(".mp4");
    if (isType(albumType, token::MOV))
        return QStringLiteral(".mov");
    if (isType(albumType, token::WMV))
        return QStringLiteral(".wmv");
    return QStringLiteral(".mpg");
}

int formatPreset(const QString& albumType) {
    if (isType(albumType, token::VCD))
        return 0;
    if (isType(albumType, token::SVCD))
        return 1;
    if (isType(albumType, token::DVD))
        return 2;
    if (isType(albumType, token::AVI))
        return 3;
    return -1;
}

int tvSystem(const OutputSettings& settings) {
    // Any other value, empty included, means PAL (0).
    return settings.dianshizhishi == QLatin1String(token::dianshizhishi_NTSC) ? 1 : 0;
}

bool highQuality(const OutputSettings& settings) {
    return settings.Edit_huamianzhiliang_xuanzhong == QLatin1String(token::gaoqing);
}

QString qualityText(const OutputSettings& settings) {
    return highQuality(settings) ? production_text::gaoqing : production_text::biaoqing;
}

QString tvSystemText(const OutputSettings& settings) {
    return tvSystem(settings) == 1 ? QStringLiteral("NTSC") : QStringLiteral("PAL");
}

QString saveFolderFrom(const QString& chosen) {
    // outputFilePath joins folder and name directly, so the folder needs its trailing slash.
    if (chosen.isEmpty() || chosen.endsWith(QLatin1Char('/')))
        return chosen;
    return chosen + QLatin1Char('/');
}

QString outputFilePath(const OutputSettings& settings) {
    return settings.Edit_xiangce_baocun_weizhi + settings.Edit_xiangce_mingcheng +
           outputExtension(settings.Edit_xiangce_leixing);
}

QString partialFilePath(const OutputSettings& settings) {
    return settings.Edit_xiangce_baocun_weizhi + settings.Edit_xiangce_mingcheng +
           production_text::weiwancheng + outputExtension(settings.Edit_xiangce_leixing);
}

QSize renderSize(const OutputSettings& settings) {
    if (!highQuality(settings))
        return QSize(800, 450);
    return isStandardDisc(settings) ? QSize(1024, 576) : QSize(1920, 1080);
}

void applyRenderSize(OutputSettings& settings) {
    const QSize size = renderSize(settings);
    // Chained assignment gives both field pairs the same text, e.g. "1920" and "1080" for 高清 at a
    // non-disc size.
    settings.Edit_Falsh_Width = settings.Edit_Zhaopian_Width = QString::number(size.width());
    settings.Edit_Falsh_Height = settings.Edit_Zhaopian_Height = QString::number(size.height());
}

Status checkAlbumName(const QString& name, const QString& albumType) {
    if (name.isEmpty())
        return fail(production_text::mingchengKong);
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    // Any reserved file-name character, C0 control or DEL fails the whole name.
    for (const QChar c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return fail(production_text::mingchengZifu);
    // " " would give " .mpg", "." the hidden "..mpg", ".." a name that only dots make.
    if (std::all_of(name.begin(), name.end(), [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); }))
        return fail(production_text::mingchengKongbai);
    const QString longest = name + production_text::weiwancheng + outputExtension(albumType);
    // The partial file is the longest name a run writes, and a .part file beside it adds
    // kLongestSuffixBytes more. Bytes are counted in UTF-8, so each Chinese character costs three
    // and a Chinese name reaches 255 bytes at far fewer characters than an ASCII one.
    if (longest.toUtf8().size() + kLongestSuffixBytes > kMaxFileNameBytes)
        return fail(production_text::mingchengTaichang);
    return Status::success();
}

} // namespace orvane

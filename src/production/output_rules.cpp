#include "production/output_rules.h"

#include "album/tokens.h"
#include "production/production_texts.h"

namespace orvane {
namespace {

bool isType(const QString& albumType, const char* token) {
    return albumType == QLatin1String(token);
}

// A .part file is written beside the output while it is encoded.
constexpr int kLongestSuffixBytes = 5;
constexpr int kMaxFileNameBytes = 255;

} // namespace

const std::vector<QSize>& outputSizes(const QString& albumType) {
    static const std::vector<QSize> all = {{320, 176},  {464, 256},  {640, 368},   {800, 480},  {1280, 720},
                                           {1440, 816}, {1600, 896}, {1920, 1088}, {2048, 1152}};
    static const std::vector<QSize> vcd(all.begin(), all.begin() + 5);
    return isType(albumType, token::VCD) ? vcd : all;
}

int defaultSizeIndex(const QString& albumType) {
    return isType(albumType, token::VCD) ? 4 : 7;
}

QString sizeText(QSize size) {
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

QStringList sizeTexts(const QString& albumType) {
    QStringList texts;
    for (const QSize& size : outputSizes(albumType))
        texts.append(sizeText(size));
    return texts;
}

bool applySizeSelection(OutputSettings& settings, int index) {
    const QString& type = settings.Edit_xiangce_leixing;
    const std::vector<QSize>& sizes = outputSizes(type);
    if (index < 0 || index >= int(sizes.size()))
        return false;
    settings.Edit_shuchu_chicun = sizeText(sizes[size_t(index)]);
    settings.Edit_shuchu_leixing = type;
    settings.Edit_chicun_width = QString::number(sizes[size_t(index)].width());
    settings.Edit_chicun_height = QString::number(sizes[size_t(index)].height());
    return true;
}

void prepareForType(OutputSettings& settings, const QString& albumType) {
    settings.Edit_quxiao.clear();
    settings.Edit_xiangce_leixing = albumType;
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
    return highQuality(settings) ? QSize(1920, 1080) : QSize(800, 450);
}

void applyRenderSize(OutputSettings& settings) {
    const QSize size = renderSize(settings);
    settings.Edit_Falsh_Width = settings.Edit_Zhaopian_Width = QString::number(size.width());
    settings.Edit_Falsh_Height = settings.Edit_Zhaopian_Height = QString::number(size.height());
}

Status checkAlbumName(const QString& name, const QString& albumType) {
    if (name.isEmpty())
        return fail(production_text::mingchengKong);
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return fail(production_text::mingchengZifu);
    const QString longest = name + production_text::weiwancheng + outputExtension(albumType);
    if (longest.toUtf8().size() + kLongestSuffixBytes > kMaxFileNameBytes)
        return fail(production_text::mingchengTaichang);
    return Status::success();
}

} // namespace orvane

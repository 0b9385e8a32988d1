#pragma once

#include "album/tokens.h"

#include <QString>

namespace orvane {

// What the produced album file will be. The TV system and the quality keep the user's choice for the
// run; each production command resets the type, size, name and save folder.
struct OutputSettings {
    QString Edit_xiangce_leixing; // album type: VCD, SVCD, DVD, AVI, WMV, MP4 or MOV
    QString Edit_shuchu_leixing = QString::fromLatin1(token::DVD); // type display
    QString Edit_shuchu_chicun;                                    // size display: width + " × " + height
    QString Edit_chicun_width;                                     // output width
    QString Edit_chicun_height;                                    // output height
    QString Edit_xiangce_mingcheng;                                // album name: base name of the output file
    QString Edit_quxiao; // album-type window result: zhizuo_kaishi, zhizuo_quxiao or empty
    QString dianshizhishi = QString::fromLatin1(token::dianshizhishi_PAL); // TV system: _PAL or _NTSC
    // Picture quality, biaoqing or gaoqing; the checked quality button follows it.
    QString Edit_huamianzhiliang_xuanzhong = QString::fromLatin1(token::gaoqing);
    QString Edit_xiangce_baocun_weizhi; // save folder, ending with a separator
    // Render size: frame size of the template player and size of the prepared photo pictures.
    QString Edit_Falsh_Width;
    QString Edit_Falsh_Height;
    QString Edit_Zhaopian_Width;
    QString Edit_Zhaopian_Height;
    // "同时制作光盘镜像": after the album file, its disc image (disc-standard sizes of VCD, SVCD and DVD).
    // "1" when ticked; text like every other setting, so a project keeps it with the rest.
    QString tongshiZhizuoJingxiang;
    bool discImageWanted() const { return tongshiZhizuoJingxiang == QLatin1String("1"); }
    void setDiscImageWanted(bool wanted) { tongshiZhizuoJingxiang = wanted ? QStringLiteral("1") : QString(); }
};

} // namespace orvane

#pragma once

#include "album/texts.h"
#include "album/tokens.h"

#include <QString>

namespace orvane {

// Display settings of one lyric file: a row of ListView_geci_shezhi_canshu. Positions and size are in
// units of the 679 × 390 reference screen. The first four columns are filled at import.
struct LyricSettings {
    QString xuhao;       // 序号: same as the file row
    QString gecineirong; // 歌词内容: file name without extension
    QString leixing;     // 类型: extension with its dot
    QString weizhi;      // 位置: full path
    QString moren_or_zidingyi = QString::fromLatin1(token::moren_xianshi); // 默认_or_自定义
    QString morenxianshi_Top = QStringLiteral("335");          // 默认显示_Top位置: 390 − 390 div 7
    QString zidingyi_Left = QStringLiteral("0");               // 自定义_Left
    QString zidingyi_Top = QStringLiteral("335");              // 自定义_Top
    QString ziti = text::heiti;                                // 字体
    QString zixing = QString::fromLatin1(token::cuti);         // 字形: changgui, cuti, xieti or cutixieti
    QString daxiao = QStringLiteral("10");                     // 大小: points
    QString zidingyi_juzhong = QString::fromLatin1(token::wu); // 自定义_居中: wu or zidingyi_juzhong
    QString placeholder = text::zanshibuyong;                  // "===": nothing reads it
    QString yanse = QStringLiteral("clWhite");                 // 颜色: name in the colour list
    QString yanseshuzi = QStringLiteral("16777215");           // 颜色数字: the same colour as decimal RGB
    QString jiantifanti = QString::fromLatin1(token::jianti);  // 简体繁体: jianti or fanti
};

} // namespace orvane

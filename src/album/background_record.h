#pragma once

#include <QString>

namespace orvane {

// The background of one used template: row i of ListView_moban_beijing belongs to used template i.
struct BackgroundRecord {
    QString bianhao;                         // 编号: number of used templates when the row was appended
    QString mingcheng;                       // 名称: template name
    QString leixing;                         // 类型: template type
    QString fenlei;                          // 分类: template kind
    QString tupianmingcheng;                 // 图片名称: empty when the row has no picture
    QString tupianleixing;                   // 图片类型: extension with its dot
    QString kuandu;                          // 宽度
    QString gaodu;                           // 高度
    QString tupianweizhi;                    // 图片位置: full path
    QString toumingdu = QStringLiteral("0"); // 透明度: "0" … "100"
};

} // namespace orvane

#pragma once

#include "album/tokens.h"

#include <QString>

namespace orvane {

// The system settings window's radio groups, one field per group holding the checked button's name
// without "RadioButton_". Nothing is saved: every run starts from these defaults.
struct SystemSettings {
    // 导入照片时，对横照片的剪裁效果 (no operation reads it)
    QString hengzhaopian_jiancai = QString::fromLatin1(token::hengzhaopian_quanping);
    // 导入照片时，对竖照片的剪裁效果 (one choice)
    QString shuzhaopian_jiancai = QString::fromLatin1(token::shuzhaopian_moren);
    // 主界面横照片显示效果
    QString zhujiemian_heng_xianshi = QString::fromLatin1(token::zhujiemian_heng_quanpin);
    // 主界面竖照片显示效果 (one choice)
    QString zhujiemian_shu_xianshi = QString::fromLatin1(token::zhujiemian_shu_shizhong);
    // 添加照片时是否为已经使用模板自动添加文字特效
    QString wenzitexiao_zidong = QString::fromLatin1(token::wenzitexiao_tianjia);
    // 添加照片时是否为已经使用模板自动添加画面特效 (hidden group)
    QString huamiantexiao_zidong = QString::fromLatin1(token::huamiantexiao_butianjia);
    // 导入照片时，使用模板组合效果 (hidden group)
    QString moban_zuhe = QString::fromLatin1(token::moban_zuhe_bushiyong);
};

} // namespace orvane

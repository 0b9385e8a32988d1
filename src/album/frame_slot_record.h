#pragma once

#include <QString>

namespace orvane {

// One photo frame of a used template: a row of ListView_moban_shiyong_canshu. The rows of one template
// are contiguous, horizontal frames first. Crops are in the frame's own pixel space
// (mobanchicun_width × mobanchicun_height, 1920 × 1080 when the width is "0").
struct FrameSlotRecord {
    QString xuhao;                 // 序号: the template's index number
    QString mobanmingcheng;        // 模板名称
    QString mobanleixing;          // 模板类型
    QString hengzhaopian;          // 横照片: horizontal frames of the template
    QString shuzhaopian;           // 竖照片: vertical frames of the template
    QString mobanshichang;         // 模板时长
    QString mobanfenlei;           // 模板分类
    QString hanghao;               // 行号: 0-based row of the owning used template
    QString henghuoshu;            // 横照或竖照: heng_zhaopian or shu_zhaopian
    QString picture;               // picture: placeholder name of the template picture it fills
    QString duiyingkongjian;       // 对应控件: 0-based number of the frame within its template
    QString pipeizhuangtai;        // 匹配状态: yi_pipei or empty
    QString zhaopianweizhihanghao; // 照片位置行号: 0-based row of the photo, or empty
    QString zhaopianweizhi;        // 照片位置: path of that photo, or empty
    QString mobanchicun_width;
    QString mobanchicun_height;
    QString jiancai_left_x; // full-frame crop
    QString jiancai_top_y;
    QString jiancai_width;
    QString jiancai_height;
    QString jiancaibiaoji;           // 剪裁标记: quanping_or_jubuquanping or shizhong
    QString shizhong_jiancai_left_x; // fitted crop
    QString shizhong_jiancai_top_x;
    QString shizhong_jiancai_width;
    QString shizhong_jiancai_height;
    QString jiancha_zhaopian_shiyong_shuliang_biaoshi;
    QString wenzitexiao_shifou_zidongtianjia_biaozhu; // 文字特效是否自动添加_标注: group mark, or empty
};

} // namespace orvane

#pragma once

#include "album/texts.h"
#include "album/tokens.h"

#include <QString>

namespace orvane {

// One effect placed on the album: a row of ListView_Image in the picture effects window (TForm32) or
// the text effects window (TForm33). Columns follow the text-effect row; a picture-effect row has the
// same columns without X_位置 … 文字特效自动添加_标注_帧位置数, which stay empty.
struct EffectRecord {
    QString zhenshu;                                      // 帧数
    QString kaishishijian;                                // 开始时间: long clock text hh:mm:ss
    QString jieshushijian = text::zanwu;                  // 结束时间: always "暂无"
    QString qidong = QString::fromLatin1(token::tingzhi); // 启动: tingzhi, qidong or wancheng
    QString tupianzhuangshitexiao;                        // 图片装饰特效: display name
    QString shunxuhao;                                    // 顺序号: effect folder number − 1
    QString X_weizhi;                                 // X_位置: left in the 800 × 450 view (text effects)
    QString Y_weizhi;                                 // Y_位置: top in the 800 × 450 view (text effects)
    QString fenleihao;                                // 分类号: category folder number (text effects)
    QString wenzitexiao_shifou_zidongtianjia_biaozhu; // 文字特效是否自动添加_标注: group mark
    QString wenzitexiao_zidongtianjia_biaozhu;        // 文字特效自动添加_标注: slot mark
    QString wenzitexiao_zidongtianjia_biaozhu_duiying_mobanhanghao; // …_对应模板行号: used template
    QString wenzitexiao_zidongtianjia_biaozhu_zhenweizhishu; // …_帧位置数: frame in that template
    QString tianjiafangshi;                                  // 添加方式: "手动添加" or "自动添加"
    QString shifouchuangjiankongjian = QString::fromLatin1(token::wu); // 是否创建控件: chuangjian or wu
};

} // namespace orvane

#pragma once

#include <QString>

namespace orvane {

// One library template: a row of ListView_mobancanshu, 17 text columns.
struct TemplateIndexRecord {
    QString mblx;            // 模板类型
    QString mbfl;            // 模板分类
    QString xpsl;            // 相片数量
    QString xpkd;            // 相片宽度, "|"-list
    QString xpgd;            // 相片高度, "|"-list
    QString szhz;            // 竖照横照, "|"-list of heng / shu / shuheng
    QString xpjpgmc;         // 相片JPG名称, "|"-list
    QString weizhi;          // 位置: full path of the packed movie
    QString fenleibiaozhu;   // 分类标注: heng, shu, shuheng, gaojimoban or empty
    QString xuhao;           // 序号: index number, 0-based
    QString mbdx;            // 模板swf总帧数
    QString mobanmingcheng;  // 模板名称
    QString sl;              // 模板中所有照片
    QString wxcs01;          // 模板文字_必须标注01
    QString wxcs02;          // 模板文字_必须标注02
    QString wxcs03;          // 模板文字_随机标注03
    QString wxcs04;          // 模板文字_随机标注04
};

// A row of the category lists ListView_hengzhaopian, ListView_shuzhaopian and ListView_gaojimoban.
struct CategoryTemplateRecord {
    QString mblx;
    QString mbfl;
    QString xpsl;
    QString xpkd;
    QString xpgd;
    QString szhz;
    QString xpjpgmc;
    QString weizhi;
    QString fenleibiaozhu;
    QString xuhao;
    QString hengzhaojizhang = QStringLiteral("0"); // 横照几张
    QString shuzhaojizhang = QStringLiteral("0");  // 竖照几张
    QString mbdx;
    QString mobanmingcheng;
};

// A row of the template manager list ListView_moban (TForm8).
struct TemplateManagerRow {
    QString xuhao;        // 序号
    QString moban;        // 模板
    QString leixing;      // 类型: 高级模板 / 单张模板
    QString hengzhaopian; // 横照片
    QString shuzhaopian;  // 竖照片
    QString shichang;     // 时长
    QString fenlei;       // 分类: 综合模板 / 横照模板 / 竖照模板
};

} // namespace orvane

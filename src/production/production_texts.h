/*
 * Holds the fixed texts that production shows as inline QString constants: launch refusals,
 * name-check messages, log lines, window captions and disc-image messages. The ones with %1 are
 * filled in by arg() where they are used.
 */
#pragma once

#include <QString>

// The production's own texts: messages, log lines and captions.
namespace orvane::production_text {

inline const QString mingchengKong = QStringLiteral("相册名称不能为空,请输入相册名称！");
inline const QString mingchengZifu =
    QStringLiteral("相册名称不能包含 \\ / : * ? \" < > | 等字符,请重新输入相册名称！");
inline const QString mingchengKongbai =
    QStringLiteral("相册名称不能只由空格或点组成,请重新输入相册名称！");
inline const QString mingchengTaichang = QStringLiteral("相册名称太长,请输入较短的相册名称！");
// Filled by arg() with the folder in checkSaveFolder, or with the output file path in
// launchProduction when that path is not a plain file.
inline const QString wufaXieru = QStringLiteral("无法写入保存位置: %1");
inline const QString zhizuoXiangce = QStringLiteral("制作相册");
// Asked under the zhizuoXiangce caption, with %1 set to the output path. Declining it cancels the
// launch rather than refusing it.
inline const QString wenjianCunzai = QStringLiteral("文件 %1 已经存在,是否覆盖?");
// The first launch check's refusal, shown when session.Edit_tuichu equals token::bofang_kaishi.
inline const QString zhengzaiBofang = QStringLiteral("正在播放相册,点停止按钮后,再操作！");
inline const QString meiyouZhaopian = QStringLiteral("没有添加照片文件！");
inline const QString meiyouYinyue =
    QStringLiteral("没有找到音乐文件！使用随音乐文件同步,至少添加一个音乐文件！");
inline const QString meiyouMoban = QStringLiteral("没有添加模板文件！");
// The refusal shown when no used template's zhaopianpipei equals text::yiwancheng.
inline const QString meiyouWancheng = QStringLiteral("没有已完成照片匹配的模板！");
// Logged once for each skipped song, with its path, whether the song was unplayable or under a
// second.
inline const QString tiaoguoYinyue = QStringLiteral("跳过无法读取的音乐文件: %1");
inline const QString cipanBuzu = QStringLiteral("磁盘空间不足，无法写入：%1");
inline const QString zhaopianSunhuai = QStringLiteral("照片文件已损坏，只显示了可读取的部分：%1");
inline const QString zhizuoShibai = QStringLiteral("制作失败: %1");
inline const QString weiwancheng = QStringLiteral("-未完成");
inline const QString zhizuoWancheng = QStringLiteral("相册制作完成：%1");
inline const QString tingzhiWen = QStringLiteral("是否停止制作相册?");
inline const QString baoliuWeiwancheng = QStringLiteral("制作已停止,保留了未完成的文件：%1");
inline const QString meiyouBaoliu = QStringLiteral("制作已停止,没有保留未完成的文件。");
inline const QString xuanzeLujing = QStringLiteral("选择相册保存路径,然后点[确定]按钮");
inline const QString biaoqing = QStringLiteral("标清");
inline const QString gaoqing = QStringLiteral("高清");
inline const QString yingdijiBofang = QStringLiteral("可刻录为标准光盘，在影碟机上播放");
inline const QString diannaoBofang = QStringLiteral("适合在电脑上播放，影碟机可能无法播放");
inline const QString tongshiZhizuoJingxiang = QStringLiteral("同时制作光盘镜像");
inline const QString jingxiangJinBiaozhun = QStringLiteral("仅适用于标准VCD、SVCD、DVD光盘尺寸");
inline const QString jingxiangXuyaoAnzhuang = QStringLiteral("需要安装软件包 %1");
inline const QString jingxiangKaishi = QStringLiteral("开始制作光盘镜像...");
inline const QString jingxiangWancheng = QStringLiteral("光盘镜像: %1");
inline const QString jingxiangShibai = QStringLiteral("制作光盘镜像失败: %1");
inline const QString jingxiangTingzhi = QStringLiteral("光盘镜像已停止，没有留下镜像文件");

} // namespace orvane::production_text

#pragma once

// State tokens, compared as exact strings. A radio-button choice is stored as the name of the
// checked button without its "RadioButton_" prefix.
namespace orvane::token {

// Play state (Edit_tuichu) and production state (TForm25_Edit_tuichu, Edit_zhizuo_kaishi).
inline constexpr char bofang_tingzhi[] = "bofang_tingzhi";
inline constexpr char bofang_kaishi[] = "bofang_kaishi";
inline constexpr char zhizuo_kaishi[] = "zhizuo_kaishi";
inline constexpr char zhizuo_tingzhi[] = "zhizuo_tingzhi";

// Window modes.
inline constexpr char moren_chuangkou[] = "moren_chuangkou";
inline constexpr char fangda_chuangkou[] = "fangda_chuangkou";
inline constexpr char quanping_chuangkou[] = "quanping_chuangkou";

// Template classes (分类标注) and slot orientations.
inline constexpr char heng[] = "heng";
inline constexpr char shu[] = "shu";
inline constexpr char shuheng[] = "shuheng";
inline constexpr char gaojimoban[] = "gaojimoban";

// Automatic control and effect unloading.
inline constexpr char dakai_mobanguanli_anniu[] = "dakai_mobanguanli_anniu";
inline constexpr char xiezai[] = "xiezai";
inline constexpr char chuangjian[] = "chuangjian";
inline constexpr char xiezaiwancheng[] = "xiezaiwancheng";

// "None": current photo, hovered thumbnail, lyric centring, effect image not created.
inline constexpr char wu[] = "wu";

// Drag state of a shown photo.
inline constexpr char anxia[] = "anxia";
inline constexpr char songkai[] = "songkai";

// First-page flag of the page of nine.
inline constexpr char kaishi[] = "kaishi";
inline constexpr char jieshu[] = "jieshu";

// Photo orientation of a frame (横照或竖照).
inline constexpr char heng_zhaopian[] = "heng_zhaopian";
inline constexpr char shu_zhaopian[] = "shu_zhaopian";

// Photo deletion requests (photoFilesRequest, mainWindowRequest).
inline constexpr char shanchu_dange[] = "shanchu-dange";
inline constexpr char shanchu_quanbu[] = "shanchu-quanbu";
inline constexpr char shanchu_dange_Form2[] = "shanchu-dange-Form2";
inline constexpr char shanchu_quanbu_Form2[] = "shanchu-quanbu-Form2";

// Frame match state (匹配状态) and crop mark (剪裁标记).
inline constexpr char yi_pipei[] = "yi_pipei";
inline constexpr char quanping_or_jubuquanping[] = "quanping_or_jubuquanping";
inline constexpr char shizhong[] = "shizhong";

// Rotation mark of a matching candidate (是否使用).
inline constexpr char wei_shiyong[] = "wei_shiyong";
inline constexpr char yi_shiyong[] = "yi_shiyong";

// Allocation mode (Edit_mobanfashi).
inline constexpr char shiyong_suijimoban[] = "shiyong_suijimoban";
inline constexpr char shiyong_zuhemoban[] = "shiyong_zuhemoban";

// Mode of the music and lyric preview window.
inline constexpr char bofangyingyue[] = "bofangyingyue";
inline constexpr char bofanggeci[] = "bofanggeci";

// Lyric display settings: placement, style, centring (zidingyi_juzhong or wu), script.
inline constexpr char moren_xianshi[] = "moren_xianshi";
inline constexpr char zidingyi_xianshi[] = "zidingyi_xianshi";
inline constexpr char changgui[] = "changgui";
inline constexpr char cuti[] = "cuti";
inline constexpr char xieti[] = "xieti";
inline constexpr char cutixieti[] = "cutixieti";
inline constexpr char zidingyi_juzhong[] = "zidingyi_juzhong";
inline constexpr char jianti[] = "jianti";
inline constexpr char fanti[] = "fanti";

// Run state of a placed effect (启动); 是否创建控件 is chuangjian or wu.
inline constexpr char tingzhi[] = "tingzhi";
inline constexpr char qidong[] = "qidong";
inline constexpr char wancheng[] = "wancheng";

// Done flags of the automatic effect placement (the misspelling "wangcheng" is the token).
inline constexpr char zidongtianjia_wenzitexiao_wangcheng[] = "zidongtianjia_wenzitexiao_wangcheng";
inline constexpr char zidongtianjia_huamiantexiao_wangcheng[] = "zidongtianjia_huamiantexiao_wangcheng";

// Sync mode.
inline constexpr char moban_tongbu[] = "moban_tongbu";
inline constexpr char yinyue_tongbu[] = "yinyue_tongbu";

// Album types.
inline constexpr char VCD[] = "VCD";
inline constexpr char SVCD[] = "SVCD";
inline constexpr char DVD[] = "DVD";
inline constexpr char AVI[] = "AVI";
inline constexpr char WMV[] = "WMV";
inline constexpr char MP4[] = "MP4";
inline constexpr char MOV[] = "MOV";

// Album-type window result (Edit_quxiao): zhizuo_kaishi or zhizuo_quxiao.
inline constexpr char zhizuo_quxiao[] = "zhizuo_quxiao";

// TV system and picture quality.
inline constexpr char dianshizhishi_PAL[] = "dianshizhishi_PAL";
inline constexpr char dianshizhishi_NTSC[] = "dianshizhishi_NTSC";
inline constexpr char biaoqing[] = "biaoqing";
inline constexpr char gaoqing[] = "gaoqing";
inline constexpr char chaoqing[] = "chaoqing";

// Operation of the production window (Edit_mcl_caozuo_leixing).
inline constexpr char MCL_zhizuo_xiangce[] = "MCL_zhizuo_xiangce";

// System settings.
inline constexpr char hengzhaopian_moren[] = "hengzhaopian_moren";
inline constexpr char hengzhaopian_quanping[] = "hengzhaopian_quanping";
inline constexpr char shuzhaopian_moren[] = "shuzhaopian_moren";
inline constexpr char zhujiemian_heng_shizhong[] = "zhujiemian_heng_shizhong";
inline constexpr char zhujiemian_heng_quanpin[] = "zhujiemian_heng_quanpin";
inline constexpr char zhujiemian_shu_shizhong[] = "zhujiemian_shu_shizhong";
inline constexpr char wenzitexiao_tianjia[] = "wenzitexiao_tianjia";
inline constexpr char wenzitexiao_butianjia[] = "wenzitexiao_butianjia";
inline constexpr char huamiantexiao_tianjia[] = "huamiantexiao_tianjia";
inline constexpr char huamiantexiao_butianjia[] = "huamiantexiao_butianjia";
inline constexpr char moban_zuhe_shiyong[] = "moban_zuhe_shiyong";
inline constexpr char moban_zuhe_bushiyong[] = "moban_zuhe_bushiyong";

} // namespace orvane::token

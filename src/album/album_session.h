#pragma once

#include "album/background_record.h"
#include "album/combo_template_row.h"
#include "album/effect_record.h"
#include "album/frame_slot_record.h"
#include "album/landscape_pool_entry.h"
#include "album/lyric_record.h"
#include "album/lyric_summary_row.h"
#include "album/music_record.h"
#include "album/music_summary_row.h"
#include "album/output_settings.h"
#include "album/photo_record.h"
#include "album/random_source.h"
#include "album/system_settings.h"
#include "album/template_records.h"
#include "album/template_summary_row.h"
#include "album/tokens.h"
#include "album/used_template_record.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orvane {

// The album being edited: every list and flag that several windows share. Owned by the application,
// handed to every window and core operation; never saved. All values are texts, as the windows show them.
// Where two windows use the same component name, the member carries its window class as a prefix.
class AlbumSession {
public:
    // Folder of the program: the library tree vevevev/ and yinyuegeciwenjian/ lie in it.
    QString programFolder;

    // --- Template index (built once at start-up, never changed afterwards) ---
    QStringList ListBox_saomiaomobanwenjian_ini; // packed parameter files, scan order
    QStringList ListBox_saomiaomobanwenjian_swf; // packed movies, scan order
    std::vector<TemplateIndexRecord> ListView_mobancanshu;
    std::vector<CategoryTemplateRecord> ListView_hengzhaopian;
    std::vector<CategoryTemplateRecord> ListView_shuzhaopian;
    std::vector<CategoryTemplateRecord> ListView_gaojimoban;
    std::vector<TemplateManagerRow> ListView_moban;

    // --- Flags of the main window ---
    QString Edit_tuichu = QString::fromLatin1(token::bofang_tingzhi);
    QString Edit_ShockwaveFlash_qi_dong_dong_hua = QStringLiteral("0");
    QString Edit_ShockwaveFlash_bofang = QStringLiteral("1");
    QString Edit_zidongkongzhi;
    QString windowMode = QString::fromLatin1(token::moren_chuangkou);
    QString Edit_huamiantexiao_xiezai;
    QString Edit_wenzitexiao_xiezai;
    QString Edit_kuozhanming_1 = QStringLiteral(".rar");
    QString Label_banben = QStringLiteral("Vetrel 6.9");

    // --- Main window: current photo, photo page, zoom and drag of the shown photo ---
    QString Edit_hangshu = QString::fromLatin1(token::wu); // row of the current photo, or wu
    QString Edit_fangye_hao = QStringLiteral("0");         // photo page shown, from 0
    QString Edit_Width_01;                                 // size at which the current photo is shown
    QString Edit_Height_01;
    QString Edit_Image_kongjian = QString::fromLatin1(token::wu); // "Image1" … "Image9" under the mouse
    QString Edit_tuodong_kaiguan;                                 // anxia or songkai
    QString Edit_tuodong_down_x;
    QString Edit_tuodong_down_y;
    // kaishi until the page of nine has been shown once, then jieshu.
    QString firstPageFlag = QString::fromLatin1(token::kaishi);
    // Thumbnail box of the thumbnail lists: 125 × 80 or 375 × 240.
    QString ScrollBox_xianshituxiang_Width = QStringLiteral("125");
    QString ScrollBox_xianshituxiang_Height = QStringLiteral("80");

    // --- Main window summaries, rebuilt when the windows that edit the lists close ---
    std::vector<TemplateSummaryRow> ListView_daoru_moban;
    std::vector<MusicSummaryRow> TForm2_ListView_daoru_yinyue;
    std::vector<LyricSummaryRow> ListView_daoru_geci;

    // --- Photos ---
    std::vector<PhotoRecord> ListView_daoru_zhaopian;
    std::vector<PhotoQueueEntry> ListView_heng_zhao;        // unplaced horizontal photos (square included)
    std::vector<PhotoQueueEntry> ListView_shu_zhao;         // unplaced vertical photos
    std::vector<LandscapePoolEntry> ListView_qubu_hengzhao; // background pool: every horizontal photo
    QString photoFilesRequest; // shanchu-dange or shanchu-quanbu, until the photo files window is left
    QString mainWindowRequest; // shanchu-dange-Form2 or shanchu-quanbu-Form2, until carried out
    // Files of the last photo selection; the automatic matching sizes its progress by their number.
    QStringList OpenDialog_daoru;

    // --- Used templates, frames and allocation ---
    std::vector<UsedTemplateRecord> ListView_moban_shiyong;     // album order
    std::vector<FrameSlotRecord> ListView_moban_shiyong_canshu; // frames of every used template
    QString Edit_mobanfashi; // shiyong_suijimoban or shiyong_zuhemoban; neither until the first add
    std::vector<ComboTemplateRow> ListView_zuhemoban;
    QString Edit_zuhemoban_xuanhao = QStringLiteral("0"); // 0-based row of the chosen combo template
    int comboNeededLandscape = 0;                         // photos the chosen combo template needs
    int comboNeededPortrait = 0;
    // Cyclic queue positions of the combo allocation, reset only by the combo import.
    int comboLandscapeCounter = -1;
    int comboPortraitCounter = -1;

    // --- Music and lyrics ---
    std::vector<MusicRecord> ListView_daoru_yinyue;
    std::vector<LyricRecord> ListView_daoru_LRC; // each row carries its ListView_geci_shezhi_canshu row
    QString Edit_yinyue_dakai_1ci = QStringLiteral("0"); // "1" once the music dialog has been opened
    QString Edit_geci_dakai_1ci = QStringLiteral("0");   // "1" once the lyric dialog has been opened

    // --- Effects ---
    std::vector<EffectRecord> TForm32_ListView_Image; // picture effects
    std::vector<EffectRecord> TForm33_ListView_Image; // text effects
    // Done flags of the automatic placement: empty while it runs, then zidongtianjia_*_wangcheng.
    QString Edit_zidongtianjia_wenzitexiao_wancheng;
    QString Edit_zidongtianjia_huamiantexiao_wancheng;

    // --- Backgrounds: row i belongs to used template i ---
    std::vector<BackgroundRecord> ListView_moban_beijing;

    // --- Playback: sync mode, counters (at their play-start values) and clocks ---
    QString syncMode = QString::fromLatin1(token::moban_tongbu); // moban_tongbu or yinyue_tongbu
    QString Edit_moban_zhen_leijia = QStringLiteral("-1");       // frame of the current template
    QString Edit_zong_leijia_zhen = QStringLiteral("0");         // album frame
    QString Edit_moban_hanghao_leijia = QStringLiteral("0");     // position in the completed-template list
    QString Edit_yinyue_leijia = QStringLiteral("0");            // song playing
    QString Edit_geci_leijia = QStringLiteral("0");              // lyric file of that song
    QString Edit_yinyue_shijian;                                 // position in the song, mm:ss
    QString Edit_sui_yinyue_shijian = QStringLiteral("0");     // music seconds added to the music-sync clock
    QString Label_zongshijian = QStringLiteral("00:00:00");    // album length
    QString Label_danqianshijian = QStringLiteral("00:00:00"); // current album time
    QStringList ListBox_yijing_wancheng_shiyongmoban_hanghao;  // used-template rows played, in order
    QString Edit_huamiantexiao_shijian;                        // clock handed to the picture effect step
    QString Edit_wenzitexiao_shijian;                          // clock handed to the text effect step

    // --- Production ---
    OutputSettings outputSettings;
    // Production state of the production window: bofang_tingzhi (idle), zhizuo_kaishi, zhizuo_tingzhi.
    QString TForm25_Edit_tuichu = QString::fromLatin1(token::bofang_tingzhi);
    QString Edit_zhizuo_kaishi;      // zhizuo_kaishi once a production is launched
    QString Edit_mcl_caozuo_leixing; // MCL_zhizuo_xiangce once a production is launched

    // --- System settings ---
    SystemSettings systemSettings;

    // The one generator behind every random draw of the album (background picks, automatic effects).
    RandomSource random;
};

} // namespace orvane

/*
 * Copies the user-made part of an album out of a session into a ProjectAlbum and back.
 * captureAlbum also records a lasting identity for each used template, looked up in the session's
 * library by the template's row number. installAlbum moves the lists into the session, rebuilds
 * what the session derives from them, and resets the playback counters to the values of a
 * default-built session.
 */
#include "project/project_album.h"

#include "album/album_session.h"
#include "lyrics/lyric_list.h"
#include "lyrics/music_list.h"
#include "photos/photo_list.h"

namespace orvane {

namespace {

// The library row a used template was taken from: its 序号 is the index number, which is the row.
const TemplateIndexRecord* libraryRecordOf(const AlbumSession& session, const UsedTemplateRecord& used) {
    // E.g. a 序号 of "3" with a library of three rows gives no record, as do "-1" and any text that
    // is not a whole number.
    bool ok = false;
    const qsizetype row = used.xuhao.toLongLong(&ok);
    if (!ok || row < 0 || row >= qsizetype(session.ListView_mobancanshu.size()))
        return nullptr;
    return &session.ListView_mobancanshu[std::size_t(row)];
}

} // namespace

QString pathBelowProgram(const QString& path, const QString& programFolder) {
    // The slash in the prefix keeps a sibling folder out: with program folder /p, /p/t/a is
    // written t/a but /pq/a stays whole. An empty program folder leaves every path unchanged.
    const QString prefix = programFolder + QLatin1Char('/');
    return !programFolder.isEmpty() && path.startsWith(prefix) ? path.mid(prefix.size()) : path;
}

ProjectAlbum captureAlbum(const AlbumSession& session) {
    ProjectAlbum album;
    album.photos = session.ListView_daoru_zhaopian;
    album.templates = session.ListView_moban_shiyong;
    album.identities.reserve(album.templates.size());
    for (const UsedTemplateRecord& used : album.templates) {
        const TemplateIndexRecord* record = libraryRecordOf(session, used);
        // Identities stay parallel to templates, one each and in order; a template whose row is
        // not in the library gets an empty movie and its own name.
        album.identities.push_back(
            record ? TemplateIdentity{pathBelowProgram(record->weizhi, session.programFolder),
                                      record->mobanmingcheng}
                   : TemplateIdentity{QString(), used.moban});
    }
    album.frames = session.ListView_moban_shiyong_canshu;
    album.backgrounds = session.ListView_moban_beijing;
    album.music = session.ListView_daoru_yinyue;
    album.lyrics = session.ListView_daoru_LRC;
    album.pictureEffects = session.TForm32_ListView_Image;
    album.textEffects = session.TForm33_ListView_Image;
    album.syncMode = session.syncMode;
    album.allocationMode = session.Edit_mobanfashi;
    album.comboRow = session.Edit_zuhemoban_xuanhao;
    album.comboNeededLandscape = session.comboNeededLandscape;
    album.comboNeededPortrait = session.comboNeededPortrait;
    album.comboLandscapeCounter = session.comboLandscapeCounter;
    album.comboPortraitCounter = session.comboPortraitCounter;
    album.output = session.outputSettings;
    album.output.Edit_quxiao.clear(); // the answer of one album-type window, not a setting
    return album;
}

void installAlbum(AlbumSession& session, ProjectAlbum album) {
    // The lists go in first, since the rebuilds below read them.
    session.ListView_daoru_zhaopian = std::move(album.photos);
    session.ListView_moban_shiyong = std::move(album.templates);
    session.ListView_moban_shiyong_canshu = std::move(album.frames);
    session.ListView_moban_beijing = std::move(album.backgrounds);
    session.ListView_daoru_yinyue = std::move(album.music);
    session.ListView_daoru_LRC = std::move(album.lyrics);
    session.TForm32_ListView_Image = std::move(album.pictureEffects);
    session.TForm33_ListView_Image = std::move(album.textEffects);
    session.syncMode = album.syncMode;
    session.Edit_mobanfashi = album.allocationMode;
    session.Edit_zuhemoban_xuanhao = album.comboRow;
    session.comboNeededLandscape = album.comboNeededLandscape;
    session.comboNeededPortrait = album.comboNeededPortrait;
    session.comboLandscapeCounter = album.comboLandscapeCounter;
    session.comboPortraitCounter = album.comboPortraitCounter;
    session.outputSettings = album.output;

    // What derives from the lists, as the imports leave it.
    session.OpenDialog_daoru.clear();
    session.ListView_daoru_moban.clear();
    buildPhotoQueues(session);
    rebuildLandscapePool(session);
    rebuildMusicSummary(session);
    rebuildLyricSummary(session);

    // The album starts from its beginning, with no photo chosen.
    const AlbumSession fresh;
    session.Edit_hangshu = fresh.Edit_hangshu;
    session.Edit_fangye_hao = fresh.Edit_fangye_hao;
    session.Edit_moban_zhen_leijia = fresh.Edit_moban_zhen_leijia;
    session.Edit_zong_leijia_zhen = fresh.Edit_zong_leijia_zhen;
    session.Edit_moban_hanghao_leijia = fresh.Edit_moban_hanghao_leijia;
    session.Edit_yinyue_leijia = fresh.Edit_yinyue_leijia;
    session.Edit_geci_leijia = fresh.Edit_geci_leijia;
    session.Edit_yinyue_shijian = fresh.Edit_yinyue_shijian;
    session.Edit_sui_yinyue_shijian = fresh.Edit_sui_yinyue_shijian;
    session.Label_danqianshijian = fresh.Label_danqianshijian;
    session.ListBox_yijing_wancheng_shiyongmoban_hanghao.clear();
}

} // namespace orvane

/*
 * Fills FileListWindow with the lyric list: its column headers and widths, the detail fields and
 * the command buttons. Each command hands a session operation to the base class's add, delete or
 * preview helpers. Rows are read from m_session.ListView_daoru_LRC in the column order xuhao,
 * gecimingcheng, leixing, weizhi, both for the list and for the details of one row.
 */
#include "lyrics/ui/lyric_list_window.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/tokens.h"
#include "lyrics/lyric_list.h"
#include "lyrics/music_texts.h"

#include <QPushButton>

namespace orvane {

// The four columns and the four detail fields line up, in order, with the four record fields that
// refreshList and detailsOf read.
LyricListWindow::LyricListWindow(AlbumSession& session, Interaction& interaction, QWidget* parent)
    : FileListWindow(session, interaction, QStringLiteral("TForm5"), music_text::addLyricsCaption,
                     QStringLiteral("ListView_daoru_LRC"),
                     {{QStringLiteral("序号"), 46},
                      {QStringLiteral("歌词名称"), 170},
                      {QStringLiteral("类型"), 50},
                      {QStringLiteral("位置"), 250}},
                     QStringLiteral("歌词信息"),
                     {{QStringLiteral("Edit_xuhao"), QStringLiteral("歌词序号")},
                      {QStringLiteral("Edit_mingcheng"), QStringLiteral("歌词名称")},
                      {QStringLiteral("Edit_geshi"), QStringLiteral("歌词格式")},
                      {QStringLiteral("Edit_weizhi"), QStringLiteral("歌词位置")}},
                     parent) {
    setFileDialog(standardLyricFileDialog());
    addCommand("Button_tianjia_geci", music_text::addLyricsCaption, [this] {
        addLyrics();
    })->setProperty("accent", true);
    addCommand("Button_shanchu_geci", QStringLiteral("删除歌词"), [this] {
        deleteSelected([this](const std::vector<int>& rows) {
            return deleteSelectedLyric(m_session, rows, m_interaction);
        });
    });
    addCommand("Button_quanbu_shanchu", QStringLiteral("全部删除"),
               [this] { deleteAll([this] { return deleteAllLyrics(m_session, m_interaction); }); });
    addCommand("Button_geci_yulan", QStringLiteral("歌词预览"), [this] { openPreviewIn(token::bofanggeci); });
    // Passes the first selected row, or -1 when none is selected, to whatever action
    // setSettingsAction installed.
    addCommand("Button_shezhi_geci", QStringLiteral("设置歌词"),
               [this] { (*m_settings)(firstSelectedRow()); });
    addBackCommand();
}

void LyricListWindow::refreshList() {
    std::vector<QStringList> rows;
    for (const LyricRecord& l : m_session.ListView_daoru_LRC)
        rows.push_back({l.xuhao, l.gecimingcheng, l.leixing, l.weizhi});
    showRows(rows);
}

QStringList LyricListWindow::detailsOf(int row) const {
    // Out-of-range rows, including -1 for no selection, give an empty list instead of indexing the
    // vector.
    if (row < 0 || row >= int(m_session.ListView_daoru_LRC.size()))
        return {};
    const LyricRecord& l = m_session.ListView_daoru_LRC[size_t(row)];
    return {l.xuhao, l.gecimingcheng, l.leixing, l.weizhi};
}

int LyricListWindow::moveRow(int row, int offset) {
    // Returns whatever moveLyricRow returns; the reordering itself is done on the session.
    return moveLyricRow(m_session, row, offset);
}

void LyricListWindow::addLyrics() {
    // The dialog opens on the file lyricDialogPreset gives; the import callback receives the
    // chosen files and an Interaction for progress.
    addFiles(lyricDialogPreset(m_session), music_text::addLyricsCaption,
             [this](const QStringList& files, Interaction& progress) {
                 importLyrics(m_session, files, progress);
             });
}

} // namespace orvane

/*
 * Fills FileListWindow with the music list: column headers and widths, the detail fields, a footer
 * label for the total and the command buttons. Each command hands a session operation to the base
 * class's helpers. Rows come from m_session.ListView_daoru_yinyue in the order xuhao,
 * yinyuemingcheng, geshi, yinyueshichang, weizhi. refreshList also rewrites the footer from
 * musicTotalText.
 */
#include "lyrics/ui/music_list_window.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/tokens.h"
#include "lyrics/music_list.h"
#include "lyrics/music_texts.h"

#include <QLabel>
#include <QPushButton>

namespace orvane {

MusicListWindow::MusicListWindow(AlbumSession& session, Interaction& interaction, QWidget* parent)
    : FileListWindow(session, interaction, QStringLiteral("TForm4"), music_text::addMusicCaption,
                     QStringLiteral("ListView_daoru_yinyue"),
                     {{QStringLiteral("序号"), 46},
                      {QStringLiteral("音乐名称"), 150},
                      {QStringLiteral("格式"), 50},
                      {QStringLiteral("音乐时长"), 74},
                      {QStringLiteral("位置"), 200}},
                     QStringLiteral("音乐信息"),
                     {{QStringLiteral("Edit_xuhao"), QStringLiteral("音乐序号")},
                      {QStringLiteral("Edit_mingcheng"), QStringLiteral("音乐名称")},
                      {QStringLiteral("Edit_geshi"), QStringLiteral("音乐格式")},
                      {QStringLiteral("Edit_shichang"), QStringLiteral("音乐时长")},
                      {QStringLiteral("Edit_weizhi"), QStringLiteral("音乐位置")}},
                     parent) {
    setFileDialog(standardMusicFileDialog());
    // The footer label is kept so that refreshList can rewrite it.
    m_total = addListFooter("Label_yinyue_zongshichang");
    addCommand("Button_tianjia_yinyue", music_text::addMusicCaption, [this] {
        addMusic();
    })->setProperty("accent", true);
    addCommand("Button_shanchu_yinyue", QStringLiteral("删除音乐"), [this] {
        deleteSelected([this](const std::vector<int>& rows) {
            return deleteSelectedMusic(m_session, rows, m_interaction);
        });
    });
    addCommand("Button_quanbu_shanchu", QStringLiteral("全部删除"),
               [this] { deleteAll([this] { return deleteAllMusic(m_session, m_interaction); }); });
    addCommand("Button_yinyue_yulan", QStringLiteral("音乐预览"),
               [this] { openPreviewIn(token::bofangyingyue); });
    addBackCommand();
}

void MusicListWindow::refreshList() {
    std::vector<QStringList> rows;
    for (const MusicRecord& m : m_session.ListView_daoru_yinyue)
        rows.push_back({m.xuhao, m.yinyuemingcheng, m.geshi, m.yinyueshichang, m.weizhi});
    showRows(rows);
    // The caption and musicTotalText are joined by one space and rebuilt on each refresh, so the
    // total follows the current session list.
    m_total->setText(music_text::musicTotalCaption + QLatin1Char(' ') + musicTotalText(m_session));
}

QStringList MusicListWindow::detailsOf(int row) const {
    // Out-of-range rows, -1 included, give an empty list instead of indexing the vector.
    if (row < 0 || row >= int(m_session.ListView_daoru_yinyue.size()))
        return {};
    const MusicRecord& m = m_session.ListView_daoru_yinyue[size_t(row)];
    return {m.xuhao, m.yinyuemingcheng, m.geshi, m.yinyueshichang, m.weizhi};
}

int MusicListWindow::moveRow(int row, int offset) {
    // Returns whatever moveMusicRow returns; the reordering happens on the session.
    return moveMusicRow(m_session, row, offset);
}

void MusicListWindow::addMusic() {
    // The dialog opens on the file musicDialogPreset gives; the callback imports the chosen files
    // with an Interaction for progress.
    addFiles(
        musicDialogPreset(m_session), music_text::addMusicCaption,
        [this](const QStringList& files, Interaction& progress) { importMusic(m_session, files, progress); });
}

} // namespace orvane

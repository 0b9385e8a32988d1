#include "lyrics/ui/lyric_list_window.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/tokens.h"
#include "lyrics/lyric_list.h"
#include "lyrics/music_texts.h"
#include "photos/ui/progress_run.h"

#include <QCoreApplication>
#include <QPushButton>

namespace orvane {

LyricListWindow::LyricListWindow(AlbumSession& session, Interaction& interaction, QWidget* parent)
    : FileListWindow(QStringLiteral("TForm5"), music_text::addLyricsCaption,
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
                     parent),
      m_session(session), m_interaction(interaction), m_fileDialog(standardLyricFileDialog()) {
    addCommand("Button_tianjia_geci", music_text::addLyricsCaption, [this] {
        addLyrics();
    })->setProperty("accent", true);
    addCommand("Button_shanchu_geci", QStringLiteral("删除歌词"), [this] { deleteSelectedLyric(); });
    addCommand("Button_quanbu_shanchu", QStringLiteral("全部删除"), [this] { deleteAllLyrics(); });
    addCommand("Button_geci_yulan", QStringLiteral("歌词预览"), [this] { openPreview(); });
    addCommand("Button_shezhi_geci", QStringLiteral("设置歌词"), [this] { openSettings(); });
    addBackCommand();
}

void LyricListWindow::refreshList() {
    std::vector<QStringList> rows;
    for (const LyricRecord& l : m_session.ListView_daoru_LRC)
        rows.push_back({l.xuhao, l.gecimingcheng, l.leixing, l.weizhi});
    showRows(rows);
}

QStringList LyricListWindow::detailsOf(int row) const {
    if (row < 0 || row >= int(m_session.ListView_daoru_LRC.size()))
        return {};
    const LyricRecord& l = m_session.ListView_daoru_LRC[size_t(row)];
    return {l.xuhao, l.gecimingcheng, l.leixing, l.weizhi};
}

int LyricListWindow::moveRow(int row, int offset) {
    return moveLyricRow(m_session, row, offset);
}

void LyricListWindow::addLyrics() {
    const QString preset = lyricDialogPreset(m_session);
    const QStringList files = m_fileDialog ? m_fileDialog(this, preset) : QStringList();
    if (files.isEmpty())
        return;
    QCoreApplication::processEvents();
    runInProgressWindow(m_progress, m_interaction, music_text::addLyricsCaption,
                        [&](Interaction& progress) { importLyrics(m_session, files, progress); });
    refreshList();
}

void LyricListWindow::deleteSelectedLyric() {
    const ListDeletion run = orvane::deleteSelectedLyric(m_session, selectedRows(), m_interaction);
    if (!run.deleted)
        return;
    refreshList();
    selectRows(run.stillSelected);
    clearDetails();
}

void LyricListWindow::deleteAllLyrics() {
    if (orvane::deleteAllLyrics(m_session, m_interaction))
        refreshList();
}

void LyricListWindow::openPreview() {
    // The lyric preview needs music to play, even with lyrics listed.
    if (m_session.ListView_daoru_yinyue.empty()) {
        m_interaction.message(music_text::noMusic);
        return;
    }
    if (m_preview)
        m_preview(QString::fromLatin1(token::bofanggeci));
}

void LyricListWindow::openSettings() {
    if (m_settings)
        m_settings(firstSelectedRow());
}

} // namespace orvane

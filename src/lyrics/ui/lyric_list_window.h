#pragma once

#include "lyrics/ui/file_list_window.h"

namespace orvane {

// TForm5 "添加歌词": the lyric list ListView_daoru_LRC (each row carrying its hidden settings row), the
// details of the clicked row and the commands add, delete, delete all, preview, lyric settings and back.
class LyricListWindow : public FileListWindow {
    Q_OBJECT

public:
    LyricListWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    // Opens the lyric settings window for a lyric row (-1: none selected).
    void setSettingsAction(std::function<void(int row)> action) { m_settings->set(std::move(action)); }

    void addLyrics();
    void refreshList() override;

protected:
    QStringList detailsOf(int row) const override;
    int moveRow(int row, int offset) override;

private:
    WindowAction<void(int)>* m_settings = new WindowAction<void(int)>(this, "setSettingsAction");
};

} // namespace orvane

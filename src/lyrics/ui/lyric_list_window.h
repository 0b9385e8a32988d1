#pragma once

#include "lyrics/ui/file_list_window.h"
#include "lyrics/ui/list_file_dialog.h"

#include <functional>

namespace orvane {

class AlbumSession;
class Interaction;
class ProgressWindow;

// TForm5 "添加歌词": the lyric list ListView_daoru_LRC (each row carrying its hidden settings row), the
// details of the clicked row and the commands add, delete, delete all, preview, lyric settings and back.
class LyricListWindow : public FileListWindow {
    Q_OBJECT

public:
    LyricListWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    void setProgressWindow(ProgressWindow* progress) { m_progress = progress; }
    void setFileDialog(ListFileDialog dialog) { m_fileDialog = std::move(dialog); }
    // Opens the music and lyric preview in lyric mode ("歌词预览").
    void setPreviewAction(std::function<void(const QString& mode)> action) { m_preview = std::move(action); }
    // Opens the lyric settings window for a lyric row (-1: none selected).
    void setSettingsAction(std::function<void(int row)> action) { m_settings = std::move(action); }

    void addLyrics();
    void deleteSelectedLyric();
    void deleteAllLyrics();
    void openPreview();
    void openSettings();
    void refreshList() override;

protected:
    QStringList detailsOf(int row) const override;
    int moveRow(int row, int offset) override;

private:
    AlbumSession& m_session;
    Interaction& m_interaction;
    ProgressWindow* m_progress = nullptr;
    ListFileDialog m_fileDialog;
    std::function<void(const QString&)> m_preview;
    std::function<void(int)> m_settings;
};

} // namespace orvane

#pragma once

#include "lyrics/ui/file_list_window.h"

class QLabel;

namespace orvane {

// TForm4 "添加音乐": the music list ListView_daoru_yinyue with the music total under it, the details of the
// clicked row and the commands add, delete, delete all, preview and back.
class MusicListWindow : public FileListWindow {
    Q_OBJECT

public:
    MusicListWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    void addMusic();
    void refreshList() override;
    QLabel* totalLabel() const { return m_total; }

protected:
    QStringList detailsOf(int row) const override;
    int moveRow(int row, int offset) override;

private:
    QLabel* m_total;
};

} // namespace orvane

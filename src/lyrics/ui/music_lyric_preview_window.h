#pragma once

#include "dialogs/ui/dialog_frame.h"
#include "lyrics/music_lyric_preview.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace orvane {

class AlbumSession;
class Interaction;
class LyricPanel;
class MusicPlayer;

// TForm15 "音乐歌词预览": the music and lyric selectors, the current and total time, the lyric line on the
// 679 × 390 panel and the buttons play, stop and back, over a MusicLyricPreview on the program's player.
class MusicLyricPreviewWindow : public DialogFrame {
    Q_OBJECT

public:
    MusicLyricPreviewWindow(AlbumSession& session, MusicPlayer& player, Interaction& interaction,
                            QWidget* parent = nullptr);

    // Opens for `mode` (bofangyingyue or bofanggeci) on row `row` of the list the mode belongs to (the song
    // for music, the lyric for lyrics; -1: nothing chosen) and shows the window modally, unless refused.
    void openFor(const QString& mode, int row = -1);
    // The window filled for `mode` and `row` without showing it; false when refused.
    bool prepare(const QString& mode, int row = -1);

    void play();
    void stop();
    // Timer_xianshi_yinyue_dangqian_shijian.
    void tick();

    MusicLyricPreview& preview() { return m_preview; }
    QComboBox* musicSelector() const { return m_music; }
    QComboBox* lyricSelector() const { return m_lyrics; }
    QLabel* currentTime() const { return m_current; }
    QLabel* totalTime() const { return m_total; }
    LyricPanel* panel() const { return m_panel; }
    QTimer* timer() const { return m_timer; }

protected:
    void closeAction() override;
    void reject() override;

private:
    void showState();

    MusicLyricPreview m_preview;
    QComboBox* m_music;
    QComboBox* m_lyrics;
    QLabel* m_current;
    QLabel* m_total;
    LyricPanel* m_panel;
    QTimer* m_timer;
};

} // namespace orvane

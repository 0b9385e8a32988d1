#pragma once

namespace orvane {

class AlbumSession;
class Interaction;
class LyricListWindow;
class LyricSettingsWindow;
class MainWindow;
class MusicListWindow;
class MusicLyricPreviewWindow;
class MusicPlayer;
class ProgressWindow;

struct MusicWindows {
    MusicListWindow* music = nullptr;           // TForm4
    LyricListWindow* lyrics = nullptr;          // TForm5
    MusicLyricPreviewWindow* preview = nullptr; // TForm15
    LyricSettingsWindow* settings = nullptr;    // TForm23
};

// Creates the music and lyric windows as windows of the main window, wires them to each other and to the
// progress window, and gives the main window its commands "添加音乐" and "添加歌词" and the preview opened
// from its summary lists. The preview plays on `player`, the program's one music player.
MusicWindows installMusicWindows(MainWindow& main, ProgressWindow* progress, AlbumSession& session,
                                 Interaction& interaction, MusicPlayer& player);

} // namespace orvane

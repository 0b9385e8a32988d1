#include "app/wiring/music_windows.h"

#include "album/album_session.h"
#include "album/tokens.h"
#include "app/ui/main_window.h"
#include "app/ui/summary_panel.h"
#include "lyrics/ui/lyric_list_window.h"
#include "lyrics/ui/lyric_settings_window.h"
#include "lyrics/ui/music_list_window.h"
#include "lyrics/ui/music_lyric_preview_window.h"

#include <QTreeWidget>

#include <algorithm>

namespace orvane {

MusicWindows installMusicWindows(MainWindow& main, ProgressWindow* progress, AlbumSession& session,
                                 Interaction& interaction, MusicPlayer& player) {
    MusicWindows windows;
    windows.music = new MusicListWindow(session, interaction, &main);
    windows.lyrics = new LyricListWindow(session, interaction, &main);
    windows.preview = new MusicLyricPreviewWindow(session, player, interaction, &main);
    windows.settings = new LyricSettingsWindow(session, interaction, &main);
    MusicListWindow* music = windows.music;
    LyricListWindow* lyrics = windows.lyrics;
    MusicLyricPreviewWindow* preview = windows.preview;
    LyricSettingsWindow* settings = windows.settings;

    // One opener for the two windows' buttons and the main window's summary lists (which pass the playing
    // guard and the empty-list check first).
    // The preview opens on the row selected in the list it was opened from, else on the first one.
    const auto openPreview = [preview](const QString& mode, int row) {
        preview->openFor(mode, std::max(row, 0));
    };
    music->setProgressWindow(progress);
    music->setPreviewAction(openPreview);
    lyrics->setProgressWindow(progress);
    lyrics->setPreviewAction(openPreview);
    lyrics->setSettingsAction([settings](int row) { settings->openFor(row); });
    main.setMusicPreviewAction([&main, openPreview](const QString& mode) {
        const QTreeWidget* list =
            mode == QLatin1String(token::bofanggeci) ? main.summaries()->lyrics() : main.summaries()->music();
        openPreview(mode, list->indexOfTopLevelItem(list->currentItem()));
    });

    // After the window closes the command refreshes the main window's lists and clocks (refreshAlbum).
    main.setCommandAction(MainCommand::AddMusic, [music] {
        music->clearDetails();
        music->exec();
    });
    main.setCommandAction(MainCommand::AddLyrics, [lyrics] {
        lyrics->clearDetails();
        lyrics->exec();
    });
    return windows;
}

} // namespace orvane

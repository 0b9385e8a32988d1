/*
 * Creates the template management window with the main window as parent and lets it ask the main
 * window to refresh the album. It also binds the template management command to open the window.
 */
#include "app/wiring/template_management_windows.h"

#include "app/ui/main_window.h"
#include "matching/ui/template_management_window.h"

namespace orvane {

TemplateManagementWindow* installTemplateManagementWindow(MainWindow& main, ProgressWindow* progress,
                                                          AlbumSession& session, Interaction& interaction) {
    (void)progress; // the tray reports on the window's own bar
    auto* window = new TemplateManagementWindow(session, interaction, &main);
    // The callback holds the main window by reference; the main window is also this window's
    // parent.
    window->setAlbumRefresh([&main] { main.refreshAlbum(); });
    main.setCommandAction(MainCommand::TemplateManagement, [window] { window->openWindow(); });
    return window;
}

} // namespace orvane

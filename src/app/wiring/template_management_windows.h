#pragma once

namespace orvane {

class AlbumSession;
class Interaction;
class MainWindow;
class ProgressWindow;
class TemplateManagementWindow;

// Creates TForm8 as a window of the main window and gives the main window its command "模板管理".
TemplateManagementWindow* installTemplateManagementWindow(MainWindow& main, ProgressWindow* progress,
                                                          AlbumSession& session, Interaction& interaction);

} // namespace orvane

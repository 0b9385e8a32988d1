#pragma once

#include "album/album_session.h"
#include "app/single_instance.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvane {

class ConfirmationBox;
class Interaction;
class ExitBox;
class InsertVideoWindow;
class InstanceChannel;
class MainWindow;
class MessageBox;
class MusicPlayer;
class PlaybackWindows;
class ProjectCommands;
class ProgressWindow;
class SettingsWindow;
class SplashWindow;
class WindowInteraction;

struct ShellOptions {
    QString programFolder;
    // Every folder looked at for the library, named when none holds one (just programFolder when empty).
    QStringList searchedFolders;
    // Where the single-instance lock lives (the runtime folder when empty); tests give each run its own.
    QString instanceFolder;
    // How the program ends: the event loop by default.
    std::function<void(int exitCode)> quit;
    // After a production: open the save folder, shut the computer down. Empty: nothing runs (logged).
    std::function<void(const QString& folder)> openFolder;
    std::function<void()> shutdown;
};

// The application: owns the album session and every window, created once in the described order, and runs
// the start-up steps (single-instance test, splash, library loading, hand-over to the main window, startup
// movie) and the orderly exit.
class ApplicationShell : public QObject {
    Q_OBJECT

public:
    explicit ApplicationShell(ShellOptions options);
    ~ApplicationShell() override;

    // Creates the windows and shows the splash; the event loop does the rest.
    void start();
    // The exit command: stop the preview, confirm, clean up, end.
    void requestExit();
    bool hasEnded() const { return m_ended; }
    int exitCode() const { return m_exitCode; }

    AlbumSession& session() { return m_session; }
    Interaction& interaction();
    SplashWindow* splash() const { return m_splash.get(); }
    MainWindow* mainWindow() const { return m_main.get(); }
    ProgressWindow* progressWindow() const { return m_progress.get(); }
    MessageBox* messageBox() const { return m_message.get(); }
    ExitBox* exitBox() const { return m_exit.get(); }
    ConfirmationBox* confirmationBox() const { return m_confirm.get(); }
    SettingsWindow* settingsWindow() const { return m_settings.get(); }
    InsertVideoWindow* insertVideoWindow() const { return m_insertVideo.get(); }
    // MediaPlayer1: the program's one music player, shared by the music preview and the album preview.
    MusicPlayer* musicPlayer() const { return m_player.get(); }
    PlaybackWindows* playbackWindows() const { return m_playback.get(); }
    // New, open, save and autosave of the album project.
    ProjectCommands* projectCommands() const { return m_projects.get(); }

Q_SIGNALS:
    void ended(int exitCode);
    // Another copy was refused and asked this one to the front.
    void broughtToFront();

private:
    class ShellInteraction;

    void createWindows();
    void wireCommands();
    void onSplashShown();
    void bringToFront();
    void onSplashTimer();
    void onLoadTimer();
    void onMainWindowShown();
    // An unusable template library: tell the user, then end with exit code 1.
    void refuseLibrary(const QString& reason);
    // Every way out: a refused start, an unusable library, a confirmed exit.
    void endProgram(int exitCode, const QString& reason = {});

    ShellOptions m_options;
    AlbumSession m_session;
    SingleInstance m_instance;
    InstanceChannel* m_channel;
    std::unique_ptr<ShellInteraction> m_interaction;
    std::unique_ptr<MusicPlayer> m_player; // outlives every window that plays on it
    std::unique_ptr<WindowInteraction> m_windowInteraction;
    std::unique_ptr<SplashWindow> m_splash;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<ProgressWindow> m_progress;
    std::unique_ptr<MessageBox> m_message;
    std::unique_ptr<ExitBox> m_exit;
    std::unique_ptr<ConfirmationBox> m_confirm;
    std::unique_ptr<SettingsWindow> m_settings;
    std::unique_ptr<InsertVideoWindow> m_insertVideo;
    std::unique_ptr<PlaybackWindows> m_playback;
    std::unique_ptr<ProjectCommands> m_projects;
    bool m_ended = false;
    int m_exitCode = 0;
};

} // namespace orvane

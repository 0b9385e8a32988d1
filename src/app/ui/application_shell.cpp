#include "app/ui/application_shell.h"

#include "album/log.h"
#include "app/shell_texts.h"
#include "app/startup_movie.h"
#include "app/ui/instance_channel.h"
#include "app/ui/main_window.h"
#include "app/ui/project_commands.h"
#include "app/ui/splash_window.h"
#include "app/wiring/effect_windows.h"
#include "app/wiring/music_windows.h"
#include "app/wiring/photo_windows.h"
#include "app/wiring/playback_windows.h"
#include "app/wiring/production_windows.h"
#include "app/wiring/template_management_windows.h"
#include "dialogs/ui/confirmation_box.h"
#include "dialogs/ui/exit_box.h"
#include "dialogs/ui/insert_video_window.h"
#include "dialogs/ui/message_box.h"
#include "dialogs/ui/progress_window.h"
#include "dialogs/ui/settings_window.h"
#include "dialogs/ui/window_interaction.h"
#include "library/library_paths.h"
#include "library/template_index.h"
#include "lyrics/music_player.h"
#include "matching/ui/template_management_window.h"
#include "playback/ui/movie_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProgressBar>
#include <QTimer>

namespace orvane {

// Talks through the windows once they exist; the splash bar takes the loading progress.
class ApplicationShell::ShellInteraction : public Interaction {
public:
    explicit ShellInteraction(ApplicationShell& shell) : m_shell(shell) {}

    void message(const QString& text) override {
        if (m_shell.m_windowInteraction)
            m_shell.m_windowInteraction->message(text);
        else
            logLine(text);
    }
    bool confirm(const QString& caption, const QString& text) override {
        return m_shell.m_windowInteraction && m_shell.m_windowInteraction->confirm(caption, text);
    }
    void setRange(int minimum, int maximum) override {
        if (m_shell.m_windowInteraction)
            m_shell.m_windowInteraction->setRange(minimum, maximum);
    }
    void advance(int steps) override {
        if (m_shell.m_windowInteraction)
            m_shell.m_windowInteraction->advance(steps);
    }
    void pump() override { QCoreApplication::processEvents(); }

private:
    ApplicationShell& m_shell;
};

ApplicationShell::ApplicationShell(ShellOptions options)
    : m_options(std::move(options)),
      m_instance(m_options.instanceFolder.isEmpty() ? SingleInstance::defaultFolder()
                                                    : m_options.instanceFolder),
      m_channel(new InstanceChannel(m_options.instanceFolder.isEmpty() ? SingleInstance::defaultFolder()
                                                                       : m_options.instanceFolder,
                                    this)),
      m_interaction(std::make_unique<ShellInteraction>(*this)) {
    m_session.programFolder = m_options.programFolder;
    if (!m_options.quit)
        m_options.quit = [](int code) { QCoreApplication::exit(code); };
}

ApplicationShell::~ApplicationShell() {
    if (m_main)
        m_main->allowClose();
}

Interaction& ApplicationShell::interaction() {
    return *m_interaction;
}

void ApplicationShell::start() {
    QGuiApplication::setApplicationDisplayName(text::appTitle);
    createWindows();
    wireCommands();
    m_splash->show();
}

void ApplicationShell::createWindows() {
    // In the order of the window table; windows of later steps take their places here as they come.
    m_splash = std::make_unique<SplashWindow>();
    m_main = std::make_unique<MainWindow>(m_session, *m_interaction);
    m_progress = std::make_unique<ProgressWindow>(*m_interaction);
    m_message = std::make_unique<MessageBox>();
    m_exit = std::make_unique<ExitBox>(m_session);
    m_confirm = std::make_unique<ConfirmationBox>();
    m_settings = std::make_unique<SettingsWindow>(m_session);
    m_insertVideo = std::make_unique<InsertVideoWindow>();

    m_windowInteraction =
        std::make_unique<WindowInteraction>(*m_message, *m_confirm, m_splash->progressBar());
    m_main->setProgressWindow(m_progress.get());
    // TForm3, TForm41 and TForm42 with the main window's photo commands.
    installPhotoWindows(*m_main, m_progress.get(), m_session, *m_interaction);
    // TForm8 with the command "模板管理".
    TemplateManagementWindow* templates =
        installTemplateManagementWindow(*m_main, m_progress.get(), m_session, *m_interaction);
    // TForm4, TForm5, TForm15 and TForm23 with the main window's music and lyric commands.
    m_player = std::make_unique<MusicPlayer>();
    installMusicWindows(*m_main, m_progress.get(), m_session, *m_interaction, *m_player);
    installEffectWindows(*m_main, m_session, *m_interaction);
    // TForm7, TForm12, TForm19 and TForm20 with 同步效果, 播放, 停止 and the photo's double-click.
    m_playback = std::make_unique<PlaybackWindows>(*m_main, m_session, *m_interaction, m_player.get(),
                                                   m_progress.get());
    // Template management's preview buttons open TForm19 through the album preview's windows.
    templates->setTemplatePreviewAction(
        [this](const TemplatePreviewRequest& request) { m_playback->previewTemplate(request); });
    // TForm24, TForm6 and TForm25 with 画面质量 and the production commands.
    installProductionWindows(*m_main, m_session, *m_interaction, {m_options.openFolder, m_options.shutdown});

    connect(m_splash.get(), &SplashWindow::shown, this, &ApplicationShell::onSplashShown);
    connect(m_splash->timer(), &QTimer::timeout, this, &ApplicationShell::onSplashTimer);
    connect(m_main->loadTimer(), &QTimer::timeout, this, &ApplicationShell::onLoadTimer);
    connect(m_main.get(), &MainWindow::firstShown, this, &ApplicationShell::onMainWindowShown);
    m_exit->setEndProgram([this] { endProgram(0); });
}

void ApplicationShell::wireCommands() {
    m_main->setCommandAction(MainCommand::SystemSettings, [this] { m_settings->exec(); });
    m_main->setCommandAction(MainCommand::InsertVideo, [this] { m_insertVideo->exec(); });
    // Unsaved album changes are settled before the exit question; a confirmed exit removes the recovery file.
    m_projects = std::make_unique<ProjectCommands>(*m_main, m_session, *m_interaction);
    m_main->setCommandAction(MainCommand::Exit, [this] {
        if (m_projects->allowExit())
            requestExit();
    });
    m_exit->setEndProgram([this] {
        m_projects->endCleanly();
        endProgram(0);
    });
}

void ApplicationShell::onSplashShown() {
    if (m_ended)
        return;
    if (!m_instance.acquire()) {
        // A second copy brings the running one to the front and ends; when that copy cannot be reached the
        // user is told that it runs. Nothing is loaded meanwhile.
        m_splash->timer()->stop();
        m_channel->askRunningCopy([this](bool answered) {
            if (!answered)
                m_message->showMessage(text::alreadyRunning);
            endProgram(
                0, answered ? QStringLiteral("another copy of Orvane is running; it was brought to the front")
                            : QStringLiteral("another copy of Orvane is running"));
        });
        return;
    }
    m_channel->listen([this] { bringToFront(); });
    m_splash->fitToPicture();
}

void ApplicationShell::bringToFront() {
    QWidget* shown = m_main && m_main->isVisible() ? static_cast<QWidget*>(m_main.get()) : m_splash.get();
    if (shown->isMinimized())
        shown->showNormal();
    shown->raise();
    shown->activateWindow();
    // A modal window open in front of it stays in front.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
    Q_EMIT broughtToFront();
}

void ApplicationShell::onSplashTimer() {
    m_splash->timer()->stop();
    if (!m_ended)
        m_main->loadTimer()->start();
}

void ApplicationShell::onLoadTimer() {
    m_main->loadTimer()->stop();
    if (m_ended)
        return;
    m_session.Label_banben = text::versionLabel;
    if (Status loaded = loadTemplateLibrary(m_session, *m_interaction); !loaded) {
        refuseLibrary(QStringLiteral("the template library cannot be used: %1").arg(loaded.error()));
        return;
    }
    // Progress from here on belongs to the windows that ask for it, not to the splash.
    m_windowInteraction->setProgressBar(nullptr);
    m_splash->hide();
    m_main->show();
    m_main->raise();
    m_main->activateWindow();
}

void ApplicationShell::onMainWindowShown() {
    if (m_ended)
        return;
    m_main->prepareFirstShow();
    if (Status started =
            startStartupMovie(m_main->startupMovie()->player(), LibraryPaths(m_session.programFolder));
        !started) {
        refuseLibrary(QStringLiteral("the startup movie cannot be shown: %1").arg(started.error()));
        return;
    }
    m_main->placeStartupMovie();
    m_main->showVersion();
    m_main->applyWindowMode(QString::fromLatin1(token::moren_chuangkou));
    QTimer::singleShot(0, m_projects.get(), &ProjectCommands::offerRecovery);
}

void ApplicationShell::requestExit() {
    if (m_ended)
        return;
    // Stopping is harmless when nothing plays.
    if (m_main->isCommandAvailable(MainCommand::Stop))
        m_main->runCommand(MainCommand::Stop);
    m_exit->setQuestion(text::exitCaption, text::exitQuestion);
    m_exit->exec();
}

void ApplicationShell::refuseLibrary(const QString& reason) {
    // The user learns which folder was searched before the program ends; the log keeps the details.
    logLine(QStringLiteral("Orvane ends: %1").arg(reason));
    QStringList searched;
    for (const QString& folder : m_options.searchedFolders.isEmpty() ? QStringList{m_session.programFolder}
                                                                     : m_options.searchedFolders)
        searched.append(QDir::toNativeSeparators(folder));
    m_message->showMessage(text::libraryUnusable.arg(searched.join(QStringLiteral("”、“"))));
    endProgram(1);
}

void ApplicationShell::endProgram(int exitCode, const QString& reason) {
    if (m_ended)
        return;
    m_ended = true;
    m_exitCode = exitCode;
    if (!reason.isEmpty())
        logLine(QStringLiteral("Orvane ends: %1").arg(reason));
    m_splash->timer()->stop();
    m_main->loadTimer()->stop();
    if (MovieView* movie = m_main->startupMovie())
        movie->player().stop();
    m_main->allowClose();
    m_main->close();
    m_splash->close();
    Q_EMIT ended(exitCode);
    m_options.quit(exitCode);
}

} // namespace orvane

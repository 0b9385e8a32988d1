#pragma once

#include "project/project_keeper.h"
#include "project/recovery_store.h"

#include <QObject>

#include <memory>

class QAction;
class QMenu;
class QTimer;

namespace orvane {

class AlbumSession;
class Interaction;
class MainWindow;

// The album project commands of the main window: "新建相册", "打开相册工程…", "保存相册工程", "另存为…" and
// the recent projects, at the top of the function menu (which the title strip's menu button opens too),
// with Ctrl+N, Ctrl+O, Ctrl+S and Ctrl+Shift+S. The title shows the project's name and "*" while the album
// has unsaved changes; every minute such changes are written to the recovery file on a worker thread.
class ProjectCommands : public QObject {
    Q_OBJECT

public:
    // `prompts` empty: the windows' dialogs ask.
    ProjectCommands(MainWindow& main, AlbumSession& session, Interaction& interaction,
                    std::unique_ptr<ProjectPrompts> prompts = {}, QString recoveryFolder = {});
    ~ProjectCommands() override;

    ProjectKeeper& keeper() { return *m_keeper; }
    RecoveryStore& recovery() { return m_recovery; }
    QAction* newAction() const { return m_new; }
    QAction* openAction() const { return m_open; }
    QAction* saveAction() const { return m_save; }
    QAction* saveAsAction() const { return m_saveAs; }
    QMenu* recentMenu() const { return m_recentMenu; }
    QTimer* autosaveTimer() const { return m_autosaveTimer; }

    // Before the exit: "相册已修改，是否保存?" when there are unsaved changes. False when cancelled.
    bool allowExit();
    // A clean exit: the recovery file goes.
    void endCleanly();
    // At start-up: a recovery file left by a run that did not end cleanly is offered back.
    void offerRecovery();
    // One autosave: the album, when it has changes not yet in the recovery file, goes there.
    void autosave();
    // The title after a change: project name and "*" while unsaved.
    void refreshTitle();

private:
    void buildMenu();
    void rebuildRecentMenu();
    // Runs a command unless the album plays; afterwards the windows show the album as it now is.
    void run(const std::function<bool()>& command);
    void albumReplaced();

    MainWindow& m_main;
    AlbumSession& m_session;
    Interaction& m_interaction;
    std::unique_ptr<ProjectPrompts> m_prompts;
    std::unique_ptr<ProjectKeeper> m_keeper;
    RecoveryStore m_recovery;
    QByteArray m_autosaved;
    QAction* m_new = nullptr;
    QAction* m_open = nullptr;
    QAction* m_save = nullptr;
    QAction* m_saveAs = nullptr;
    QMenu* m_recentMenu = nullptr;
    QTimer* m_titleTimer;
    QTimer* m_autosaveTimer;
};

} // namespace orvane

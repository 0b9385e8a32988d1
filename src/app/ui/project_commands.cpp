/*
 * Ties the project file commands to the main window's function menu, its title and a recovery
 * file. Each menu action goes through run, which refuses while playing, snapshots the file and
 * album, and calls ProjectKeeper. Afterwards run clears the recovery file on success, reports a
 * replaced album, and refreshes the title. Two timers start at construction: one refreshes the
 * title at an adaptive interval, the other hands a recovery document to m_recovery while the
 * project is modified. WindowPrompts answers the keeper's questions with ChoiceBox and file
 * dialogs unless other ProjectPrompts are supplied.
 */
#include "app/ui/project_commands.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "app/playing_guard.h"
#include "app/shell_texts.h"
#include "app/ui/main_window.h"
#include "dialogs/ui/file_dialogs.h"
#include "matching/used_template_summary.h"
#include "project/project_document.h"
#include "project/project_texts.h"
#include "project/ui/choice_box.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace orvane {

namespace {

// The recovery document is written at most once a minute. The title check starts at one second and
// stretches as described at the timer.
constexpr int kAutosaveMs = 60 * 1000;
constexpr int kTitleCheckMs = 1000;
// This width is used both for eliding the caption text and for resizing the caption label.
constexpr int kCaptionWidth = 240;

// The questions of the project commands in the program's own boxes and file dialogs.
class WindowPrompts : public ProjectPrompts {
public:
    explicit WindowPrompts(QWidget* parent) : m_parent(parent) {}

    SaveAnswer askSave() override {
        ChoiceBox box(
            QStringLiteral("TForm_baocun_xiangce"), project_text::saveProject, project_text::saveQuestion,
            {project_text::saveButton, project_text::dontSaveButton, project_text::cancelButton}, m_parent);
        box.setDefaultAnswer(0);
        // Button 0 means save and button 1 means don't save. Any other result, such as closing the
        // box, means cancel.
        switch (box.ask()) {
        case 0:
            return SaveAnswer::Save;
        case 1:
            return SaveAnswer::DontSave;
        default:
            return SaveAnswer::Cancel;
        }
    }

    QString chooseSaveFile(const QString& suggested) override {
        QFileDialog dialog(m_parent, project_text::saveProjectAs);
        dialog.setObjectName(QStringLiteral("SaveDialog_xiangce_gongcheng"));
        prepareFileDialog(dialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(project_text::fileFilter);
        dialog.setDefaultSuffix(QLatin1String(kProjectSuffix));
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("保存"));
        dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
        dialog.setLabelText(QFileDialog::FileName, QStringLiteral("文件名"));
        dialog.setLabelText(QFileDialog::FileType, QStringLiteral("文件类型"));
        // The directory is set only from an absolute suggestion, but the file name part is always
        // preselected. Cancelling or selecting nothing returns an empty string.
        if (QFileInfo(suggested).isAbsolute())
            dialog.setDirectory(QFileInfo(suggested).absolutePath());
        dialog.selectFile(QFileInfo(suggested).fileName());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        rememberFileDialogChoice(dialog.selectedFiles());
        return dialog.selectedFiles().front();
    }

    QString chooseOpenFile() override {
        std::unique_ptr<QFileDialog> dialog(
            makeOpenFileDialog(m_parent, project_text::openProject, project_text::fileFilter, false));
        // value(0) yields an empty string when the dialog returns no files.
        return runOpenFileDialog(*dialog).value(0);
    }

    QString locateMissing(const QString& message, const QString& firstMissing) override {
        ChoiceBox box(QStringLiteral("TForm_wenjian_zhaobudao"), project_text::openProject, message,
                      {project_text::locateFolder, QStringLiteral("确定")}, m_parent);
        box.setDefaultAnswer(1);
        // Only the first button leads on to the folder dialog; any other answer returns an empty
        // string. A successful choice returns the selected directory.
        if (box.ask() != 0)
            return {};
        QFileDialog dialog(m_parent, project_text::locateCaption + QStringLiteral(" ") +
                                         QFileInfo(firstMissing).fileName());
        prepareFileDialog(dialog);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("选择"));
        dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().front();
    }

private:
    QWidget* m_parent;
};

// The title timer skips its refresh while Edit_tuichu holds the bofang_kaishi token.
bool isBusy(const AlbumSession& session) {
    return session.Edit_tuichu == QLatin1String(token::bofang_kaishi);
}

} // namespace

// A null `prompts` is replaced by WindowPrompts parented to the main window. m_keeper keeps a
// reference to *m_prompts, so m_prompts must be set before m_keeper is built.
ProjectCommands::ProjectCommands(MainWindow& main, AlbumSession& session, Interaction& interaction,
                                 std::unique_ptr<ProjectPrompts> prompts, QString recoveryFolder)
    : m_main(main), m_session(session), m_interaction(interaction),
      m_prompts(prompts ? std::move(prompts) : std::make_unique<WindowPrompts>(&main)),
      m_keeper(std::make_unique<ProjectKeeper>(session, interaction, *m_prompts)),
      m_recovery(std::move(recoveryFolder)) {
    buildMenu();
    m_titleTimer = new QTimer(this);
    m_titleTimer->setObjectName(QStringLiteral("Timer_biaoti"));
    m_titleTimer->setInterval(kTitleCheckMs);
    connect(m_titleTimer, &QTimer::timeout, this, [this] {
        if (isBusy(m_session))
            return;
        // A very large album takes longer to compare: then it is looked at less often, so the check
        // never costs more than a fiftieth of the time.
        QElapsedTimer clock;
        clock.start();
        refreshTitle();
        // The next interval is 50 times the measured refresh time, clamped to between 1 and 30
        // seconds. A refresh of 100 ms gives 5000 ms, 10 ms gives 500 ms, which is raised to 1000
        // ms, and 1 s gives 50 s, which is lowered to 30 s.
        m_titleTimer->setInterval(
            int(std::clamp<qint64>(clock.elapsed() * 50, kTitleCheckMs, 30 * kTitleCheckMs)));
    });
    m_titleTimer->start();
    m_autosaveTimer = new QTimer(this);
    m_autosaveTimer->setObjectName(QStringLiteral("Timer_zidong_baocun"));
    m_autosaveTimer->setInterval(kAutosaveMs);
    connect(m_autosaveTimer, &QTimer::timeout, this, &ProjectCommands::autosave);
    m_autosaveTimer->start();
}

ProjectCommands::~ProjectCommands() {
    // Waits for recovery writes that autosave handed to writeLater before the object goes away.
    m_recovery.waitForWrites();
}

void ProjectCommands::buildMenu() {
    QMenu* menu = m_main.functionMenu();
    // A null `first` makes insertAction append. Every item is inserted before the same action, so
    // the project items appear in the order they are added, ahead of the menu's existing items.
    QAction* first = menu->actions().value(0);
    const auto add = [&](const QString& caption, const char* name, QKeySequence keys) {
        auto* action = new QAction(caption, menu);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        menu->insertAction(first, action);
        // The shortcuts work while the main window is active, with the menu closed.
        m_main.addAction(action);
        return action;
    };
    m_new = add(project_text::newAlbum, "MenuItem_xinjian_xiangce", QKeySequence::New);
    m_open = add(project_text::openProject, "MenuItem_dakai_xiangce_gongcheng", QKeySequence::Open);
    m_save = add(project_text::saveProject, "MenuItem_baocun_xiangce_gongcheng", QKeySequence::Save);
    m_saveAs =
        add(project_text::saveProjectAs, "MenuItem_lingcunwei", QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    m_recentMenu = new QMenu(project_text::recentProjects, menu);
    m_recentMenu->setObjectName(QStringLiteral("MenuItem_zuijin_xiangce_gongcheng"));
    menu->insertMenu(first, m_recentMenu);
    menu->insertSeparator(first);
    // The recent menu is rebuilt now and again each time it is about to show, so it follows
    // changes to the recent list.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &ProjectCommands::rebuildRecentMenu);
    rebuildRecentMenu();

    connect(m_new, &QAction::triggered, this, [this] { run([this] { return m_keeper->newAlbum(); }); });
    connect(m_open, &QAction::triggered, this, [this] { run([this] { return m_keeper->open(); }); });
    connect(m_save, &QAction::triggered, this, [this] { run([this] { return m_keeper->save(); }); });
    connect(m_saveAs, &QAction::triggered, this, [this] { run([this] { return m_keeper->saveAs(); }); });
}

void ProjectCommands::rebuildRecentMenu() {
    m_recentMenu->clear();
    const QStringList files = m_keeper->recent().files();
    if (files.isEmpty())
        m_recentMenu->addAction(project_text::noRecentProjects)->setEnabled(false);
    // The third file, for example, is captioned "&3" plus its complete base name. The full path
    // goes in the tooltip and the action data.
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        QAction* item = m_recentMenu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(file).completeBaseName()));
        item->setToolTip(file);
        item->setData(file);
        connect(item, &QAction::triggered, this,
                [this, file] { run([this, file] { return m_keeper->open(file); }); });
    }
}

void ProjectCommands::run(const std::function<bool()>& command) {
    if (refuseWhilePlaying(m_session, m_interaction))
        return;
    const QString fileBefore = m_keeper->file();
    const QByteArray albumBefore = m_keeper->snapshot();
    // Recovery is cleared only when the command returns true. The before-and-after comparison runs
    // in every case, so an album changed by a command that then returned false is still reported.
    if (command()) {
        // Saved or replaced: the recovery file no longer holds anything the project lacks.
        m_recovery.remove();
        m_autosaved.clear();
    }
    if (m_keeper->file() != fileBefore || m_keeper->snapshot() != albumBefore)
        albumReplaced();
    refreshTitle();
}

void ProjectCommands::albumReplaced() {
    // The used-template summary is rebuilt from the session before the main window is told that
    // its photos changed.
    rebuildUsedTemplateSummary(m_session);
    m_main.photosChanged();
}

void ProjectCommands::refreshTitle() {
    const bool modified = m_keeper->isModified();
    QString title = text::appTitle;
    // The plain application title is shown only when there is no file and no modification.
    // Otherwise the title is the name, a "*" when modified, " - ", and then the application title.
    // Setters run only on a real change, because this runs every tick.
    if (!m_keeper->file().isEmpty() || modified)
        title = m_keeper->name() + (modified ? QStringLiteral("*") : QString()) + QStringLiteral(" - ") +
                text::appTitle;
    if (m_main.windowTitle() != title)
        m_main.setWindowTitle(title);
    // The caption label is looked up by object name on each call; when it is absent, only the
    // window title is updated.
    if (auto* caption = m_main.findChild<QLabel*>(QStringLiteral("Label_biaoti"))) {
        const QString shown = caption->fontMetrics().elidedText(title, Qt::ElideMiddle, kCaptionWidth);
        if (caption->text() != shown) {
            caption->setText(shown);
            caption->resize(kCaptionWidth, caption->height());
        }
    }
}

void ProjectCommands::autosave() {
    // When edits have been undone by hand, the recovery file is removed once and m_autosaved is
    // emptied.
    if (!m_keeper->isModified()) {
        // Changes undone by hand: nothing is left to recover.
        if (!m_autosaved.isEmpty()) {
            m_recovery.remove();
            m_autosaved.clear();
        }
        return;
    }
    QByteArray document = m_keeper->recoveryDocument();
    // m_autosaved holds the last document handed to m_recovery, so an unchanged document is not
    // written again.
    if (document == m_autosaved)
        return;
    m_autosaved = document;
    m_recovery.writeLater(std::move(document));
}

bool ProjectCommands::allowExit() {
    // settleChanges may ask about saving, and its result says whether exit may go on. The title is
    // refreshed because saving can change the name or the modified mark.
    const bool allowed = m_keeper->settleChanges();
    refreshTitle();
    return allowed;
}

void ProjectCommands::endCleanly() {
    // The timer is stopped first, so no later autosave can write the recovery file after it is
    // removed.
    m_autosaveTimer->stop();
    m_recovery.remove();
}

void ProjectCommands::offerRecovery() {
    if (!m_recovery.exists())
        return;
    ChoiceBox box(QStringLiteral("TForm_huifu_xiangce"), project_text::recoveryCaption,
                  project_text::recoveryQuestion, {project_text::recoverButton, project_text::discardButton},
                  &m_main);
    box.setDefaultAnswer(0);
    switch (box.ask()) {
    case 0:
        // albumReplaced runs only when recover succeeds. The recovery file is removed only on the
        // discard answer.
        if (m_keeper->recover(m_recovery.file()))
            albumReplaced();
        break;
    case 1:
        m_recovery.remove();
        break;
    default:
        break; // asked again at the next start
    }
    refreshTitle();
}

} // namespace orvane

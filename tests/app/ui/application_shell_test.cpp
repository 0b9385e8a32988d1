/*
 * Qt Test suite for ApplicationShell, which runs a start of the program: splash, single-instance
 * check, library load, startup movie, main window wiring and exit clean-up. Tests run the shell in
 * process through Run, or launch the built binary with QProcess when real processes, signals or
 * environment variables are needed. init gives each test fresh program and instance folders, so
 * locks and scratch never carry over. In-process runs report their end through ShellOptions::quit
 * instead of ending the test process. Modal dialogs are answered by test::onNextModal callbacks
 * registered before the step that opens them.
 */
#include "album/tokens.h"
#include "app/main_commands.h"
#include "app/single_instance.h"
#include "app/ui/application_shell.h"
#include "app/ui/main_title_strip.h"
#include "app/ui/main_window.h"
#include "app/ui/picture_area.h"
#include "app/ui/shell_fixture.h"
#include "app/ui/splash_window.h"
#include "dialogs/ui/dialog_frame.h"
#include "dialogs/ui/exit_box.h"
#include "dialogs/ui/message_box.h"
#include "dialogs/ui/window_action.h"
#include "library/exit_cleanup.h"
#include "library/run_folder.h"
#include "photos/ui/photo_files_window.h"
#include "playback/ui/movie_view.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

#include <signal.h>

using namespace orvane;

namespace {

// Upper bound for waits that cover a whole start, including loading the library and unpacking the
// startup movie.
constexpr int kStartTimeoutMs = 30000;

// One run of the application on its own program folder and its own instance lock.
struct Run {
    // The quit callback records the code instead of ending the process; quitCode stays -1 if quit
    // never runs. The lambda captures this, so a Run must stay where it was built.
    explicit Run(const QString& program, const QString& instances) {
        ShellOptions options;
        options.programFolder = program;
        options.instanceFolder = instances;
        options.quit = [this](int code) { quitCode = code; };
        shell = std::make_unique<ApplicationShell>(std::move(options));
    }
    // False both before the main window exists and while it is hidden.
    bool mainShown() const { return shell->mainWindow() && shell->mainWindow()->isVisible(); }
    // Assumes the main window exists, so callers check mainShown first; a released startup movie
    // (null) counts as not playing.
    bool moviePlaying() const {
        MovieView* movie = shell->mainWindow()->startupMovie();
        return movie && movie->player().hasMovie() && movie->player().isPlaying();
    }

    std::unique_ptr<ApplicationShell> shell;
    int quitCode = -1;
};

// The work folder whose packed entries the process tests count to tell when a copy has loaded its
// library.
QString workFolder(const QString& program) {
    return LibraryPaths(program).workFolder();
}

} // namespace

class ApplicationShellTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function; resetting the unique_ptrs removes the previous test's
    // folders and makes new ones.
    void init() {
        m_program = std::make_unique<QTemporaryDir>();
        m_instances = std::make_unique<QTemporaryDir>();
        QVERIFY(m_program->isValid() && m_instances->isValid());
    }

    void startsOnALibraryAndPlaysTheStartupMovie() {
        const QString program = m_program->path();
        QVERIFY(test::writeShellLibrary(program));
        const LibraryPaths paths(program);
        // What a crashed run left behind.
        test::writeFile(paths.workFolder() + QStringLiteral("/wjj_00_j_y7-3101010.rar"), "old");
        test::writeFile(paths.previewTree() + QStringLiteral("/wj_y_l/wj_y_l.bmp"), "old");
        for (const QString& leftover : paths.leftoverFiles())
            test::writeFile(leftover, "old");

        Run run(program, m_instances->path());
        run.shell->start();
        SplashWindow* splash = run.shell->splash();
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->objectName(), QStringLiteral("TForm1"));
        QVERIFY(!run.mainShown());
        // The splash reaches 500 by 249 only after layout, hence the retry; the progress bar then
        // fills the bottom five rows, 244 + 5 = 249.
        QTRY_COMPARE(splash->size(), QSize(500, 249));
        QCOMPARE(splash->progressBar()->geometry(), QRect(0, 244, 500, 5));

        QTRY_VERIFY_WITH_TIMEOUT(run.mainShown(), kStartTimeoutMs);
        QVERIFY(!splash->isVisible());
        // Two parameter records, from the library written by writeShellLibrary.
        QCOMPARE(run.shell->session().ListView_mobancanshu.size(), size_t(2));
        // The splash bar advanced once per parameter file.
        QCOMPARE(splash->progressBar()->maximum(), 2);
        QCOMPARE(splash->progressBar()->value(), 2);

        MainWindow* main = run.shell->mainWindow();
        QCOMPARE(main->objectName(), QStringLiteral("TForm2"));
        QCOMPARE(main->windowTitle(), QStringLiteral("Orvane"));
        QTRY_VERIFY(run.moviePlaying());
        MovieView* movie = main->startupMovie();
        QCOMPARE(movie->objectName(), QStringLiteral("ShockwaveFlash_2"));
        QVERIFY(movie->player().hasStartupMarker());
        // A frame past 2 shows the movie advancing, not stuck on its first frame.
        QTRY_VERIFY(movie->player().frameNum() > 2);
        QWidget* box = movie->parentWidget();
        QVERIFY(box->isVisible());
        // The movie's box lies exactly over the picture area.
        QCOMPARE(box->geometry(), main->pictureArea()->area()->geometry());
        // "0" while the startup movie holds the picture area; the main window tests expect "1"
        // once a photo is chosen or photos are added.
        QCOMPARE(run.shell->session().Edit_ShockwaveFlash_qi_dong_dong_hua, QStringLiteral("0"));

        QLabel* version = main->titleStrip()->versionLabel();
        QVERIFY(version->isVisible());
        QCOMPARE(version->text(), QStringLiteral("Vetrel 6.9"));
        QCOMPARE(version->pos(), QPoint(300, 18));
        QCOMPARE(main->titleStrip()->iconLabel()->geometry(), QRect(7, 8, 32, 32));
        QCOMPARE(main->size(), QSize(1189, 695));
        QCOMPARE(run.shell->session().windowMode, QLatin1String(token::moren_chuangkou));

        // The crashed run's leftovers and the unpacked movie are gone by the time the main window
        // shows.
        QVERIFY(!QFileInfo::exists(paths.workFolder() + QStringLiteral("/wjj_00_j_y7-3101010.rar")));
        QVERIFY(!QFileInfo::exists(paths.workFolder() + QStringLiteral("/wj_0_or_2_2_d.swf")));
        QVERIFY(!QFileInfo::exists(paths.previewTree()));
        for (const QString& leftover : paths.leftoverFiles())
            QVERIFY2(!QFileInfo::exists(leftover), qPrintable(leftover));
        QVERIFY(!run.shell->hasEnded());
    }

    // Rows select a library by number: 0 writes nothing, 1 writes a startup movie carrying the
    // template marker, 2 writes only a fixture library with one default FixtureTemplate.
    void unusableLibraryEndsTheProgram_data() {
        QTest::addColumn<int>("library");
        QTest::newRow("no library") << 0;
        QTest::newRow("startup movie without its marker") << 1;
        QTest::newRow("no startup movie") << 2;
    }

    void unusableLibraryEndsTheProgram() {
        QFETCH(int, library);
        const QString program = m_program->path();
        if (library == 1)
            QVERIFY(test::writeShellLibrary(program, test::MovieMarker::Template));
        if (library == 2)
            test::writeFixtureLibrary(program, {test::FixtureTemplate{}});
        Run run(program, m_instances->path());
        // The user is told which folder was searched before the program ends.
        QString shown;
        // Starts true, so the check below also fails when no modal appears at all; the callback
        // stores whether the shell had already ended when the message showed.
        bool endedBeforeTheMessage = true;
        test::onNextModal([&](QDialog& box) {
            shown = box.findChild<QLabel*>(QStringLiteral("Label_xianshi_xiaoxi"))->text();
            endedBeforeTheMessage = run.shell->hasEnded();
            box.accept();
        });
        run.shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(run.shell->hasEnded(), kStartTimeoutMs);
        // Exit code 1 marks an unusable library, unlike the 0 of a confirmed exit or of a second
        // copy.
        QCOMPARE(run.quitCode, 1);
        QVERIFY(!endedBeforeTheMessage);
        // The searched folder appears with native separators in the message.
        QVERIFY2(shown.contains(QDir::toNativeSeparators(program)), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("模板库 vevevev")), qPrintable(shown));
        QVERIFY(!run.shell->splash()->isVisible());
        QVERIFY(!run.mainShown());
    }

    // Asked from a machine without a display: the text comes, no window is needed.
    void helpAndVersionNeedNoDisplay() {
        // Display variables are removed, so the cases show that printing help or the version needs
        // no window.
        const QString binary = test::binaryFolder() + QStringLiteral("/orvane");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(name));
        // The middle case puts -h after --program-dir with a folder that does not exist, and still
        // expects the usage text, which lists --version, with exit code 0.
        const struct {
            QStringList args;
            QString expected;
        } cases[] = {
            {{QStringLiteral("--help")}, QStringLiteral("usage: orvane [--program-dir DIR]")},
            {{QStringLiteral("--program-dir"), QStringLiteral("/nonexistent"), QStringLiteral("-h")},
             QStringLiteral("--version")},
            {{QStringLiteral("--version")}, QStringLiteral("Orvane Vetrel 6.9\n")},
        };
        for (const auto& c : cases) {
            QProcess run;
            run.setProcessEnvironment(environment);
            run.start(binary, c.args);
            QVERIFY(run.waitForFinished(kStartTimeoutMs));
            QCOMPARE(run.exitStatus(), QProcess::NormalExit);
            QCOMPARE(run.exitCode(), 0);
            const QString out = QString::fromUtf8(run.readAllStandardOutput());
            QVERIFY2(out.contains(c.expected), qPrintable(out));
        }
    }

    void secondCopyBringsTheFirstToTheFrontAndEnds() {
        const QString program = m_program->path();
        QVERIFY(test::writeShellLibrary(program));
        Run first(program, m_instances->path());
        first.shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(first.mainShown() && first.moviePlaying(), kStartTimeoutMs);
        // The spy is attached only after the first copy is fully up, so its single count comes
        // from the second copy's request.
        QSignalSpy fronted(first.shell.get(), &ApplicationShell::broughtToFront);

        Run second(program, m_instances->path());
        second.shell->start();
        QTRY_VERIFY(second.shell->hasEnded());
        QCOMPARE(fronted.count(), 1);
        // The second copy ends without showing its message box and without loading the library.
        QVERIFY(!second.shell->messageBox()->isVisible());
        QCOMPARE(second.quitCode, 0);
        QVERIFY(!second.shell->splash()->isVisible());
        QVERIFY(!second.mainShown());
        // The second copy never reached the library.
        QVERIFY(second.shell->session().ListView_mobancanshu.empty());

        QVERIFY(!first.shell->hasEnded());
        QVERIFY(first.mainShown());
        QVERIFY(first.moviePlaying());
    }

    void secondCopyThatCannotReachTheFirstSaysItRuns() {
        const QString program = m_program->path();
        QVERIFY(test::writeShellLibrary(program));
        // A running copy that does not answer: its lock is held, nobody listens.
        SingleInstance running(m_instances->path());
        QVERIFY(running.acquire());

        Run second(program, m_instances->path());
        QString shown;
        // The message is read before the dialog is accepted; accepting lets the second shell go on
        // to end with code 0.
        test::onNextModal([&shown](QDialog& dialog) {
            shown = static_cast<MessageBox&>(dialog).message();
            dialog.accept();
        });
        second.shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(second.shell->hasEnded(), kStartTimeoutMs);
        QCOMPARE(shown, QStringLiteral("Orvane 已在运行"));
        QCOMPARE(second.quitCode, 0);
        QVERIFY(second.shell->session().ListView_mobancanshu.empty());
    }

    // Every hook a window offers is wired once the application runs, every command has its action, and the
    // windows that change the album refresh the main window when they close.
    void everyWindowsActionsAreConnected() {
        const QString program = m_program->path();
        QVERIFY(test::writeShellLibrary(program));
        Run run(program, m_instances->path());
        run.shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(run.mainShown(), kStartTimeoutMs);

        // hooks collects each action hook as window::hook, unwired those with no action set, and
        // albumWindows the DialogFrames reporting changesAlbum.
        QStringList hooks, unwired, albumWindows;
        for (QWidget* widget : QApplication::allWidgets()) {
            // Direct children only, so each hook is named after the widget that owns it.
            const QList<WindowActionBase*> actions =
                widget->findChildren<WindowActionBase*>(Qt::FindDirectChildrenOnly);
            for (const WindowActionBase* action : actions) {
                const QString name = widget->objectName() + QStringLiteral("::") + action->objectName();
                hooks << name;
                if (!action->isWired())
                    unwired << name;
            }
            if (const auto* frame = qobject_cast<DialogFrame*>(widget); frame && frame->changesAlbum())
                albumWindows << frame->objectName();
        }
        // An empty list is the pass; on failure the names of the unwired hooks are printed.
        QCOMPARE(unwired, QStringList());
        for (const char* expected : {"TForm42::setPhotoTemplatesAction", "TForm42::setShowPhotoAction",
                                     "TForm2::setPhotoTemplatesAction", "TForm8::setTemplatePreviewAction",
                                     "TForm8::setAlbumRefresh", "TForm9::setAlbumRefresh"})
            QVERIFY2(hooks.contains(QLatin1String(expected)), expected);
        albumWindows.sort();
        QCOMPARE(albumWindows,
                 (QStringList{QStringLiteral("TForm3"), QStringLiteral("TForm42"), QStringLiteral("TForm7"),
                              QStringLiteral("TForm8"), QStringLiteral("TForm9")}));
        // Every command listed by mainCommands has an action once the shell runs, unlike a bare
        // MainWindow, where some buttons stay disabled.
        for (const MainCommandInfo& info : mainCommands())
            QVERIFY2(run.shell->mainWindow()->isCommandAvailable(info.command), qPrintable(info.caption));

        // 照片文件 → 预览效果 reaches the same window as the main window's double-click.
        auto* photoFiles = run.shell->mainWindow()->findChild<PhotoFilesWindow*>();
        QVERIFY(photoFiles);
        QList<int> opened;
        // Replaces the hook with a recorder, so the check shows that the photo files window goes
        // through this same hook.
        run.shell->mainWindow()->setPhotoTemplatesAction([&opened](int row) { opened << row; });
        // Three placeholder rows put row 2 in range; they are cleared afterwards so the session
        // keeps no fake photos.
        run.shell->session().ListView_daoru_zhaopian.resize(3);
        photoFiles->previewPhoto(2);
        QCOMPARE(opened, QList<int>{2});
        run.shell->session().ListView_daoru_zhaopian.clear();
    }

    // Two real processes share the instance folder through XDG_RUNTIME_DIR, where the lock file is
    // expected to appear.
    void secondProcessEndsWhileTheFirstRuns() {
        const QString binary = test::binaryFolder() + QStringLiteral("/orvane");
        QVERIFY2(QFileInfo(binary).isExecutable(), qPrintable(binary));
        const QString program = m_program->path();
        QVERIFY(test::writeShellLibrary(program));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the binary show its windows without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_instances->path());

        QProcess first;
        first.setProcessEnvironment(environment);
        first.start(binary, {QStringLiteral("--program-dir"), program});
        QVERIFY(first.waitForStarted());
        // The first copy holds the lock once its splash is shown, and has loaded the library when the
        // work folder holds the startup movie's intermediates.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_instances->filePath(QStringLiteral("Orvane.lock"))),
                                 kStartTimeoutMs);
        // Waits for packed entries to appear in the work folder, the sign that the first copy has
        // loaded its library, so the second copy meets a fully started first one.
        QTRY_VERIFY_WITH_TIMEOUT(countPackedEntries(workFolder(program)) > 0, kStartTimeoutMs);

        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(binary, {QStringLiteral("--program-dir"), program});
        QVERIFY(second.waitForFinished(kStartTimeoutMs));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // The second copy ends with code 0 and prints nothing.
        QVERIFY(second.readAllStandardOutput().isEmpty());

        QCOMPARE(first.state(), QProcess::Running);
        // The second copy's end leaves the shared work folder in place for the first.
        QVERIFY(QFileInfo::exists(workFolder(program)));
        // Killed, so ending the first copy needs no exit dialog.
        first.kill();
        QVERIFY(first.waitForFinished());
    }

    // SIGTERM (the desktop session ending) and SIGHUP end the program without questions, with an exit code
    // that names the signal, and take its scratch folder with it.
    void endSignalsCloseTheProgramAndItsScratch() {
        const QString binary = test::binaryFolder() + QStringLiteral("/orvane");
        const QString program = m_program->path();
        QVERIFY(test::writeShellLibrary(program));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_instances->path());
        for (const int signalNumber : {SIGTERM, SIGHUP}) {
            QProcess app;
            app.setProcessEnvironment(environment);
            app.start(binary, {QStringLiteral("--program-dir"), program});
            QVERIFY(app.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_instances->filePath(QStringLiteral("Orvane.lock"))),
                                     kStartTimeoutMs);
            const QDir runs(RunFolder::runsFolder());
            // Run folders are named run-<pid>-…, so the pattern picks out this process's folder;
            // exactly one must exist before the signal.
            const QStringList own = runs.entryList({QStringLiteral("run-%1-*").arg(app.processId())}, QDir::Dirs);
            QCOMPARE(own.size(), 1);
            ::kill(pid_t(app.processId()), signalNumber);
            QVERIFY(app.waitForFinished(kStartTimeoutMs));
            QCOMPARE(app.exitStatus(), QProcess::NormalExit);
            // 128 plus the signal number: SIGTERM (15 on Linux) gives 143 and SIGHUP (1) gives
            // 129. exitStatus is still NormalExit, so the program handles the signal and exits by
            // itself.
            QCOMPARE(app.exitCode(), 128 + signalNumber);
            // The process's own run folder is removed along with it.
            QVERIFY(!runs.exists(own.first()));
        }
    }

    void exitCancelledLeavesEverythingAsItWas() {
        const QString program = m_program->path();
        QVERIFY(test::writeShellLibrary(program));
        Run run(program, m_instances->path());
        run.shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(run.mainShown() && run.moviePlaying(), kStartTimeoutMs);
        MainWindow* main = run.shell->mainWindow();
        AlbumSession& session = run.shell->session();
        // A preview playing: exit stops it first, whatever the answer.
        int stops = 0;
        // Counts Stop runs, and switches Edit_tuichu to the stopped token the way a stop does.
        main->setCommandAction(MainCommand::Stop, [&] {
            ++stops;
            session.Edit_tuichu = QString::fromLatin1(token::bofang_tingzhi);
        });
        // Marks a preview as playing, so the exit command must stop it before asking.
        session.Edit_tuichu = QString::fromLatin1(token::bofang_kaishi);
        const int packed = countPackedEntries(workFolder(program));
        QVERIFY(packed > 0);

        QString caption;
        QString question;
        // Records the exit box's caption and question, then presses Button4, which the checks
        // below show is the answer that keeps the program running.
        test::onNextModal([&](QDialog& box) {
            caption = box.windowTitle();
            question = box.findChild<QLabel*>(QStringLiteral("Label_xianshi_xiaoxi"))->text();
            box.findChild<QPushButton*>(QStringLiteral("Button4"))->click();
        });
        main->runCommand(MainCommand::Exit);

        QCOMPARE(caption, QStringLiteral("退出软件"));
        QCOMPARE(question, QStringLiteral("是否退出软件?"));
        // Stop ran exactly once, although the exit was refused.
        QCOMPARE(stops, 1);
        QCOMPARE(session.Edit_tuichu, QLatin1String(token::bofang_tingzhi));
        QVERIFY(!run.shell->hasEnded());
        QVERIFY(main->isVisible());
        // The unchanged packed entry count shows nothing was removed.
        QCOMPARE(countPackedEntries(workFolder(program)), packed);
        QVERIFY(run.moviePlaying());
    }

    void exitConfirmedRemovesTheScratchFoldersAndEnds() {
        const QString program = m_program->path();
        QVERIFY(test::writeShellLibrary(program));
        Run run(program, m_instances->path());
        run.shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(run.mainShown() && run.moviePlaying(), kStartTimeoutMs);
        const LibraryPaths paths(program);
        // Scratch written after the start, so the exit clean-up must also remove files it did not
        // create.
        test::writeFile(paths.previewTree() + QStringLiteral("/wj_y_l/wj_y_l.bmp"), "frame");
        test::writeFile(paths.leftoverFiles().first(), "background movie");
        // The exit box's progress bar is expected to get one step per packed entry.
        const int packed = countPackedEntries(paths.workFolder());

        // Button3 is the answer that confirms the exit.
        test::onNextModal(
            [](QDialog& box) { box.findChild<QPushButton*>(QStringLiteral("Button3"))->click(); });
        // The title strip's close label is the exit command too.
        QTest::mouseClick(
            run.shell->mainWindow()->titleStrip()->findChild<QLabel*>(QStringLiteral("Label_guanbi")),
            Qt::LeftButton);

        QTRY_VERIFY(run.shell->hasEnded());
        QCOMPARE(run.quitCode, 0);
        QCOMPARE(run.shell->exitBox()->progressBar()->maximum(), packed);
        QVERIFY(!QFileInfo::exists(paths.workFolder()));
        QVERIFY(!QFileInfo::exists(paths.previewTree()));
        QVERIFY(!QFileInfo::exists(paths.leftoverFiles().first()));
        // The library's own startup movie survives; only scratch is removed.
        QVERIFY(QFileInfo::exists(paths.startupMovie()));
        QVERIFY(!run.shell->mainWindow()->isVisible());
    }

private:
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<QTemporaryDir> m_instances;
};

QTEST_MAIN(ApplicationShellTest)
#include "application_shell_test.moc"

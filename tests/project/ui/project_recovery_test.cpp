// Autosave and recovery in the running program: a run killed with SIGKILL offers its album at the next
// start; 恢复 brings it back unsaved, 放弃 deletes it, a clean exit removes it.
#include "album/album_session.h"
#include "app/ui/application_shell.h"
#include "app/ui/main_window.h"
#include "app/ui/project_commands.h"
#include "app/ui/shell_fixture.h"
#include "flows/photo_import.h"
#include "project/project_album.h"
#include "project/project_document.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <memory>

using namespace orvane;

namespace {

// Limit for every wait that spans a shell start or the child reaching its autosave, since each of
// those starts a whole shell.
constexpr int kStartTimeoutMs = 60000;

// Owns one ApplicationShell built on the test's program and instance folders. The quit callback
// stores the requested exit code in quitCode. Because the callback captures this, a Run has to
// stay where it was built: moving it would leave the callback pointing at the old object.
struct Run {
    Run(const QString& program, const QString& instances) {
        ShellOptions options;
        options.programFolder = program;
        options.instanceFolder = instances;
        options.quit = [this](int code) { quitCode = code; };
        shell = std::make_unique<ApplicationShell>(std::move(options));
    }
    // Returns false while the shell has no main window yet, so it can be polled from the moment
    // start() is called.
    bool mainShown() const { return shell->mainWindow() && shell->mainWindow()->isVisible(); }

    std::unique_ptr<ApplicationShell> shell;
    int quitCode = -1;
};

// The recovery file sits under the data home. The tests point XDG_DATA_HOME at a temporary folder,
// so each test has its own file.
QString recoveryFile(const QString& dataHome) {
    return dataHome + QStringLiteral("/Orvane/recovery/album.orvane");
}

// Writes two 400x300 pictures, a red 甲.jpg and a blue 乙.jpg, and returns their paths in that
// order. The recovery test relies on this order when it expects the first photo to be 甲.
QStringList fixturePhotos(const QString& folder) {
    return {test::writePicture(folder + QStringLiteral("/甲.jpg"), QSize(400, 300), Qt::red),
            test::writePicture(folder + QStringLiteral("/乙.jpg"), QSize(400, 300), Qt::blue)};
}

// The child: a session with photos, autosaved, then waiting to be killed.
int runChild(const QString& program, const QString& instances) {
    // The child process. It polls every 20 ms until the main window shows, then fills the session,
    // autosaves and prints "autosaved". After that it stays in the event loop until the parent
    // kills it.
    Run run(program, instances);
    run.shell->start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        if (!run.mainShown())
            return;
        // The timer is stopped first, so the body runs once even if the later calls let the event
        // loop spin.
        poll.stop();
        SilentInteraction quiet;
        addPhotosWithLibraryTemplates(run.shell->session(), fixturePhotos(program), quiet);
        run.shell->projectCommands()->autosave();
        // The parent checks for the recovery file as soon as it reads the line, so the write has
        // to be finished before the line is printed.
        run.shell->projectCommands()->recovery().waitForWrites();
        std::puts("autosaved");
        // stdout is a pipe here and so is buffered; without the flush the parent would not see the
        // line until the child exits.
        std::fflush(stdout);
    });
    poll.start(20);
    return QApplication::exec();
}

} // namespace

class ProjectRecoveryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and gives it fresh program, instance and data folders. The
    // data folder also becomes this process's XDG_DATA_HOME, so recovery files never land in the
    // user's real data folder.
    void init() {
        m_program = std::make_unique<QTemporaryDir>();
        m_instances = std::make_unique<QTemporaryDir>();
        m_data = std::make_unique<QTemporaryDir>();
        QVERIFY(m_program->isValid() && m_instances->isValid() && m_data->isValid());
        qputenv("XDG_DATA_HOME", m_data->path().toUtf8());
        QVERIFY(test::writeShellLibrary(m_program->path()));
    }

    void aKilledRunOffersItsAlbumAtTheNextStart() {
        QTemporaryDir childInstances;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the child build its windows without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The child gets the same data home as the parent, so the shell the parent starts next
        // finds the child's recovery file.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_data->path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child is this same test binary. main() sends the three arguments "--child", program
        // folder and instance folder to runChild.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), m_program->path(), childInstances.path()});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        // Output is accumulated across calls because each read consumes it. The wait also ends if
        // the child exits early, and the state check on the next line then fails.
        const auto childSaid = [&] {
            said += child.readAllStandardOutput();
            return said.contains("autosaved") || child.state() != QProcess::Running;
        };
        QTRY_VERIFY_WITH_TIMEOUT(childSaid(), kStartTimeoutMs);
        QCOMPARE(child.state(), QProcess::Running);
        QVERIFY(QFileInfo::exists(recoveryFile(m_data->path())));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        Run run(m_program->path(), m_instances->path());
        QString question;
        // The handler is registered before start(), because the recovery question opens during
        // start-up.
        test::onNextModal([&](QDialog& box) {
            question = box.findChild<QLabel*>(QStringLiteral("Label_xianshi_xiaoxi"))->text();
            box.findChild<QPushButton*>(QStringLiteral("Button_1"))->click(); // 恢复
        });
        run.shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(!question.isEmpty(), kStartTimeoutMs);
        QCOMPARE(question, QStringLiteral("检测到上次未正常退出的相册，是否恢复?"));
        AlbumSession& session = run.shell->session();
        // Retried, because the restored photos may reach the session after the dialog closes.
        QTRY_COMPARE(session.ListView_daoru_zhaopian.size(), std::size_t(2));
        QCOMPARE(session.ListView_daoru_zhaopian[0].zhaopian, QStringLiteral("甲"));
        QVERIFY(!session.ListView_moban_shiyong.empty());
        // The asterisk in the title means the restored album counts as untitled and unsaved.
        QTRY_COMPARE(run.shell->mainWindow()->windowTitle(), QStringLiteral("未命名相册* - Orvane"));
        // Restoring keeps the recovery file; only the clean exit below removes it.
        QVERIFY(QFileInfo::exists(recoveryFile(m_data->path())));

        // A clean exit: "不保存", then the exit box's "确定"; the recovery file goes.
        QString saveQuestion;
        // The exit box's handler is registered inside the save-question handler, before 不保存 is
        // clicked, because that click is what opens the exit box.
        test::onNextModal([&](QDialog& box) {
            saveQuestion = box.findChild<QLabel*>(QStringLiteral("Label_xianshi_xiaoxi"))->text();
            test::onNextModal(
                [](QDialog& exit) { exit.findChild<QPushButton*>(QStringLiteral("Button3"))->click(); });
            box.findChild<QPushButton*>(QStringLiteral("Button_2"))->click(); // 不保存
        });
        run.shell->mainWindow()->runCommand(MainCommand::Exit);
        QTRY_VERIFY(run.shell->hasEnded());
        QCOMPARE(saveQuestion, QStringLiteral("相册已修改，是否保存?"));
        QVERIFY(!QFileInfo::exists(recoveryFile(m_data->path())));
    }

    void theFunctionMenuOffersTheProjectCommandsFirst() {
        Run run(m_program->path(), m_instances->path());
        run.shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(run.mainShown(), kStartTimeoutMs);
        MainWindow* main = run.shell->mainWindow();
        QStringList captions;
        // Only the first six actions are compared, and a separator is recorded as "-".
        for (QAction* action : main->functionMenu()->actions().mid(0, 6))
            captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(captions, QStringList({QStringLiteral("新建相册"), QStringLiteral("打开相册工程…"),
                                        QStringLiteral("保存相册工程"), QStringLiteral("另存为…"),
                                        QStringLiteral("最近的相册工程"), QStringLiteral("-")}));
        ProjectCommands* projects = run.shell->projectCommands();
        QCOMPARE(projects->newAction()->shortcut(), QKeySequence(QKeySequence::New));
        QCOMPARE(projects->openAction()->shortcut(), QKeySequence(QKeySequence::Open));
        QCOMPARE(projects->saveAction()->shortcut(), QKeySequence(QKeySequence::Save));
        QCOMPARE(projects->saveAsAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        QVERIFY(main->actions().contains(projects->saveAction()));
        // Screenshots are taken only when ORVANE_GRAB_DIR is set. The checks never depend on them.
        if (qEnvironmentVariableIsSet("ORVANE_GRAB_DIR")) {
            main->functionMenu()->popup(main->mapToGlobal(QPoint(900, 40)));
            QTest::qWait(200);
            main->functionMenu()->grab().save(qEnvironmentVariable("ORVANE_GRAB_DIR") +
                                              QStringLiteral("/menu.png"));
            main->functionMenu()->hide();
        }

        // Ctrl+N on an album with changes asks first; 取消 keeps the album.
        SilentInteraction quiet;
        addPhotosWithLibraryTemplates(run.shell->session(), fixturePhotos(m_program->path()), quiet);
        // The photos go straight into the session here, so the title is refreshed explicitly
        // before it is checked.
        projects->refreshTitle();
        QCOMPARE(main->windowTitle(), QStringLiteral("未命名相册* - Orvane"));
        QString asked;
        test::onNextModal([&](QDialog& box) {
            asked = box.findChild<QLabel*>(QStringLiteral("Label_xianshi_xiaoxi"))->text();
            if (qEnvironmentVariableIsSet("ORVANE_GRAB_DIR"))
                box.grab().save(qEnvironmentVariable("ORVANE_GRAB_DIR") +
                                QStringLiteral("/save-question.png"));
            box.findChild<QPushButton*>(QStringLiteral("Button_3"))->click(); // 取消
        });
        // asked is compared right after trigger() without retrying, so the question box is
        // expected to open and close within this call.
        projects->newAction()->trigger();
        QCOMPARE(asked, QStringLiteral("相册已修改，是否保存?"));
        QCOMPARE(run.shell->session().ListView_daoru_zhaopian.size(), std::size_t(2));
        // 不保存: an empty album, no longer unsaved.
        test::onNextModal(
            [](QDialog& box) { box.findChild<QPushButton*>(QStringLiteral("Button_2"))->click(); });
        projects->newAction()->trigger();
        QVERIFY(run.shell->session().ListView_daoru_zhaopian.empty());
        QCOMPARE(main->windowTitle(), QStringLiteral("Orvane"));
        if (qEnvironmentVariableIsSet("ORVANE_GRAB_DIR"))
            main->grab().save(qEnvironmentVariable("ORVANE_GRAB_DIR") + QStringLiteral("/main.png"));
    }

    // Builds the recovery file directly instead of killing a child: an album with two photo rows,
    // captured into a project document with an empty path.
    void discardDeletesTheRecoveryFileAndStartsEmpty() {
        AlbumSession album;
        album.programFolder = m_program->path();
        for (const QString& photo : fixturePhotos(m_program->path())) {
            PhotoRecord row;
            row.weizhi = photo;
            album.ListView_daoru_zhaopian.push_back(row);
        }
        // The recovery folder does not exist yet in a fresh data home.
        QDir().mkpath(QFileInfo(recoveryFile(m_data->path())).absolutePath());
        test::writeFile(recoveryFile(m_data->path()), writeProjectDocument(captureAlbum(album), QString()));

        Run run(m_program->path(), m_instances->path());
        bool asked = false;
        test::onNextModal([&](QDialog& box) {
            asked = true;
            box.findChild<QPushButton*>(QStringLiteral("Button_2"))->click(); // 放弃
        });
        run.shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(asked, kStartTimeoutMs);
        // Retried, because the file may be deleted after the dialog closes.
        QTRY_VERIFY(!QFileInfo::exists(recoveryFile(m_data->path())));
        QVERIFY(run.shell->session().ListView_daoru_zhaopian.empty());
        QCOMPARE(run.shell->mainWindow()->windowTitle(), QStringLiteral("Orvane"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<QTemporaryDir> m_instances;
    std::unique_ptr<QTemporaryDir> m_data;
};

// The application name is set before either branch, so the child and the tests share it. Exactly
// "--child <program> <instances>" runs the child; any other arguments run the QtTest functions.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--child"))
        return runChild(args[2], args[3]);
    ProjectRecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "project_recovery_test.moc"

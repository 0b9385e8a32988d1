// A window session that ends while orvane-cli makes an album on the same program folder: the session's
// exit clean-up removes its own scratch only, and the album comes out whole.
#include "app/ui/application_shell.h"
#include "app/ui/main_window.h"
#include "app/ui/shell_fixture.h"
#include "playback/album_fixture.h"
#include "production/media_probe.h"
#include "support/test_support.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace orvane;

class ExitBesideProductionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exitWhileACommandLineRunMakesAnAlbum() {
        // Separate folders for the library, the album output, the command-line run's cache home
        // and the window session's instance lock.
        QTemporaryDir program;
        QTemporaryDir out;
        QTemporaryDir cache;
        QTemporaryDir instances;
        // An album long enough to be still in the making when the window session ends.
        test::FixtureAlbum album;
        // The album and a 50-frame startup movie share one program folder, which both the
        // command-line run and the window session use.
        test::buildFixtureAlbum(album, program.path(), {600, 600});
        test::MovieSpec startup;
        startup.marker = test::MovieMarker::Startup;
        startup.frameCount = 50;
        QVERIFY(writePackedFile(LibraryPaths(program.path()).startupMovie(), test::makeMovieJson(startup),
                                kStartupMovieLayers));

        QProcess making;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The command-line run keeps its run folder under this cache home, which the last check
        // lists.
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
        making.setProcessEnvironment(environment);
        // --yes lets the make run go on without questions, so it needs no input from the test.
        making.start(test::binaryFolder() + QStringLiteral("/orvane-cli"),
                     QStringList{QStringLiteral("make"), QStringLiteral("--program-dir"), program.path(),
                                 QStringLiteral("--type"), QStringLiteral("VCD"), QStringLiteral("--name"),
                                 QStringLiteral("相册"), QStringLiteral("-o"), out.path(),
                                 QStringLiteral("--size"), QStringLiteral("320x176"), QStringLiteral("--sd"),
                                 QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--yes")} +
                         album.photos);
        QVERIFY(making.waitForStarted());

        ShellOptions options;
        options.programFolder = program.path();
        options.instanceFolder = instances.path();
        int quitCode = -1;
        // Records the code, so the shell's end does not end the test process.
        options.quit = [&](int code) { quitCode = code; };
        ApplicationShell shell(std::move(options));
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(shell.mainWindow() && shell.mainWindow()->isVisible(), 30000);
        const LibraryPaths paths(program.path());
        // The work folder exists before the exit, so its absence afterwards is the exit clean-up's
        // doing.
        QVERIFY(QFileInfo::exists(paths.workFolder()));
        test::onNextModal(
            [](QDialog& box) { box.findChild<QPushButton*>(QStringLiteral("Button3"))->click(); });
        // requestExit opens the exit box, which the callback answers with Button3, the confirming
        // answer.
        shell.requestExit();
        QTRY_VERIFY(shell.hasEnded());
        QCOMPARE(quitCode, 0);
        QVERIFY(!QFileInfo::exists(paths.workFolder()));
        // The command-line run must still be working here, or the test would not cover an exit
        // during production.
        QVERIFY2(making.state() == QProcess::Running, "the album was made before the session ended");

        // Up to five minutes for the album to finish.
        QVERIFY(making.waitForFinished(300000));
        const QString log = QString::fromUtf8(making.readAllStandardOutput());
        // Standard error is added to the failure text, to show why the run failed.
        QVERIFY2(making.exitStatus() == QProcess::NormalExit && making.exitCode() == 0,
                 qPrintable(log + QString::fromUtf8(making.readAllStandardError())));
        QVERIFY(log.contains(QStringLiteral("Total frames:  1350")));
        const Result<MediaProbe> probe = probeMediaFile(out.path() + QStringLiteral("/相册.mpg"));
        QVERIFY(probe.ok());
        // The frame count probed from the written file agrees with the total in the run's log.
        QCOMPARE(probe->video->frames, 1350);
        // The session and the run each removed their own folder.
        QCOMPARE(
            QDir(cache.path() + QStringLiteral("/orvane")).entryList({QStringLiteral("run-*")}, QDir::Dirs),
            QStringList());
    }
};

QTEST_MAIN(ExitBesideProductionTest)
#include "exit_beside_production_test.moc"

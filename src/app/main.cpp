// Orvane: the application entry. `--program-dir DIR` runs on the library in DIR instead of the one beside
// the executable (or, installed, in ../share/orvane).
#include "app/information_options.h"
#include "app/ui/application_shell.h"
#include "dialogs/ui/file_dialogs.h"
#include "dialogs/ui/skin.h"
#include "dialogs/ui/studio_style.h"
#include "library/program_folder.h"
#include "library/run_folder.h"
#include "production/album_production.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

using namespace orvane;

namespace {

// "完成后自动关机": a minute to change one's mind, then the system powers off.
void shutDownAfterCountdown() {
    constexpr int kSeconds = 60;
    QProgressDialog countdown(QStringLiteral("相册制作完成，%1 秒后自动关机").arg(kSeconds),
                              QStringLiteral("取消关机"), 0, kSeconds);
    countdown.setWindowTitle(QStringLiteral("自动关机"));
    countdown.setMinimumDuration(0);
    QTimer tick;
    int left = kSeconds;
    QObject::connect(&tick, &QTimer::timeout, &countdown, [&] {
        --left;
        countdown.setValue(kSeconds - left);
        countdown.setLabelText(QStringLiteral("相册制作完成，%1 秒后自动关机").arg(left));
        if (left <= 0)
            countdown.accept();
    });
    tick.start(1000);
    countdown.exec();
    if (left <= 0 && !countdown.wasCanceled())
        QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("poweroff")});
}

} // namespace

int main(int argc, char** argv) {
    orvane::useOneAllocatorPool();
    // Answered before the application object exists, so they work without a display.
    if (const std::optional<int> answered = answerInformationOptions(argc, argv, stdout))
        return *answered;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    // The program ends by its own exit command (or a refused start), never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    applyStudioStyle(app);
    installQtChineseTranslations(app);
    QApplication::setWindowIcon(Skin::shared().appIcon());

    // Every scratch file of this run goes below its own folder, removed when the program ends.
    const RunFolderScope run;
    // A desktop session ending (SIGTERM), a closed terminal (SIGHUP) or Ctrl+C stops the work under way (a
    // production keeps its partial file), then the program ends without questions and its scratch goes.
    const RunStopRequest stopRequest([](int signalNumber) {
        QMetaObject::invokeMethod(
            qApp, [signalNumber] { QCoreApplication::exit(128 + signalNumber); }, Qt::QueuedConnection);
    });

    const QStringList args = app.arguments();
    QString chosen;
    if (const qsizetype at = args.indexOf(QStringLiteral("--program-dir")); at >= 0 && at + 1 < args.size())
        chosen = args[at + 1];
    const ProgramFolderSearch search = findProgramFolder(QApplication::applicationDirPath(), chosen);
    ShellOptions options;
    options.programFolder = search.programFolder;
    options.searchedFolders = search.searched;

    options.openFolder = [](const QString& folder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    };
    options.shutdown = shutDownAfterCountdown;

    ApplicationShell shell(std::move(options));
    shell.start();
    // A signal during the start came before the event loop could be told to end.
    if (RunStopRequest::signal() != 0)
        return 128 + RunStopRequest::signal();
    return app.exec();
}

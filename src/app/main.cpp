// Orvane: the application entry. `--program-dir DIR` runs on the library in DIR instead of the one beside
// the executable.
#include "app/information_options.h"
#include "app/ui/application_shell.h"
#include "dialogs/ui/file_dialogs.h"
#include "dialogs/ui/skin.h"
#include "dialogs/ui/studio_style.h"

#include <QApplication>
#include <QDir>

using namespace orvane;

int main(int argc, char** argv) {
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

    ShellOptions options;
    options.programFolder = QApplication::applicationDirPath();
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--program-dir")); at >= 0 && at + 1 < args.size())
        options.programFolder = QDir(args[at + 1]).absolutePath();

    ApplicationShell shell(std::move(options));
    shell.start();
    return app.exec();
}

#include "lyrics/ui/list_file_dialog.h"

#include "dialogs/ui/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>

namespace orvane {
namespace {

ListFileDialog standardDialog(const QString& caption, const QString& filter) {
    return [caption, filter](QWidget* parent, const QString& preset) {
        // The preset (the demo song on first use) opens its own folder; otherwise the last folder used.
        const QString folder = preset.isEmpty() ? fileDialogStartFolder() : QFileInfo(preset).absolutePath();
        std::unique_ptr<QFileDialog> dialog(makeListFileDialog(parent, caption, filter, folder, preset));
        return runOpenFileDialog(*dialog);
    };
}

} // namespace

QString musicFileFilter() {
    // Name filters match case-sensitively on Linux; letter classes let "SONG.MP3" through as well.
    return QStringLiteral("添加音乐文件(MP3) (*.[mM][pP]3)");
}

QString lyricFileFilter() {
    return QStringLiteral("添加歌词文件(LRC) (*.[lL][rR][cC])");
}

QFileDialog* makeListFileDialog(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& folder, const QString& preset) {
    QFileDialog* dialog = makeOpenFileDialog(parent, caption, filter);
    dialog->setDirectory(folder);
    if (!preset.isEmpty())
        dialog->selectFile(preset);
    return dialog;
}

ListFileDialog standardMusicFileDialog() {
    return standardDialog(QStringLiteral("添加音乐"), musicFileFilter());
}

ListFileDialog standardLyricFileDialog() {
    return standardDialog(QStringLiteral("添加歌词"), lyricFileFilter());
}

} // namespace orvane

/*
 * Builds the open-file dialogs that the music and lyric windows call. makeListFileDialog sets up a
 * Qt dialog, and standardDialog wraps it in a ListFileDialog function that runs it modally and
 * returns the chosen paths. Each wrapper keeps its own remembered folder, so the music and lyric
 * dialogs each reopen where their own last choice was made.
 */
#include "lyrics/ui/list_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>

namespace orvane {
namespace {

ListFileDialog standardDialog(const QString& caption, const QString& filter) {
    // Every copy of the returned function shares this folder, so it survives from one call to the
    // next; it starts at the home folder.
    auto lastFolder = std::make_shared<QString>(QDir::homePath());
    return [lastFolder, caption, filter](QWidget* parent, const QString& preset) {
        // A preset wins: preset "/songs/a.mp3" opens in "/songs". Without a preset, the folder of
        // the last accepted choice is used.
        const QString folder = preset.isEmpty() ? *lastFolder : QFileInfo(preset).absolutePath();
        // The caller owns the dialog, and the unique_ptr deletes it on both return paths.
        std::unique_ptr<QFileDialog> dialog(makeListFileDialog(parent, caption, filter, folder, preset));
        if (dialog->exec() != QDialog::Accepted)
            return QStringList();
        const QStringList files = dialog->selectedFiles();
        // Picking "/x/b.mp3" and "/x/c.mp3" stores "/x" for the next call with an empty preset; an
        // accepted but empty selection keeps the old folder.
        if (!files.isEmpty())
            *lastFolder = QFileInfo(files.first()).absolutePath();
        return files;
    };
}

} // namespace

QString musicFileFilter() {
    // Name filters match case-sensitively on Linux; letter classes let "SONG.MP3" through as well.
    return QStringLiteral("添加音乐文件(MP3) (*.[mM][pP]3)");
}

QString lyricFileFilter() {
    // Uses the same letter classes as the music filter, so "a.Lrc" matches too.
    return QStringLiteral("添加歌词文件(LRC) (*.[lL][rR][cC])");
}

QFileDialog* makeListFileDialog(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& folder, const QString& preset) {
    auto* dialog = new QFileDialog(parent, caption, folder);
    dialog->setObjectName(QStringLiteral("OpenDialog_daoru"));
    // Uses Qt's own widget dialog, so the object name and label texts set below are what the user
    // sees.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setOption(QFileDialog::ReadOnly);
    // Allows only files that exist, several at once; the caller must delete the returned dialog.
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(filter);
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("打开"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("文件名"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("文件类型"));
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("查找范围"));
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

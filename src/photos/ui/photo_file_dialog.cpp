/*
 * Provides the photo import dialog: makePhotoFileDialog returns a configured, not yet shown
 * QFileDialog for choosing several existing JPEG files. standardPhotoFileDialog wraps it in a
 * function that runs it modally and returns the chosen paths, or an empty list on cancel.
 */
#include "photos/ui/photo_file_dialog.h"

#include "dialogs/ui/file_dialogs.h"

#include <QFileDialog>

#include <memory>

namespace orvane {

QString photoFileFilter() {
    // Name filters match case-sensitively on Linux; letter classes let "IMG_0001.JPG" through as well.
    return QStringLiteral("添加照片文件(JPG) (*.[jJ][pP][gG] *.[jJ][pP][eE][gG])");
}

QFileDialog* makePhotoFileDialog(QWidget* parent, const QString& folder) {
    auto* dialog = new QFileDialog(parent, QStringLiteral("添加照片"));
    dialog->setObjectName(QStringLiteral("OpenDialog_daoru"));
    prepareFileDialog(*dialog);
    // An empty folder leaves the directory as it stands after prepareFileDialog.
    if (!folder.isEmpty())
        dialog->setDirectory(folder);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(photoFileFilter());
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("打开"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("文件名"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("文件类型"));
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("查找范围"));
    return dialog;
}

PhotoFileDialog standardPhotoFileDialog() {
    return [](QWidget* parent) {
        // The unique_ptr deletes the dialog when the lambda returns, on both the cancel and the
        // accept path.
        std::unique_ptr<QFileDialog> dialog(makePhotoFileDialog(parent, QString()));
        if (dialog->exec() != QDialog::Accepted)
            return QStringList();
        const QStringList files = dialog->selectedFiles();
        // Only an accepted choice is remembered; a cancel returns before this.
        rememberFileDialogChoice(files);
        return files;
    };
}

} // namespace orvane

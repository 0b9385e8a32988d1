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
    QFileDialog* dialog = makeOpenFileDialog(parent, QStringLiteral("添加照片"), photoFileFilter());
    if (!folder.isEmpty())
        dialog->setDirectory(folder);
    return dialog;
}

PhotoFileDialog standardPhotoFileDialog() {
    return [](QWidget* parent) {
        std::unique_ptr<QFileDialog> dialog(makePhotoFileDialog(parent, QString()));
        return runOpenFileDialog(*dialog);
    };
}

} // namespace orvane

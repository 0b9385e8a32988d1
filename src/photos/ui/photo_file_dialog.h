#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QWidget;

namespace orvane {

// OpenDialog_daoru: asks for photo files and returns their paths in the order the dialog hands them over,
// nothing when cancelled. Windows hold it as a function so that tests answer it themselves.
using PhotoFileDialog = std::function<QStringList(QWidget* parent)>;

// The dialog's filter "添加照片文件(JPG)": .jpg and .jpeg in any letter case.
QString photoFileFilter();

// The program's file dialog (prepareFileDialog), filtered to JPEG photos, several files at once, opening in
// `folder` (empty: where the last file dialog choice was made). Not shown: the caller execs it.
QFileDialog* makePhotoFileDialog(QWidget* parent, const QString& folder);

// The default PhotoFileDialog: makePhotoFileDialog, opening where the previous choice was made; the choice
// is remembered for every file dialog.
PhotoFileDialog standardPhotoFileDialog();

} // namespace orvane

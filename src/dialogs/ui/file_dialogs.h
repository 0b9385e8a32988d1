#pragma once

#include <QString>
#include <QStringList>

class QApplication;
class QFileDialog;

namespace orvane {

// Qt's own Chinese texts for its dialogs and standard buttons ("计算机", "名称", "打开" …), loaded once at
// start-up. False when the translation files are missing (the dialogs then stay partly English).
bool installQtChineseTranslations(QApplication& app);

// Every file dialog of the program goes through this before it is shown: Qt's own dialog (the same on
// every desktop), in the detail view, large enough for the name, size, type and date columns, opening in
// the folder of the last choice made in any file dialog, else the user's Pictures folder (never the bare
// home folder of root). The caller sets caption, filters and mode; afterwards it calls
// rememberFileDialogChoice with what was chosen.
void prepareFileDialog(QFileDialog& dialog);

// Where the next file dialog opens.
QString fileDialogStartFolder();

// The folder of the first chosen path becomes the next dialog's start folder.
void rememberFileDialogChoice(const QStringList& chosen);

} // namespace orvane

#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QWidget;

namespace orvane {

// The open-file dialog of the music and lyric windows: returns the chosen paths in the order the dialog hands
// them over, nothing when cancelled. `preset` is the file it opens on (empty: none). Windows hold it as a
// function so that tests answer it themselves.
using ListFileDialog = std::function<QStringList(QWidget* parent, const QString& preset)>;

// "添加音乐文件(MP3)" and "添加歌词文件(LRC)", matching the extension in any letter case.
QString musicFileFilter();
QString lyricFileFilter();

// Qt's own dialog, several files at once, opening in `folder` with `preset` selected. Not shown.
QFileDialog* makeListFileDialog(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& folder, const QString& preset);

// The default dialogs: they open on the preset file when there is one, otherwise where the previous
// choice was made.
ListFileDialog standardMusicFileDialog();
ListFileDialog standardLyricFileDialog();

} // namespace orvane

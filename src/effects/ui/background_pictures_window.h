#pragma once

#include "dialogs/ui/dialog_frame.h"
#include "effects/background_pictures.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTreeWidget;

namespace orvane {

class AlbumSession;
class Interaction;
class MovieView;

// TForm21 "背景图片": each used template's background picture and transparency, the transparency previewed
// in a small movie player over the row's picture.
class BackgroundPicturesWindow : public DialogFrame {
    Q_OBJECT

public:
    BackgroundPicturesWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    // Unpacks the transparency movie when needed, resets the controls and shows modally.
    void openWindow();
    void prepare();
    void showList();
    // A click on a row. A transparency moved on the bar but not saved for the row shown is not lost: the
    // user is asked whether to save it first.
    void selectRow(int row);
    // The track bar released at `value`: the preview only, the row is unchanged.
    void previewTransparency(int value);
    void saveSettings();
    void defaultSettings();
    void changePicture();
    // Where "更换背景图片" gets its file (the open dialog; tests answer directly).
    void setFileChooser(std::function<QString()> chooser) { m_chooseFile = std::move(chooser); }

    QTreeWidget* list() const { return m_list; }
    QLabel* pictureView() const { return m_picture; }
    QSlider* trackBar() const { return m_track; }
    QCheckBox* sameForAll() const { return m_all; }
    MovieView* player() const { return m_player; }
    QLineEdit* field(const char* name) const;

private:
    int selected() const;
    void clearInformation();
    void showRow(int row, int transparency);
    bool transparencyUnsaved() const;
    void settleUnsavedTransparency();

    AlbumSession& m_session;
    Interaction& m_interaction;
    QTreeWidget* m_list;
    QLabel* m_picture;
    QSlider* m_track;
    QCheckBox* m_all;
    MovieView* m_player;
    BackgroundMovieAlternation m_movies;
    std::function<QString()> m_chooseFile;
    int m_shownRow = -1; // the row whose picture and transparency the controls show
};

} // namespace orvane

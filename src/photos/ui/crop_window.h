#pragma once

#include "dialogs/ui/dialog_frame.h"
#include "photos/crop_editor.h"

#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTreeWidget;

namespace orvane {

class AlbumSession;
class CropCanvas;
class Interaction;

// TForm9 "照片剪裁": the crop list ListView_zhaopian_wenjian, the details of the chosen row and the editing
// area ScrollBox_jiancai_0, where the photo is zoomed (buttons or wheel), dragged (pointer or arrow keys,
// 1 pixel a press) and saved. Ctrl+Z undoes the last save, Esc leaves without saving what is shown.
class CropWindow : public DialogFrame {
    Q_OBJECT

public:
    CropWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    // Opening: the crop list rebuilt from the frames, then the window modally.
    void openWindow();
    void prepare(); // the opening without exec, for the tests and openWindow
    void selectRow(int row);

    CropEditor& editor() { return m_editor; }
    CropCanvas* canvas() const { return m_canvas; }
    QTreeWidget* cropList() const { return m_list; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void run(bool (CropEditor::*operation)());
    void refreshControls();

    AlbumSession& m_session;
    Interaction& m_interaction;
    CropEditor m_editor;
    QTreeWidget* m_list = nullptr;
    std::vector<QLineEdit*> m_details;
    QScrollArea* m_area = nullptr;
    CropCanvas* m_canvas = nullptr;
    QRadioButton* m_full = nullptr;
    QRadioButton* m_fitted = nullptr;
    std::vector<QPushButton*> m_zoomButtons; // 放大相片, 缩小相片, 默认大小
    QPushButton* m_close = nullptr;          // 取消, "返  回" once a crop is saved
    bool m_settingModes = false;             // Edit_danxuananziu_kaiguan: the window sets the radios itself
};

} // namespace orvane

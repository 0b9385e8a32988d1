#pragma once

#include "dialogs/ui/dialog_frame.h"

#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace orvane {

class AlbumSession;
class Interaction;

// TForm20 "预览此张照片所使用的模板效果": the used templates that hold the current photo; "确定" previews the
// chosen one. A photo in exactly one complete template is previewed at once and the window closes itself.
class PhotoTemplatesWindow : public DialogFrame {
    Q_OBJECT

public:
    // `preview` plays the template of a frame-slot row (the template preview window).
    PhotoTemplatesWindow(AlbumSession& session, Interaction& interaction,
                         std::function<void(int slotRow)> preview, QWidget* parent = nullptr);

    // The main window's double-click on photo row `photoRow`. Returns whether the window opened.
    bool openForPhoto(int photoRow);
    // Fills the list without showing the window (the window's show does this too).
    void showTemplatesOfPhoto(int photoRow);
    // "确定".
    void previewChosenTemplate();

    QTreeWidget* list() const { return m_list; }
    QLabel* caption() const { return m_caption; }
    QPushButton* okButton() const { return m_ok; }
    QTimer* openTimer() const { return m_openTimer; }
    QTimer* closeTimer() const { return m_closeTimer; }
    // After closing: the main window should open template management (Edit_zidongkongzhi is set).
    void setCompletionRequest(std::function<void()> request) { m_completion->set(std::move(request)); }

private:
    AlbumSession& m_session;
    Interaction& m_interaction;
    std::function<void(int)> m_preview;
    WindowAction<void()>* m_completion = new WindowAction<void()>(this, "setCompletionRequest");
    QLabel* m_caption;
    QTreeWidget* m_list;
    QPushButton* m_ok;
    QTimer* m_openTimer;
    QTimer* m_closeTimer;
};

} // namespace orvane

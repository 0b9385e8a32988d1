#pragma once

#include "dialogs/ui/dialog_frame.h"
#include "matching/template_management.h"

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTimer;
class QTreeWidget;

namespace orvane {

class AlbumSession;
class Interaction;

// TForm8 "模板管理": the library list, the used templates with the details of the shown one, its frame boxes
// (Imagem_k + j, Label_k + j) and the photo tray (one icon list, item i = photo row i). A photo is dragged
// from the tray onto a frame, or from frame to frame; the pointer may be pressed and dragged in one motion.
class TemplateManagementWindow : public DialogFrame {
    Q_OBJECT

public:
    TemplateManagementWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    // Who shows template previews; until then the preview buttons are disabled.
    void setTemplatePreviewAction(std::function<void(const TemplatePreviewRequest&)> action);

    // Opens the window modally with the tray load armed.
    void openWindow();
    // Timer1: the tray thumbnails, one progress step each.
    void loadTray();

    // The buttons, for the menus and the tests.
    void appendSelected();
    void showUsed(int row);
    void deleteSelected();
    void deleteAll();
    void previewUsed();
    void previewLibrary();

    // A drag from tray photo `photoRow` (or from frame `fromFrame` when photoRow < 0) released at a point
    // of the screen: dropped on the frame box under it, cancelled elsewhere.
    void beginTrayDrag(int photoRow, QPoint globalPos);
    void beginFrameDrag(int frameNumber, QPoint globalPos);
    void moveDrag(QPoint globalPos);
    void releaseDrag(QPoint globalPos);

    QTreeWidget* libraryList() const { return m_library; }
    QTreeWidget* usedList() const { return m_used; }
    QListWidget* tray() const { return m_tray; }
    QWidget* frameArea() const { return m_frameArea; }
    QTimer* trayTimer() const { return m_timer; }
    QLabel* statusLine() const { return m_status; }
    TemplateManagement& core() { return m_core; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    // The tray items keep the photo's picture here; the frame boxes show it.
    static constexpr int kPictureRole = Qt::UserRole + 1;

    QWidget* buildLibraryGroup();
    QWidget* buildUsedGroup();
    QWidget* buildPhotoAreas();
    void refreshUsedList();
    void refreshDetails();
    void drawFrames();
    void clearFrames();
    int frameAt(QPoint globalPos) const;
    int selectedRow(QTreeWidget* list) const;
    void hideGhost();
    void playPointer(QWidget* from, QWidget* to);

    AlbumSession& m_session;
    Interaction& m_interaction;
    TemplateManagement m_core;
    WindowAction<void(const TemplatePreviewRequest&)>* m_preview =
        new WindowAction<void(const TemplatePreviewRequest&)>(this, "setTemplatePreviewAction");

    QTreeWidget* m_library = nullptr;
    QTreeWidget* m_used = nullptr;
    std::vector<QLineEdit*> m_details;
    QScrollArea* m_frameScroll = nullptr;
    QWidget* m_frameArea = nullptr;
    std::vector<QLabel*> m_frames; // Imagem_k + j, in frame order
    QListWidget* m_tray = nullptr;
    QCheckBox* m_demo = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr; // the end of the tray load
    QTimer* m_timer = nullptr;
    QPushButton* m_previewUsed = nullptr;
    QPushButton* m_previewLibrary = nullptr;
    QAction* m_previewUsedItem = nullptr;
    QAction* m_previewLibraryItem = nullptr;
    QLabel* m_pointer = nullptr; // Image_yidongmoban, the hint animation of CheckBox_tishiyanshi
    QWidget* m_ghost = nullptr;  // ScrollBox_yidongkongjian
    QLabel* m_ghostPicture = nullptr;
    QLabel* m_ghostName = nullptr;
    int m_dragPhoto = -1;
    int m_dragFrame = -1;
};

} // namespace orvane

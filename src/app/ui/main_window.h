#pragma once

#include "app/main_commands.h"
#include "app/photo_paging.h"
#include "app/ui/command_buttons.h"
#include "app/window_layout.h"
#include "dialogs/ui/window_action.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace orvane {

class AlbumSession;
class Interaction;
class MainTitleStrip;
class CommandColumn;
class MovieView;
class PhotoListView;
class PhotoPageView;
class PictureArea;
class ProgressWindow;
class SummaryPanel;
class TransportRow;

// TForm2, the hub: a borderless window with its skinned title strip, the command column, the 800 × 450
// picture area with the transport row under it, the page of nine photos (or ListView1 in the larger modes)
// and the album's summary lists. Every command passes the playing guard first. A command whose window is
// not built yet has no action: it is shown disabled until setCommandAction gives it one.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    MainWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    // The progress window that long photo work runs in; without one the work reports to the interaction.
    void setProgressWindow(ProgressWindow* progress) { m_progress = progress; }

    // --- Commands ---
    void runCommand(MainCommand command);
    void setCommandAction(MainCommand command, std::function<void()> action);
    bool isCommandAvailable(MainCommand command) const;
    QPushButton* commandButton(MainCommand command) const;
    QAction* commandMenuItem(MainCommand command) const;
    QMenu* functionMenu() const { return m_functionMenu; }
    QMenu* sizeMenu() const { return m_sizeMenu; }

    // Windows of later steps that the main window opens for a photo or for the music.
    void setPhotoTemplatesAction(std::function<void(int row)> action) {
        m_photoTemplates->set(std::move(action));
    }
    void setMusicPreviewAction(std::function<void(const QString& mode)> action) {
        m_musicPreview->set(std::move(action));
    }
    // Deletes photos for "删除照片" (the selected row) and "全部删除" (row -1); the request token
    // (shanchu-dange-Form2 or shanchu-quanbu-Form2) is in the session's mainWindowRequest.
    void setPhotoDeletion(std::function<void(int row)> deletion);
    void setAlbumLengthRefresh(std::function<void()> refresh) {
        m_refreshAlbumLength->set(std::move(refresh));
    }

    // --- The shown photo ---
    void showPhoto(int row, int width, int height);
    void clickThumbnail(int number);
    void doubleClickThumbnail(int number);
    void clickListRow(int row);
    void pageFirst() { turnPage(PageMove::First); }
    void pagePrevious() { turnPage(PageMove::Previous); }
    void pageNext() { turnPage(PageMove::Next); }
    void pageLast() { turnPage(PageMove::Last); }
    void zoomIn();
    void zoomOut();
    void zoomDefault();
    // Rebuilds the page of nine or ListView1 under the progress window "加载照片".
    void refreshPhotoPage();
    void rebuildPhotoList();
    // After the photo list changed: lists, clocks, page 0 and no current photo.
    void photosChanged();
    // The one refresh every window that changes the album calls when it closes: the used-template, music
    // and lyric lists, the album length and both clocks follow the session, and the photo page or ListView1
    // is rebuilt (page 0, no current photo) when the photo list is no longer the one shown.
    void refreshAlbum();
    // The window of the templates that use photo `row`, as a photo's double-click opens it.
    void openPhotoTemplates(int row);

    // --- Window modes ---
    void setWindowMode(const QString& mode);
    // The same without the guard (start-up).
    void applyWindowMode(const QString& mode);
    MainWindowLayout currentLayout() const { return m_layout; }
    // "全屏窗口": full screen, or back to the mode it was pressed in.
    void toggleFullScreen();

    // --- Start-up ---
    // The initial state of the first showing (lists, flags, size, default layout).
    void prepareFirstShow();
    void showVersion();
    void releaseStartupMovie();
    void placeStartupMovie();
    MovieView* startupMovie() const;
    QTimer* loadTimer() const { return m_loadTimer; }
    QTimer* autoControlTimer() const { return m_autoControlTimer; }
    // Closing by the window manager runs the exit command; the application lets the window go at the end.
    void allowClose() { m_closeAllowed = true; }

    PictureArea* pictureArea() const { return m_picture; }
    PhotoPageView* photoPage() const { return m_page; }
    PhotoListView* photoList() const { return m_list; }
    SummaryPanel* summaries() const { return m_summaries; }
    MainTitleStrip* titleStrip() const { return m_title; }
    TransportRow* transportRow() const { return m_transport; }

Q_SIGNALS:
    void firstShown();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void connectCommands(const CommandButtons& buttons);
    void updateCommandStates();
    void relayout();
    void addPhotos(const std::function<void()>& openPhotoWindow);
    void turnPage(PageMove move);
    void choosePhoto(int row);
    void showCurrentPhotoAtZoom(QSize zoom);
    bool zoomRefused();
    bool hasCurrentPhoto() const;
    // The photo row under thumbnail k of the page shown, -1 for an empty thumbnail.
    int thumbnailRow(int number) const;
    void openMusicPreview(const QString& mode);
    void deletePhotos(const QString& token);
    void runAutoControl();
    void runWithProgress(const std::function<void(Interaction&)>& work);
    void refreshSummaries();
    QStringList photoPaths() const;
    // The picture area in the current mode: 800 × 450 by default, larger in the larger modes.
    QSize areaSize() const { return m_layout.pictureArea.size(); }
    QRect screenGeometry() const;

    AlbumSession& m_session;
    Interaction& m_interaction;
    ProgressWindow* m_progress = nullptr;

    MainTitleStrip* m_title;
    QLabel* m_bottom;
    CommandColumn* m_column;
    PictureArea* m_picture;
    TransportRow* m_transport;
    SummaryPanel* m_summaries;
    PhotoPageView* m_page;
    PhotoListView* m_list;
    QMenu* m_functionMenu = nullptr;
    QMenu* m_sizeMenu = nullptr;
    QTimer* m_loadTimer;
    QTimer* m_autoControlTimer;

    CommandButtons m_buttons;
    std::multimap<MainCommand, QAction*> m_menuItems;
    std::map<MainCommand, std::function<void()>> m_actions;
    WindowAction<void(int)>* m_photoTemplates = new WindowAction<void(int)>(this, "setPhotoTemplatesAction");
    WindowAction<void(const QString&)>* m_musicPreview =
        new WindowAction<void(const QString&)>(this, "setMusicPreviewAction");
    WindowAction<void(int)>* m_photoDeletion = new WindowAction<void(int)>(this, "setPhotoDeletion");
    WindowAction<void()>* m_refreshAlbumLength = new WindowAction<void()>(this, "setAlbumLengthRefresh");
    MainWindowLayout m_layout;
    QString m_modeBeforeFullScreen;
    // The photo list the page of nine and ListView1 were built from; empty optional: to be rebuilt.
    std::optional<QStringList> m_shownPhotos;
    bool m_firstShowDone = false;
    bool m_closeAllowed = false;
};

} // namespace orvane

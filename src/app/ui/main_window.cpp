/*
 * Builds and runs the main window. The constructor creates the skinned child widgets and wires
 * their signals either to runCommand or straight to the photo handlers, then registers the
 * window's own command actions. Every command goes through runCommand, which applies the playing
 * guard and per-command checks and then calls the action stored in m_actions. setCommandAction
 * maintains that map, and updateCommandStates mirrors it onto the buttons and menu items. Mode
 * changes go through applyWindowMode, which recomputes m_layout from the screen and lets relayout
 * place every child from it. Closes are turned into the Exit command until allowClose is called.
 */
#include "app/ui/main_window.h"
#include "dialogs/ui/pending_hint.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "app/playing_guard.h"
#include "app/shell_texts.h"
#include "app/ui/command_column.h"
#include "app/ui/introduction_window.h"
#include "app/ui/main_title_strip.h"
#include "app/ui/photo_page_view.h"
#include "app/ui/picture_area.h"
#include "app/ui/summary_panel.h"
#include "app/ui/transport_row.h"
#include "dialogs/ui/skin.h"
#include "dialogs/ui/studio_palette.h"
#include "photos/ui/photo_list_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace orvane {

MainWindow::MainWindow(AlbumSession& session, Interaction& interaction, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_session(session), m_interaction(interaction) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(text::appTitle);
    setWindowIcon(Skin::shared().appIcon());
    // Without auto-fill the palette's Window colour set below would not be painted behind the
    // children.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, studio::window);
    setPalette(background);

    m_title = new MainTitleStrip(this);
    m_bottom = new QLabel(this);
    m_bottom->setObjectName(QStringLiteral("Image_zuixiamian"));
    m_bottom->setPixmap(Skin::shared().mainBottom());
    m_bottom->setScaledContents(true);
    m_column = new CommandColumn(this);
    m_picture = new PictureArea(session, this);
    m_transport = new TransportRow(this);
    m_summaries = new SummaryPanel(session, this);
    m_page = new PhotoPageView(this);
    m_list = new PhotoListView(this);
    // The default layout shows the page of nine; relayout makes exactly one of the page and the
    // list visible for the current mode.
    m_list->hide();

    m_loadTimer = new QTimer(this);
    m_loadTimer->setObjectName(QStringLiteral("Timer_jiazai"));
    // A 1 ms single-shot timer fires once, as soon as the event loop runs again after start().
    // Only the auto-control timer is connected here; m_loadTimer is only handed out through
    // loadTimer().
    m_loadTimer->setInterval(1);
    m_loadTimer->setSingleShot(true);
    m_autoControlTimer = new QTimer(this);
    m_autoControlTimer->setObjectName(QStringLiteral("Timer_zidongkongzhi"));
    m_autoControlTimer->setInterval(1);
    m_autoControlTimer->setSingleShot(true);
    connect(m_autoControlTimer, &QTimer::timeout, this, &MainWindow::runAutoControl);

    // Each button keeps its own click connection. The lookup map m_buttons keeps only the last
    // button registered for a command, because later calls assign over earlier entries.
    connectCommands(m_column->buttons());
    connectCommands(m_transport->buttons());
    connectCommands(m_page->buttons());
    buildMenus();

    // The close button runs the Exit command, so it gets the same guard and action as the menu
    // item.
    connect(m_title, &MainTitleStrip::closeClicked, this, [this] { runCommand(MainCommand::Exit); });
    connect(m_title, &MainTitleStrip::minimizeClicked, this, &QWidget::showMinimized);
    connect(m_title, &MainTitleStrip::menuClicked, this, [this](QPoint at) { m_functionMenu->popup(at); });
    connect(m_title, &MainTitleStrip::sizeMenuClicked, this, [this](QPoint at) { m_sizeMenu->popup(at); });
    // titleDoubleClickMode picks the next mode from the current one; going through setWindowMode
    // adds the playing guard.
    connect(m_title, &MainTitleStrip::doubleClicked, this,
            [this] { setWindowMode(titleDoubleClickMode(m_session.windowMode)); });

    connect(m_page, &PhotoPageView::thumbnailClicked, this, &MainWindow::clickThumbnail);
    connect(m_page, &PhotoPageView::thumbnailDoubleClicked, this, &MainWindow::doubleClickThumbnail);
    // Hovering records "Image" plus the thumbnail number, and viewPhotoRequested parses it back.
    // For example, hovering over thumbnail 4 stores "Image4", and mid(5) turns that into 4 for
    // clickThumbnail.
    connect(m_page, &PhotoPageView::thumbnailHovered, this,
            [this](int k) { m_session.Edit_Image_kongjian = QStringLiteral("Image") + QString::number(k); });
    connect(m_page, &PhotoPageView::viewPhotoRequested, this, [this] {
        const QString hovered = m_session.Edit_Image_kongjian;
        if (hovered.startsWith(QLatin1String("Image")))
            clickThumbnail(hovered.mid(5).toInt());
    });
    connect(m_page, &PhotoPageView::previewRequested, this,
            [this] { m_interaction.message(text::doubleClickToPreview); });
    connect(m_page, &PhotoPageView::pageRequested, this, &MainWindow::turnPage);

    connect(m_list, &PhotoListView::rowClicked, this, &MainWindow::clickListRow);
    // The same order as doubleClickThumbnail: the templates window for the row opens first, and
    // the row is chosen afterwards.
    connect(m_list, &PhotoListView::rowDoubleClicked, this, [this](int row) {
        if (refuseWhilePlaying(m_session, m_interaction))
            return;
        (*m_photoTemplates)(row);
        clickListRow(row);
    });
    connect(m_list, &PhotoListView::rowRightPressed, this, [this](int row) {
        if (refuseWhilePlaying(m_session, m_interaction))
            return;
        // A right press only records the row as current and shows the idle picture; it does not
        // display the photo.
        m_session.Edit_hangshu = QString::number(row);
        m_picture->showIdlePicture();
    });
    connect(m_list, &PhotoListView::previewRequested, this, [this] {
        // Preview reuses the double-click path by emitting the row signal, so the guard and the
        // templates window apply; with no current row (-1) nothing happens.
        if (const int row = m_list->currentRow(); row >= 0)
            Q_EMIT m_list->rowDoubleClicked(row);
    });
    // The token chooses single or full deletion; deletePhotos stores it in mainWindowRequest for
    // the deletion callback.
    connect(m_list, &PhotoListView::deleteRequested, this,
            [this] { deletePhotos(QString::fromLatin1(token::shanchu_dange_Form2)); });
    connect(m_list, &PhotoListView::deleteAllRequested, this,
            [this] { deletePhotos(QString::fromLatin1(token::shanchu_quanbu_Form2)); });

    connect(m_summaries, &SummaryPanel::musicDoubleClicked, this,
            [this] { openMusicPreview(QString::fromLatin1(token::bofangyingyue)); });
    connect(m_summaries, &SummaryPanel::lyricsDoubleClicked, this,
            [this] { openMusicPreview(QString::fromLatin1(token::bofanggeci)); });

    // The main window's own commands; the others come with their windows.
    setCommandAction(MainCommand::ZoomIn, [this] { zoomIn(); });
    setCommandAction(MainCommand::ZoomOut, [this] { zoomOut(); });
    setCommandAction(MainCommand::ZoomDefault, [this] { zoomDefault(); });
    setCommandAction(MainCommand::PagePrevious, [this] { pagePrevious(); });
    setCommandAction(MainCommand::PageNext, [this] { pageNext(); });
    setCommandAction(MainCommand::FullScreenWindow, [this] { toggleFullScreen(); });
    // These call applyWindowMode directly, so the only guard they get is runCommand's, when the
    // command is marked guarded.
    setCommandAction(MainCommand::LargeWindow,
                     [this] { applyWindowMode(QString::fromLatin1(token::fangda_chuangkou)); });
    setCommandAction(MainCommand::DefaultWindow,
                     [this] { applyWindowMode(QString::fromLatin1(token::moren_chuangkou)); });
    // The window is modal and on the stack; exec() blocks until it closes, and the window is
    // destroyed when the lambda returns.
    setCommandAction(MainCommand::Introduction, [this] {
        // Shown inside the program: no web browser needed, nothing written beside the program.
        IntroductionWindow window(this);
        window.exec();
    });
    updateCommandStates();
    // Only the size is applied here; the window's position follows the layout only once
    // applyWindowMode sets the full geometry.
    m_layout = mainWindowLayout(m_session.windowMode, screenGeometry());
    resize(m_layout.window.size());
}

// The three window sizes appear in both menus, so m_menuItems is a multimap. One command can map
// to two actions, and updateCommandStates enables or disables both.
void MainWindow::buildMenus() {
    m_functionMenu = new QMenu(this);
    m_functionMenu->setObjectName(QStringLiteral("PopupMenu_zhujiemian_youshangjiao_caidan"));
    const auto item = [this](QMenu* menu, MainCommand command, bool named) {
        const MainCommandInfo& info = mainCommandInfo(command);
        QAction* action = menu->addAction(commandIcon(command), info.caption.trimmed());
        // Only the function-menu copies get the info.menu object name, so each name sits on a
        // single action.
        if (named)
            action->setObjectName(info.menu);
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        m_menuItems.emplace(command, action);
    };
    for (const MainCommand command :
         {MainCommand::AddPhotos, MainCommand::AddMusic, MainCommand::AddLyrics, MainCommand::CropPhotos,
          MainCommand::PictureQuality, MainCommand::SyncEffect, MainCommand::TemplateManagement,
          MainCommand::InsertVideo, MainCommand::BackgroundPictures, MainCommand::TextEffects,
          MainCommand::PictureEffects})
        item(m_functionMenu, command, true);
    m_functionMenu->addSeparator();
    for (const MainCommand command :
         {MainCommand::ProduceVcd, MainCommand::ProduceSvcd, MainCommand::ProduceDvd, MainCommand::ProduceAvi,
          MainCommand::ProduceMp4})
        item(m_functionMenu, command, true);
    m_functionMenu->addSeparator();
    for (const MainCommand command :
         {MainCommand::DefaultWindow, MainCommand::LargeWindow, MainCommand::FullScreenWindow})
        item(m_functionMenu, command, true);
    m_functionMenu->addSeparator();
    item(m_functionMenu, MainCommand::Exit, true);

    m_sizeMenu = new QMenu(this);
    m_sizeMenu->setObjectName(QStringLiteral("PopupMenu_chuangkou_daxiao"));
    for (const MainCommand command :
         {MainCommand::DefaultWindow, MainCommand::LargeWindow, MainCommand::FullScreenWindow})
        item(m_sizeMenu, command, false);
}

void MainWindow::connectCommands(const CommandButtons& buttons) {
    for (const auto& [command, button] : buttons) {
        m_buttons[command] = button;
        // The init-capture copies the structured binding, because structured bindings cannot be
        // captured directly before C++20.
        connect(button, &QPushButton::clicked, this, [this, command = command] { runCommand(command); });
    }
}

// The steps run in a fixed order: the guard (only for commands marked guarded), then availability,
// then the per-command preconditions, the action itself, and finally the follow-up refresh. A
// command without an action is only logged.
void MainWindow::runCommand(MainCommand command) {
    const MainCommandInfo& info = mainCommandInfo(command);
    if (info.guarded && refuseWhilePlaying(m_session, m_interaction))
        return;
    const auto found = m_actions.find(command);
    if (found == m_actions.end()) {
        logLine(QStringLiteral("the command %1 is not available yet").arg(info.caption.trimmed()));
        return;
    }
    // Copied: the action may replace itself.
    const std::function<void()> action = found->second;
    switch (command) {
    case MainCommand::AddPhotos:
        // addPhotos runs the action between its own clearing and refreshAlbum. The early return
        // keeps the post-action switch from running for it.
        addPhotos(action);
        return;
    case MainCommand::TemplateManagement:
        // Template management and the photo files both need at least one imported photo; otherwise
        // only a message is shown.
        if (m_session.ListView_daoru_zhaopian.empty()) {
            m_interaction.message(text::noPhotosForTemplateManagement);
            return;
        }
        break;
    case MainCommand::PhotoFiles:
        if (m_session.ListView_daoru_zhaopian.empty()) {
            m_interaction.message(text::noPhotos);
            return;
        }
        break;
    default:
        break;
    }
    action();
    // The music and lyric windows change the album, so refreshAlbum updates the summaries and
    // clocks. It also rebuilds the photo views if the photo paths changed.
    switch (command) {
    case MainCommand::AddMusic:
    case MainCommand::AddLyrics:
        refreshAlbum();
        break;
    default:
        break;
    }
}

// An empty function removes the command, which makes it unavailable and disables its buttons and
// menu items again.
void MainWindow::setCommandAction(MainCommand command, std::function<void()> action) {
    if (action)
        m_actions[command] = std::move(action);
    else
        m_actions.erase(command);
    updateCommandStates();
}

bool MainWindow::isCommandAvailable(MainCommand command) const {
    return m_actions.count(command) > 0;
}

QPushButton* MainWindow::commandButton(MainCommand command) const {
    const auto found = m_buttons.find(command);
    return found == m_buttons.end() ? nullptr : found->second;
}

QAction* MainWindow::commandMenuItem(MainCommand command) const {
    const auto found = m_menuItems.find(command);
    return found == m_menuItems.end() ? nullptr : found->second;
}

// A button with no text shows its caption as the tooltip. When the command is unavailable,
// kPendingHint is appended in full-width parentheses, giving "<caption>（<hint>）". A button with
// text shows only the hint when unavailable, and no tooltip otherwise.
void MainWindow::updateCommandStates() {
    for (const auto& [command, button] : m_buttons) {
        const bool available = isCommandAvailable(command);
        button->setEnabled(available);
        const QString caption = mainCommandInfo(command).caption.trimmed();
        if (button->text().isEmpty())
            button->setToolTip(
                available ? caption : caption + QStringLiteral("（") + kPendingHint + QStringLiteral("）"));
        else
            button->setToolTip(available ? QString() : kPendingHint);
    }
    for (const auto& [command, action] : m_menuItems)
        action->setEnabled(isCommandAvailable(command));
    // The actions at indices 2 and 3 of the list's menu are enabled only while a photo deletion is
    // wired.
    m_list->menu()->actions().value(2)->setEnabled(m_photoDeletion->isWired());
    m_list->menu()->actions().value(3)->setEnabled(m_photoDeletion->isWired());
}

void MainWindow::setPhotoDeletion(std::function<void(int row)> deletion) {
    m_photoDeletion->set(std::move(deletion));
    updateCommandStates();
}

// This acts only when the session's auto-control field holds the dakai_mobanguanli_anniu token;
// the command then passes runCommand's checks like a click would.
void MainWindow::runAutoControl() {
    if (m_session.Edit_zidongkongzhi == QLatin1String(token::dakai_mobanguanli_anniu))
        runCommand(MainCommand::TemplateManagement);
}

// The mode is the bofangyingyue or bofanggeci token. The preview is refused while playing or when
// no music is imported.
void MainWindow::openMusicPreview(const QString& mode) {
    if (refuseWhilePlaying(m_session, m_interaction))
        return;
    if (m_session.ListView_daoru_yinyue.empty()) {
        m_interaction.message(text::noMusic);
        return;
    }
    (*m_musicPreview)(mode);
}

// --- Window modes ---

QRect MainWindow::screenGeometry() const {
    // Before the window is on a screen, the primary screen is used; with no screen at all, a
    // kDefaultWindowSize rectangle at the origin is used.
    QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->geometry() : QRect(QPoint(0, 0), kDefaultWindowSize);
}

void MainWindow::setWindowMode(const QString& mode) {
    if (refuseWhilePlaying(m_session, m_interaction))
        return;
    applyWindowMode(mode);
}

void MainWindow::toggleFullScreen() {
    const bool full = m_session.windowMode == QLatin1String(token::quanping_chuangkou);
    // Leaving full screen returns to the recorded mode, or to moren_chuangkou when none was
    // recorded.
    if (full) {
        applyWindowMode(m_modeBeforeFullScreen.isEmpty() ? QString::fromLatin1(token::moren_chuangkou)
                                                         : m_modeBeforeFullScreen);
        return;
    }
    applyWindowMode(QString::fromLatin1(token::quanping_chuangkou));
}

void MainWindow::applyWindowMode(const QString& mode) {
    // The previous mode is recorded only when entering full screen from another mode. Reapplying
    // full screen therefore never overwrites it with the full-screen token itself.
    const bool toFull = mode == QLatin1String(token::quanping_chuangkou);
    if (toFull && m_session.windowMode != mode)
        m_modeBeforeFullScreen = m_session.windowMode;
    // The area size is captured before the new layout, so the end of this method can tell whether
    // the shown photo must be resized.
    const QSize areaBefore = areaSize();
    m_session.windowMode = mode;
    m_layout = mainWindowLayout(mode, screenGeometry());
    m_title->setDraggable(mode != QLatin1String(token::quanping_chuangkou));
    setGeometry(m_layout.window);
    relayout();
    // The field stays "0" until releaseStartupMovie sets "1", so an unreleased startup movie is
    // placed again in the new picture area.
    if (m_session.Edit_ShockwaveFlash_qi_dong_dong_hua == QLatin1String("0"))
        placeStartupMovie();
    // The list is always emptied. It is refilled only when the list, rather than the page of nine,
    // is visible in the new layout and photos exist.
    m_list->clear();
    if (!m_layout.photoPageVisible && !m_session.ListView_daoru_zhaopian.empty())
        rebuildPhotoList();
    // A shown photo is shown again at the default size of the area it now has.
    if (const int shown = m_picture->shownPhoto();
        shown >= 0 && areaSize() != areaBefore && shown < int(m_session.ListView_daoru_zhaopian.size()))
        choosePhoto(shown);
}

// The fixed pieces use constants: the title strip across the top, the bottom edge at the bottom,
// and the command column at x 8, running from kPictureFrameTop to 8 pixels above kPhotoPageTop.
// Everything else comes from m_layout.
void MainWindow::relayout() {
    const int w = width();
    const int h = height();
    m_title->setGeometry(0, 0, w, kTitleStripHeight);
    m_bottom->setGeometry(0, h - kBottomEdgeHeight, w, kBottomEdgeHeight);
    m_column->setGeometry(8, kPictureFrameTop, CommandColumn::kWidth, kPhotoPageTop - kPictureFrameTop - 8);
    m_picture->place(m_layout.pictureFrame, m_layout.pictureArea);
    m_transport->setGeometry(m_layout.transportRow);
    m_summaries->setVisible(!m_layout.summaries.isEmpty());
    if (!m_layout.summaries.isEmpty()) {
        m_summaries->setGeometry(m_layout.summaries);
        // Raised above the siblings created before it, so the summaries stay on top wherever they
        // overlap.
        m_summaries->raise();
    }
    m_page->setVisible(m_layout.photoPageVisible);
    m_page->setGeometry(0, kPhotoPageTop, w, PhotoPageView::kHeight);
    m_list->setVisible(!m_layout.photoPageVisible);
    m_list->setGeometry(m_layout.photoList);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizes from any source, including setGeometry in applyWindowMode, re-place the children.
    relayout();
}

// --- Start-up ---

void MainWindow::prepareFirstShow() {
    // The flag reads kaishi until refreshPhotoPage sets jieshu. The mode and size are reset to the
    // default regardless of the earlier mode; m_modeBeforeFullScreen is left as it is.
    m_session.firstPageFlag = QString::fromLatin1(token::kaishi);
    m_page->clear();
    m_summaries->refresh();
    m_transport->setClocks(m_session.Label_danqianshijian, m_session.Label_zongshijian);
    m_session.windowMode = QString::fromLatin1(token::moren_chuangkou);
    m_layout = mainWindowLayout(m_session.windowMode, screenGeometry());
    resize(kDefaultWindowSize);
    relayout();
}

void MainWindow::showVersion() {
    QLabel* version = m_title->versionLabel();
    version->setText(m_session.Label_banben);
    // Fixed pixel positions inside the title strip for the version text and the 32 × 32 icon.
    version->move(300, 18);
    version->show();
    m_title->iconLabel()->setGeometry(7, 8, 32, 32);
}

MovieView* MainWindow::startupMovie() const {
    return m_picture->startupMovie();
}

void MainWindow::placeStartupMovie() {
    m_picture->placeStartupMovie();
}

void MainWindow::releaseStartupMovie() {
    m_picture->releaseStartupMovie();
    // showPhoto and applyWindowMode test this field, reading "0" as a startup movie still in
    // place.
    m_session.Edit_ShockwaveFlash_qi_dong_dong_hua = QStringLiteral("1");
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show emits firstShown; showing again after minimising does not. The
    // zero-delay timer emits once the show event has finished.
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        // After the window is on screen, as the described start-up does it.
        QTimer::singleShot(0, this, &MainWindow::firstShown);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Until allowClose is called, each close is ignored and turned into the Exit command.
    if (m_closeAllowed) {
        event->accept();
        return;
    }
    event->ignore();
    runCommand(MainCommand::Exit);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const bool full = m_session.windowMode == QLatin1String(token::quanping_chuangkou);
    // F11 toggles in any mode, while Escape acts only in full screen. Both are refused while
    // playing, and the key is consumed either way.
    if (event->key() == Qt::Key_F11 || (event->key() == Qt::Key_Escape && full)) {
        if (!refuseWhilePlaying(m_session, m_interaction))
            toggleFullScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace orvane

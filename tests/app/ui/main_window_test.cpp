/*
 * Widget tests for MainWindow built directly over an AlbumSession, with no shell and no library. A
 * RecordingInteraction captures each message the window would show, and a ProgressWindow is
 * attached. Tests drive the window through runCommand, its paging, zoom, thumbnail and window-mode
 * methods, or synthetic mouse and key events. They then compare session fields, widget geometry
 * and the recorded messages. Photos are real image files written by test::writePhoto into the
 * fixture's temporary folder. Setting Edit_tuichu to the play token is how the guard tests make
 * the album count as playing.
 */
#include "album/album_session.h"
#include "album/texts.h"
#include "app/main_commands.h"
#include "app/photo_fixture.h"
#include "app/shell_texts.h"
#include "app/ui/main_title_strip.h"
#include "app/ui/main_window.h"
#include "app/ui/photo_page_view.h"
#include "app/ui/picture_area.h"
#include "app/ui/shell_fixture.h"
#include "app/ui/summary_panel.h"
#include "app/ui/thumbnail_label.h"
#include "app/ui/transport_row.h"
#include "app/wiring/production_windows.h"
#include "dialogs/ui/progress_window.h"
#include "dialogs/ui/skin.h"
#include "photos/ui/photo_list_view.h"
#include "playback/album_timeline.h"
#include "playback/ui/movie_view.h"
#include "production/production_texts.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <map>
#include <memory>

using namespace orvane;

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // A main window over a fresh session, answering through a recorder, with its progress window.
    struct Fixture {
        // Members are built in declaration order, so messages exists before progress and window
        // take it. The program folder is set only after the window is built, and prepareFirstShow
        // runs once the progress window is attached.
        Fixture() : progress(messages), window(session, messages) {
            session.programFolder = folder.path();
            window.setProgressWindow(&progress);
            window.prepareFirstShow();
        }
        // Numbering always starts at 1, so a later call writes photo 1 again and appends it as a
        // further entry.
        void addPhotos(int count, QSize size = {400, 300}) {
            for (int n = 1; n <= count; ++n)
                session.ListView_daoru_zhaopian.push_back(test::writePhoto(folder.path(), n, size));
        }
        void play() { session.Edit_tuichu = QString::fromLatin1(token::bofang_kaishi); }
        QLabel* picture() const { return window.pictureArea()->picture(); }

        QTemporaryDir folder;
        AlbumSession session;
        test::RecordingInteraction messages;
        ProgressWindow progress;
        // Declared last, so it is destroyed first, before the progress window and recorder it
        // refers to.
        MainWindow window;
    };

private Q_SLOTS:
    void everyCommandIsRefusedWhilePlaying() {
        Fixture f;
        std::map<MainCommand, int> runs;
        // Commands still waiting for their windows are guarded as well.
        for (const MainCommandInfo& info : mainCommands()) {
            f.messages.messages.clear();
            f.play();
            f.window.runCommand(info.command);
            // With no actions set, a guarded command gives one playing refusal and an unguarded
            // one gives no message.
            const QStringList expected = info.guarded ? QStringList{text::playingRefusal} : QStringList{};
            QCOMPARE(f.messages.messages, expected);
        }
        // Every command now gets a counting action; the captured copy of the command keeps each
        // lambda tied to its own command.
        for (const MainCommandInfo& info : mainCommands())
            f.window.setCommandAction(info.command, [&runs, command = info.command] { ++runs[command]; });
        for (const MainCommandInfo& info : mainCommands()) {
            f.messages.messages.clear();
            f.play();
            f.window.runCommand(info.command);
            // While playing, guarded commands never reach their action, and unguarded ones run it
            // once.
            QCOMPARE(runs[info.command], info.guarded ? 0 : 1);
            QCOMPARE(f.messages.messages.size(), info.guarded ? 1 : 0);
        }
        // Play, stop and exit are the ones that stay usable.
        for (const MainCommand command : {MainCommand::Play, MainCommand::Stop, MainCommand::Exit})
            QVERIFY(!mainCommandInfo(command).guarded);
    }

    void playingGuardCoversPagingZoomThumbnailsAndModes() {
        Fixture f;
        f.addPhotos(12);
        f.window.refreshPhotoPage();
        f.play();
        // The page number is kept to show that the refused pageNext left it unchanged.
        const QString page = f.session.Edit_fangye_hao;
        f.window.pageNext();
        f.window.zoomIn();
        f.window.clickThumbnail(1);
        f.window.setWindowMode(QString::fromLatin1(token::quanping_chuangkou));
        // Four refusals, one per call, and the page, chosen row and window mode all stay as they
        // were.
        QCOMPARE(f.messages.messages, QStringList(4, text::playingRefusal));
        QCOMPARE(f.session.Edit_fangye_hao, page);
        QCOMPARE(f.session.Edit_hangshu, QLatin1String(token::wu));
        QCOMPARE(f.session.windowMode, QLatin1String(token::moren_chuangkou));
    }

    void commandsWithoutTheirWindowAreShownDisabled() {
        Fixture f;
        // Commands whose actions come from other windows stay visible but disabled, each with a
        // tooltip, until an action is set.
        for (const MainCommand pending :
             {MainCommand::AddPhotos, MainCommand::AddMusic, MainCommand::TemplateManagement,
              MainCommand::ProduceDvd, MainCommand::Play, MainCommand::PhotoFiles}) {
            QPushButton* button = f.window.commandButton(pending);
            QVERIFY(button);
            QVERIFY(!button->isHidden());
            QVERIFY(!button->isEnabled());
            QVERIFY(!button->toolTip().isEmpty());
        }
        QVERIFY(!f.window.commandMenuItem(MainCommand::AddPhotos)->isEnabled());
        // Commands the main window handles itself are enabled from the start.
        for (const MainCommand working : {MainCommand::ZoomIn, MainCommand::ZoomOut, MainCommand::ZoomDefault,
                                          MainCommand::FullScreenWindow, MainCommand::Introduction,
                                          MainCommand::PagePrevious, MainCommand::PageNext})
            QVERIFY(f.window.commandButton(working)->isEnabled());
        int opened = 0;
        f.window.setCommandAction(MainCommand::AddMusic, [&] { ++opened; });
        // Setting the action enables both the button and the menu item.
        QVERIFY(f.window.commandButton(MainCommand::AddMusic)->isEnabled());
        QVERIFY(f.window.commandMenuItem(MainCommand::AddMusic)->isEnabled());
        f.window.commandButton(MainCommand::AddMusic)->click();
        QCOMPARE(opened, 1);
    }

    // MP4 sits beside VCD, SVCD, DVD and AVI, as a button and a menu item, and launches as they do.
    void mp4IsOfferedBesideTheDiscCommands() {
        Fixture f;
        // With the production windows installed and no photos in the session, each launch gives
        // the no-photos message, once from the button and once from the menu item.
        installProductionWindows(f.window, f.session, f.messages);
        for (const MainCommand command : {MainCommand::ProduceDvd, MainCommand::ProduceMp4}) {
            QPushButton* button = f.window.commandButton(command);
            QVERIFY(button && !button->isHidden() && button->isEnabled());
            QVERIFY(f.window.commandMenuItem(command)->isEnabled());
            f.messages.messages.clear();
            button->click();
            f.window.commandMenuItem(command)->trigger();
            QCOMPARE(f.messages.messages, QStringList(2, production_text::meiyouZhaopian));
        }
        QCOMPARE(f.window.commandButton(MainCommand::ProduceMp4)->text().trimmed(), QStringLiteral("MP4"));
        // Shown and grabbed to a PNG in the temp folder so the layout can be looked at; nothing
        // checks the image.
        f.window.show();
        f.window.grab().save(QDir::temp().filePath(QStringLiteral("TForm2-mp4.png")));
    }

    void controlsCarryTheirNames() {
        Fixture f;
        for (const MainCommandInfo& info : mainCommands()) {
            // Commands with no button or menu entry leave that field empty and are skipped.
            if (!info.button.isEmpty())
                QVERIFY2(f.window.findChild<QPushButton*>(info.button), qPrintable(info.button));
            if (!info.menu.isEmpty())
                QVERIFY2(f.window.functionMenu()->findChild<QAction*>(info.menu), qPrintable(info.menu));
        }
        for (const char* name : {"ScrollBox_zhujiemian",
                                 "ScrollBox_zhujiemian_kuang_00001",
                                 "Image_zhujiemian",
                                 "ScrollBox_qi_dong_dong_hua",
                                 "ListView1",
                                 "ListView_daoru_moban",
                                 "ListView_daoru_yinyue",
                                 "ListView_daoru_geci",
                                 "Label_danqianshijian",
                                 "Label_zongshijian",
                                 "Timer_jiazai",
                                 "Timer_zidongkongzhi",
                                 "Label_guanbi",
                                 "Label_quanping",
                                 "Label_huanyuan",
                                 "Label_banben",
                                 "Image_ico",
                                 "ScrollBox14",
                                 "ScrollBox12",
                                 "Image9",
                                 "Label_mingcheng_009"})
            QVERIFY2(f.window.findChild<QObject*>(QString::fromLatin1(name)), name);
        // In the default mode the picture area is 800 by 450 and a thumbnail cell is 127 wide.
        QCOMPARE(f.window.pictureArea()->area()->size(), QSize(800, 450));
        QCOMPARE(f.window.photoPage()->thumbnail(1)->parentWidget()->width(), 127);
    }

    void pagingAnswersAtTheEnds_data() {
        QTest::addColumn<int>("photos");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("message");
        // Rows give photo count, move, resulting page and expected message. With nine photos per
        // page, nine photos make one page, ten make pages 0 and 1, and twenty make pages 0 to 2.
        QTest::newRow("no photos") << 0 << "next" << 0 << text::noPhotos;
        QTest::newRow("nine photos: next") << 9 << "next" << 0 << text::alreadyLastPage;
        QTest::newRow("nine photos: last") << 9 << "last" << 0 << text::alreadyLastPage;
        QTest::newRow("first page: previous") << 20 << "previous" << 0 << text::alreadyFirstPage;
        QTest::newRow("first page: first") << 20 << "first" << 0 << text::alreadyFirstPage;
        QTest::newRow("ten photos: next") << 10 << "next" << 1 << QString();
        QTest::newRow("twenty photos: last") << 20 << "last" << 2 << QString();
    }

    void pagingAnswersAtTheEnds() {
        QFETCH(int, photos);
        QFETCH(QString, move);
        QFETCH(int, page);
        QFETCH(QString, message);
        Fixture f;
        f.addPhotos(photos);
        if (move == QLatin1String("next"))
            f.window.pageNext();
        else if (move == QLatin1String("last"))
            f.window.pageLast();
        else if (move == QLatin1String("previous"))
            f.window.pagePrevious();
        else
            f.window.pageFirst();
        QCOMPARE(f.messages.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f.session.Edit_fangye_hao, QString::number(page));
        // A move that succeeds loads the page through the progress window, titled loadingPhotos
        // with one step per thumbnail, and hides the window when done.
        if (message.isEmpty()) {
            QCOMPARE(f.progress.windowTitle(), text::loadingPhotos);
            QCOMPARE(f.progress.progressBar()->maximum(), 9);
            QVERIFY(!f.progress.isVisible());
        }
    }

    void secondPageOfTenShowsOnePhoto() {
        Fixture f;
        f.addPhotos(10);
        f.window.photosChanged();
        PhotoPageView* page = f.window.photoPage();
        for (int k = 1; k <= 9; ++k)
            QVERIFY(page->thumbnail(k)->hasPicture());
        QCOMPARE(f.session.firstPageFlag, QLatin1String(token::jieshu));
        f.window.commandButton(MainCommand::PageNext)->click();
        QCOMPARE(f.session.Edit_fangye_hao, QStringLiteral("1"));
        QVERIFY(page->thumbnail(1)->hasPicture());
        // Thumbnail 1 of page 1 is the tenth photo, so its tooltip and label name photo_10.
        QCOMPARE(page->thumbnail(1)->toolTip(),
                 QStringLiteral("鼠标双击预览模板效果。    第10张, 照片名称: photo_10"));
        QCOMPARE(page->nameLabel(1)->text(), QStringLiteral("photo_10"));
        for (int k = 2; k <= 9; ++k) {
            QVERIFY(!page->thumbnail(k)->hasPicture());
            QVERIFY(page->nameLabel(k)->text().isEmpty());
        }
        // PageNext stays enabled on the last page; as the paging test shows, the refusal there
        // comes as a message.
        QVERIFY(f.window.commandButton(MainCommand::PageNext)->isEnabled());
        f.window.pagePrevious();
        QCOMPARE(f.session.Edit_fangye_hao, QStringLiteral("0"));
        QCOMPARE(page->nameLabel(9)->text(), QStringLiteral("photo_9"));
        QVERIFY(f.messages.messages.isEmpty());
    }

    void clickingAThumbnailShowsItsPhoto() {
        Fixture f;
        f.addPhotos(10, {1600, 900});
        f.window.photosChanged();
        f.window.pageNext();
        QTest::mouseClick(f.window.photoPage()->thumbnail(1), Qt::LeftButton);
        // The row is page × 9 + thumbnail − 1, so page 1, thumbnail 1 gives 9.
        QCOMPARE(f.session.Edit_hangshu, QStringLiteral("9"));
        QVERIFY(f.window.photoPage()->thumbnail(1)->isCurrent());
        // The current mark follows the row: it is gone on page 0 and back on page 1.
        f.window.pagePrevious();
        for (int k = 1; k <= 9; ++k)
            QVERIFY(!f.window.photoPage()->thumbnail(k)->isCurrent());
        f.window.pageNext();
        QVERIFY(f.window.photoPage()->thumbnail(1)->isCurrent());
        // The session stores 794 by 444 for the 1600 by 900 photo, while the label shows 800 by
        // 450.
        QCOMPARE(f.session.Edit_Width_01, QStringLiteral("794"));
        QCOMPARE(f.session.Edit_Height_01, QStringLiteral("444"));
        // Landscape photos fill the area's width by default.
        QCOMPARE(f.picture()->size(), QSize(800, 450));
        QCOMPARE(f.picture()->pos(), QPoint(0, 0));
        // A choice takes the area from the startup movie.
        QCOMPARE(f.session.Edit_ShockwaveFlash_qi_dong_dong_hua, QStringLiteral("1"));

        // An empty thumbnail does nothing at all, not even while the album plays.
        f.play();
        QTest::mouseClick(f.window.photoPage()->thumbnail(2), Qt::LeftButton);
        QVERIFY(f.messages.messages.isEmpty());
        QCOMPARE(f.session.Edit_hangshu, QStringLiteral("9"));
    }

    void showPhotoFollowsTheDisplaySettings_data() {
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<bool>("landscapeFit");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QPoint>("at");
        // For an 800 by 450 area, fill keeps 800 by 600 and centres it vertically at (450 − 600) /
        // 2 = −75. Fit scales to height 444: width 444 × 800 / 600 = 592, at x = (800 − 592) / 2 =
        // 104 and y = (450 − 444) / 2 = 3. The portrait photo becomes 333 by 444, at x = 400 − 333
        // / 2 = 234 with integer halving.
        QTest::newRow("landscape fill") << QSize(800, 600) << false << QSize(800, 600) << QPoint(0, -75);
        QTest::newRow("landscape fit") << QSize(800, 600) << true << QSize(592, 444) << QPoint(104, 3);
        QTest::newRow("square fit") << QSize(1000, 1000) << true << QSize(444, 444) << QPoint(178, 3);
        QTest::newRow("portrait") << QSize(300, 400) << false << QSize(333, 444) << QPoint(234, 3);
    }

    void showPhotoFollowsTheDisplaySettings() {
        QFETCH(QSize, photo);
        QFETCH(bool, landscapeFit);
        QFETCH(QSize, shown);
        QFETCH(QPoint, at);
        Fixture f;
        f.addPhotos(1, photo);
        // Only the landscape display setting is switched; the portrait row leaves it off and still
        // fits the height.
        if (landscapeFit)
            f.session.systemSettings.zhujiemian_heng_xianshi =
                QString::fromLatin1(token::zhujiemian_heng_shizhong);
        f.window.showPhoto(0, 800, 450);
        QCOMPARE(f.picture()->size(), shown);
        QCOMPARE(f.picture()->pos(), at);
        QCOMPARE(f.picture()->pixmap().size(), shown);
    }

    void zoomOutStepsDownThenReturnsToTheDefault() {
        Fixture f;
        f.addPhotos(3, {1600, 900});
        f.window.photosChanged();
        f.window.clickThumbnail(2);
        QCOMPARE(f.session.Edit_hangshu, QStringLiteral("1"));
        QList<int> widths;
        // Each zoomOut takes 80 from the width, 794 down to 74 in nine steps. The tenth gives
        // cannotZoomOut, the only message, and goes back to 794.
        for (int step = 0; step < 10; ++step) {
            f.window.zoomOut();
            widths.append(f.session.Edit_Width_01.toInt());
        }
        QCOMPARE(widths, (QList<int>{714, 634, 554, 474, 394, 314, 234, 154, 74, 794}));
        QCOMPARE(f.messages.messages, QStringList{text::cannotZoomOut});
        QCOMPARE(f.session.Edit_Height_01, QStringLiteral("444"));
        // Back at the default size: filled to the 794 of the stored width.
        QCOMPARE(f.picture()->width(), 794);

        // zoomIn adds 80, giving 874 wide; 874 × 900 / 1600 = 491.6, truncated to 491 high.
        f.window.zoomIn();
        QCOMPARE(f.session.Edit_Width_01, QStringLiteral("874"));
        QCOMPARE(f.session.Edit_Height_01, QStringLiteral("491"));
        QCOMPARE(f.picture()->size(), QSize(874, 491));
        f.window.zoomDefault();
        QCOMPARE(f.session.Edit_Width_01, QStringLiteral("794"));
    }

    void zoomNeedsAChosenPhoto() {
        Fixture f;
        // No photos at all gives noPhotos. Photos with none chosen give noPhotoChosen for each of
        // the three zooms, and no width is stored.
        f.window.zoomIn();
        QCOMPARE(f.messages.messages, QStringList{text::noPhotos});
        f.addPhotos(2);
        f.messages.messages.clear();
        for (const MainCommand zoom : {MainCommand::ZoomIn, MainCommand::ZoomOut, MainCommand::ZoomDefault})
            f.window.runCommand(zoom);
        QCOMPARE(f.messages.messages, QStringList(3, text::noPhotoChosen));
        QCOMPARE(f.session.Edit_Width_01, QString());
    }

    // 放大 and 缩小 act on the photo the picture area shows, however the current row was lost meanwhile; a
    // new photo list leaves no photo marked on the page.
    void zoomActsOnThePhotoShown() {
        Fixture f;
        f.addPhotos(3, {1600, 900});
        f.window.photosChanged();
        f.window.clickThumbnail(2);
        QVERIFY(f.window.photoPage()->thumbnail(2)->isCurrent());
        // The chosen row is cleared, so the zoom must recover row 1 from the photo the picture
        // area shows.
        f.session.Edit_hangshu = QString::fromLatin1(token::wu);
        f.window.runCommand(MainCommand::ZoomIn);
        QVERIFY(f.messages.messages.isEmpty());
        QCOMPARE(f.session.Edit_hangshu, QStringLiteral("1"));
        QCOMPARE(f.picture()->size(), QSize(874, 491));
        f.window.runCommand(MainCommand::ZoomOut);
        // 874 − 80 = 794 wide, and 794 × 900 / 1600 = 446.6 gives 446 high, not the 444 of the
        // default size.
        QCOMPARE(f.picture()->size(), QSize(794, 446));
        QVERIFY(f.messages.messages.isEmpty());

        // Photos added: the shown photo's row names another photo now; the idle picture and no mark.
        f.addPhotos(1);
        // After refreshAlbum no photo is shown (shownPhoto is −1), so zooming has nothing to act
        // on.
        f.window.refreshAlbum();
        QCOMPARE(f.window.pictureArea()->shownPhoto(), -1);
        for (int k = 1; k <= 4; ++k)
            QVERIFY(!f.window.photoPage()->thumbnail(k)->isCurrent());
        f.window.runCommand(MainCommand::ZoomIn);
        QCOMPARE(f.messages.messages, QStringList{text::noPhotoChosen});
    }

    // 全屏窗口 pressed again returns to the mode it was pressed in; the picture area follows each mode.
    void fullScreenReturnsToThePreviousMode() {
        Fixture f;
        f.window.show();
        const QRect screen = f.window.screen()->geometry();
        const auto mode = [&f] { return f.session.windowMode; };
        // Runs once from the large mode and once from the default mode; pressing full screen twice
        // must restore each. from is compared by pointer, which holds because it is taken from the
        // same two constants.
        for (const char* from : {token::fangda_chuangkou, token::moren_chuangkou}) {
            f.window.runCommand(from == token::fangda_chuangkou ? MainCommand::LargeWindow
                                                                : MainCommand::DefaultWindow);
            f.window.runCommand(MainCommand::FullScreenWindow);
            QCOMPARE(mode(), QLatin1String(token::quanping_chuangkou));
            QCOMPARE(f.window.pictureArea()->area()->geometry(),
                     mainWindowLayout(mode(), screen).pictureArea);
            f.window.runCommand(MainCommand::FullScreenWindow);
            QCOMPARE(mode(), QLatin1String(from));
            QCOMPARE(f.window.geometry(), mainWindowLayout(mode(), screen).window);
        }
        // The default mode keeps its 800 × 450.
        QCOMPARE(f.window.pictureArea()->area()->size(), QSize(800, 450));
        // F11 and Esc do the same.
        QTest::keyClick(&f.window, Qt::Key_F11);
        QCOMPARE(mode(), QLatin1String(token::quanping_chuangkou));
        QTest::keyClick(&f.window, Qt::Key_Escape);
        QCOMPARE(mode(), QLatin1String(token::moren_chuangkou));
        f.window.hide();
    }

    void draggingKeepsThePressedPointUnderThePointer() {
        Fixture f;
        f.addPhotos(1, {800, 600});
        f.window.photosChanged();
        f.window.clickThumbnail(1);
        QLabel* picture = f.picture();
        const QPoint start = picture->pos();
        // Pressing sets the drag flag to the pressed token. The move keeps the pressed point under
        // the pointer, so going from (10, 10) to (30, 40) shifts the picture by (20, 30).
        QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(f.session.Edit_tuodong_kaiguan, QLatin1String(token::anxia));
        // A move with the left button held, sent straight to the picture.
        QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), picture->mapToGlobal(QPointF(30, 40)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &move);
        QCOMPARE(picture->pos(), start + QPoint(20, 30));
        QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(f.session.Edit_tuodong_kaiguan, QLatin1String(token::songkai));
    }

    void windowModesFollowTheScreen() {
        Fixture f;
        f.addPhotos(2);
        // The third photo is written with false; the list check below counts it as the unreadable
        // one, and it still gets a list item.
        f.session.ListView_daoru_zhaopian.push_back(test::writePhoto(f.folder.path(), 3, {400, 300}, false));
        f.window.photosChanged();
        f.window.show();
        const QRect screen = f.window.screen()->geometry();
        // In each mode the window, picture frame, picture area and photo list follow
        // mainWindowLayout for this screen, and exactly one of photo page and photo list is
        // visible.
        for (const char* mode :
             {token::fangda_chuangkou, token::quanping_chuangkou, token::moren_chuangkou}) {
            const QString name = QString::fromLatin1(mode);
            f.window.setWindowMode(name);
            const MainWindowLayout expected = mainWindowLayout(name, screen);
            QCOMPARE(f.session.windowMode, name);
            QCOMPARE(f.window.geometry(), expected.window);
            QCOMPARE(f.window.pictureArea()->geometry(), expected.pictureFrame);
            QCOMPARE(f.window.pictureArea()->area()->geometry(), expected.pictureArea);
            QCOMPARE(f.window.photoPage()->isVisible(), expected.photoPageVisible);
            QCOMPARE(f.window.photoList()->isVisible(), !expected.photoPageVisible);
            if (expected.photoPageVisible) {
                // The list stays empty while the page of nine is shown.
                QCOMPARE(f.window.photoList()->count(), 0);
            } else {
                QCOMPARE(f.window.photoList()->geometry(), expected.photoList);
                // One item per photo, the unreadable one included, in photo order.
                QCOMPARE(f.window.photoList()->count(), 3);
                QCOMPARE(f.window.photoList()->item(2)->text(), QStringLiteral("photo_3.jpg"));
                QCOMPARE(f.window.photoList()->gridSize(), QSize(145, 120));
                QCOMPARE(f.window.photoList()->iconSize(), QSize(125, 80));
            }
        }
        // The unreadable photo produced no message.
        QVERIFY(f.messages.messages.isEmpty());
        f.window.hide();
    }

    void titleDoubleClickTogglesFullScreen() {
        Fixture f;
        f.window.show();
        QWidget* strip = f.window.titleStrip();
        // A double-click in the strip turns the default mode into full screen covering the screen,
        // and a second one turns it back.
        QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(600, 20));
        QCOMPARE(f.session.windowMode, QLatin1String(token::quanping_chuangkou));
        QCOMPARE(f.window.geometry(), f.window.screen()->geometry());
        QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(600, 20));
        QCOMPARE(f.session.windowMode, QLatin1String(token::moren_chuangkou));
        // From the large mode, a double-click goes to the default mode rather than to full screen.
        f.window.applyWindowMode(QString::fromLatin1(token::fangda_chuangkou));
        QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(600, 20));
        QCOMPARE(f.session.windowMode, QLatin1String(token::moren_chuangkou));
        f.window.hide();
    }

    void listRowsChooseAndRefuse() {
        Fixture f;
        f.addPhotos(3);
        f.window.applyWindowMode(QString::fromLatin1(token::fangda_chuangkou));
        // Row −1 means nothing chosen and gives noPhotoChosen; row 2 becomes the chosen row and
        // its picture is shown.
        f.window.clickListRow(-1);
        QCOMPARE(f.messages.messages, QStringList{text::noPhotoChosen});
        f.window.clickListRow(2);
        QCOMPARE(f.session.Edit_hangshu, QStringLiteral("2"));
        QVERIFY(f.picture()->width() > 0);
    }

    void addPhotosReleasesTheStartupMovieAndShowsTheFirstPage() {
        Fixture f;
        QVERIFY(f.window.startupMovie());
        int opened = 0;
        // When the action runs, the window has already dropped the startup movie and shows the
        // add-photos hint; the action then adds four photos.
        f.window.setCommandAction(MainCommand::AddPhotos, [&] {
            ++opened;
            QVERIFY(!f.window.startupMovie());
            // The album has no photos yet: the picture area asks for them.
            QVERIFY(f.window.pictureArea()->showsAddPhotosHint());
            f.addPhotos(4);
        });
        // Stale page and row, which adding photos must reset to page 0 and no row.
        f.session.Edit_fangye_hao = QStringLiteral("3");
        f.session.Edit_hangshu = QStringLiteral("7");
        f.window.runCommand(MainCommand::AddPhotos);
        QCOMPARE(opened, 1);
        QCOMPARE(f.session.Edit_ShockwaveFlash_qi_dong_dong_hua, QStringLiteral("1"));
        QCOMPARE(f.session.Edit_fangye_hao, QStringLiteral("0"));
        QCOMPARE(f.session.Edit_hangshu, QLatin1String(token::wu));
        QVERIFY(f.window.photoPage()->thumbnail(4)->hasPicture());
        QVERIFY(!f.window.photoPage()->thumbnail(5)->hasPicture());
        // Back without a chosen photo: the resting picture, without the request to add photos.
        QVERIFY(!f.window.pictureArea()->showsAddPhotosHint());
        QVERIFY(!f.picture()->pixmap().isNull());
        // The resting picture is idlePicture(false); idlePicture(true) must differ, so the check
        // tells the two apart.
        const QImage resting = f.picture()->pixmap().toImage();
        QCOMPARE(resting, Skin::shared().idlePicture(false).toImage());
        QVERIFY(resting != Skin::shared().idlePicture(true).toImage());
    }

    // Every window that changes the album calls refreshAlbum when it closes; whatever it changed, the main
    // window's lists, clocks and photo page then equal the session.
    void refreshAlbumLeavesTheListsEqualToTheSession() {
        Fixture f;
        // The length hook recomputes the session's album length from its lists.
        f.window.setAlbumLengthRefresh([&f] { refreshAlbumLength(f.session); });
        for (int n = 0; n < 6; ++n) { // library template n lasts 100 × (n + 1) frames
            TemplateIndexRecord library;
            library.mbdx = QString::number(100 * (n + 1));
            f.session.ListView_mobancanshu.push_back(library);
        }
        // Builds a used-template row: number n, a time of 4 × (n + 1) seconds, and a match state
        // that is yiwancheng only when complete.
        const auto used = [](int number, const QString& name, bool complete = true) {
            UsedTemplateRecord row;
            row.xuhao = QString::number(number);
            row.moban = name;
            row.shichang = QStringLiteral("00:00:%1").arg(4 * (number + 1), 2, 10, QLatin1Char('0'));
            row.zhaopianpipei = complete ? text::yiwancheng : QStringLiteral("未完成");
            return row;
        };
        std::vector<UsedTemplateRecord>& templates = f.session.ListView_moban_shiyong;
        f.addPhotos(3);
        for (int n = 0; n < 5; ++n)
            templates.push_back(used(n, QStringLiteral("模板%1").arg(n)));
        f.window.photosChanged();
        // The expected totals count a complete used row numbered n as library template n, 100 × (n
        // + 1) frames, plus 150 when any row counts, at 25 frames a second. Rows 0 to 4 give 1500
        // + 150 = 1650 frames, 66 seconds.
        QCOMPARE(f.window.transportRow()->totalClock()->text(), QStringLiteral("00:01:06")); // 1500 + 150

        struct Step {
            const char* name;
            std::function<void()> change;
            const char* total;
        };
        int nextPhoto = 4;
        // Deleting row 3 leaves 1100 + 150 = 1250 frames, 00:00:50. Appending row 5 adds 600 for
        // 00:01:14, and marking it incomplete takes it back out. Adding row 1 gives 1450
        // (00:00:58), and dropping row 0 gives 1350 (00:00:54).
        const std::vector<Step> steps = {
            {"template management deletes used template 4", [&] { templates.erase(templates.begin() + 3); },
             "00:00:50"},
            {"and appends 幸福拼图 with its frames filled",
             [&] { templates.push_back(used(5, QStringLiteral("幸福拼图"))); }, "00:01:14"},
            {"a template left with an empty frame",
             [&] { templates.back().zhaopianpipei = QStringLiteral("未完成"); }, "00:00:50"},
            {"photo import adds photos and a template",
             [&] {
                 for (int n = 0; n < 8; ++n)
                     f.session.ListView_daoru_zhaopian.push_back(
                         test::writePhoto(f.folder.path(), nextPhoto++, {400, 300}));
                 templates.push_back(used(1, QStringLiteral("新模板")));
             },
             "00:00:58"},
            {"photo deletion takes a photo and its template",
             [&] {
                 f.session.ListView_daoru_zhaopian.erase(f.session.ListView_daoru_zhaopian.begin());
                 templates.erase(templates.begin());
             },
             "00:00:54"},
            {"a combo template replaces the templates",
             [&] {
                 // Two rows numbered 2 give 300 + 300 + 150 = 750 frames, 00:00:30. Music and
                 // lyrics alone leave that total, until the sync mode makes the total follow the
                 // music's 00:03:05.
                 templates = {used(2, QStringLiteral("组合")), used(2, QStringLiteral("组合"))};
             },
             "00:00:30"},
            {"a crop changes no list", [] {}, "00:00:30"},
            {"music and lyrics added",
             [&] {
                 MusicRecord song;
                 song.yinyuemingcheng = QStringLiteral("甜蜜蜜");
                 song.yinyueshichang = QStringLiteral("00:03:05");
                 f.session.ListView_daoru_yinyue.push_back(song);
                 LyricRecord lyric;
                 lyric.gecimingcheng = QStringLiteral("甜蜜蜜");
                 lyric.leixing = QStringLiteral(".lrc");
                 f.session.ListView_daoru_LRC.push_back(lyric);
             },
             "00:00:30"},
            {"music sync lasts as long as the music",
             [&] { f.session.syncMode = QString::fromLatin1(token::yinyue_tongbu); }, "00:03:05"},
            {"every photo and template deleted",
             [&] {
                 f.session.ListView_daoru_zhaopian.clear();
                 templates.clear();
             },
             "00:00:00"},
        };
        // After each step, refreshAlbum must make the template list match the session row by row.
        // The music and lyric lists must match in count, both clocks must agree with the session's
        // total, and the current clock must read zero.
        for (const Step& step : steps) {
            step.change();
            f.window.refreshAlbum();
            const QByteArray name = step.name;
            QStringList expected;
            // Shown numbers are positions counted from 1, not the rows' own xuhao, so the two
            // combo rows numbered 2 show as 1 and 2.
            for (size_t i = 0; i < templates.size(); ++i)
                expected << QString::number(i + 1) + QLatin1Char('|') + templates[i].moban +
                                QLatin1Char('|') + templates[i].shichang;
            QStringList shown;
            QTreeWidget* list = f.window.summaries()->templates();
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                shown << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(1) +
                             QLatin1Char('|') + list->topLevelItem(i)->text(2);
            QVERIFY2(shown == expected, name + ": " + shown.join(QLatin1Char(',')).toUtf8());
            QCOMPARE(f.window.summaries()->music()->topLevelItemCount(),
                     int(f.session.ListView_daoru_yinyue.size()));
            QCOMPARE(f.window.summaries()->lyrics()->topLevelItemCount(),
                     int(f.session.ListView_daoru_LRC.size()));
            QVERIFY2(f.session.Label_zongshijian == QLatin1String(step.total),
                     name + ": " + f.session.Label_zongshijian.toUtf8());
            QCOMPARE(f.window.transportRow()->totalClock()->text(), f.session.Label_zongshijian);
            QCOMPARE(f.window.transportRow()->currentClock()->text(), QStringLiteral("00:00:00"));
            // The page of nine shows the first photos of the list as it is now.
            const int photos = int(f.session.ListView_daoru_zhaopian.size());
            for (int k = 1; k <= kPhotosPerPage; ++k) {
                // A thumbnail holds a picture only while a photo exists for its slot.
                QVERIFY2(f.window.photoPage()->thumbnail(k)->hasPicture() == (k <= photos), name);
                if (k <= photos)
                    QCOMPARE(f.window.photoPage()->nameLabel(k)->text(),
                             f.session.ListView_daoru_zhaopian[size_t(k - 1)].zhaopian);
            }
        }
    }

    void introductionShowsInsideTheProgramAndWritesNothing() {
        Fixture f;
        QString shown;
        QString window;
        test::onNextModal([&](QDialog& dialog) {
            window = dialog.objectName();
            // If the text browser is missing, shown stays empty and the check below fails.
            if (auto* page = dialog.findChild<QTextBrowser*>(QStringLiteral("TextBrowser_jianjie")))
                shown = page->toPlainText();
            dialog.findChild<QPushButton*>(QStringLiteral("Button_fanhui"))->click();
        });
        f.window.runCommand(MainCommand::Introduction);
        QCOMPARE(window, QStringLiteral("IntroductionWindow"));
        QVERIFY2(shown.contains(QStringLiteral("制作流程")), qPrintable(shown));
        QVERIFY(f.messages.messages.isEmpty());
        // The program folder holds no files afterwards.
        QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), QStringList());
    }

    void refusalsOfTheOtherWindows() {
        Fixture f;
        int managed = 0;
        f.window.setCommandAction(MainCommand::TemplateManagement, [&] { ++managed; });
        // With no photos the guard answers, and the action that was set never runs.
        f.window.runCommand(MainCommand::TemplateManagement);
        QCOMPARE(f.messages.messages, QStringList{text::noPhotosForTemplateManagement});
        QCOMPARE(managed, 0);

        f.messages.messages.clear();
        // The double-click lands on the music list's viewport, where Qt item views receive mouse
        // events; with no music it gives noMusic.
        QTest::mouseDClick(f.window.findChild<QWidget*>(QStringLiteral("ListView_daoru_yinyue"))
                               ->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport")),
                           Qt::LeftButton);
        QCOMPARE(f.messages.messages, QStringList{text::noMusic});

        f.messages.messages.clear();
        // The second entry of the photo page's menu answers with the double-click hint.
        f.window.photoPage()->menu()->actions().at(1)->trigger();
        QCOMPARE(f.messages.messages, QStringList{text::doubleClickToPreview});
    }

    void deferredTemplateManagementRunsFromTheTimer() {
        Fixture f;
        f.addPhotos(1);
        int managed = 0;
        f.window.setCommandAction(MainCommand::TemplateManagement, [&] { ++managed; });
        // With the auto-control token for template management set and the timer started by hand,
        // the timer must run the action once and stop itself.
        f.session.Edit_zidongkongzhi = QString::fromLatin1(token::dakai_mobanguanli_anniu);
        f.window.autoControlTimer()->start();
        QTRY_COMPARE(managed, 1);
        QVERIFY(!f.window.autoControlTimer()->isActive());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

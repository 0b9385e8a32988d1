#include "album/album_session.h"
#include "app/main_commands.h"
#include "app/photo_fixture.h"
#include "app/shell_texts.h"
#include "app/ui/main_title_strip.h"
#include "app/ui/main_window.h"
#include "app/ui/photo_list_view.h"
#include "app/ui/photo_page_view.h"
#include "app/ui/picture_area.h"
#include "app/ui/shell_fixture.h"
#include "app/ui/thumbnail_label.h"
#include "dialogs/ui/progress_window.h"
#include "dialogs/ui/skin.h"
#include "playback/ui/movie_view.h"
#include "production/production_texts.h"
#include "production/ui/production_windows.h"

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
#include <QtTest>

#include <map>
#include <memory>

using namespace orvane;

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // A main window over a fresh session, answering through a recorder, with its progress window.
    struct Fixture {
        Fixture() : progress(messages), window(session, messages) {
            session.programFolder = folder.path();
            window.setProgressWindow(&progress);
            window.prepareFirstShow();
        }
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
            const QStringList expected = info.guarded ? QStringList{text::playingRefusal} : QStringList{};
            QCOMPARE(f.messages.messages, expected);
        }
        for (const MainCommandInfo& info : mainCommands())
            f.window.setCommandAction(info.command, [&runs, command = info.command] { ++runs[command]; });
        for (const MainCommandInfo& info : mainCommands()) {
            f.messages.messages.clear();
            f.play();
            f.window.runCommand(info.command);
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
        const QString page = f.session.Edit_fangye_hao;
        f.window.pageNext();
        f.window.zoomIn();
        f.window.clickThumbnail(1);
        f.window.setWindowMode(QString::fromLatin1(token::quanping_chuangkou));
        QCOMPARE(f.messages.messages, QStringList(4, text::playingRefusal));
        QCOMPARE(f.session.Edit_fangye_hao, page);
        QCOMPARE(f.session.Edit_hangshu, QLatin1String(token::wu));
        QCOMPARE(f.session.windowMode, QLatin1String(token::moren_chuangkou));
    }

    void commandsWithoutTheirWindowAreShownDisabled() {
        Fixture f;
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
        for (const MainCommand working : {MainCommand::ZoomIn, MainCommand::ZoomOut, MainCommand::ZoomDefault,
                                          MainCommand::FullScreenWindow, MainCommand::Introduction,
                                          MainCommand::PagePrevious, MainCommand::PageNext})
            QVERIFY(f.window.commandButton(working)->isEnabled());
        int opened = 0;
        f.window.setCommandAction(MainCommand::AddMusic, [&] { ++opened; });
        QVERIFY(f.window.commandButton(MainCommand::AddMusic)->isEnabled());
        QVERIFY(f.window.commandMenuItem(MainCommand::AddMusic)->isEnabled());
        f.window.commandButton(MainCommand::AddMusic)->click();
        QCOMPARE(opened, 1);
    }

    // MP4 sits beside VCD, SVCD, DVD and AVI, as a button and a menu item, and launches as they do.
    void mp4IsOfferedBesideTheDiscCommands() {
        Fixture f;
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
        f.window.show();
        f.window.grab().save(QDir::temp().filePath(QStringLiteral("TForm2-mp4.png")));
    }

    void controlsCarryTheirNames() {
        Fixture f;
        for (const MainCommandInfo& info : mainCommands()) {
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
        QCOMPARE(f.window.pictureArea()->area()->size(), QSize(800, 450));
        QCOMPARE(f.window.photoPage()->thumbnail(1)->parentWidget()->width(), 127);
    }

    void pagingAnswersAtTheEnds_data() {
        QTest::addColumn<int>("photos");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("message");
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
        QCOMPARE(page->thumbnail(1)->toolTip(),
                 QStringLiteral("鼠标双击预览模板效果。    第10张, 照片名称: photo_10"));
        QCOMPARE(page->nameLabel(1)->text(), QStringLiteral("photo_10"));
        for (int k = 2; k <= 9; ++k) {
            QVERIFY(!page->thumbnail(k)->hasPicture());
            QVERIFY(page->nameLabel(k)->text().isEmpty());
        }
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
        QCOMPARE(f.session.Edit_hangshu, QStringLiteral("9"));
        QVERIFY(f.window.photoPage()->thumbnail(1)->isCurrent());
        f.window.pagePrevious();
        for (int k = 1; k <= 9; ++k)
            QVERIFY(!f.window.photoPage()->thumbnail(k)->isCurrent());
        f.window.pageNext();
        QVERIFY(f.window.photoPage()->thumbnail(1)->isCurrent());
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
        for (int step = 0; step < 10; ++step) {
            f.window.zoomOut();
            widths.append(f.session.Edit_Width_01.toInt());
        }
        QCOMPARE(widths, (QList<int>{714, 634, 554, 474, 394, 314, 234, 154, 74, 794}));
        QCOMPARE(f.messages.messages, QStringList{text::cannotZoomOut});
        QCOMPARE(f.session.Edit_Height_01, QStringLiteral("444"));
        // Back at the default size: filled to the 794 of the stored width.
        QCOMPARE(f.picture()->width(), 794);

        f.window.zoomIn();
        QCOMPARE(f.session.Edit_Width_01, QStringLiteral("874"));
        QCOMPARE(f.session.Edit_Height_01, QStringLiteral("491"));
        QCOMPARE(f.picture()->size(), QSize(874, 491));
        f.window.zoomDefault();
        QCOMPARE(f.session.Edit_Width_01, QStringLiteral("794"));
    }

    void zoomNeedsAChosenPhoto() {
        Fixture f;
        f.window.zoomIn();
        QCOMPARE(f.messages.messages, QStringList{text::noPhotos});
        f.addPhotos(2);
        f.messages.messages.clear();
        for (const MainCommand zoom : {MainCommand::ZoomIn, MainCommand::ZoomOut, MainCommand::ZoomDefault})
            f.window.runCommand(zoom);
        QCOMPARE(f.messages.messages, QStringList(3, text::noPhotoChosen));
        QCOMPARE(f.session.Edit_Width_01, QString());
    }

    void draggingKeepsThePressedPointUnderThePointer() {
        Fixture f;
        f.addPhotos(1, {800, 600});
        f.window.photosChanged();
        f.window.clickThumbnail(1);
        QLabel* picture = f.picture();
        const QPoint start = picture->pos();
        QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(f.session.Edit_tuodong_kaiguan, QLatin1String(token::anxia));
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
        f.session.ListView_daoru_zhaopian.push_back(test::writePhoto(f.folder.path(), 3, {400, 300}, false));
        f.window.photosChanged();
        f.window.show();
        const QRect screen = f.window.screen()->geometry();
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
        QVERIFY(f.messages.messages.isEmpty());
        f.window.hide();
    }

    void titleDoubleClickTogglesFullScreen() {
        Fixture f;
        f.window.show();
        QWidget* strip = f.window.titleStrip();
        QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(600, 20));
        QCOMPARE(f.session.windowMode, QLatin1String(token::quanping_chuangkou));
        QCOMPARE(f.window.geometry(), f.window.screen()->geometry());
        QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(600, 20));
        QCOMPARE(f.session.windowMode, QLatin1String(token::moren_chuangkou));
        f.window.applyWindowMode(QString::fromLatin1(token::fangda_chuangkou));
        QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(600, 20));
        QCOMPARE(f.session.windowMode, QLatin1String(token::moren_chuangkou));
        f.window.hide();
    }

    void listRowsChooseAndRefuse() {
        Fixture f;
        f.addPhotos(3);
        f.window.applyWindowMode(QString::fromLatin1(token::fangda_chuangkou));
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
        f.window.setCommandAction(MainCommand::AddPhotos, [&] {
            ++opened;
            QVERIFY(!f.window.startupMovie());
            // The album has no photos yet: the picture area asks for them.
            QVERIFY(f.window.pictureArea()->showsAddPhotosHint());
            f.addPhotos(4);
        });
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
        const QImage resting = f.picture()->pixmap().toImage();
        QCOMPARE(resting, Skin::shared().idlePicture(false).toImage());
        QVERIFY(resting != Skin::shared().idlePicture(true).toImage());
    }

    void introductionShowsInsideTheProgramAndWritesNothing() {
        Fixture f;
        QString shown;
        QString window;
        test::onNextModal([&](QDialog& dialog) {
            window = dialog.objectName();
            if (auto* page = dialog.findChild<QTextBrowser*>(QStringLiteral("TextBrowser_jianjie")))
                shown = page->toPlainText();
            dialog.findChild<QPushButton*>(QStringLiteral("Button_fanhui"))->click();
        });
        f.window.runCommand(MainCommand::Introduction);
        QCOMPARE(window, QStringLiteral("IntroductionWindow"));
        QVERIFY2(shown.contains(QStringLiteral("制作流程")), qPrintable(shown));
        QVERIFY(f.messages.messages.isEmpty());
        QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), QStringList());
    }

    void refusalsOfTheOtherWindows() {
        Fixture f;
        int managed = 0;
        f.window.setCommandAction(MainCommand::TemplateManagement, [&] { ++managed; });
        f.window.runCommand(MainCommand::TemplateManagement);
        QCOMPARE(f.messages.messages, QStringList{text::noPhotosForTemplateManagement});
        QCOMPARE(managed, 0);

        f.messages.messages.clear();
        QTest::mouseDClick(f.window.findChild<QWidget*>(QStringLiteral("ListView_daoru_yinyue"))
                               ->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport")),
                           Qt::LeftButton);
        QCOMPARE(f.messages.messages, QStringList{text::noMusic});

        f.messages.messages.clear();
        f.window.photoPage()->menu()->actions().at(1)->trigger();
        QCOMPARE(f.messages.messages, QStringList{text::doubleClickToPreview});
    }

    void deferredTemplateManagementRunsFromTheTimer() {
        Fixture f;
        f.addPhotos(1);
        int managed = 0;
        f.window.setCommandAction(MainCommand::TemplateManagement, [&] { ++managed; });
        f.session.Edit_zidongkongzhi = QString::fromLatin1(token::dakai_mobanguanli_anniu);
        f.window.autoControlTimer()->start();
        QTRY_COMPARE(managed, 1);
        QVERIFY(!f.window.autoControlTimer()->isActive());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

/*
 * Tests the photo files window, the thumbnail grid opened from the photo window. FilesFixture adds
 * it to PhotoWindowFixture and wires it as the application does: deletions go through the photo
 * window's carryOutDeletionRequests, while the show, templates and main-window refresh callbacks
 * only append strings to calls. Tests that open the window modally first arm whenReady, because
 * loading runs after the window appears. The poll waits for the window to be visible, the progress
 * window to stop and the grid to hold three items, then acts and leaves. Other tests call
 * loadThumbnails directly and drive buttons, menu actions and grid signals, checking session
 * fields, messages and calls.
 */
#include "photos/ui/photo_window_fixture.h"

#include "photos/photo_texts.h"
#include "photos/photo_thumbnails.h"
#include "photos/ui/photo_files_window.h"
#include "photos/ui/photo_list_view.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace orvane;
using namespace orvane::test;

namespace {

// The photo files window wired to a photo window as the application wires them; what it asks of the main
// window is recorded ("show 2", "templates 2", "refresh deleted" …).
struct FilesFixture : PhotoWindowFixture {
    // The base fixture is built first, so session, messages and progress exist before files is
    // made from them.
    FilesFixture() : files(session, messages) {
        files.setProgressWindow(&progress);
        // The files window does no deletion itself: it hands the row to the photo window and
        // returns that call's result.
        files.setDeletion([this](int row) { return window.carryOutDeletionRequests(row); });
        files.setShowPhotoAction([this](int row) { calls.append(QStringLiteral("show %1").arg(row)); });
        files.setPhotoTemplatesAction(
            [this](int row) { calls.append(QStringLiteral("templates %1").arg(row)); });
        files.setMainWindowRefresh([this](bool deleted) {
            calls.append(deleted ? QStringLiteral("refresh deleted") : QStringLiteral("refresh"));
        });
        // This link lets the photo window's "缩略图方式显示照片" button open files, as the first test does.
        window.setPhotoFilesWindow(&files);
    }
    PhotoListView* grid() const { return files.thumbnails(); }
    // The grid items' texts, in row order.
    QStringList captions() const {
        QStringList out;
        for (int i = 0; i < grid()->count(); ++i)
            out.append(grid()->item(i)->text());
        return out;
    }
    void select(int row) { grid()->setCurrentRow(row); }
    // Returns nullptr when no button has exactly this caption, so a wrong caption crashes at the
    // click.
    QPushButton* button(const char* caption) { return buttonWithCaption(files, QString::fromUtf8(caption)); }

    PhotoFilesWindow files;
    QStringList calls;
};

// A rect of the given size whose centre is moved onto the screen's centre, which is where the
// window-size buttons are expected to put the window.
QRect centred(QSize size, const QRect& screen) {
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(screen.center());
    return frame;
}

} // namespace

class PhotoFilesWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithTheGridAndLeavesResetting() {
        FilesFixture f;
        f.addThree();
        // A large thumbnail box and a pending request are set before opening, so the checks after
        // leaving can show both being reset.
        f.session.ScrollBox_xianshituxiang_Width = QStringLiteral("375");
        f.session.ScrollBox_xianshituxiang_Height = QStringLiteral("240");
        f.session.photoFilesRequest = QLatin1String(token::shanchu_dange);
        QRect opened;
        QStringList shown;
        // Armed before the click that opens the modal window. Geometry and captions are taken
        // while it is open, and "返回" then closes it.
        whenReady([&] { return f.files.isVisible() && !f.progress.isRunning() && f.grid()->count() == 3; },
                  [&] {
                      opened = f.files.geometry();
                      shown = f.captions();
                      f.button("返回")->click();
                  });
        // Centred on the window it is opened from, like every framed window, and kept on the screen.
        const QPoint expectedAt =
            DialogFrame::centredPosition(PhotoFilesWindow::kDefaultSize, QApplication::activeWindow());
        buttonWithCaption(f.window, QStringLiteral("缩略图方式显示照片"))->click();
        QCOMPARE(f.files.objectName(), QStringLiteral("TForm42"));
        QCOMPARE(f.files.windowTitle(), QStringLiteral("照片文件"));
        QCOMPARE(opened, QRect(expectedAt, PhotoFilesWindow::kDefaultSize));
        QCOMPARE(shown, (QStringList{QStringLiteral("photo_1.jpg"), QStringLiteral("photo_2.jpg"),
                                     QStringLiteral("photo_3.jpg")}));
        QCOMPARE(f.progress.windowTitle(), QStringLiteral("加载照片"));
        // Left: small thumbnails again, no request, the main window's list reloaded, the grid emptied.
        QCOMPARE(f.calls, QStringList{QStringLiteral("refresh")});
        QCOMPARE(thumbnailBox(f.session), kSmallThumbnailBox);
        QVERIFY(f.session.photoFilesRequest.isEmpty());
        QCOMPARE(f.grid()->count(), 0);
    }

    // An empty control means the Escape key instead of a mouse click.
    void everyWayOutLeavesTheSameWay_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("close label") << "Label_guanbi";
        QTest::newRow("close key") << "";
    }

    void everyWayOutLeavesTheSameWay() {
        QFETCH(QString, control);
        FilesFixture f;
        f.addThree();
        f.session.ScrollBox_xianshituxiang_Width = QStringLiteral("375");
        whenReady([&] { return f.files.isVisible() && !f.progress.isRunning() && f.grid()->count() == 3; },
                  [&] {
                      if (control.isEmpty())
                          QTest::keyClick(&f.files, Qt::Key_Escape);
                      else
                          QTest::mouseClick(f.files.findChild<QWidget*>(control), Qt::LeftButton);
                  });
        // openWindow returns only once the window has been left, so the checks below see the state
        // after leaving.
        f.files.openWindow();
        QVERIFY(!f.files.isVisible());
        QCOMPARE(f.calls, QStringList{QStringLiteral("refresh")});
        // The width set to "375" above is back at the small "125" after leaving.
        QCOMPARE(f.session.ScrollBox_xianshituxiang_Width, QStringLiteral("125"));
    }

    // The spacing is the box plus 20 across and 40 down: 375 + 20 = 395 and 240 + 40 = 280; 125 +
    // 20 = 145 and 80 + 40 = 120.
    void thumbnailSizesRebuildTheGrid_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("spacing");
        QTest::newRow("放大照片") << "放大照片" << QSize(375, 240) << QSize(395, 280);
        QTest::newRow("缩小照片") << "缩小照片" << QSize(125, 80) << QSize(145, 120);
    }

    void thumbnailSizesRebuildTheGrid() {
        QFETCH(QString, caption);
        QFETCH(QSize, box);
        QFETCH(QSize, spacing);
        FilesFixture f;
        f.addThree();
        // The grid is loaded directly, without opening the window.
        f.files.loadThumbnails();
        buttonWithCaption(f.files, caption)->click();
        QCOMPARE(thumbnailBox(f.session), box);
        QCOMPARE(f.grid()->count(), 3);
        QCOMPARE(f.grid()->iconSize(), box);
        QCOMPARE(f.grid()->gridSize(), spacing);
        // The icon of the last item has the new box as its first available size, which shows that
        // the icons were made again at that size.
        QCOMPARE(f.grid()->item(2)->icon().availableSizes().value(0), box);
    }

    // The window size is the screen size minus screen/divisor; on 1920 × 1080, divisor 10 gives
    // 1728 × 972 and divisor 20 gives 1824 × 1026.
    void windowSizesFollowTheScreen_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("divisor"); // 0: the default size
        QTest::newRow("放大窗口1") << "放大窗口1" << 10;
        QTest::newRow("放大窗口2") << "放大窗口2" << 20;
        QTest::newRow("默认窗口") << "默认窗口" << 0;
    }

    void windowSizesFollowTheScreen() {
        QFETCH(QString, caption);
        QFETCH(int, divisor);
        FilesFixture f;
        f.addThree();
        // The window is made small first, so even the default-size row shows the button moving and
        // resizing it.
        f.files.resize(300, 200);
        buttonWithCaption(f.files, caption)->click();
        const QRect screen = f.files.screen()->geometry();
        const QSize size = divisor ? QSize(screen.width() - screen.width() / divisor,
                                           screen.height() - screen.height() / divisor)
                                   : PhotoFilesWindow::kDefaultSize;
        QCOMPARE(f.files.geometry(), centred(size, screen));
        QCOMPARE(f.grid()->count(), 3);
    }

    void clicksAndPreviewsNeedASelectedThumbnail() {
        FilesFixture f;
        f.addThree();
        f.files.loadThumbnails();
        // Three attempts with no selection (the preview button, menu action 0 and a click on row
        // -1) each give noPhotoSelected and make no call.
        f.button("预览效果")->click();
        f.grid()->menu()->actions().at(0)->trigger();
        f.files.clickThumbnail(-1);
        QCOMPARE(f.messages.messages, QStringList(3, photo_text::noPhotoSelected));
        QVERIFY(f.calls.isEmpty());

        f.messages.messages.clear();
        f.select(1);
        f.button("预览效果")->click();
        // The templates of the photo first, then the photo in the main window.
        QCOMPARE(f.calls, (QStringList{QStringLiteral("templates 1"), QStringLiteral("show 1")}));
        f.calls.clear();
        // The signals are emitted directly: a double click asks for the templates and then shows
        // the photo, while a single click only shows it.
        Q_EMIT f.grid()->rowDoubleClicked(2);
        Q_EMIT f.grid()->rowClicked(0);
        QCOMPARE(f.calls, (QStringList{QStringLiteral("templates 2"), QStringLiteral("show 2"),
                                       QStringLiteral("show 0")}));
        QVERIFY(f.messages.messages.isEmpty());
        QCOMPARE(f.grid()->menu()->objectName(), QStringLiteral("PopupMenu_caidan_Form42"));
    }

    void deletingOneIsARequestCarriedOutByThePhotoWindow() {
        FilesFixture f;
        f.addThree();
        f.files.show();
        f.files.loadThumbnails();
        // With no selection the button reports noPhotoSelected and asks no question.
        f.button("删除照片")->click();
        QCOMPARE(f.messages.messages, QStringList{photo_text::noPhotoSelected});
        QVERIFY(f.messages.questions.isEmpty());

        f.messages.messages.clear();
        f.select(1);
        f.messages.answers = {true};
        // Menu action 2 sets the single-delete request, and the photo window carries it out on row
        // 1 (photo_2).
        f.grid()->menu()->actions().at(2)->trigger();
        QCOMPARE(f.messages.messages, QStringList{kPhotoDeleted});
        QCOMPARE(f.session.photoFilesRequest, QLatin1String(token::shanchu_dange));
        // The grid is built again from the shortened list, and the album follows.
        QCOMPARE(f.captions(), (QStringList{QStringLiteral("photo_1.jpg"), QStringLiteral("photo_3.jpg")}));
        // photo_3 moved up to row 1, so C still reads 0,1 while P's frame is empty.
        QCOMPARE(albumPlan(f.session), (QStringList{QStringLiteral("C:0,1"), QStringLiteral("P:-")}));
        QCOMPARE(f.session.ListView_daoru_moban.size(), size_t(2));

        // Refused: nothing changes.
        f.select(0);
        f.button("删除照片")->click();
        QCOMPARE(f.grid()->count(), 2);

        // Leaving after a deletion reports "refresh deleted" and clears the request.
        f.button("返回")->click();
        QCOMPARE(f.calls, QStringList{QStringLiteral("refresh deleted")});
        QVERIFY(f.session.photoFilesRequest.isEmpty());
    }

    void deletingAllEmptiesTheGrid_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("confirmed") << true;
        QTest::newRow("refused") << false;
    }

    void deletingAllEmptiesTheGrid() {
        QFETCH(bool, yes);
        FilesFixture f;
        f.addThree();
        f.files.loadThumbnails();
        f.messages.answers = {yes};
        // The delete-all request is set whether or not the question is confirmed; the grid, photos
        // and used templates empty only on yes.
        f.button("全部删除")->click();
        QCOMPARE(f.session.photoFilesRequest, QLatin1String(token::shanchu_quanbu));
        QCOMPARE(f.grid()->count(), yes ? 0 : 3);
        QCOMPARE(f.session.ListView_daoru_zhaopian.size(), size_t(yes ? 0 : 3));
        QCOMPARE(f.session.ListView_moban_shiyong.empty(), yes);
        QCOMPARE(f.messages.messages, yes ? QStringList{kAllPhotosDeleted} : QStringList());
    }
};

QTEST_MAIN(PhotoFilesWindowTest)
#include "photo_files_window_test.moc"

// The photo steps as a new studio meets them: the sample library, the demo photos, the main window.
#include "photos/ui/photo_window_fixture.h"

#include "album/texts.h"
#include "app/ui/main_window.h"
#include "app/ui/photo_page_view.h"
#include "app/ui/shell_fixture.h"
#include "app/ui/summary_panel.h"
#include "app/ui/thumbnail_label.h"
#include "app/wiring/photo_windows.h"
#include "library/template_index.h"
#include "library_content/built_library.h"
#include "photos/ui/photo_files_window.h"
#include "photos/ui/photo_list_view.h"

#include <QMenu>
#include <QtTest>

using namespace orvane;
using namespace orvane::test;

namespace {

// The main window over a copy of the sample library, with the photo windows installed; the file dialog
// answers with the demo photos.
struct Studio {
    // The member order below matters: folder, session and messages are declared before progress
    // and main, so they already exist when progress and main are built from them here.
    Studio() : progress(messages), main(session, messages) {
        // Set before loadTemplateLibrary runs, so the library is loaded from the temporary folder
        // that the parts are copied into.
        session.programFolder = folder.path();
        for (const char* part : {"vevevev/wj_0_or_2/wjj_01", "vevevev/wj_0_or_2/wjj_02",
                                 "vevevev/wj_0_or_6_6", "vevevev/wj_0_or_9_9"})
            copied = copyBuiltPart(folder.path(), QLatin1String(part)) && copied;
        // The library loads with a silent interaction, so anything it reports is kept out of the
        // messages that the test later compares.
        SilentInteraction quiet;
        loaded = bool(loadTemplateLibrary(session, quiet));
        const QDir demo(QDir(builtProgramFolder()).filePath(QStringLiteral("demo-photos")));
        // Only files matching *.jpg are taken, in name order, so the import order is the same on
        // every run; with no such file the list is empty and the size check in the test fails.
        for (const QString& name : demo.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
            demoPhotos.append(demo.filePath(name));
        // The progress window is attached before prepareFirstShow and before installPhotoWindows,
        // which is handed the same progress window.
        main.setProgressWindow(&progress);
        main.prepareFirstShow();
        windows = installPhotoWindows(main, &progress, session, messages);
        // Replaces the photo window's file dialog, so every "添加照片" import gets all demo photos and
        // no dialog is shown.
        windows.photos->setFileDialog([this](QWidget*) { return demoPhotos; });
    }
    int templateSummaryRows() const { return main.summaries()->templates()->topLevelItemCount(); }
    QAction* listMenuItem(int index) const { return main.photoList()->menu()->actions().at(index); }

    QTemporaryDir folder;
    AlbumSession session;
    RecordingInteraction messages;
    ProgressWindow progress;
    MainWindow main;
    PhotoWindows windows;
    QStringList demoPhotos;
    // Starts true because the copy loop can only clear it.
    bool copied = true;
    bool loaded = false;
};

} // namespace

class AddPhotosFlowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aFirstAlbumFromTheDemoPhotos() {
        Studio s;
        // Stops here if the sample library could not be copied or loaded, before any window is
        // opened.
        QVERIFY(s.copied && s.loaded);
        // Two or more are needed because row 1 of the grid is clicked later and one photo must
        // remain after a single deletion.
        QVERIFY(s.demoPhotos.size() >= 2);
        const int count = int(s.demoPhotos.size());
        QVERIFY(s.main.commandButton(MainCommand::AddPhotos)->isEnabled());
        QVERIFY(s.main.commandButton(MainCommand::PhotoFiles)->isEnabled());

        // "添加照片" on the main window opens TForm3; its own "添加照片" imports; "返   回" closes it.
        QString opened;
        // The handler is registered before runCommand because the modal TForm3 blocks that call.
        // It clicks the import button and then the close button in the same call, which ends the
        // modal run.
        onNextModal([&](QDialog& dialog) {
            opened = dialog.objectName();
            buttonWithCaption(dialog, QStringLiteral("添加照片"))->click();
            buttonWithCaption(dialog, QStringLiteral("返   回"))->click();
        });
        s.main.runCommand(MainCommand::AddPhotos);
        QCOMPARE(opened, QStringLiteral("TForm3"));
        QCOMPARE(s.messages.messages, QStringList());
        // Every demo photo is imported, and the loop below checks that each one is marked
        // text::wancheng.
        QCOMPARE(int(s.session.ListView_daoru_zhaopian.size()), count);
        for (const PhotoRecord& photo : s.session.ListView_daoru_zhaopian)
            QCOMPARE(photo.taoban, text::wancheng);
        const int used = int(s.session.ListView_moban_shiyong.size());
        QVERIFY(used > 0);
        // The main window shows the album's templates and the first page of photos.
        QCOMPARE(s.templateSummaryRows(), used);
        QCOMPARE(s.main.summaries()->templates()->topLevelItem(0)->text(1),
                 s.session.ListView_moban_shiyong[0].moban);
        // Thumbnails are numbered from 1, and at most 9 are checked; with 4 photos thumbnails 1 to
        // 4 are checked, with 12 photos thumbnails 1 to 9.
        for (int k = 1; k <= qMin(count, 9); ++k)
            QVERIFY(s.main.photoPage()->thumbnail(k)->hasPicture());
        // Before any grid click Edit_hangshu holds token::wu; after the click on grid row 1 it
        // reads "1".
        QCOMPARE(s.session.Edit_hangshu, QLatin1String(token::wu));

        // The photo files window shows the grid; a click there shows the photo in the main window.
        PhotoFilesWindow* files = s.windows.photoFiles;
        int gridItems = 0;
        // Armed before runCommand(PhotoFiles) because the grid loads after the window appears. The
        // poll waits until the window is visible, the progress window has stopped and the grid
        // holds every photo. It then clicks row 1 and "返回", which lets runCommand return. After 30
        // s it acts anyway, so the window still closes and the comparison below fails.
        whenReady(
            [&] {
                return files->isVisible() && !s.progress.isRunning() && files->thumbnails()->count() == count;
            },
            [&] {
                gridItems = files->thumbnails()->count();
                // The row is made current before clickThumbnail, so the click works on a selected
                // thumbnail.
                files->thumbnails()->setCurrentRow(1);
                files->clickThumbnail(1);
                buttonWithCaption(*files, QStringLiteral("返回"))->click();
            });
        s.main.runCommand(MainCommand::PhotoFiles);
        QCOMPARE(gridItems, count);
        QCOMPARE(s.session.Edit_hangshu, QStringLiteral("1"));

        // Deleting a placed photo from the main window's all-photo list.
        s.main.applyWindowMode(QString::fromLatin1(token::fangda_chuangkou));
        // In this mode the all-photo list holds every imported photo.
        QCOMPARE(s.main.photoList()->count(), count);
        QStringList holders;
        // Collects the hanghao of each frame slot whose zhaopianweizhihanghao is "0", that is, the
        // frames placed with photo row 0; their count must appear in the deletion question.
        for (const FrameSlotRecord& frame : s.session.ListView_moban_shiyong_canshu)
            if (frame.zhaopianweizhihanghao == QLatin1String("0"))
                holders.append(frame.hanghao);
        QVERIFY(!holders.isEmpty());
        s.main.photoList()->setCurrentRow(0);
        // One answer is queued for the one confirmation question that the deletion asks.
        s.messages.answers = {true};
        // Menu action 2 deletes the current row, which is row 0 here.
        s.listMenuItem(2)->trigger();
        QCOMPARE(s.messages.questions.size(), 1);
        QVERIFY(s.messages.questions[0].contains(
            QStringLiteral("此张照片文件在 %1 个模板文件中使用").arg(holders.size())));
        QCOMPARE(s.messages.messages, QStringList{kPhotoDeleted});
        QCOMPARE(int(s.session.ListView_daoru_zhaopian.size()), count - 1);
        // The photo that was second is renumbered "1" after the first is removed.
        QCOMPARE(s.session.ListView_daoru_zhaopian[0].xuhao, QStringLiteral("1"));
        for (const QString& holder : holders)
            QCOMPARE(s.session.ListView_moban_shiyong[size_t(holder.toInt())].zhaopianpipei,
                     text::weiwancheng);
        // Later rows moved up one, so with 5 photos the remaining positions must all be below 4
        // (or empty).
        for (const FrameSlotRecord& frame : s.session.ListView_moban_shiyong_canshu)
            QVERIFY(frame.zhaopianweizhihanghao.isEmpty() || frame.zhaopianweizhihanghao.toInt() < count - 1);
        QCOMPARE(s.main.photoList()->count(), count - 1);
        QCOMPARE(s.templateSummaryRows(), used);
        QCOMPARE(s.session.Edit_hangshu, QStringLiteral("0"));

        // And all of them.
        s.messages.answers = {true};
        // Menu action 3 deletes all photos after one confirmation; the used templates and the
        // summary empty with them.
        s.listMenuItem(3)->trigger();
        QVERIFY(s.session.ListView_daoru_zhaopian.empty());
        QVERIFY(s.session.ListView_moban_shiyong.empty());
        QCOMPARE(s.templateSummaryRows(), 0);
        QCOMPARE(s.main.photoList()->count(), 0);
        QVERIFY(s.session.mainWindowRequest.isEmpty());
    }
};

QTEST_MAIN(AddPhotosFlowTest)
#include "add_photos_flow_test.moc"

// The playback windows: the sync window, the photo's template list, the template preview and the play
// command of the main window, over a small fixture album.
#include "album/tokens.h"
#include "app/ui/main_window.h"
#include "app/wiring/playback_windows.h"
#include "library/library_paths.h"
#include "playback/album_fixture.h"
#include "playback/preview_engine.h"
#include "playback/ui/photo_templates_window.h"
#include "playback/ui/preview_preparation_window.h"
#include "playback/ui/sync_window.h"
#include "playback/ui/template_preview_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

using namespace orvane;
using namespace orvane::test;

namespace {

// A screenshot is written only when ORVANE_GRAB_DIR is set; otherwise the tests write no images.
void saveLook(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("ORVANE_GRAB_DIR");
    if (!folder.isEmpty())
        window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// Qt Test runs each private slot below as one test case, in declaration order.
class PlaybackWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void syncWindowShowsTheModeInForce();
    void photoInOneCompleteTemplatePreviewsAtOnce();
    void incompleteTemplateAsksAndHandsOverToTemplateManagement();
    void templatePreviewReplaysAfterTheEnd();
    void playShowsThePreparationThenPlaysAndStops();
};

void PlaybackWindowsTest::syncWindowShowsTheModeInForce() {
    AlbumSession session;
    // The session starts in music sync, so the music radio button must be checked once the window
    // shows.
    session.syncMode = QString::fromLatin1(token::yinyue_tongbu);
    SyncWindow window(session);
    QCOMPARE(window.objectName(), QStringLiteral("TForm7"));
    QCOMPARE(window.templateSync()->text(), QStringLiteral("随模板文件同步  (音乐循环)"));
    QCOMPARE(window.musicSync()->text(), QStringLiteral("随音乐文件同步  (模板循环)"));
    QCOMPARE(window.closeButton()->text(), QStringLiteral("关  闭"));
    window.show();
    QVERIFY(window.musicSync()->isChecked());
    saveLook(window, QStringLiteral("TForm7"));
    // After the template radio click and the close button, session.syncMode holds the
    // template-sync token, and the next show checks that button.
    window.templateSync()->click();
    window.closeButton()->click();
    QCOMPARE(session.syncMode, QString::fromLatin1(token::moban_tongbu));
    window.show();
    QVERIFY(window.templateSync()->isChecked());
    window.close();
}

void PlaybackWindowsTest::photoInOneCompleteTemplatePreviewsAtOnce() {
    TempProgramFolder folder;
    FixtureAlbum album;
    buildFixtureAlbum(album, folder.path(), {30, 40});
    std::vector<int> previewed;
    PhotoTemplatesWindow window(album.session, album.interaction,
                                [&](int slot) { previewed.push_back(slot); });
    QCOMPARE(window.objectName(), QStringLiteral("TForm20"));
    // Photo 1 sits in one complete template, so openForPhoto previews slot 1 at once and the
    // window never becomes visible, though its list and caption are still filled.
    QVERIFY(window.openForPhoto(1));
    QCOMPARE(previewed, std::vector<int>{1});
    QVERIFY(!window.isVisible());
    QCOMPARE(window.list()->topLevelItemCount(), 1);
    QCOMPARE(window.caption()->text(),
             QStringLiteral("此张照片用在 1 个模板文件中,选择下面一项后,点确定按钮,开始预览效果"));
    QVERIFY(!window.openForPhoto(9)); // in no slot: nothing opens
}

void PlaybackWindowsTest::incompleteTemplateAsksAndHandsOverToTemplateManagement() {
    TempProgramFolder folder;
    FixtureAlbum album;
    buildFixtureAlbum(album, folder.path(), {30});
    // Clearing pipeizhuangtai leaves the only template incomplete, so opening photo 0 shows the
    // list instead of previewing.
    album.session.ListView_moban_shiyong_canshu[0].pipeizhuangtai.clear();
    int completions = 0;
    bool previewed = false;
    PhotoTemplatesWindow window(album.session, album.interaction, [&](int) { previewed = true; });
    window.setCompletionRequest([&] { ++completions; });
    // A single "yes" answers the completion question.
    album.interaction.answers = {true};
    // openForPhoto returns only when the window is done, so the row selection and OK click are
    // queued on a timer that fires while it runs.
    QTimer::singleShot(50, &window, [&] {
        saveLook(window, QStringLiteral("TForm20"));
        window.list()->setCurrentItem(window.list()->topLevelItem(0));
        window.okButton()->click();
    });
    QTimer::singleShot(3000, &window, [&] { window.reject(); }); // a safety net only
    QVERIFY(window.openForPhoto(0));
    QVERIFY(!previewed);
    // Saying yes calls the completion request once, sets the template-management token and never
    // reaches the preview callback.
    QCOMPARE(completions, 1);
    QCOMPARE(album.session.Edit_zidongkongzhi, QString::fromLatin1(token::dakai_mobanguanli_anniu));
    QCOMPARE(album.interaction.questions.size(), 1);
}

void PlaybackWindowsTest::templatePreviewReplaysAfterTheEnd() {
    TempProgramFolder folder;
    FixtureAlbum album;
    // Photo 1 is in the 20-frame second template, so its last template frame is 19.
    buildFixtureAlbum(album, folder.path(), {12, 20});
    TemplatePreviewWindow window(album.session, album.interaction);
    QCOMPARE(window.objectName(), QStringLiteral("TForm19"));
    PhotoDisplayMode mode = PhotoDisplayMode::FullScreen;
    QVERIFY(window.start(photoTemplateSetup(album.session, 1, &mode), mode));
    window.show();
    // Play stays disabled while the template plays through once and enables at its end, with frame
    // 19 shown.
    QVERIFY(!window.playButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(window.playButton()->isEnabled(), 5000);
    QCOMPARE(window.preview().templateFrame(), 19);
    QVERIFY(!window.picture()->pixmap().isNull());
    saveLook(window, QStringLiteral("TForm19"));
    window.playButton()->click();
    // Play after the end goes back to earlier frames and restarts the step timer.
    QVERIFY(window.preview().templateFrame() < 19);
    QVERIFY(window.stepTimer()->isActive());
    window.stopButton()->click();
    // Stop halts the step timer and leaves Back enabled.
    QVERIFY(!window.stepTimer()->isActive());
    QVERIFY(window.backButton()->isEnabled());
    window.close();
    window.preview().close();
    // Once the preview itself is closed, its folder tree under the program folder must be gone.
    QVERIFY(!QDir(LibraryPaths(folder.path()).previewTree()).exists());
}

void PlaybackWindowsTest::playShowsThePreparationThenPlaysAndStops() {
    TempProgramFolder folder;
    FixtureAlbum album;
    // One 20-frame template plus an ending movie of 10 frames.
    buildFixtureAlbum(album, folder.path(), {20}, 10);
    MainWindow main(album.session, album.interaction);
    PlaybackWindows windows(main, album.session, album.interaction, nullptr, nullptr);
    QCOMPARE(windows.preparationWindow()->objectName(), QStringLiteral("TForm12"));
    QCOMPARE(windows.preparationWindow()->progressBar()->objectName(),
             QStringLiteral("ProgressBar_yulan_quanbu_moban"));
    int shown = 0;
    // Counts the engine's frameShown signals to see that playing really advances.
    connect(&windows.engine(), &PreviewEngine::frameShown, &main, [&] { ++shown; });
    main.runCommand(MainCommand::Play);
    QVERIFY(windows.engine().isPlaying());
    QCOMPARE(windows.preparationWindow()->progressBar()->value(), 3);
    // Play stays disabled while the album plays.
    QVERIFY(!main.commandButton(MainCommand::Play)->isEnabled());
    // Paced at 25 frames a second (the core tests step whole albums to their end).
    QTRY_VERIFY_WITH_TIMEOUT(shown >= 5, 5000);
    // The session's frame counter advances along with the shown frames.
    QVERIFY(album.session.Edit_zong_leijia_zhen.toInt() >= 5);
    QCOMPARE(album.session.Edit_tuichu, QString::fromLatin1(token::bofang_kaishi));
    saveLook(main, QStringLiteral("TForm2-playing"));

    // Play again runs stop first, then plays from the start.
    main.runCommand(MainCommand::Play);
    QVERIFY(windows.engine().isPlaying());
    // The counter started again, so it is back below the 5 reached before.
    QVERIFY(album.session.Edit_zong_leijia_zhen.toInt() < 5);
    main.runCommand(MainCommand::Stop);
    QVERIFY(!windows.engine().isPlaying());
    // Stop re-enables Play and removes the preview tree.
    QVERIFY(main.commandButton(MainCommand::Play)->isEnabled());
    QVERIFY(!QDir(LibraryPaths(folder.path()).previewTree()).exists());
}

QTEST_MAIN(PlaybackWindowsTest)
#include "playback_windows_test.moc"

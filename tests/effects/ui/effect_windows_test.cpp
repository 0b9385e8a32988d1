/*
 * Drives the effect windows through QtTest: the picture and text effect windows, the automatic
 * placement and deletion windows, the background pictures window, and their installation on the
 * main window. Each test builds a Fixture, which provides a temporary program folder with two ring
 * picture effects and three ring text effects, an AlbumSession pointed at it, and a
 * RecordingInteraction that records messages and questions and answers from a queue. Tests call
 * the windows' slots directly, and they stop each preview timer and tick by hand so overlay counts
 * are deterministic. Grabs of each window are saved as PNGs in a temp folder.
 */
#include "effects/album_fixture.h"
#include "effects/effect_fixture.h"
#include "photos/jpeg_fixture.h"
#include "support/movie_fixture.h"

#include "album/album_session.h"
#include "app/ui/main_window.h"
#include "app/wiring/effect_windows.h"
#include "dialogs/ui/progress_window.h"
#include "dialogs/ui/studio_style.h"
#include "effects/background_pictures.h"
#include "effects/effect_texts.h"
#include "effects/ui/automatic_picture_effects_window.h"
#include "effects/ui/automatic_text_effects_window.h"
#include "effects/ui/background_pictures_window.h"
#include "effects/ui/effect_preview_area.h"
#include "effects/ui/picture_effect_deletion_window.h"
#include "effects/ui/picture_effects_window.h"
#include "effects/ui/text_effect_deletion_window.h"
#include "effects/ui/text_effects_window.h"
#include "library/library_paths.h"
#include "packer.h"
#include "playback/ui/movie_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>
#include <QtTest>

using namespace orvane;
using namespace orvane::test;

namespace {

// Effect frames that look like effects: a transparent frame with a coloured ring growing frame by frame.
void writeRingEffect(const QString& folder, const QString& name, int frames, QSize size, QColor colour,
                     const QString& rule = QStringLiteral("n")) {
    FixtureEffect effect;
    effect.name = name;
    effect.frameCount = QString::number(frames);
    effect.rule = rule;
    effect.left = QStringLiteral("300");
    effect.top = QStringLiteral("120");
    effect.marks = QStringLiteral("a");
    // framesWritten is set to 0, and the loop below draws the frame images itself.
    effect.framesWritten = 0;
    writeFixtureEffect(folder, effect);
    for (int k = 1; k <= frames; ++k) {
        QImage frame(size, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, 6));
        // The radius grows by k/(2·frames + 2) of the smaller side, so it stays under half of it.
        // For 6 frames on 800×450, frame 1 gives 450·1/14 = 32 and frame 6 gives 450·6/14 = 192.
        const int r = std::min(size.width(), size.height()) * k / (2 * frames + 2);
        painter.drawEllipse(QPoint(size.width() / 2, size.height() / 2), r, r);
        painter.end();
        // The frames go to the non-production frame paths that previews read.
        frame.save(effectFramePath(folder, k, false));
    }
}

void grab(QWidget& window, const QString& name) {
    // Showing the window and processing events lets the layout settle before the grab.
    window.show();
    QApplication::processEvents();
    const QString folder = QDir::temp().filePath(QStringLiteral("orvane_effect_grabs"));
    QDir().mkpath(folder);
    // QVERIFY outside a test slot returns only from this helper; the failure is still recorded for
    // the running test.
    QVERIFY(window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

struct Fixture {
    Fixture() {
        session.programFolder = program.path();
        writeRingEffect(pictureEffectFolder(program.path(), 1), QStringLiteral("花瓣飘落"), 6, {800, 450},
                        Qt::yellow);
        writeRingEffect(pictureEffectFolder(program.path(), 2), QStringLiteral("爱心飞舞"), 4, {800, 450},
                        Qt::red);
        writeRingEffect(textEffectFolder(program.path(), 1, 1), QStringLiteral("新婚快乐"), 5, {200, 80},
                        Qt::white);
        // This effect uses the centring rule "z" with 100×40 frames, which the text window test
        // relies on for its centred position.
        writeRingEffect(textEffectFolder(program.path(), 1, 2), QStringLiteral("百年好合"), 5, {100, 40},
                        Qt::cyan, QStringLiteral("z"));
        writeRingEffect(textEffectFolder(program.path(), 2, 1), QStringLiteral("天使宝贝"), 5, {120, 60},
                        Qt::green);
    }
    TempProgramFolder program;
    AlbumSession session;
    RecordingInteraction interaction;
};

// Runs a preview to its end; returns the overlays shown per tick.
std::vector<int> runPreview(EffectsWindow& window) {
    std::vector<int> shown;
    // The 500-tick cap ends the loop even if a preview never stops. The overlay count is recorded
    // after each tick.
    for (int tick = 0; window.previewing() && tick < 500; ++tick) {
        window.previewTick();
        shown.push_back(int(window.previewArea()->overlays().size()));
    }
    return shown;
}

} // namespace

class EffectWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The grabs look as the windows do in the application.
    void initTestCase() { applyStudioStyle(*qApp); }

    void pictureWindowAddsPreviewsAndDeletes() {
        Fixture f;
        PictureEffectsWindow window(f.session, f.interaction);
        QCOMPARE(window.objectName(), QStringLiteral("TForm32"));
        window.prepare();
        // Both picture effects are listed.
        QCOMPARE(window.effectSelector()->count(), 2);
        QCOMPARE(window.minuteSelector()->currentText(), QStringLiteral("00  分"));
        // The first add uses effect 0 and the second effect 1, both at the default 00 minute and
        // second.
        window.addEffect();
        window.effectSelector()->setCurrentIndex(1);
        window.addEffect();
        QCOMPARE(window.displayList()->topLevelItemCount(), 2);
        QCOMPARE(window.displayList()->topLevelItem(1)->text(3), QStringLiteral("爱心飞舞"));

        window.previewSelected();
        // Previewing the selection with no row selected is refused.
        QCOMPARE(f.interaction.messages, QStringList{effect_text::noRowSelected});
        window.previewAll();
        QVERIFY(window.previewing());
        QVERIFY(window.previewTimer()->isActive());
        window.previewTimer()->stop(); // the test ticks by itself
        // Adding is disabled while a preview runs.
        QVERIFY(!window.button(QStringLiteral("添加特效"))->isEnabled());
        QCOMPARE(window.progressBar()->maximum(), 10);
        window.previewTick();
        window.previewTick();
        window.previewTick();
        grab(window, QStringLiteral("TForm32"));
        // Ticks 1–3 have already run. Tick 4 still shows both rings, ticks 5 and 6 only the
        // six-frame one, and tick 7 none, after which the preview stops.
        const std::vector<int> rest = runPreview(window);
        // Both started together: 3 ticks with two overlays shown, then 1 with two, then 2 with one.
        QCOMPARE(rest, (std::vector<int>{2, 1, 1, 0}));
        QVERIFY(!window.previewing());
        QVERIFY(window.button(QStringLiteral("添加特效"))->isEnabled());
        // The stopwatch returns to zero once the preview ends.
        QCOMPARE(window.stopwatch()->text(), QStringLiteral("00:00:00"));

        window.selectRow(0);
        f.interaction.answers = {true};
        window.deleteSelected();
        QCOMPARE(window.displayList()->topLevelItemCount(), 1);
        // The remaining row is renumbered from 1.
        QCOMPARE(window.displayList()->topLevelItem(0)->text(0), QStringLiteral("1"));
        QVERIFY(window.progressBar()->maximum() > 0); // at rest: no busy animation

        // Listed by start time; a selected row sets 出现时间 and is the one deleted.
        window.effectSelector()->setCurrentIndex(0);
        // Second index 7 is added before index 2, so the list order differs from the session order
        // and tests the sorting.
        window.secondSelector()->setCurrentIndex(7);
        window.addEffect();
        window.secondSelector()->setCurrentIndex(2);
        window.addEffect();
        QStringList starts;
        for (int i = 0; i < window.displayList()->topLevelItemCount(); ++i)
            starts << window.displayList()->topLevelItem(i)->text(2);
        // Display order is by start time, not by the order rows were added.
        QCOMPARE(starts, QStringLiteral("00:00:00,00:00:02,00:00:07").split(QLatin1Char(',')));
        QCOMPARE(window.displayList()->topLevelItem(2)->text(0), QStringLiteral("3"));
        window.selectRow(1); // the effect at 00:00:07, added before the one at 00:00:02
        // selectRow takes a session row index; session row 1 is display item 2.
        QCOMPARE(window.displayList()->selectedItems().value(0), window.displayList()->topLevelItem(2));
        QCOMPARE(window.secondSelector()->currentText(), QStringLiteral("07  秒"));
        f.interaction.answers = {true};
        window.deleteSelected();
        QCOMPARE(f.session.TForm32_ListView_Image.size(), std::size_t(2));
        // The deleted row is the 00:00:07 one, leaving the 00:00:02 row at session index 1.
        QCOMPARE(f.session.TForm32_ListView_Image.at(1).kaishishijian, QStringLiteral("00:00:02"));
        grab(window, QStringLiteral("TForm32_sorted"));
    }

    void textWindowCategoriesPositionsAndPreview() {
        Fixture f;
        TextEffectsWindow window(f.session, f.interaction);
        window.prepare();
        // The 42 category items match the library's textCategoryItems.
        QCOMPARE(window.categorySelector()->count(), 42);
        // Category 0 lists all three text effects.
        QCOMPARE(window.effectSelector()->count(), 3);
        QVERIFY(window.progressBar()->maximum() > 0); // nothing loads: no busy animation
        // The separator lines cannot be chosen; the categories can.
        const QAbstractItemModel* categories = window.categorySelector()->model();
        // Separator items 1, 3 and 41 have no item flags, so they cannot be selected.
        for (int item : {1, 3, 41})
            QCOMPARE(categories->flags(categories->index(item, 0)), Qt::NoItemFlags);
        QVERIFY(categories->flags(categories->index(2, 0)) & Qt::ItemIsEnabled);
        // Choosing a separator is refused with a message, and the selector returns to category 0.
        window.changeCategory(1);
        QCOMPARE(f.interaction.messages, QStringList{effect_text::noCategoryChosen});
        QCOMPARE(window.categorySelector()->currentIndex(), 0);
        // A category without effects says so in the effect selector, not in a box.
        window.categorySelector()->setCurrentIndex(6);
        window.changeCategory(6); // "04 宝贝文字元素": nothing in this library
        QCOMPARE(window.effectSelector()->count(), 0);
        QCOMPARE(window.effectSelector()->placeholderText(), QStringLiteral("此分类暂无文字特效"));
        // The empty category adds no message to the one from the refused separator.
        QCOMPARE(f.interaction.messages.size(), 1);
        grab(window, QStringLiteral("TForm33_empty_category"));
        window.changeCategory(4); // "03 结婚文字元素": category 2
        QCOMPARE(window.effectSelector()->count(), 1);
        window.addEffect();
        window.changeCategory(2);
        window.effectSelector()->setCurrentIndex(1); // the centred one
        window.secondSelector()->setCurrentIndex(0);
        window.addEffect();
        // The centred effect lands at 400 − 50 and 225 − 20 for its 100×40 frame size.
        QCOMPARE(f.session.TForm33_ListView_Image.at(1).X_weizhi, QStringLiteral("350"));
        QCOMPARE(f.session.TForm33_ListView_Image.at(1).Y_weizhi, QStringLiteral("205"));

        window.selectRow(0);
        window.showRow(0);
        QVERIFY(window.stillPicture()->isVisible() || !window.isVisible());
        QCOMPARE(window.secondSelector()->currentText(), QStringLiteral("00  秒"));
        // The slider starts at the row's stored X, which is 300 from the fixture.
        QCOMPARE(window.sliderX()->value(), 300);
        // moveStill only moves the still shown in the window; the row keeps 300 until
        // savePosition.
        window.moveStill(-40, 200);
        QCOMPARE(f.session.TForm33_ListView_Image.at(0).X_weizhi,
                 QStringLiteral("300")); // moving alone keeps it
        window.savePosition();
        QCOMPARE(f.session.TForm33_ListView_Image.at(0).X_weizhi, QStringLiteral("-40"));
        window.resetPosition();
        // resetPosition puts back the library's left value of 300.
        QCOMPARE(f.session.TForm33_ListView_Image.at(0).X_weizhi, QStringLiteral("300"));
        grab(window, QStringLiteral("TForm33"));

        window.previewAll();
        window.previewTimer()->stop(); // the test ticks by itself
        // Two ticks have run before the grab, so the rest has three ticks with both rings before
        // none remain.
        window.previewTick();
        window.previewTick();
        grab(window, QStringLiteral("TForm33_preview"));
        const std::vector<int> rest = runPreview(window);
        QCOMPARE(rest, (std::vector<int>{2, 2, 2, 0})); // five frames each, both at 00:00:00
        QVERIFY(!window.previewing());
    }

    void placementAndDeletionWindows() {
        Fixture f;
        for (int t = 0; t < 3; ++t)
            addUsedTemplate(f.session, 100, QStringLiteral("|10|"), QStringLiteral("|a|"));
        AutomaticTextEffectsWindow texts(f.session, f.interaction);
        // No category starts selected, so place is refused.
        QCOMPARE(texts.categorySelector()->currentIndex(), -1);
        texts.place();
        QCOMPARE(f.interaction.messages.last(), effect_text::noCategorySelected);
        grab(texts, QStringLiteral("TForm34"));
        texts.categorySelector()->setCurrentIndex(0);
        texts.place();
        // Category 0 places one text row for each of the three templates.
        QCOMPARE(f.session.TForm33_ListView_Image.size(), std::size_t(3));

        AutomaticPictureEffectsWindow pictures(f.session, f.interaction);
        // The seconds selector is enabled only while the seconds option is checked.
        QVERIFY(!pictures.secondsSelector()->isEnabled());
        pictures.secondsOption()->setChecked(true);
        QVERIFY(pictures.secondsSelector()->isEnabled());
        pictures.secondsSelector()->setCurrentIndex(4);
        pictures.continuousOption()->setChecked(true);
        // Choosing the continuous option shows "1" in the seconds selector even though index 4 was
        // set.
        QCOMPARE(pictures.secondsSelector()->currentText(), QStringLiteral("1"));
        grab(pictures, QStringLiteral("TForm35"));
        pictures.confirm(); // effects 1 and 2 only: combination (2, 5, 6) and the rest name missing effects
        QCOMPARE(f.interaction.messages.last(), effect_text::noPictureLibrary);

        TextEffectDeletionWindow deletion(f.session, f.interaction);
        QCOMPARE(deletion.objectName(), QStringLiteral("TForm36"));
        // No text rows were added by hand, so manual deletion is refused with a message.
        deletion.manualOption()->setChecked(true);
        deletion.confirm();
        QCOMPARE(f.interaction.messages.last(), QStringLiteral("没有找到手动添加的文字特效！"));
        deletion.automaticOption()->setChecked(true);
        grab(deletion, QStringLiteral("TForm36"));
        deletion.confirm();
        // Automatic deletion removes all three placed rows.
        QVERIFY(f.session.TForm33_ListView_Image.empty());
        PictureEffectDeletionWindow pictureDeletion(f.session, f.interaction);
        QCOMPARE(pictureDeletion.objectName(), QStringLiteral("TForm37"));
        QVERIFY(!pictureDeletion.openWindow()); // no picture effects: refused before showing
        QCOMPARE(f.interaction.messages.last(), effect_text::noPictureEffectsFound);
    }

    void backgroundWindow() {
        Fixture f;
        const QString photo = writeQuadrantPhoto(f.program.path(), QStringLiteral("sea.jpg"), {640, 400});
        MovieSpec spec;
        spec.size = {207, 116};
        spec.frameCount = 10;
        spec.marker = MovieMarker::None;
        spec.backgroundPicture = QStringLiteral("wj_y_l_b_j.jpg");
        spec.frameColours = true;
        const QString packed = LibraryPaths(f.program.path()).backgroundMovie();
        QDir().mkpath(QFileInfo(packed).absolutePath());
        // A packed background movie is written at the library's background movie path for the
        // window to load.
        QVERIFY(writePackedFile(packed, makeMovieJson(spec), 6).ok());
        // Two template background rows numbered 1 and 2 are the rows the window lists.
        f.session.ListView_moban_beijing.resize(2);
        f.session.ListView_moban_beijing[0].bianhao = QStringLiteral("1");
        f.session.ListView_moban_beijing[1].bianhao = QStringLiteral("2");
        BackgroundPicturesWindow window(f.session, f.interaction);
        // The file chooser returns the photo directly, so changePicture opens no dialog.
        window.setFileChooser([photo] { return photo; });
        window.prepare();
        QVERIFY(QFileInfo::exists(backgroundMovieCopy(f.program.path(), 2)));
        window.selectRow(0);
        // Row 0 has no picture yet, so selecting it shows a message.
        QCOMPARE(f.interaction.messages.last(), QStringLiteral("没有添加背景图片文件！"));
        window.changePicture();
        // Changing the picture stores its width in the session row at once.
        QCOMPARE(f.session.ListView_moban_beijing[0].kuandu, QStringLiteral("640"));
        // The new picture shows at once: fields, picture view and the transparency preview.
        QCOMPARE(window.field("Edit_mingcheng")->text(), QStringLiteral("sea"));
        QCOMPARE(window.field("Edit_kuandu")->text(), QStringLiteral("640"));
        QVERIFY(!window.pictureView()->pixmap().isNull());
        QVERIFY(QFileInfo::exists(backgroundPreviewPicture(f.program.path())));
        QVERIFY(window.player()->player().movie().endsWith(QStringLiteral("_d_1.rar")));
        QVERIFY(window.player()->isVisibleTo(&window));

        // A transparency moved but not saved: another row's click asks; 取消 drops it, 确定 saves it.
        const QString question = QStringLiteral("背景图片|背景图片的透明度已经更改,是否保存设置?");
        window.trackBar()->setValue(60);
        window.previewTransparency(60);
        // previewTransparency only previews; the session row keeps "0".
        QCOMPARE(f.session.ListView_moban_beijing[0].toumingdu, QStringLiteral("0"));
        f.interaction.questions.clear();
        // Declining the question drops the unsaved value.
        f.interaction.answers = {false};
        window.selectRow(1);
        QCOMPARE(f.interaction.questions, QStringList{question});
        QCOMPARE(f.session.ListView_moban_beijing[0].toumingdu, QStringLiteral("0"));
        window.selectRow(0);
        // Back on row 0, the bar shows the saved 0 rather than the dropped 60.
        QCOMPARE(window.trackBar()->value(), 0);
        window.trackBar()->setValue(60);
        window.selectRow(0); // the same row again: nothing to ask, nothing lost
        QCOMPARE(f.interaction.questions.size(), 1);
        QCOMPARE(window.trackBar()->value(), 60);
        const QString otherRow = f.session.ListView_moban_beijing[1].toumingdu;
        f.interaction.answers = {true};
        window.selectRow(1);
        QCOMPARE(f.interaction.questions.size(), 2);
        // Confirming saves the bar's 60 into the row that was shown.
        QCOMPARE(f.session.ListView_moban_beijing[0].toumingdu, QStringLiteral("60"));
        QCOMPARE(f.session.ListView_moban_beijing[1].toumingdu, otherRow); // only the row shown
        // Column 9 of the list shows the saved transparency.
        QCOMPARE(window.list()->topLevelItem(0)->text(9), QStringLiteral("60"));
        window.selectRow(0);
        QCOMPARE(window.trackBar()->value(), 60);

        // A new picture keeps the bar's unsaved value.
        window.trackBar()->setValue(35);
        window.changePicture();
        QCOMPARE(window.trackBar()->value(), 35);
        // The bar's 35 is not saved yet, so the row keeps 60.
        QCOMPARE(f.session.ListView_moban_beijing[0].toumingdu, QStringLiteral("60"));

        window.sameForAll()->setChecked(true);
        window.saveSettings();
        // With sameForAll checked, saving writes the bar value to every row.
        QCOMPARE(f.session.ListView_moban_beijing[1].toumingdu, QStringLiteral("35"));
        grab(window, QStringLiteral("TForm21"));
        window.selectRow(0);
        // After a save, switching rows asks no question.
        QCOMPARE(f.interaction.questions.size(), 2);
        window.defaultSettings();
        QCOMPARE(f.session.ListView_moban_beijing[0].toumingdu, QStringLiteral("0"));
        // Default settings reset both the row and the bar to 0.
        QCOMPARE(window.trackBar()->value(), 0);
    }

    void installedOnTheMainWindow() {
        Fixture f;
        ProgressWindow progress(f.interaction);
        MainWindow main(f.session, f.interaction);
        // The progress window is attached before the effect windows are installed.
        main.setProgressWindow(&progress);
        // Installing creates all three windows and makes their commands available on the main
        // window.
        const EffectWindows windows = installEffectWindows(main, f.session, f.interaction);
        QVERIFY(windows.pictures && windows.texts && windows.backgrounds);
        for (MainCommand command :
             {MainCommand::PictureEffects, MainCommand::TextEffects, MainCommand::BackgroundPictures})
            QVERIFY(main.isCommandAvailable(command));
        QVERIFY(main.commandMenuItem(MainCommand::PictureEffects));
        // The picture effects command has a menu item with its label.
        QCOMPARE(main.commandMenuItem(MainCommand::PictureEffects)->text(), QStringLiteral("画面特效"));
    }
};

// QTEST_MAIN supplies main, which creates the application and runs each private slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(EffectWindowsTest)
#include "effect_windows_test.moc"

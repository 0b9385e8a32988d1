#include "effects/album_fixture.h"
#include "effects/effect_fixture.h"
#include "photos/jpeg_fixture.h"
#include "support/movie_fixture.h"

#include "album/album_session.h"
#include "app/ui/main_window.h"
#include "dialogs/ui/progress_window.h"
#include "dialogs/ui/studio_style.h"
#include "effects/background_pictures.h"
#include "effects/effect_texts.h"
#include "effects/ui/automatic_picture_effects_window.h"
#include "effects/ui/automatic_text_effects_window.h"
#include "effects/ui/background_pictures_window.h"
#include "effects/ui/effect_preview_area.h"
#include "effects/ui/effect_windows.h"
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
    effect.framesWritten = 0;
    writeFixtureEffect(folder, effect);
    for (int k = 1; k <= frames; ++k) {
        QImage frame(size, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, 6));
        const int r = std::min(size.width(), size.height()) * k / (2 * frames + 2);
        painter.drawEllipse(QPoint(size.width() / 2, size.height() / 2), r, r);
        painter.end();
        frame.save(effectFramePath(folder, k, false));
    }
}

void grab(QWidget& window, const QString& name) {
    window.show();
    QApplication::processEvents();
    const QString folder = QDir::temp().filePath(QStringLiteral("orvane_effect_grabs"));
    QDir().mkpath(folder);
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
        QCOMPARE(window.effectSelector()->count(), 2);
        QCOMPARE(window.minuteSelector()->currentText(), QStringLiteral("00  分"));
        window.addEffect();
        window.effectSelector()->setCurrentIndex(1);
        window.addEffect();
        QCOMPARE(window.displayList()->topLevelItemCount(), 2);
        QCOMPARE(window.displayList()->topLevelItem(1)->text(3), QStringLiteral("爱心飞舞"));

        window.previewSelected();
        QCOMPARE(f.interaction.messages, QStringList{effect_text::noRowSelected});
        window.previewAll();
        QVERIFY(window.previewing());
        QVERIFY(window.previewTimer()->isActive());
        window.previewTimer()->stop(); // the test ticks by itself
        QVERIFY(!window.button(QStringLiteral("添加特效"))->isEnabled());
        QCOMPARE(window.progressBar()->maximum(), 10);
        window.previewTick();
        window.previewTick();
        window.previewTick();
        grab(window, QStringLiteral("TForm32"));
        const std::vector<int> rest = runPreview(window);
        // Both started together: 3 ticks with two overlays shown, then 1 with two, then 2 with one.
        QCOMPARE(rest, (std::vector<int>{2, 1, 1, 0}));
        QVERIFY(!window.previewing());
        QVERIFY(window.button(QStringLiteral("添加特效"))->isEnabled());
        QCOMPARE(window.stopwatch()->text(), QStringLiteral("00:00:00"));

        window.selectRow(0);
        f.interaction.answers = {true};
        window.deleteSelected();
        QCOMPARE(window.displayList()->topLevelItemCount(), 1);
        QCOMPARE(window.displayList()->topLevelItem(0)->text(0), QStringLiteral("1"));
    }

    void textWindowCategoriesPositionsAndPreview() {
        Fixture f;
        TextEffectsWindow window(f.session, f.interaction);
        window.prepare();
        QCOMPARE(window.categorySelector()->count(), 42);
        QCOMPARE(window.effectSelector()->count(), 3);
        window.changeCategory(1);
        QCOMPARE(f.interaction.messages, QStringList{effect_text::noCategoryChosen});
        QCOMPARE(window.categorySelector()->currentIndex(), 0);
        window.changeCategory(4); // "03 结婚文字元素": category 2
        QCOMPARE(window.effectSelector()->count(), 1);
        window.addEffect();
        window.changeCategory(2);
        window.effectSelector()->setCurrentIndex(1); // the centred one
        window.secondSelector()->setCurrentIndex(0);
        window.addEffect();
        QCOMPARE(f.session.TForm33_ListView_Image.at(1).X_weizhi, QStringLiteral("350"));
        QCOMPARE(f.session.TForm33_ListView_Image.at(1).Y_weizhi, QStringLiteral("205"));

        window.selectRow(0);
        window.showRow(0);
        QVERIFY(window.stillPicture()->isVisible() || !window.isVisible());
        QCOMPARE(window.sliderX()->value(), 300);
        window.moveStill(-40, 200);
        QCOMPARE(f.session.TForm33_ListView_Image.at(0).X_weizhi,
                 QStringLiteral("300")); // moving alone keeps it
        window.savePosition();
        QCOMPARE(f.session.TForm33_ListView_Image.at(0).X_weizhi, QStringLiteral("-40"));
        window.resetPosition();
        QCOMPARE(f.session.TForm33_ListView_Image.at(0).X_weizhi, QStringLiteral("300"));
        grab(window, QStringLiteral("TForm33"));

        window.previewAll();
        window.previewTimer()->stop(); // the test ticks by itself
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
        QCOMPARE(texts.categorySelector()->currentIndex(), -1);
        texts.place();
        QCOMPARE(f.interaction.messages.last(), effect_text::noCategorySelected);
        grab(texts, QStringLiteral("TForm34"));
        texts.categorySelector()->setCurrentIndex(0);
        texts.place();
        QCOMPARE(f.session.TForm33_ListView_Image.size(), std::size_t(3));

        AutomaticPictureEffectsWindow pictures(f.session, f.interaction);
        QVERIFY(!pictures.secondsSelector()->isEnabled());
        pictures.secondsOption()->setChecked(true);
        QVERIFY(pictures.secondsSelector()->isEnabled());
        pictures.secondsSelector()->setCurrentIndex(4);
        pictures.continuousOption()->setChecked(true);
        QCOMPARE(pictures.secondsSelector()->currentText(), QStringLiteral("1"));
        grab(pictures, QStringLiteral("TForm35"));
        pictures.confirm(); // effects 1 and 2 only: combination (2, 5, 6) and the rest name missing effects
        QCOMPARE(f.interaction.messages.last(), effect_text::noPictureLibrary);

        TextEffectDeletionWindow deletion(f.session, f.interaction);
        QCOMPARE(deletion.objectName(), QStringLiteral("TForm36"));
        deletion.manualOption()->setChecked(true);
        deletion.confirm();
        QCOMPARE(f.interaction.messages.last(), QStringLiteral("没有找到手动添加的文字特效！"));
        deletion.automaticOption()->setChecked(true);
        grab(deletion, QStringLiteral("TForm36"));
        deletion.confirm();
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
        QVERIFY(writePackedFile(packed, makeMovieJson(spec), 6).ok());
        f.session.ListView_moban_beijing.resize(2);
        f.session.ListView_moban_beijing[0].bianhao = QStringLiteral("1");
        f.session.ListView_moban_beijing[1].bianhao = QStringLiteral("2");
        BackgroundPicturesWindow window(f.session, f.interaction);
        window.setFileChooser([photo] { return photo; });
        window.prepare();
        QVERIFY(QFileInfo::exists(backgroundMovieCopy(f.program.path(), 2)));
        window.selectRow(0);
        QCOMPARE(f.interaction.messages.last(), QStringLiteral("没有添加背景图片文件！"));
        window.changePicture();
        QCOMPARE(f.session.ListView_moban_beijing[0].kuandu, QStringLiteral("640"));
        window.selectRow(0);
        QCOMPARE(window.field("Edit_mingcheng")->text(), QStringLiteral("sea"));
        QVERIFY(!window.pictureView()->pixmap().isNull());
        QVERIFY(QFileInfo::exists(backgroundPreviewPicture(f.program.path())));
        QVERIFY(window.player()->player().movie().endsWith(QStringLiteral("_d_1.rar")));
        window.trackBar()->setValue(60);
        window.previewTransparency(60);
        QCOMPARE(f.session.ListView_moban_beijing[0].toumingdu, QStringLiteral("0"));
        window.sameForAll()->setChecked(true);
        window.saveSettings();
        QCOMPARE(f.session.ListView_moban_beijing[1].toumingdu, QStringLiteral("60"));
        grab(window, QStringLiteral("TForm21"));
        window.selectRow(0);
        QVERIFY(window.player()->player().movie().endsWith(QStringLiteral("_d_2.rar")));
        window.defaultSettings();
        QCOMPARE(f.session.ListView_moban_beijing[0].toumingdu, QStringLiteral("0"));
        QCOMPARE(window.trackBar()->value(), 0);
    }

    void installedOnTheMainWindow() {
        Fixture f;
        ProgressWindow progress(f.interaction);
        MainWindow main(f.session, f.interaction);
        main.setProgressWindow(&progress);
        const EffectWindows windows = installEffectWindows(main, f.session, f.interaction);
        QVERIFY(windows.pictures && windows.texts && windows.backgrounds);
        for (MainCommand command :
             {MainCommand::PictureEffects, MainCommand::TextEffects, MainCommand::BackgroundPictures})
            QVERIFY(main.isCommandAvailable(command));
        QVERIFY(main.commandMenuItem(MainCommand::PictureEffects));
        QCOMPARE(main.commandMenuItem(MainCommand::PictureEffects)->text(), QStringLiteral("画面特效"));
    }
};

QTEST_MAIN(EffectWindowsTest)
#include "effect_windows_test.moc"

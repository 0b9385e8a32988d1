/*
 * Drives the production windows through Qt Test: the album type window's size list, name checks
 * and results, the picture quality window, the production window's runs, its log limit and the
 * save-folder dialog helpers. Production runs go through setProducer, mostly with greyProducer,
 * which feeds the real ProductionJob synthetic frames. Because the production window stays up
 * after a run, closeWhenEnded must be queued before each produce(): it polls until running() turns
 * false, checks the window and clicks the close button. The session, recording interaction and
 * temporary folder are members kept across slots, so tests reset the output settings they depend
 * on.
 */
#include "album/album_session.h"
#include "album/tokens.h"
#include "app/wiring/production_windows.h"
#include "production/album_frame_source.h"
#include "production/output_rules.h"
#include "production/production_texts.h"
#include "production/ui/album_type_window.h"
#include "production/ui/picture_quality_window.h"
#include "production/ui/production_window.h"
#include "production/ui/window_launch_choices.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <functional>

#include <sys/mount.h>

using namespace orvane;

namespace {

// Grey frames, as many as asked; `onFrame` may act (stop) at a frame.
class GreyFrames : public AlbumFrameSource {
public:
    explicit GreyFrames(int count) : m_count(count) {}
    int frameCount() const override { return m_count; }
    // onFrame runs before drawing so a test can stop or inspect the run at a given frame; the red
    // channel follows frame % 256, so frames 0 and 256 look alike.
    QImage renderFrame(int frame) override {
        if (onFrame)
            onFrame(frame);
        QImage image(320, 180, QImage::Format_RGB32);
        image.fill(QColor(frame % 256, 128, 128));
        return image;
    }
    std::function<void(int)> onFrame;

private:
    int m_count;
};

// The picture goes to the system temporary folder; a failed save is ignored.
void savePicture(QWidget& window, const char* name) {
    window.grab().save(QDir::temp().filePath(QString::fromLatin1(name)));
}

// Once the run has ended the window is still up: `look` at it, grab it, then close it as a user does,
// with the button that read "停止制作" during the run.
void closeWhenEnded(ProductionWindow& window, const char* picture, std::function<void()> look = {}) {
    // The zero-delay shot only fires once produce() has started its event loop, and the 10 ms
    // poll, owned by the window, checks running() until the run is over.
    QTimer::singleShot(0, &window, [&window, picture, look] {
        QTimer* poll = new QTimer(&window);
        QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, picture, look] {
            if (window.running())
                return;
            poll->stop();
            QVERIFY(window.isVisible());
            if (look)
                look();
            savePicture(window, picture);
            auto* button = window.findChild<QPushButton*>(QStringLiteral("Button_tingzhi_zhizuo"));
            // Once the run ends the stop button reads "关  闭", with two spaces, and clicking it
            // closes the window.
            QCOMPARE(button->text(), QStringLiteral("关  闭"));
            QVERIFY(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
        });
        poll->start(10);
    });
}

// The log must hold at least one line.
QString lastLine(ProductionWindow& window) {
    auto* log = window.findChild<QListWidget*>(QStringLiteral("lstProgress"));
    return log->item(log->count() - 1)->text();
}

} // namespace

// Qt Test runs every slot on one instance, so session.outputSettings set by one slot is still
// there in the next.
class ProductionWindowsTest : public QObject {
    Q_OBJECT

private:
    AlbumSession session;
    test::RecordingInteraction user;
    test::TempProgramFolder folder;

    // Index 0 is a DVD size other than the standard disc one; the album is named 窗口相册 and saved in
    // the test's temporary folder, giving 窗口相册.mpg there.
    void prepareDvd() {
        prepareForType(session.outputSettings, QStringLiteral("DVD"));
        applySizeSelection(session.outputSettings, 0);
        session.outputSettings.Edit_xiangce_mingcheng = QStringLiteral("窗口相册");
        session.outputSettings.Edit_xiangce_baocun_weizhi = saveFolderFrom(folder.path());
    }

    // A producer that encodes `frames` grey frames with the real job.
    AlbumProducer greyProducer(int frames, std::function<void(int, ProductionWindow&)> onFrame = {},
                               ProductionWindow* window = nullptr) {
        // Captured by value, so the producer outlives this call; when onFrame is given, window
        // must point at the window under test, since each rendered frame hands it *window.
        return [=](AlbumSession& album, ProductionSink& sink, Interaction& interaction) {
            GreyFrames source(frames);
            if (onFrame)
                source.onFrame = [=](int frame) { onFrame(frame, *window); };
            return ProductionJob(album.outputSettings, {}, source, sink, interaction).run();
        };
    }

private Q_SLOTS:
    void albumTypeWindowSizesNamesAndResults() {
        AlbumTypeWindow window(user);
        QCOMPARE(window.objectName(), QStringLiteral("TForm24"));
        // VCD offers 6 sizes and DVD 10, and load selects the size prepareForType stored.
        for (const char* type : {"VCD", "DVD"}) {
            OutputSettings settings;
            prepareForType(settings, QString::fromLatin1(type));
            window.load(settings);
            auto* sizes = window.findChild<QComboBox*>(QStringLiteral("ComboBox_xuanze_shuchu_chicun"));
            QVERIFY(sizes);
            QCOMPARE(sizes->count(), QString::fromLatin1(type) == QLatin1String("VCD") ? 6 : 10);
            QCOMPARE(sizes->currentText(), settings.Edit_shuchu_chicun);
            QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("Edit_shuchu_leixing"))->text(),
                     QString::fromLatin1(type));
        }
        OutputSettings settings;
        prepareForType(settings, QStringLiteral("DVD"));
        window.load(settings);
        auto* sizes = window.findChild<QComboBox*>(QStringLiteral("ComboBox_xuanze_shuchu_chicun"));
        sizes->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which only user choices raise, so the test
        // emits it to run the window's handler.
        Q_EMIT sizes->activated(2);
        QCOMPARE(settings.Edit_chicun_width, QStringLiteral("640"));
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("Edit_shuchu_chicun"))->text(),
                 QStringLiteral("640 × 368"));
        // Under the list: whether the size plays on a disc player.
        auto* playability = window.findChild<QLabel*>(QStringLiteral("Label_bofang_shuoming"));
        QVERIFY(playability);
        QCOMPARE(playability->text(), QStringLiteral("适合在电脑上播放，影碟机可能无法播放"));
        sizes->setCurrentIndex(9);
        Q_EMIT sizes->activated(9);
        QCOMPARE(settings.Edit_shuchu_chicun, QStringLiteral("720 × 576 标准DVD光盘"));
        QCOMPARE(settings.Edit_chicun_height, QStringLiteral("576"));
        QCOMPARE(playability->text(), QStringLiteral("可刻录为标准光盘，在影碟机上播放"));
        window.show();
        savePicture(window, "TForm24-standard.png");
        window.hide();
        // Button5 picks 1920 × 1088, index 7 in the DVD list.
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button5")), Qt::LeftButton);
        QCOMPARE(settings.Edit_shuchu_chicun, QStringLiteral("1920 × 1088"));
        QCOMPARE(settings.Edit_chicun_height, QStringLiteral("1088"));
        QCOMPARE(sizes->currentIndex(), 7);

        // Names the file system cannot take are refused and the window stays.
        auto* name = window.findChild<QLineEdit*>(QStringLiteral("Edit_xiangce_mingcheng"));
        // Each refused start adds one message in order (empty, a reserved character, only spaces
        // and dots) and leaves Edit_quxiao empty; the accepted name keeps its spaces.
        user.messages.clear();
        name->setText(QString());
        window.start();
        name->setText(QStringLiteral("a:b"));
        window.start();
        name->setText(QStringLiteral(" . "));
        window.start();
        QCOMPARE(user.messages, (QStringList{production_text::mingchengKong, production_text::mingchengZifu,
                                             production_text::mingchengKongbai}));
        QVERIFY(settings.Edit_quxiao.isEmpty());
        name->setText(QStringLiteral(" 相册 "));
        window.start();
        QCOMPARE(settings.Edit_quxiao, QStringLiteral("zhizuo_kaishi"));
        QCOMPARE(settings.Edit_xiangce_mingcheng, QStringLiteral(" 相册 "));

        // Closing by the label marks the settings as cancelled, overwriting the started mark.
        window.load(settings);
        window.show();
        savePicture(window, "TForm24.png");
        QTest::mouseClick(window.findChild<QLabel*>(QStringLiteral("Label_guanbi")), Qt::LeftButton);
        QCOMPARE(settings.Edit_quxiao, QStringLiteral("zhizuo_quxiao"));
    }

    // "同时制作光盘镜像": usable at a disc-standard size only, read into the settings while the album is
    // made.
    void discImageBoxOffersTheImageAtAStandardSizeOnly() {
        ProductionWindow window(session, user);
        auto* box = window.findChild<QCheckBox*>(QStringLiteral("CheckBox_guangpan_jingxiang"));
        QVERIFY(box);
        // Run once at size 0 and once at the standard DVD size.
        for (const bool standard : {false, true}) {
            prepareForType(session.outputSettings, QStringLiteral("DVD"));
            applySizeSelection(session.outputSettings,
                               standard ? standardDiscSizeIndex(QStringLiteral("DVD")) : 0);
            session.outputSettings.Edit_xiangce_mingcheng = QStringLiteral("镜像");
            session.outputSettings.Edit_xiangce_baocun_weizhi = saveFolderFrom(folder.path());
            session.outputSettings.setDiscImageWanted(true); // left from another run: unticked again
            bool enabled = !standard;
            bool ticked = true;
            QString text;
            // The producer runs while produce() is in progress, so it sees the box as a user
            // would: a stale discImageWanted must have been cleared, and at the standard size a
            // click ticks it and must reach the settings.
            window.setProducer([&](AlbumSession& album, ProductionSink&, Interaction&) {
                enabled = box->isEnabled();
                ticked = box->isChecked() || album.outputSettings.discImageWanted();
                text = box->text();
                if (standard)
                    box->click();
                if (!standard)
                    savePicture(window, "TForm25-disc-image.png");
                // reject is queued so the window closes after the producer returns its Stopped
                // result.
                QTimer::singleShot(0, &window, [&window] { window.reject(); });
                return ProductionResult{LaunchOutcome::Stopped, {}, {}, 0, 0};
            });
            window.produce();
            QCOMPARE(enabled, standard);
            QVERIFY(!ticked);
            QCOMPARE(text, standard
                               ? QStringLiteral("同时制作光盘镜像")
                               : QStringLiteral("同时制作光盘镜像（仅适用于标准VCD、SVCD、DVD光盘尺寸）"));
            QCOMPARE(session.outputSettings.discImageWanted(), standard);
        }
    }

    void pictureQualityWindowKeepsTheChoiceForTheNextAlbum() {
        OutputSettings settings;
        PictureQualityWindow window(settings);
        QCOMPARE(window.objectName(), QStringLiteral("TForm6"));
        window.show();
        auto* pal = window.findChild<QRadioButton*>(QStringLiteral("RadioButton_dianshizhishi_PAL"));
        auto* high = window.findChild<QRadioButton*>(QStringLiteral("RadioButton_gaoqing_huazhi"));
        // PAL and the high quality are the defaults; NTSC with the ordinary quality stores
        // biaoqing and renders at 800 × 450.
        QVERIFY(pal && pal->isChecked());
        QVERIFY(high && high->isChecked());
        savePicture(window, "TForm6.png");
        window.findChild<QRadioButton*>(QStringLiteral("RadioButton_dianshizhishi_NTSC"))->click();
        window.findChild<QRadioButton*>(QStringLiteral("RadioButton_yiban_huazhi"))->click();
        QCOMPARE(settings.dianshizhishi, QStringLiteral("dianshizhishi_NTSC"));
        QCOMPARE(settings.Edit_huamianzhiliang_xuanzhong, QStringLiteral("biaoqing"));
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("Edit_huamianzhiliang_xuanzhong"))->text(),
                 QStringLiteral("biaoqing"));
        QCOMPARE(renderSize(settings), QSize(800, 450));
        // Hiding and showing again keeps the last choice on screen.
        window.hide();
        window.show();
        QVERIFY(window.findChild<QRadioButton*>(QStringLiteral("RadioButton_yiban_huazhi"))->isChecked());
    }

    void productionWindowStaysOpenAfterSuccessAndRunsTheChosenActions() {
        prepareDvd();
        ProductionWindow window(session, user);
        QStringList opened;
        int shutdowns = 0;
        // The first action opens a folder, the second shuts down; the test only counts them.
        window.setActions({[&](const QString& f) { opened.append(f); }, [&] { ++shutdowns; }});
        window.setProducer(greyProducer(40));
        window.findChild<QCheckBox*>(QStringLiteral("CheckBox_guanji"))->setChecked(true);
        auto* openBox = window.findChild<QCheckBox*>(QStringLiteral("CheckBox_wancheng_dakai_wenjianjia"));
        openBox->setChecked(true); // the production unchecks it first
        // Re-ticked from the event loop inside produce(), after the production has unchecked it.
        QTimer::singleShot(0, &window, [&] { openBox->setChecked(true); });
        auto* log = window.findChild<QListWidget*>(QStringLiteral("lstProgress"));
        auto* mainBar = window.findChild<QProgressBar*>(QStringLiteral("ProgressBar_kaishi_zhizuo_xiangce"));
        auto* smallBar = window.findChild<QProgressBar*>(QStringLiteral("ProgressBar_tongyong_jindutiao"));
        closeWhenEnded(window, "TForm25-finished.png", [&] {
            // The end ran its choices once; 打开保存位置 still works while the window is up.
            QCOMPARE(opened, QStringList{folder.path()});
            QCOMPARE(shutdowns, 1);
            // Button1 is that 打开保存位置 button; its click adds a second opened path.
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
            QCOMPARE(opened.size(), 2);
            QCOMPARE(mainBar->value(), mainBar->maximum());
            QCOMPARE(smallBar->value(), smallBar->maximum());
            QCOMPARE(lastLine(window),
                     QStringLiteral("相册制作完成：") + folder.file(QStringLiteral("窗口相册.mpg")));
        });
        QCOMPARE(window.produce(), LaunchOutcome::Finished);
        // produce() returns only after the close click, with the window hidden.
        QVERIFY(!window.isVisible());
        QCOMPARE(window.captionLabel()->text(), QStringLiteral("制作DVD相册"));
        QVERIFY(QFileInfo::exists(folder.file(QStringLiteral("窗口相册.mpg"))));
        // The log begins with the frame total, and the conversion's end line sits just before the
        // completion line.
        QCOMPARE(log->item(0)->text(), QStringLiteral("Total frames:  40"));
        QCOMPARE(log->item(log->count() - 2)->text(), QStringLiteral("Conversion ended."));
        QCOMPARE(mainBar->value(), 40);
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("Edit_baocun_wenjianming"))->text(),
                 QStringLiteral("窗口相册"));
        QVERIFY(user.questions.isEmpty());

        // The next production starts with a stop button again.
        QTimer::singleShot(0, &window, [&] {
            QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("Button_tingzhi_zhizuo"))->text(),
                     QStringLiteral("停止制作"));
        });
        closeWhenEnded(window, "TForm25-again.png");
        QCOMPARE(window.produce(), LaunchOutcome::Finished);
    }

    void productionWindowFailureStaysOpenWithTheErrorLast() {
        prepareDvd();
        // A save folder that does not exist makes the run fail, and the shutdown action must then
        // not run.
        session.outputSettings.Edit_xiangce_baocun_weizhi =
            saveFolderFrom(folder.file(QStringLiteral("gone")));
        ProductionWindow window(session, user);
        int shutdowns = 0;
        window.setActions({{}, [&] { ++shutdowns; }});
        window.setProducer(greyProducer(20));
        window.findChild<QCheckBox*>(QStringLiteral("CheckBox_guanji"))->setChecked(true);
        closeWhenEnded(window, "TForm25-failed.png");
        QCOMPARE(window.produce(), LaunchOutcome::Failed);
        QVERIFY(lastLine(window).startsWith(QStringLiteral("制作失败: ")));
        QCOMPARE(shutdowns, 0);
    }

    // A full disk is told in the user's words, in the log (last) and to the user, and nothing is left.
    void productionWindowTellsAFullDiskInTheUsersWords() {
        QTemporaryDir small;
        const QByteArray where = QFile::encodeName(small.path());
        // Mounting needs privileges, so the test skips where it cannot; the tmpfs holds 1 MiB.
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=1m") != 0)
            QSKIP("no small file system can be mounted here");
        // Room for less than the converter's first write.
        test::writeFile(small.filePath(QStringLiteral("其他文件")), QByteArray(1024 * 1024 - 8 * 1024, 'x'));
        prepareDvd();
        session.outputSettings.Edit_xiangce_baocun_weizhi = saveFolderFrom(small.path());
        ProductionWindow window(session, user);
        window.setProducer(greyProducer(200));
        user.messages.clear();
        closeWhenEnded(window, "TForm25-disk-full.png");
        const LaunchOutcome outcome = window.produce();
        // Files are listed, hidden ones included, before the detached unmount hides the tmpfs
        // contents, and the unmount comes before any check so a failing check does not leave it
        // mounted.
        const QStringList left = QDir(small.path()).entryList(QDir::Files | QDir::Hidden);
        ::umount2(where.constData(), MNT_DETACH);
        QCOMPARE(outcome, LaunchOutcome::Failed);
        // The same message, naming the folder, must end the log and be the only message shown to
        // the user.
        const QString message = production_text::cipanBuzu.arg(small.path());
        QCOMPARE(lastLine(window), message);
        QCOMPARE(user.messages, QStringList{message});
        QCOMPARE(left, QStringList{QStringLiteral("其他文件")});
    }

    // 停止制作 asks first; 取消 lets the production run on, 确定 stops it and the log names the kept file.
    void productionWindowStopAsksAndTellsThePartialFileKept() {
        prepareDvd();
        // An older file with the album's name is written first to show that a stop never touches
        // it.
        test::writeFile(folder.file(QStringLiteral("窗口相册.mpg")), "older");
        ProductionWindow window(session, user);
        int shutdowns = 0;
        window.setActions({{}, [&] { ++shutdowns; }});
        window.findChild<QCheckBox*>(QStringLiteral("CheckBox_guanji"))->setChecked(true);
        // The clicks at frames 30 and 60 are queued to the button rather than made directly from
        // inside renderFrame.
        std::atomic<int> lastFrame{0};
        window.setProducer(greyProducer(
            5000,
            [&lastFrame](int frame, ProductionWindow& w) {
                lastFrame = frame;
                if (frame == 30 || frame == 60)
                    QMetaObject::invokeMethod(
                        w.findChild<QPushButton*>(QStringLiteral("Button_tingzhi_zhizuo")), "click",
                        Qt::QueuedConnection);
            },
            &window));
        user.questions.clear();
        // The first question is answered 取消, so the run goes on, the second 确定, so it stops.
        user.answers = {false, true};
        closeWhenEnded(window, "TForm25-stopped.png");
        QCOMPARE(window.produce(), LaunchOutcome::Stopped);
        QCOMPARE(user.questions, QStringList(2, QStringLiteral("制作相册|是否停止制作相册?")));
        QVERIFY(lastFrame >= 60);
        // 4999 is the last frame index of 5000, so the run stopped before its end.
        QVERIFY(lastFrame < 4999);
        // A stopped run keeps its partial file under the -未完成 name, and the older 窗口相册.mpg stays
        // as written.
        const QString kept = folder.file(QStringLiteral("窗口相册-未完成.mpg"));
        QVERIFY(QFileInfo::exists(kept));
        QCOMPARE(lastLine(window), QStringLiteral("制作已停止,保留了未完成的文件：") + kept);
        QCOMPARE(test::readFile(folder.file(QStringLiteral("窗口相册.mpg"))), QByteArray("older"));
        QCOMPARE(shutdowns, 0);
    }

    void saveFolderBrowserOpensInTheLastFolderWithTheButtonsItsPromptNames() {
        QTemporaryDir last;
        const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        const QString fallback = !videos.isEmpty() && QFileInfo(videos).isDir() ? videos : QDir::homePath();
        // An existing last folder is used as is; a missing or empty one falls back to the movies
        // folder if it exists, otherwise home.
        for (const auto& [lastFolder, expected] :
             {std::pair{last.path(), last.path()}, std::pair{last.path() + QStringLiteral("/gone"), fallback},
              std::pair{QString(), fallback}})
            QCOMPARE(saveFolderStart(lastFolder), expected);

        QFileDialog dialog(nullptr, production_text::xuanzeLujing);
        // The dialog opens in the last folder and chooses folders, not files.
        prepareSaveFolderDialog(dialog, last.path());
        QCOMPARE(QDir(dialog.directory()).absolutePath(), QDir(last.path()).absolutePath());
        QCOMPARE(dialog.fileMode(), QFileDialog::Directory);
        // The prompt asks for [确定]: that is the button the dialog has.
        QVERIFY(production_text::xuanzeLujing.contains(QStringLiteral("[确定]")));
        QCOMPARE(dialog.labelText(QFileDialog::Accept), QStringLiteral("确定"));
        dialog.show();
        QStringList buttons;
        // Mnemonic ampersands are stripped before the visible button texts are compared.
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isVisible())
                buttons << button->text().remove(QLatin1Char('&'));
        QVERIFY2(buttons.contains(QStringLiteral("确定")), qPrintable(buttons.join(QLatin1Char(','))));
        dialog.hide();
    }

    void productionLogKeepsTheNewestLines() {
        ProductionWindow window(session, user);
        // Five lines past the limit drop the five oldest, 0 to 4, so the log starts at "5".
        for (int i = 0; i < ProductionWindow::kMaxLogLines + 5; ++i)
            window.log(QString::number(i));
        auto* log = window.findChild<QListWidget*>(QStringLiteral("lstProgress"));
        QCOMPARE(log->count(), ProductionWindow::kMaxLogLines);
        QCOMPARE(log->item(0)->text(), QStringLiteral("5"));
        window.show();
        savePicture(window, "TForm25.png");
    }
};

// QTEST_MAIN builds the QApplication the widgets need and runs each private slot in turn.
QTEST_MAIN(ProductionWindowsTest)
#include "production_windows_test.moc"

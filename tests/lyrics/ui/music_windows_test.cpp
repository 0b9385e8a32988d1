// The music and lyric windows as a user meets them: from the main window's commands to the preview.
#include "album/album_session.h"
#include "app/ui/main_window.h"
#include "app/ui/summary_panel.h"
#include "app/wiring/music_windows.h"
#include "dialogs/ui/progress_window.h"
#include "dialogs/ui/studio_style.h"
#include "lyrics/lyric_list.h"
#include "lyrics/music_list.h"
#include "lyrics/music_player.h"
#include "lyrics/music_texts.h"
#include "lyrics/tone_files.h"
#include "lyrics/ui/list_file_dialog.h"
#include "lyrics/ui/lyric_list_window.h"
#include "lyrics/ui/lyric_panel.h"
#include "lyrics/ui/lyric_settings_window.h"
#include "lyrics/ui/music_list_window.h"
#include "lyrics/ui/music_lyric_preview_window.h"
#include "support/test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace orvane;
using namespace orvane::test;

namespace {

// The main window with the music windows installed on a silent player whose clock the test moves; the file
// dialogs answer with the queued selections and record the file each was opened on.
struct Studio {
    // progress and main take messages and session in the initializer list. Members are built in
    // declaration order, so both already exist at that point.
    Studio() : progress(messages), main(session, messages) {
        session.programFolder = folder.path();
        // The silent player reads its clock from now, so a test moves playback by assigning now
        // (in milliseconds: 1200 shows 00:01) and calling tick.
        player.setSilentTimeSource([this] { return now; });
        main.setProgressWindow(&progress);
        // installMusicWindows runs after programFolder is set, so the windows work against the
        // temporary folder.
        windows = installMusicWindows(main, &progress, session, messages, player);
        // An empty queue returns an empty list, which the windows treat as a cancelled dialog: the
        // second click in addingMusicFromTheMainWindow changes nothing.
        const auto dialog = [this](QWidget*, const QString& preset) {
            presets.append(preset);
            if (selections.empty())
                return QStringList();
            const QStringList next = selections.front();
            selections.pop_front();
            return next;
        };
        // Both windows share this fake and its queue, so the queued selections are used up in the
        // order the dialogs open.
        windows.music->setFileDialog(dialog);
        windows.lyrics->setFileDialog(dialog);
    }
    // Writes WAV data under any name, including the .mp3 names the tests use; the windows still
    // read a duration from it.
    QString song(const QString& name, int ms) {
        const QString path = folder.file(name);
        writeToneWav(path, ms);
        return path;
    }
    QString lyric(const QString& name, const char* text) {
        const QString path = folder.file(name);
        writeFile(path, text);
        return path;
    }
    // Finds the button by objectName; a missing name gives null, and callers click the result
    // without checking.
    static QPushButton* button(QWidget* window, const char* name) {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Texts of one column across the top-level rows, in row order.
    static QStringList column(QTreeWidget* list, int column) {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts.append(list->topLevelItem(i)->text(column));
        return texts;
    }
    // Runs a main-window command whose window closes itself once shown.
    void runAndClose(MainCommand command, QDialog* window, const std::function<void()>& whileOpen) {
        // Queued before runCommand, so it fires from the event loop the command runs while the
        // window is open. accept then closes the window and lets runCommand return. Using the
        // window as context drops the call if the window is destroyed first.
        QTimer::singleShot(0, window, [=] {
            whileOpen();
            window->accept();
        });
        main.runCommand(command);
    }

    TempProgramFolder folder;
    AlbumSession session;
    RecordingInteraction messages;
    ProgressWindow progress;
    MainWindow main;
    // The fake clock read by the player's silent time source.
    qint64 now = 0;
    MusicPlayer player{MusicPlayer::Output::Silent};
    MusicWindows windows;
    // Answers for the fake file dialog, consumed from the front; presets records what each dialog
    // was opened on.
    std::deque<QStringList> selections;
    QStringList presets;
};

// Saves a picture of the window when ORVANE_GRAB_DIR names a folder, to look at by eye.
void grab(QWidget* window, const char* name) {
    const QString folder = qEnvironmentVariable("ORVANE_GRAB_DIR");
    // The grab and its null check run even when the variable is unset, so every call also checks
    // that the widget renders.
    const QPixmap picture = window->grab();
    QVERIFY(!picture.isNull());
    if (!folder.isEmpty())
        QVERIFY(picture.save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")));
}

// The brightest text in a control: disabled controls must draw theirs dimmer than enabled ones.
int brightestLightness(QWidget* control) {
    // Takes the highest HSL lightness (0–255) of any pixel in the rendered control.
    const QImage picture = control->grab().toImage();
    int brightest = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            brightest = std::max(brightest, QColor(picture.pixel(x, y)).lightness());
    return brightest;
}

// 歌词设置 as the application styles it: greyed style selectors while the default placement holds, the
// custom-placement choice in a frame of its own, and a size list of at most twelve rows that scrolls.
void lookOfTheSettingsWindow(LyricSettingsWindow* settings) {
    // The style is applied to the whole application, so it also affects every widget this process
    // grabs later.
    applyStudioStyle(*qApp);
    settings->show();
    // Lets the show and layout take effect before the first grab.
    QApplication::processEvents();
    grab(settings, "lyric_settings_default_placement");
    QVERIFY(!settings->fonts()->isEnabled());
    const int disabled = brightestLightness(settings->fonts());
    settings->fonts()->setEnabled(true);
    const int enabled = brightestLightness(settings->fonts());
    settings->fonts()->setEnabled(false);
    // The greyed text must be more than 60 lightness steps darker than the enabled text; the
    // enabled state was restored to disabled above so the window stays as prepared.
    QVERIFY2(disabled + 60 < enabled, qPrintable(QStringLiteral("%1 vs %2").arg(disabled).arg(enabled)));

    // The centred choice's parent is the custom-placement frame. customLeft shares that parent,
    // and the two placement radio buttons lie outside it.
    QWidget* customWay = settings->centred()->parentWidget();
    QCOMPARE(customWay->objectName(), QStringLiteral("GroupBox_zidingyi_weizhi"));
    QCOMPARE(settings->customLeft()->parentWidget(), customWay);
    QVERIFY(!customWay->isAncestorOf(settings->defaultPlacement()));
    QVERIFY(!customWay->isAncestorOf(settings->customPlacement()));

    QComboBox* sizes = settings->sizes();
    // More than twelve sizes, so a popup capped at twelve rows has to scroll.
    QVERIFY(sizes->count() > 12);
    sizes->setEnabled(true);
    sizes->showPopup();
    QApplication::processEvents();
    QAbstractItemView* view = sizes->view();
    QVERIFY(view->isVisible());
    const int row = view->sizeHintForRow(0);
    // The height allows twelve rows, both frame edges and 8 px of slack. The lower bound of ten
    // rows and the non-zero scroll range below show that the cap was actually reached.
    QVERIFY2(view->height() <= 12 * row + 2 * view->frameWidth() + 8,
             qPrintable(QStringLiteral("%1 px for rows of %2 px").arg(view->height()).arg(row)));
    QVERIFY(view->height() >= 10 * row);
    QVERIFY(view->verticalScrollBar()->maximum() > 0);
    // The popup's window must overlap the settings window, so the list opens next to its combo
    // box.
    QVERIFY(view->window()->geometry().intersects(sizes->window()->geometry()));
    sizes->hidePopup();
    // Returns the combo box to the disabled state that the default placement expects.
    sizes->setEnabled(false);
    settings->hide();
}

} // namespace

// QtTest runs these slots in declaration order, and each one builds its own Studio.
class MusicWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filtersTakeAnyLetterCase();
    void addingMusicFromTheMainWindow();
    void deletingAndMovingInTheMusicWindow();
    void lyricsPairWithTheirSongsAndKeepTheirSettings();
    void previewPlaysWithClockAndLineAndGoesIdle();
    void previewOpensOnTheRowChosenInItsList();
};

void MusicWindowsTest::filtersTakeAnyLetterCase() {
    for (const auto& [filter, names] :
         {std::pair{musicFileFilter(),
                    QStringList{QStringLiteral("a.mp3"), QStringLiteral("B.MP3"), QStringLiteral("c.Mp3")}},
          std::pair{lyricFileFilter(), QStringList{QStringLiteral("a.lrc"), QStringLiteral("B.LRC")}}}) {
        // The patterns are the text after the last '(' with the closing ')' chopped, split on
        // spaces. Each name must match at least one of them.
        const QString patterns = filter.section(QLatin1Char('('), -1).chopped(1);
        for (const QString& name : names) {
            bool matched = false;
            for (const QString& pattern : patterns.split(QLatin1Char(' ')))
                matched = matched || QRegularExpression::fromWildcard(pattern).match(name).hasMatch();
            QVERIFY2(matched, qPrintable(name));
        }
        // A .wav name must not match the pattern list.
        QVERIFY(!QRegularExpression::fromWildcard(patterns).match(QStringLiteral("a.wav")).hasMatch());
    }
}

void MusicWindowsTest::addingMusicFromTheMainWindow() {
    Studio studio;
    const QString demo = studio.folder.file(QStringLiteral("yinyuegeciwenjian/甜蜜蜜.mp3"));
    QDir().mkpath(QFileInfo(demo).absolutePath());
    writeToneWav(demo, 2500);
    // A text file under an .mp3 name, so reading it as music fails.
    const QString broken = studio.lyric(QStringLiteral("broken.mp3"), "no sound in here\n");
    const QString other = studio.song(QStringLiteral("other.mp3"), 3400);
    // The first dialog gets the three files and the second gets an empty list, which acts as a
    // cancel.
    studio.selections = {{demo, broken, other}, {}};
    MusicListWindow* music = studio.windows.music;

    studio.runAndClose(MainCommand::AddMusic, music, [&] {
        Studio::button(music, "Button_tianjia_yinyue")->click();
        Studio::button(music, "Button_tianjia_yinyue")->click(); // cancelled: nothing changes
        grab(music, "music_list_window");
    });
    QCOMPARE(studio.presets, (QStringList{demo, QString()}));
    // Only the unreadable file is reported, and it stays out of the list while the other two are
    // added.
    QCOMPARE(studio.messages.messages, QStringList{music_text::unreadableMusic({broken})});
    QCOMPARE(Studio::column(music->list(), 1),
             (QStringList{QStringLiteral("甜蜜蜜"), QStringLiteral("other")}));
    // Durations are shown in whole seconds: 2500 ms as 00:00:02 and 3400 ms as 00:00:03. The total
    // of 5900 ms shows as 00:00:05.
    QCOMPARE(Studio::column(music->list(), 3),
             (QStringList{QStringLiteral("00:00:02"), QStringLiteral("00:00:03")}));
    QCOMPARE(music->totalLabel()->text(), QStringLiteral("音乐总时长 00:00:05"));
    // The main window's summary follows once the window has closed.
    QTreeWidget* summary = studio.main.summaries()->music();
    QCOMPARE(Studio::column(summary, 1), (QStringList{QStringLiteral("甜蜜蜜"), QStringLiteral("other")}));
    QVERIFY(studio.main.summaries()->musicHeading()->text().endsWith(QStringLiteral("音乐总时长 00:00:05")));
    grab(&studio.main, "main_window_music");

    // While the album plays the command is refused before the window opens.
    studio.session.Edit_tuichu = QStringLiteral("bofang_kaishi");
    studio.messages.messages.clear();
    studio.main.runCommand(MainCommand::AddMusic);
    QCOMPARE(studio.messages.messages, QStringList{QStringLiteral("正在播放相册,点停止按钮后,再操作！")});
    QVERIFY(!music->isVisible());
}

void MusicWindowsTest::deletingAndMovingInTheMusicWindow() {
    Studio studio;
    studio.selections = {{studio.song(QStringLiteral("a.mp3"), 1200),
                          studio.song(QStringLiteral("b.mp3"), 1200),
                          studio.song(QStringLiteral("c.mp3"), 1200)}};
    MusicListWindow* music = studio.windows.music;
    // addMusic consumes the queued selection through the fake dialog; refreshList then fills the
    // tree from the session.
    music->addMusic();
    music->refreshList();

    // Selecting row 2 loads its details into the fields; field 1 holds the name.
    music->selectRows({2});
    QCOMPARE(music->field(1)->text(), QStringLiteral("c"));
    Studio::button(music, "Button_shangyi")->click();
    QCOMPARE(Studio::column(music->list(), 1),
             (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")}));
    // The moved row stays selected at its new place, and the number column is renumbered from 1.
    QCOMPARE(music->selectedRows(), std::vector<int>{1});
    QCOMPARE(Studio::column(music->list(), 0),
             (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    // Two rows selected: the first goes, the other stays selected, the details are cleared.
    music->selectRows({0, 2});
    // Answers yes to the delete confirmation that RecordingInteraction is asked.
    studio.messages.answers = {true};
    Studio::button(music, "Button_shanchu_yinyue")->click();
    QCOMPARE(Studio::column(music->list(), 1), (QStringList{QStringLiteral("c"), QStringLiteral("b")}));
    QCOMPARE(music->selectedRows(), std::vector<int>{1});
    QCOMPARE(music->field(0)->text(), QString());
    // A single delete shows no message, while deleting everything below does.
    QVERIFY(studio.messages.messages.isEmpty());

    studio.messages.answers = {true};
    Studio::button(music, "Button_quanbu_shanchu")->click();
    QCOMPARE(music->list()->topLevelItemCount(), 0);
    QCOMPARE(music->totalLabel()->text(), QStringLiteral("音乐总时长 00:00:00"));
    QCOMPARE(studio.messages.messages, QStringList{QStringLiteral("音乐文件已经全部删除！")});

    // No music: the preview does not open.
    studio.messages.messages.clear();
    // With the list empty, the preview button is refused before the window opens.
    Studio::button(music, "Button_yinyue_yulan")->click();
    QCOMPARE(studio.messages.messages, QStringList{music_text::noMusic});
    QVERIFY(!studio.windows.preview->isVisible());
}

void MusicWindowsTest::lyricsPairWithTheirSongsAndKeepTheirSettings() {
    Studio studio;
    // Songs are added as 甲, 乙 and lyrics in the opposite order 乙, 甲, so pairing by position would
    // be wrong.
    studio.selections = {
        {studio.song(QStringLiteral("甲.mp3"), 1500), studio.song(QStringLiteral("乙.mp3"), 1500)},
        {studio.lyric(QStringLiteral("乙.lrc"), "[00:01]乙的歌\n"),
         studio.lyric(QStringLiteral("甲.lrc"), "[00:01]甲的歌\n")}};
    studio.windows.music->addMusic();
    LyricListWindow* lyrics = studio.windows.lyrics;
    studio.runAndClose(MainCommand::AddLyrics, lyrics, [&] {
        Studio::button(lyrics, "Button_tianjia_geci")->click();
        grab(lyrics, "lyric_list_window");
    });
    QCOMPARE(Studio::column(studio.main.summaries()->lyrics(), 1),
             (QStringList{QStringLiteral("乙"), QStringLiteral("甲")}));
    // Song 0 (甲) pairs with lyric row 1, which holds 甲.lrc: lyrics pair with songs by name, not by
    // row.
    QCOMPARE(pairedLyricRow(studio.session, 0), 1);

    // "设置歌词" without a selection is refused; with one the settings window edits that row.
    lyrics->refreshList();
    // After refreshList no row is selected, so the settings command is refused.
    Studio::button(lyrics, "Button_shezhi_geci")->click();
    QCOMPARE(studio.messages.messages.last(), music_text::noLyricSelected);

    LyricSettingsWindow* settings = studio.windows.settings;
    // Loads lyric row 1 (甲's lyric) into the settings window; true means it was prepared.
    QVERIFY(settings->prepare(1));
    QVERIFY(settings->defaultPlacement()->isChecked());
    // Under the default placement the style selectors, colours among them, are disabled.
    QVERIFY(!settings->colours()->isEnabled());
    lookOfTheSettingsWindow(settings);
    QCOMPARE(settings->fonts()->currentText(), QStringLiteral("黑体"));
    // The colours by their Chinese names, each with its swatch; the stored names stay as they were.
    QCOMPARE(settings->colours()->currentText(), QStringLiteral("白色"));
    QCOMPARE(settings->colours()->itemText(0), QStringLiteral("黑色"));
    QCOMPARE(settings->colours()->itemText(1), QStringLiteral("栗色"));
    QCOMPARE(settings->colours()->itemText(2), QStringLiteral("绿色"));
    for (int i = 0; i < settings->colours()->count(); ++i) {
        QVERIFY(!settings->colours()->itemText(i).startsWith(QLatin1String("cl")));
        QVERIFY(!settings->colours()->itemIcon(i).isNull());
    }
    settings->customPlacement()->click();
    QVERIFY(settings->sliderX()->isEnabled());
    settings->sliderX()->setValue(40);
    settings->sliderY()->setValue(100);
    // Row 11 in the colour list is the entry that is stored as clYellow.
    settings->colours()->setCurrentIndex(11);
    QCOMPARE(settings->colours()->currentText(), QStringLiteral("黄色"));
    settings->styles()->setCurrentIndex(0); // 常规
    // The preview label follows the sliders at once: (40, 100).
    QCOMPARE(settings->panel()->label()->geometry().topLeft(), QPoint(40, 100));
    grab(settings, "lyric_settings_window");
    // Turning on centring disables the x slider, so the saved values check only the top, the
    // centring flag, the colour, the style and the font.
    settings->centred()->click();
    QVERIFY(!settings->sliderX()->isEnabled());
    settings->findChild<QPushButton*>(QStringLiteral("Button_baocun_shezhi"))->click();
    // Saving writes into the settings of lyric row 1 in the session.
    const LyricSettings& saved = studio.session.ListView_daoru_LRC[1].shezhi;
    QCOMPARE(saved.moren_or_zidingyi, QStringLiteral("zidingyi_xianshi"));
    QCOMPARE(saved.zidingyi_juzhong, QStringLiteral("zidingyi_juzhong"));
    QCOMPARE(saved.zidingyi_Top, QStringLiteral("100"));
    QCOMPARE(saved.yanse, QStringLiteral("clYellow"));
    QCOMPARE(saved.yanseshuzi, QStringLiteral("16776960"));
    QCOMPARE(saved.zixing, QStringLiteral("changgui"));
    QCOMPARE(saved.ziti, QStringLiteral("黑体"));

    // "取消" writes nothing.
    QVERIFY(settings->prepare(0));
    settings->customPlacement()->click();
    settings->findChild<QPushButton*>(QStringLiteral("Button_quxiao"))->click();
    // Cancel leaves row 0 with the default placement token it had.
    QCOMPARE(studio.session.ListView_daoru_LRC[0].shezhi.moren_or_zidingyi, QStringLiteral("moren_xianshi"));

    // The saved look is what the preview shows for the song 甲.
    MusicLyricPreviewWindow* preview = studio.windows.preview;
    // prepare takes the token that names the opening mode and reports whether the window could be
    // prepared.
    QVERIFY(preview->prepare(QStringLiteral("bofanggeci")));
    preview->lyricSelector()->setCurrentIndex(1);
    // Choosing lyric 1 moves the music selector to its paired song 0.
    QCOMPARE(preview->musicSelector()->currentIndex(), 0);
    preview->play();
    studio.now = 1100;
    // 1100 ms is past the [00:01] stamp, so the line is shown.
    preview->tick();
    QLabel* line = preview->panel()->label();
    QCOMPARE(line->text(), QStringLiteral("甲的歌"));
    QCOMPARE(line->geometry().top(), 100);
    // The saved top of 100 and the centring place the line centred on x = 679 / 2.
    QCOMPARE(line->geometry().center().x(), 679 / 2);
    QVERIFY(line->styleSheet().contains(QStringLiteral("#ffff00")));
    preview->stop();
}

void MusicWindowsTest::previewPlaysWithClockAndLineAndGoesIdle() {
    Studio studio;
    studio.selections = {{studio.song(QStringLiteral("歌.mp3"), 2000)},
                         {studio.lyric(QStringLiteral("歌.lrc"), "[00:01]第一句歌词\n")}};
    studio.windows.music->addMusic();
    studio.windows.lyrics->addLyrics();
    MusicLyricPreviewWindow* preview = studio.windows.preview;

    // Opened from the main window's music list, the same opener as the music window's button.
    QTimer::singleShot(0, preview, [&] {
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->currentTime()->text(), QStringLiteral("00:00"));
        // Nothing chosen in the main window's list: the first song, with its paired lyric.
        QCOMPARE(preview->musicSelector()->currentIndex(), 0);
        QCOMPARE(preview->lyricSelector()->currentIndex(), 0);
        QCOMPARE(preview->totalTime()->text(), QStringLiteral("00:02"));
        preview->play();
        QVERIFY(preview->timer()->isActive());
        // The preview refreshes every 40 ms while playing.
        QCOMPARE(preview->timer()->interval(), 40);
        // The selectors are locked during playback.
        QVERIFY(!preview->musicSelector()->isEnabled());
        studio.now = 1200;
        preview->tick();
        QCOMPARE(preview->currentTime()->text(), QStringLiteral("00:01"));
        QCOMPARE(preview->panel()->label()->text(), QStringLiteral("第一句歌词"));
        grab(preview, "music_lyric_preview_window");
        // At 2000 ms the 2000 ms song has ended. The timer stops, the clock goes back to 00:00,
        // the line is cleared and the selector is unlocked.
        studio.now = 2000;
        preview->tick();
        QVERIFY(!preview->timer()->isActive());
        QCOMPARE(preview->currentTime()->text(), QStringLiteral("00:00"));
        QVERIFY(preview->panel()->label()->text().isEmpty());
        QVERIFY(preview->musicSelector()->isEnabled());
        preview->musicSelector()->setCurrentIndex(0);
        // Playback starts again, so the checks after the window closes show that leaving stops it.
        preview->play();
        preview->findChild<QPushButton*>(QStringLiteral("Button_fanhui"))->click();
    });
    // invokeMethod by name stands in for a double-click on the main window's music list while
    // nothing in it is current.
    QMetaObject::invokeMethod(studio.main.summaries(), "musicDoubleClicked");
    QVERIFY(!preview->isVisible());
    QVERIFY(!studio.player.hasFile()); // leaving released the song
    QVERIFY(!preview->timer()->isActive());
}

// 音乐预览 and 歌词预览 open on the row the user has chosen in the list they were opened from (its partner
// comes with it), from the list windows and the main window's summary lists alike.
void MusicWindowsTest::previewOpensOnTheRowChosenInItsList() {
    Studio studio;
    // Each song has a lyric of the same name, so song i pairs with lyric i and the expected music
    // and lyric indices match.
    studio.selections = {{studio.song(QStringLiteral("一.mp3"), 1500),
                          studio.song(QStringLiteral("二.mp3"), 1500),
                          studio.song(QStringLiteral("三.mp3"), 1500)},
                         {studio.lyric(QStringLiteral("一.lrc"), "[00:01]一\n"),
                          studio.lyric(QStringLiteral("二.lrc"), "[00:01]二\n"),
                          studio.lyric(QStringLiteral("三.lrc"), "[00:01]三\n")}};
    studio.windows.music->addMusic();
    studio.windows.lyrics->addLyrics();
    MusicLyricPreviewWindow* preview = studio.windows.preview;
    // Each case has a label, an action that opens the preview, and the music and lyric rows the
    // preview must open on.
    struct Case {
        const char* what;
        std::function<void()> open;
        int music;
        int lyric;
    };
    // Builds a closure that presses the named button in a window.
    const auto click = [](QWidget* window, const char* name) {
        return [=] { Studio::button(window, name)->click(); };
    };
    // The list and row are captured by value because the closure outlives this call; studio is
    // captured by reference. The closure makes a row current before invoking the summary's named
    // signal.
    const auto summaryRow = [&studio](QTreeWidget* list, int row, const char* signal) {
        return [=, &studio] {
            list->setCurrentItem(list->topLevelItem(row));
            QMetaObject::invokeMethod(studio.main.summaries(), signal);
        };
    };
    // Fills the main window's summary lists, so topLevelItem(row) exists for the summary cases.
    studio.main.refreshAlbum();
    const Case cases[] = {
        {"music window, third song",
         [&] {
             studio.windows.music->selectRows({2});
             click(studio.windows.music, "Button_yinyue_yulan")();
         },
         2, 2},
        {"lyric window, first lyric",
         [&] {
             studio.windows.lyrics->selectRows({0});
             click(studio.windows.lyrics, "Button_geci_yulan")();
         },
         0, 0},
        {"music window, nothing selected",
         [&] {
             // With no row selected the preview falls back to the first song and its lyric.
             studio.windows.music->selectRows({});
             click(studio.windows.music, "Button_yinyue_yulan")();
         },
         0, 0},
        {"main window, second song", summaryRow(studio.main.summaries()->music(), 1, "musicDoubleClicked"), 1,
         1},
        {"main window, third lyric", summaryRow(studio.main.summaries()->lyrics(), 2, "lyricsDoubleClicked"),
         2, 2},
    };
    for (const Case& c : cases) {
        // -2 stays only if the preview never opened; -1 already means a combo box with no current
        // row.
        int music = -2;
        int lyric = -2;
        // A new single shot is queued for each case. It records the selectors and closes the
        // preview, so c.open returns.
        QTimer::singleShot(0, preview, [&] {
            music = preview->musicSelector()->currentIndex();
            lyric = preview->lyricSelector()->currentIndex();
            grab(preview, "music_lyric_preview_opened");
            Studio::button(preview, "Button_fanhui")->click();
        });
        c.open();
        QVERIFY2(music == c.music && lyric == c.lyric, qPrintable(QStringLiteral("%1: music %2, lyric %3")
                                                                      .arg(QString::fromUtf8(c.what))
                                                                      .arg(music)
                                                                      .arg(lyric)));
    }
}

QTEST_MAIN(MusicWindowsTest)
#include "music_windows_test.moc"

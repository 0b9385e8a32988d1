/*
 * Qt Test cases for the framed dialogs: confirmation and message boxes, the window interaction
 * built on them, the title strip and its close label, the settings window, the exit box and the
 * progress window. A box that runs its own modal loop is answered through test::onNextModal, which
 * takes a callback that clicks or types into the dialog once it is open, so that ask, showMessage
 * and exec can return. Each case reaches controls by object name. cleanup ends the run folder
 * after every case, so no scratch is shared between cases.
 */
#include "album/album_session.h"
#include "app/ui/shell_fixture.h"
#include "dialogs/ui/confirmation_box.h"
#include "dialogs/ui/exit_box.h"
#include "dialogs/ui/insert_video_window.h"
#include "dialogs/ui/message_box.h"
#include "dialogs/ui/progress_window.h"
#include "dialogs/ui/settings_window.h"
#include "dialogs/ui/skin.h"
#include "dialogs/ui/title_button_label.h"
#include "dialogs/ui/window_interaction.h"
#include "library/exit_cleanup.h"
#include "library/library_paths.h"
#include "library/run_folder.h"
#include "support/test_support.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace orvane;

namespace {

// QVERIFY2 here returns only from this helper, but the failure is still recorded against the
// running case.
void clickChild(QDialog& dialog, const char* name) {
    auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(name));
    QVERIFY2(widget, name);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Settings radio buttons are named RadioButton_ plus their token, so a token reaches its button
// directly; a missing one gives null.
QRadioButton* radio(QWidget& window, const char* token) {
    return window.findChild<QRadioButton*>(QStringLiteral("RadioButton_") + QString::fromLatin1(token));
}

// Pixmaps are compared through their images, pixel by pixel, so the check does not depend on which
// pixmap object the label holds.
bool samePicture(const QPixmap& a, const QPixmap& b) {
    return a.toImage() == b.toImage();
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each case is a run of its own: fresh scratch.
    void cleanup() { RunFolder::finish(); }

    // Five controls close the box: the visible 确定 and 取消, a hidden twin of each, and the close
    // label; only the two 确定 controls answer yes.
    void confirmationAnswersYesOnlyForOk_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("yes");
        QTest::newRow("确定") << "Button3" << true;
        QTest::newRow("hidden 确定 twin") << "Button1" << true;
        QTest::newRow("取消") << "Button4" << false;
        QTest::newRow("hidden 取消 twin") << "Button2" << false;
        QTest::newRow("close label") << "Label_guanbi" << false;
    }

    void confirmationAnswersYesOnlyForOk() {
        QFETCH(QString, control);
        QFETCH(bool, yes);
        ConfirmationBox box;
        QCOMPARE(box.objectName(), QStringLiteral("TForm17"));
        // A "yes" left from an earlier question must not answer this one.
        box.findChild<QLineEdit*>(QStringLiteral("Edit_caozuo"))->setText(QStringLiteral("yes"));
        QString caption;
        QString question;
        // Runs inside the modal loop of ask, so the labels are read while the question is on
        // screen.
        test::onNextModal([&](QDialog& dialog) {
            caption = dialog.findChild<QLabel*>(QStringLiteral("Label_xianshi_chuangkou_biaoti"))->text();
            question = dialog.findChild<QLabel*>(QStringLiteral("Label_xianshi_xiaoxi"))->text();
            auto* target = dialog.findChild<QWidget*>(control);
            if (auto* button = qobject_cast<QPushButton*>(target))
                button->click(); // the twins are hidden: clicked as their shortcuts would
            else
                QTest::mouseClick(target, Qt::LeftButton);
        });
        QCOMPARE(box.ask(QStringLiteral("删除照片"), QStringLiteral("是否删除选中的照片?")), yes);
        QCOMPARE(caption, QStringLiteral("删除照片"));
        QCOMPARE(question, QStringLiteral("是否删除选中的照片?"));
        // result() holds "yes" only after a yes answer, and is cleared otherwise even though "yes"
        // was typed in beforehand.
        QCOMPARE(box.result(), yes ? QStringLiteral("yes") : QString());
        QVERIFY(!box.isVisible());
    }

    // Enter presses the button drawn as the default, and in these boxes (they delete or end things) that
    // is the safe 取消; clicking 确定 first does not move the default there.
    void enterRefusesAndTheRefusalIsTheButtonDrawnAsDefault() {
        ConfirmationBox box;
        auto* ok = box.findChild<QPushButton*>(QStringLiteral("Button3"));
        auto* cancel = box.findChild<QPushButton*>(QStringLiteral("Button4"));
        // The cancel button must be the default and also be drawn with the accent property, while
        // 确定 must not be accented.
        QVERIFY(cancel->isDefault());
        QVERIFY(cancel->property("accent").toBool());
        QVERIFY(!ok->property("accent").toBool());
        // The first pass presses Enter with nothing changed; the second gives 确定 focus first,
        // which would make an auto-default button the default, and the default must still stay on
        // 取消.
        for (bool focusOk : {false, true}) {
            bool defaultMoved = true;
            test::onNextModal([&](QDialog& dialog) {
                if (focusOk)
                    ok->setFocus();
                // Read after the focus change and before Enter, so it reflects the button that
                // Enter will press.
                defaultMoved = ok->isDefault();
                QTest::keyClick(&dialog, Qt::Key_Return);
            });
            QVERIFY(!box.ask(QStringLiteral("删除照片"), QStringLiteral("是否删除选中的照片?")));
            QVERIFY(!defaultMoved);
        }
        // The exit box must have the same accented cancel button.
        AlbumSession session;
        ExitBox exit(session);
        QVERIFY(exit.findChild<QPushButton*>(QStringLiteral("Button4"))->property("accent").toBool());
    }

    void messageBoxShowsTheTextUntilOk() {
        MessageBox box;
        QCOMPARE(box.objectName(), QStringLiteral("TForm14"));
        QCOMPARE(box.windowTitle(), QStringLiteral("提示"));
        QString shown;
        test::onNextModal([&](QDialog& dialog) {
            shown = dialog.findChild<QLabel*>(QStringLiteral("Label_xianshi_xiaoxi"))->text();
            clickChild(dialog, "Button2");
        });
        box.showMessage(QStringLiteral("没有添加照片文件！"));
        QCOMPARE(shown, QStringLiteral("没有添加照片文件！"));
        QVERIFY(!box.isVisible());
        // Button1 stays hidden, so the message box offers only one button.
        QVERIFY(box.findChild<QPushButton*>(QStringLiteral("Button1"))->isHidden());
    }

    void windowInteractionAsksThroughTheBoxes() {
        MessageBox messages;
        ConfirmationBox questions;
        QProgressBar bar;
        // The bar is passed by pointer, and the interaction drives it through setRange and
        // advance.
        WindowInteraction interaction(messages, questions, &bar);
        test::onNextModal([](QDialog& dialog) { clickChild(dialog, "Button3"); });
        QVERIFY(interaction.confirm(QStringLiteral("退出"), QStringLiteral("确定?")));
        test::onNextModal([](QDialog& dialog) { clickChild(dialog, "Label_guanbi"); });
        QVERIFY(!interaction.confirm(QStringLiteral("退出"), QStringLiteral("确定?")));
        test::onNextModal([](QDialog& dialog) { clickChild(dialog, "Button2"); });
        interaction.message(QStringLiteral("提示文字"));
        QCOMPARE(messages.message(), QStringLiteral("提示文字"));
        interaction.setRange(0, 3);
        // Five steps against a range of 0 to 3: the value is expected to stop at 3 and not go past
        // the maximum.
        for (int i = 0; i < 5; ++i)
            interaction.advance();
        QCOMPARE(bar.maximum(), 3);
        QCOMPARE(bar.value(), 3);
    }

    void dialogFrameCloseLabelShowsItsPictures() {
        InsertVideoWindow window;
        QCOMPARE(window.objectName(), QStringLiteral("TForm22"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label_xianshi_chuangkou_biaoti"))->text(),
                 QStringLiteral("插入视频"));
        QVERIFY(window.findChild<QPushButton*>(QStringLiteral("Button1"))->isHidden());
        window.show();
        auto* close = window.findChild<TitleButtonLabel*>(QStringLiteral("Label_guanbi"));
        auto* right = window.findChild<QLabel*>(QStringLiteral("Image_zhujiemian_3"));
        // The close label lies exactly over the right-hand image of the strip, and that image's
        // right edge meets the window's right edge.
        QCOMPARE(close->geometry(), right->geometry());
        QCOMPARE(right->x() + right->width(), window.width());
        const Skin& skin = Skin::shared();
        QVERIFY(samePicture(right->pixmap(), skin.smallRight(SkinState::Normal)));
        // An enter event is sent straight to the label, so hover is reached without moving a real
        // cursor; the picture goes from Normal to Hover to Pressed, then back to Hover on release.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), close->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(close, &enter);
        QVERIFY(samePicture(right->pixmap(), skin.smallRight(SkinState::Hover)));
        QTest::mousePress(close, Qt::LeftButton);
        QVERIFY(samePicture(right->pixmap(), skin.smallRight(SkinState::Pressed)));
        QTest::mouseRelease(close, Qt::LeftButton);
        QVERIFY(samePicture(right->pixmap(), skin.smallRight(SkinState::Hover)));
        // Releasing the button on the label closes the window as rejected.
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }

    void dialogFrameIsDraggedByItsStrip() {
        MessageBox box;
        box.move(100, 100);
        box.show();
        const QPoint start = box.pos();
        // The press at y 15 lands in the title strip; the move to 340, 45 is 40 right and 30 down,
        // and the box must follow by exactly that amount.
        QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(300, 15));
        // The move carries LeftButton in its button state, so it reads as a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(340, 45), box.mapToGlobal(QPointF(340, 45)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &move);
        QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(340, 45));
        QCOMPARE(box.pos(), start + QPoint(40, 30));
        box.hide();
    }

    // Shown again after it was moved (dragged, or put anywhere by a window manager), a framed window opens
    // centred on its window again; one without a parent centres on the screen.
    void framedWindowsOpenCentredOnTheirWindowEveryTime() {
        // Allows one pixel of difference either way, for centres that round differently when sizes
        // are odd.
        const auto centredOn = [](const QWidget& window, const QRect& over) {
            const QPoint offset = window.frameGeometry().center() - over.center();
            return qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1;
        };
        QWidget owner;
        owner.setGeometry(60, 40, 640, 480);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        MessageBox box(&owner);
        box.setMessage(QStringLiteral("照片"));
        // The same owner position comes twice and then a new one; each pass moves the box to 0, 0
        // and hides it, so every show must centre it again rather than keep its last place.
        for (const QPoint ownerAt : {QPoint(60, 40), QPoint(60, 40), QPoint(120, 80)}) {
            owner.move(ownerAt);
            QTRY_COMPARE(owner.pos(), ownerAt);
            box.show();
            // Under a window manager the position arrives a moment later.
            QTRY_VERIFY2(centredOn(box, owner.frameGeometry()),
                         qPrintable(QStringLiteral("%1,%2").arg(box.x()).arg(box.y())));
            box.move(0, 0);
            QTRY_COMPARE(box.pos(), QPoint(0, 0));
            box.hide();
        }
        MessageBox alone;
        alone.move(0, 0);
        alone.show();
        // A box with no parent passes if it is centred either on the primary screen's available
        // area or on the owner's frame.
        QTRY_VERIFY(centredOn(alone, QGuiApplication::primaryScreen()->availableGeometry()) ||
                    centredOn(alone, owner.frameGeometry()));
        alone.hide();
    }

    void settingsStartFromTheDefaults() {
        AlbumSession session;
        SettingsWindow window(session);
        QCOMPARE(window.objectName(), QStringLiteral("TForm18"));
        QCOMPARE(window.windowTitle(), QStringLiteral("系统设置"));
        // Seven radio buttons, one per group, must start checked on their default token; the
        // defaults of the hidden groups are among them.
        for (const char* checked :
             {token::hengzhaopian_quanping, token::shuzhaopian_moren, token::zhujiemian_heng_quanpin,
              token::zhujiemian_shu_shizhong, token::wenzitexiao_tianjia, token::huamiantexiao_butianjia,
              token::moban_zuhe_bushiyong})
            QVERIFY2(radio(window, checked)->isChecked(), checked);
        // The two hidden groups cannot be reached.
        QVERIFY(radio(window, token::huamiantexiao_tianjia)->parentWidget()->isHidden());
        // The group is hidden through its parent widget, so the button itself need not be hidden.
        QVERIFY(radio(window, token::moban_zuhe_shiyong)->parentWidget()->isHidden());
        QVERIFY(!radio(window, token::zhujiemian_heng_quanpin)->parentWidget()->isHidden());
        // The visible group's title is read through its parent, cast to a QGroupBox.
        QCOMPARE(
            qobject_cast<QGroupBox*>(radio(window, token::zhujiemian_heng_quanpin)->parentWidget())->title(),
            QStringLiteral("主界面横照片显示效果"));
    }

    void aChoiceTakesEffectAtOnceAndRestoreBringsTheDefaultsBack() {
        AlbumSession session;
        // moban_zuhe is set away from its default before the window opens, so the restore below
        // can show that it is left alone.
        session.systemSettings.moban_zuhe = QString::fromLatin1(token::moban_zuhe_shiyong);
        SettingsWindow window(session);
        window.show();
        // Each click must write to the session at once, with no apply step.
        QTest::mouseClick(radio(window, token::zhujiemian_heng_shizhong), Qt::LeftButton);
        QTest::mouseClick(radio(window, token::wenzitexiao_butianjia), Qt::LeftButton);
        QTest::mouseClick(radio(window, token::hengzhaopian_moren), Qt::LeftButton);
        QCOMPARE(session.systemSettings.zhujiemian_heng_xianshi,
                 QLatin1String(token::zhujiemian_heng_shizhong));
        QCOMPARE(session.systemSettings.wenzitexiao_zidong, QLatin1String(token::wenzitexiao_butianjia));
        QCOMPARE(session.systemSettings.hengzhaopian_jiancai, QLatin1String(token::hengzhaopian_moren));

        // Button2 restores the defaults in the window and in the session in one step.
        window.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        // At once and without a message: no box over the settings window.
        QCOMPARE(QApplication::activeModalWidget(), &window);
        QVERIFY(radio(window, token::zhujiemian_heng_quanpin)->isChecked());
        QVERIFY(radio(window, token::wenzitexiao_tianjia)->isChecked());
        QCOMPARE(session.systemSettings.zhujiemian_heng_xianshi,
                 QLatin1String(token::zhujiemian_heng_quanpin));
        QCOMPARE(session.systemSettings.hengzhaopian_jiancai, QLatin1String(token::hengzhaopian_quanping));
        // The hidden moban_zuhe keeps the value set above.
        QCOMPARE(session.systemSettings.moban_zuhe, QLatin1String(token::moban_zuhe_shiyong));

        // Button3 closes the window.
        window.findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        QVERIFY(!window.isVisible());
    }

    void exitBoxCancelledEndsNothing() {
        QTemporaryDir program;
        AlbumSession session;
        session.programFolder = program.path();
        const LibraryPaths paths(program.path());
        // One packed file in the work folder shows whether any clean-up ran.
        test::writeFile(paths.workFolder() + QStringLiteral("/a.rar"), "x");
        ExitBox box(session);
        QCOMPARE(box.objectName(), QStringLiteral("TForm16"));
        bool ended = false;
        // Records whether the box tried to end the program, without ending it.
        box.setEndProgram([&] { ended = true; });
        for (const char* control : {"Button4", "Label_guanbi"}) {
            bool barShown = true;
            // The bar's visibility is read once the dialog is open, before the click.
            test::onNextModal([control, &barShown, &box](QDialog& dialog) {
                barShown = box.progressBar()->isVisible();
                clickChild(dialog, control);
            });
            box.exec();
            QVERIFY(!ended);
            // Nothing to show before the clean-up starts.
            QVERIFY(!barShown);
            // The file survives both ways of cancelling.
            QVERIFY(QFileInfo::exists(paths.workFolder() + QStringLiteral("/a.rar")));
        }
    }

    void exitBoxConfirmedCleansUpAndEnds_data() {
        QTest::addColumn<int>("packedFiles");
        QTest::newRow("empty scratch folders") << 0;
        // With 0 files, the bar's maximum must also be 0.
        QTest::newRow("intermediates left") << 3;
    }

    void exitBoxConfirmedCleansUpAndEnds() {
        QFETCH(int, packedFiles);
        QTemporaryDir program;
        AlbumSession session;
        session.programFolder = program.path();
        const LibraryPaths paths(program.path());
        for (int i = 0; i < packedFiles; ++i)
            test::writeFile(paths.workFolder() + QStringLiteral("/layer%1.rar").arg(i), "x");
        ExitBox box(session);
        bool ended = false;
        bool lockedWhileCleaning = false;
        box.setEndProgram([&] {
            ended = true;
            // Read at the moment the box ends the program, after clean-up; both buttons must be
            // disabled by then.
            lockedWhileCleaning = !box.okButton()->isEnabled() && !box.cancelButton()->isEnabled();
        });
        test::onNextModal([](QDialog& dialog) { clickChild(dialog, "Button3"); });
        box.exec();
        QVERIFY(ended);
        QVERIFY(lockedWhileCleaning);
        // The bar counts one step per packed file, is 3 pixels tall and is as wide as the box.
        QCOMPARE(box.progressBar()->maximum(), packedFiles);
        QCOMPARE(box.progressBar()->height(), 3);
        QCOMPARE(box.progressBar()->width(), box.width());
        // Both the work folder and the preview tree must be gone, not only their contents.
        QVERIFY(!QFileInfo::exists(paths.workFolder()));
        QVERIFY(!QFileInfo::exists(paths.previewTree()));
    }

    void progressWindowRunsWorkUnderItsCaption() {
        test::RecordingInteraction messages;
        ProgressWindow window(messages);
        QCOMPARE(window.objectName(), QStringLiteral("TForm13"));
        // A zero delay makes the window show as soon as the work starts.
        window.setShowDelay(0);
        bool visibleDuringWork = false;
        // The work runs inside run; the Interaction it receives feeds the window's bar and passes
        // its messages on to the RecordingInteraction.
        window.run(QStringLiteral("加载照片"), [&](Interaction& progress) {
            visibleDuringWork = window.isVisible();
            progress.setRange(0, 9);
            progress.advance(4);
            progress.message(QStringLiteral("照片文件不存在"));
        });
        QVERIFY(visibleDuringWork);
        // The window is hidden again once the work returns, while the bar keeps the range and
        // position the work left.
        QVERIFY(!window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("加载照片"));
        QCOMPARE(window.progressBar()->maximum(), 9);
        QCOMPARE(window.progressBar()->value(), 4);
        QCOMPARE(messages.messages, QStringList{QStringLiteral("照片文件不存在")});
    }

    void quickWorkNeverShowsTheProgressWindow() {
        test::RecordingInteraction messages;
        ProgressWindow window(messages);
        // A delay of one hour, 3,600,000 ms, is longer than any work in this case takes.
        window.setShowDelay(60 * 60 * 1000);
        bool shown = false;
        window.run(QStringLiteral("加载照片"), [&](Interaction& progress) {
            progress.setRange(0, 9);
            for (int i = 0; i < 9; ++i) {
                progress.advance();
                // pump lets pending events run between steps, so a show that was due would happen
                // here and be seen.
                progress.pump();
                shown = shown || window.isVisible();
            }
        });
        QVERIFY(!shown);
        QCOMPARE(window.progressBar()->value(), 9);
    }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"

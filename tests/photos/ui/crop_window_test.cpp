/*
 * Drives the crop window over a session that holds one 1600 × 1200 photo placed in a single
 * landscape frame whose crops were computed beforehand. The first test checks that the zoom button
 * stays disabled until the full-frame radio is chosen, that a wheel notch zooms, that undo takes
 * back unsaved zooms and moves, and that the close caption changes after a save and resets on the
 * next prepare. The second checks that an 800 × 600 frame box is shown whole without vertical
 * scrolling. Each test builds its own temporary folder, session and recorder, and saves a grab of
 * the window to ORVANE_GRAB_DIR when that variable is set, or else to the temporary folder.
 */
#include "album/album_session.h"
#include "album/texts.h"
#include "photos/frame_crops.h"
#include "photos/jpeg_fixture.h"
#include "photos/ui/crop_canvas.h"
#include "photos/ui/crop_window.h"
#include "support/test_support.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

using namespace orvane;
using namespace orvane::test;

class CropWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fittedLandscapeFrameDisablesZoomUntilFullFrame();
    void aTallFrameBoxFitsTheView();
};

namespace {

// A 1600 × 1200 photo in one landscape frame of `kind` and `size`, with its automatic crops.
FrameSlotRecord& addPhotoInFrame(AlbumSession& session, const QString& folder, const QString& kind,
                                 QSize size) {
    PhotoRecord photo;
    photo.zhaopian = QStringLiteral("wide");
    photo.kuandu = QStringLiteral("1600");
    photo.gaodu = QStringLiteral("1200");
    // The JPEG is written at the size recorded above, and its path is stored in both the photo and
    // the frame.
    photo.weizhi = writeQuadrantPhoto(folder, QStringLiteral("wide.jpg"), {1600, 1200});
    session.ListView_daoru_zhaopian.push_back(photo);
    FrameSlotRecord frame;
    frame.mobanfenlei = kind;
    frame.henghuoshu = QLatin1String(token::heng_zhaopian);
    frame.mobanchicun_width = QString::number(size.width());
    frame.mobanchicun_height = QString::number(size.height());
    frame.pipeizhuangtai = QLatin1String(token::yi_pipei);
    // Ties the frame to photo row 0, which is the photo pushed just above.
    frame.zhaopianweizhihanghao = QStringLiteral("0");
    frame.zhaopianweizhi = photo.weizhi;
    // Crops are computed from the 1600 × 1200 size and the session's settings before the frame is
    // stored, so the window opens with them in place.
    computeCrops(frame, {1600, 1200}, session.systemSettings);
    session.ListView_moban_shiyong_canshu.push_back(frame);
    // Returns the stored copy, so the caller's change (jiancaibiaoji in the first test) lands in
    // the session and not in the local frame.
    return session.ListView_moban_shiyong_canshu.back();
}

} // namespace

void CropWindowTest::fittedLandscapeFrameDisablesZoomUntilFullFrame() {
    TempProgramFolder folder;
    AlbumSession session;
    RecordingInteraction interaction;
    // The mark is set after computeCrops, and the window shows it as the checked
    // RadioButton_shizhong.
    addPhotoInFrame(session, folder.path(), text::hengzhaomoban, {1280, 720}).jiancaibiaoji =
        QLatin1String(token::shizhong);

    CropWindow window(session, interaction);
    // prepare fills the crop list before the window is shown; selectRow(0) then loads the only
    // frame into the editor.
    window.prepare();
    window.show();
    QCOMPARE(window.cropList()->topLevelItemCount(), 1);
    window.selectRow(0);
    auto* zoomIn = window.findChild<QPushButton*>(QStringLiteral("Button_fangda"));
    auto* full = window.findChild<QRadioButton*>(QStringLiteral("RadioButton_quanping_or_jubuquanping"));
    // With this mark the zoom button starts disabled, and only the full-frame radio enables it.
    QVERIFY(!zoomIn->isEnabled());
    QVERIFY(window.findChild<QRadioButton*>(QStringLiteral("RadioButton_shizhong"))->isChecked());
    QVERIFY(full->isVisible());

    full->click();
    QVERIFY(zoomIn->isEnabled());
    const QRect before = window.editor().picture();
    // A wheel event with angle delta 120 (one notch) at canvas point (440, 240); the next check
    // expects the picture to widen by 80 pixels, from before.width() to before.width() + 80.
    QWheelEvent wheel(QPointF(440, 240), window.canvas()->mapToGlobal(QPointF(440, 240)), {}, {0, 120},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.canvas(), &wheel);
    QCOMPARE(window.editor().picture().width(), before.width() + 80);
    // The Left key moves the picture, so the undo below must take back both the zoom and the move
    // and return the picture rect exactly to before.
    QTest::keyClick(window.canvas(), Qt::Key_Left);
    // 撤销剪裁 (or Ctrl+Z) takes back the unsaved zoom and move first, then there is nothing left.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(interaction.messages.last(), QStringLiteral("已经撤销没有保存的移动和缩放！"));
    QCOMPARE(window.editor().picture(), before);
    // A second undo has nothing left and reports that instead.
    window.findChild<QPushButton*>(QStringLiteral("Button_chexiao_jiancai"))->click();
    QCOMPARE(interaction.messages.last(), QStringLiteral("没有可以撤销的剪裁！"));

    // After a save, leaving keeps the crop: the close button says 返  回 (and 取消 again on the next
    // opening).
    auto* close = window.findChild<QPushButton*>(QStringLiteral("Button_quxiao"));
    QCOMPARE(close->text(), QStringLiteral("取消"));
    // A zoom is made first, so the save has a change to store.
    zoomIn->click();
    window.findChild<QPushButton*>(QStringLiteral("Button_baocun_jiancai"))->click();
    QCOMPARE(close->text(), QStringLiteral("返  回"));
    const QString target = qEnvironmentVariableIsSet("ORVANE_GRAB_DIR")
                               ? qEnvironmentVariable("ORVANE_GRAB_DIR")
                               : folder.path();
    QVERIFY(window.grab().save(target + QStringLiteral("/TForm9.png")));
    // A new prepare puts the caption back to "取消".
    window.prepare();
    QCOMPARE(close->text(), QStringLiteral("取消"));
}

// A frame taller than the area's shape (4:3) is shown whole: its bottom edge in view without scrolling.
void CropWindowTest::aTallFrameBoxFitsTheView() {
    TempProgramFolder folder;
    AlbumSession session;
    RecordingInteraction interaction;
    // An 800 × 600 frame of kind text::zonghemoban, placed like the landscape one above.
    addPhotoInFrame(session, folder.path(), text::zonghemoban, {800, 600});

    CropWindow window(session, interaction);
    window.prepare();
    window.show();
    window.selectRow(0);
    // Lets the layout settle before the scroll range and the box position are measured.
    QApplication::processEvents();
    auto* area = window.findChild<QScrollArea*>(QStringLiteral("ScrollBox_jiancai_0"));
    QVERIFY(area);
    // A maximum of 0 means the area cannot scroll vertically.
    QCOMPARE(area->verticalScrollBar()->maximum(), 0);
    QWidget* box = window.canvas()->findChild<QWidget*>(QStringLiteral("ScrollBox_jiequtupian"));
    // The box rect is mapped into viewport coordinates, so the containment check covers every
    // edge, including the bottom one.
    const QRect inView(box->mapTo(area->viewport(), QPoint(0, 0)), box->size());
    QVERIFY2(area->viewport()->rect().contains(inView),
             qPrintable(QStringLiteral("box %1,%2 %3x%4 in a viewport of %5x%6")
                            .arg(inView.x())
                            .arg(inView.y())
                            .arg(inView.width())
                            .arg(inView.height())
                            .arg(area->viewport()->width())
                            .arg(area->viewport()->height())));
    // 600 × 450 keeps the frame's 800:600 shape at three quarters: 800 × 0.75 = 600 and 600 × 0.75
    // = 450.
    QCOMPARE(box->size(), QSize(600, 450));
    const QString target = qEnvironmentVariableIsSet("ORVANE_GRAB_DIR")
                               ? qEnvironmentVariable("ORVANE_GRAB_DIR")
                               : folder.path();
    QVERIFY(window.grab().save(target + QStringLiteral("/TForm9-tall-frame.png")));
}

QTEST_MAIN(CropWindowTest)
#include "crop_window_test.moc"

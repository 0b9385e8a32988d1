#include "album/album_session.h"
#include "album/texts.h"
#include "photos/frame_crops.h"
#include "photos/jpeg_fixture.h"
#include "photos/ui/crop_canvas.h"
#include "photos/ui/crop_window.h"
#include "support/test_support.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

using namespace orvane;
using namespace orvane::test;

class CropWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fittedLandscapeFrameDisablesZoomUntilFullFrame();
};

void CropWindowTest::fittedLandscapeFrameDisablesZoomUntilFullFrame() {
    TempProgramFolder folder;
    AlbumSession session;
    RecordingInteraction interaction;
    PhotoRecord photo;
    photo.zhaopian = QStringLiteral("wide");
    photo.kuandu = QStringLiteral("1600");
    photo.gaodu = QStringLiteral("1200");
    photo.weizhi = writeQuadrantPhoto(folder.path(), QStringLiteral("wide.jpg"), {1600, 1200});
    session.ListView_daoru_zhaopian.push_back(photo);
    FrameSlotRecord frame;
    frame.mobanfenlei = text::hengzhaomoban;
    frame.henghuoshu = QLatin1String(token::heng_zhaopian);
    frame.mobanchicun_width = QStringLiteral("1280");
    frame.mobanchicun_height = QStringLiteral("720");
    frame.pipeizhuangtai = QLatin1String(token::yi_pipei);
    frame.zhaopianweizhihanghao = QStringLiteral("0");
    frame.zhaopianweizhi = photo.weizhi;
    computeCrops(frame, {1600, 1200}, session.systemSettings);
    frame.jiancaibiaoji = QLatin1String(token::shizhong);
    session.ListView_moban_shiyong_canshu.push_back(frame);

    CropWindow window(session, interaction);
    window.prepare();
    window.show();
    QCOMPARE(window.cropList()->topLevelItemCount(), 1);
    window.selectRow(0);
    auto* zoomIn = window.findChild<QPushButton*>(QStringLiteral("Button_fangda"));
    auto* full = window.findChild<QRadioButton*>(QStringLiteral("RadioButton_quanping_or_jubuquanping"));
    QVERIFY(!zoomIn->isEnabled());
    QVERIFY(window.findChild<QRadioButton*>(QStringLiteral("RadioButton_shizhong"))->isChecked());
    QVERIFY(full->isVisible());

    full->click();
    QVERIFY(zoomIn->isEnabled());
    const QRect before = window.editor().picture();
    QWheelEvent wheel(QPointF(440, 240), window.canvas()->mapToGlobal(QPointF(440, 240)), {}, {0, 120},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.canvas(), &wheel);
    QCOMPARE(window.editor().picture().width(), before.width() + 80);
    QTest::keyClick(window.canvas(), Qt::Key_Left);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier); // nothing saved yet
    QCOMPARE(interaction.messages.last(), QStringLiteral("没有可以撤销的剪裁！"));
    const QString target = qEnvironmentVariableIsSet("ORVANE_GRAB_DIR")
                               ? qEnvironmentVariable("ORVANE_GRAB_DIR")
                               : folder.path();
    QVERIFY(window.grab().save(target + QStringLiteral("/TForm9.png")));
}

QTEST_MAIN(CropWindowTest)
#include "crop_window_test.moc"

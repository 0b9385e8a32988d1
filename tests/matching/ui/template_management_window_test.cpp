#include "album/texts.h"
#include "matching/session_library.h"
#include "matching/template_texts.h"
#include "matching/ui/template_management_window.h"
#include "photos/jpeg_fixture.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace orvane;
using namespace orvane::test;

namespace {

// Saves a look at a window: to ORVANE_GRAB_DIR when set, else into the test's folder.
bool saveGrab(QWidget& window, const QString& folder, const QString& name) {
    const QString target =
        qEnvironmentVariableIsSet("ORVANE_GRAB_DIR") ? qEnvironmentVariable("ORVANE_GRAB_DIR") : folder;
    return window.grab().save(target + QLatin1Char('/') + name);
}

} // namespace

class TemplateManagementWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dragFromTheTrayFillsTheFrame();
};

void TemplateManagementWindowTest::dragFromTheTrayFillsTheFrame() {
    TempProgramFolder folder;
    AlbumSession session;
    RecordingInteraction interaction;
    session.programFolder = folder.path();
    buildLibrary(session, {singleTemplate(QStringLiteral("A")), advancedTemplate(QStringLiteral("M"), 1, 1)});
    const QString wide = writeQuadrantPhoto(folder.path(), QStringLiteral("wide.jpg"), {400, 300});
    addPhotoRows(session, {QSize(400, 300), QSize(300, 400)});
    session.ListView_daoru_zhaopian[0].weizhi = wide; // photo 1 has no file behind it

    TemplateManagementWindow window(session, interaction);
    window.show();
    window.libraryList()->clear();
    for (const TemplateManagerRow& row : session.ListView_moban)
        window.libraryList()->addTopLevelItem(new QTreeWidgetItem({row.xuhao, row.moban}));
    window.loadTray();
    QCOMPARE(window.tray()->count(), 2);
    // The end of the load is a status line, not a box to click away each time.
    QVERIFY(!interaction.messages.contains(template_text::trayLoaded));
    QCOMPARE(window.statusLine()->text(), template_text::trayLoaded);
    QVERIFY(window.tray()->item(1)->toolTip().startsWith(template_text::unreadablePhoto));
    QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("Button_yulan"))->isEnabled());

    // "M" is library row 0 (advanced templates come first).
    // With the hint animation on, the pointer glides to the used list and is gone afterwards.
    window.findChild<QCheckBox*>(QStringLiteral("CheckBox_tishiyanshi"))->setChecked(true);
    window.libraryList()->topLevelItem(0)->setSelected(true);
    window.appendSelected();
    QCOMPARE(window.usedList()->topLevelItemCount(), 1);
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("Image_yidongmoban"))->isVisible());
    QVERIFY(window.usedList()->isEnabled());
    window.findChild<QCheckBox*>(QStringLiteral("CheckBox_tishiyanshi"))->setChecked(false);
    window.showUsed(0);
    auto* frame = window.findChild<QLabel*>(QStringLiteral("Imagem_k0"));
    QVERIFY(frame);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label_k1"))->toolTip(), QStringLiteral("shu"));
    // Empty frames carry no caption until a photo is dropped on them.
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label_k0"))->text(), QString());
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label_k1"))->text(), QString());

    // Press on the tray photo and release over the horizontal frame in one motion.
    QWidget* tray = window.tray()->viewport();
    const QPoint from = window.tray()->visualItemRect(window.tray()->item(0)).center();
    const QPoint to = tray->mapFromGlobal(frame->mapToGlobal(frame->rect().center()));
    QTest::mousePress(tray, Qt::LeftButton, {}, from);
    QTest::mouseMove(tray, (from + to) / 2);
    QTest::mouseRelease(tray, Qt::LeftButton, {}, to);
    QCOMPARE(session.ListView_moban_shiyong_canshu[0].zhaopianweizhihanghao, QStringLiteral("0"));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label_k0"))->text(), QStringLiteral("p1"));
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("Edit_tianjia_hengzhaopian"))->text(),
             QStringLiteral("1"));

    // Released outside every frame: nothing happens.
    QTest::mousePress(tray, Qt::LeftButton, {},
                      window.tray()->visualItemRect(window.tray()->item(1)).center());
    QTest::mouseRelease(tray, Qt::LeftButton, {}, QPoint(-500, -500));
    QVERIFY(session.ListView_moban_shiyong_canshu[1].zhaopianweizhihanghao.isEmpty());
    QVERIFY(saveGrab(window, folder.path(), QStringLiteral("TForm8.png")));

    // Leaving, whichever way, refreshes the main window once.
    int refreshed = 0;
    window.setAlbumRefresh([&refreshed] { ++refreshed; });
    window.reject();
    QCOMPARE(refreshed, 1);
    window.reject(); // already closed: nothing to refresh
    QCOMPARE(refreshed, 1);
}

QTEST_MAIN(TemplateManagementWindowTest)
#include "template_management_window_test.moc"

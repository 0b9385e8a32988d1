/*
 * Drives AllocationWindow, the choice between combo templates and random library templates, on top
 * of a PhotoWindowFixture. Combo files are packed into the program folder, buildComboList loads
 * them into the session, and showComboList fills the window's tree. Modal runs are scripted with
 * onNextModal, which acts on the dialog once choose() or the photo window's add button opens it.
 * Tests check the listed counts, the explanation of what the chosen combo needs, the chosen index
 * stored in the session, and the album a combo add produces.
 */
#include "app/photo_fixture.h"
#include "app/ui/shell_fixture.h"
#include "library/library_paths.h"
#include "library/text_decoding.h"
#include "matching/combo_templates.h"
#include "matching/session_library.h"
#include "matching/ui/allocation_window.h"
#include "packer.h"
#include "photos/ui/photo_window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace orvane;
using namespace orvane::test;

namespace {

// Shown when the chosen combo still lacks a vertical photo after the first selection.
const QString kNeedPortrait =
    QStringLiteral("当前选中的组合模板，至少需要添加 1 张竖照片,点[确定]按钮继续添加照片");

// Writes combo file number as a CRLF ini text under section zuhemoban_canshu, with a shuliang
// count and entries numbered from canshu_1. The text is GBK-encoded and packed at the path
// LibraryPaths gives. The result is false if the write fails.
bool writeCombo(const QString& programFolder, int number, const QStringList& entries) {
    QString ini = QStringLiteral("[zuhemoban_canshu]\r\nshuliang=%1\r\n").arg(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        ini += QStringLiteral("canshu_%1=%2\r\n").arg(i + 1).arg(entries[i]);
    return bool(writePackedFile(LibraryPaths(programFolder).comboFile(number), encodeGbk(ini), 3));
}

// Combo 1: A then C (three horizontal frames); combo 2: P (one vertical frame) twice; combo 3: A and P.
bool writeCombos(const QString& programFolder) {
    // Entry fields are name, horizontal count and vertical count. Combo 1 sums to 1 + 2 = 3
    // horizontal and 0 vertical, the "3 0 3" in its row. Because && stops at the first failure,
    // combos is false unless every file was written.
    return writeCombo(programFolder, 1, {QStringLiteral("A~1~0~"), QStringLiteral("C~2~0~")}) &&
           writeCombo(programFolder, 2, {QStringLiteral("P~0~1~"), QStringLiteral("P~0~1~")}) &&
           writeCombo(programFolder, 3, {QStringLiteral("A~1~0~"), QStringLiteral("P~0~1~")});
}

QString editText(QWidget& window, const char* edit) {
    return window.findChild<QLineEdit*>(QString::fromLatin1(edit))->text();
}

// The combo list of a window as "caption h s total" rows.
QStringList rows(QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells.append(list->topLevelItem(i)->text(c));
        out.append(cells.join(QLatin1Char(' ')));
    }
    return out;
}

// A photo window set to add with combo templates, its allocation window and the combo files.
struct ComboFixture : PhotoWindowFixture {
    // Turns combo use on in the system settings and gives the photo window this allocation window.
    // session and messages belong to the base fixture and are initialised before allocation.
    ComboFixture() : allocation(session, messages) {
        session.systemSettings.moban_zuhe = QLatin1String(token::moban_zuhe_shiyong);
        window.setAllocationWindow(&allocation);
        combos = writeCombos(folder.path());
    }
    AllocationWindow allocation;
    bool combos = false;
};

} // namespace

class AllocationWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // After showComboList, combo 1 is chosen. Its edits show 3 and 0 photos, and because it has no
    // vertical frames the explanation asks only for a horizontal photo.
    void showsTheCombosWithTheFirstChosen() {
        ComboFixture f;
        QVERIFY(f.combos);
        buildComboList(f.session, f.messages);
        f.allocation.showComboList();
        QCOMPARE(f.allocation.objectName(), QStringLiteral("TForm41"));
        QCOMPARE(f.allocation.windowTitle(), QStringLiteral("模板选项：自动为添加的照片分配模板方式"));
        QTreeWidget* list = f.allocation.comboList();
        QCOMPARE(list->objectName(), QStringLiteral("ListView_zuhemoban"));
        QCOMPARE(list->headerItem()->text(3), QStringLiteral("照片总数(张)"));
        QCOMPARE(rows(list),
                 (QStringList{QStringLiteral("模板组合 - 1 3 0 3"), QStringLiteral("模板组合 - 2 0 2 2"),
                              QStringLiteral("模板组合 - 3 1 1 2")}));
        QCOMPARE(editText(f.allocation, "Edit_zuhemoban_mingcheng"), QStringLiteral("模板组合 - 1"));
        QCOMPARE(editText(f.allocation, "Edit_zuhemoban_hengzhao"), QStringLiteral("3 张"));
        QCOMPARE(editText(f.allocation, "Edit_zuhemoban_shuzhao"), QStringLiteral("0 张"));
        QCOMPARE(f.allocation.explanation()->objectName(), QStringLiteral("Label3"));
        QCOMPARE(f.allocation.explanation()->text(),
                 QStringLiteral("说明：选中的组合模板至少需要 1 张横照片"));
        QCOMPARE(f.allocation.comboButton()->text(), QStringLiteral("使用模板组合添加照片   ← 推荐使用"));
        QCOMPARE(f.allocation.libraryButton()->text(), QStringLiteral("使用随机模板添加照片              "));
    }

    void clickingARowChoosesIt_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("message");
        QTest::newRow("vertical only") << 1 << "模板组合 - 2"
                                       << "说明：选中的组合模板至少需要 1 张竖照片" << QString();
        QTest::newRow("both") << 2 << "模板组合 - 3"
                              << "说明：选中的组合模板至少需要 1 张横照片和 1 张竖照片" << QString();
        QTest::newRow("beside the rows") << -1 << "模板组合 - 1"
                                         << "说明：选中的组合模板至少需要 1 张横照片"
                                         << "没有选中组合模板！";
    }

    // The window is shown and resized so the rows have geometry for visualItemRect. A negative row
    // clicks near the bottom of the viewport, below the three rows. That click keeps combo 1,
    // reports no selection and stores index 0 in Edit_zuhemoban_xuanhao.
    void clickingARowChoosesIt() {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, explanation);
        QFETCH(QString, message);
        ComboFixture f;
        buildComboList(f.session, f.messages);
        f.allocation.resize(620, 450);
        f.allocation.show();
        f.allocation.showComboList();
        QTreeWidget* list = f.allocation.comboList();
        const QPoint at = row >= 0 ? list->visualItemRect(list->topLevelItem(row)).center()
                                   : QPoint(10, list->viewport()->height() - 5);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(editText(f.allocation, "Edit_zuhemoban_mingcheng"), name);
        QCOMPARE(f.allocation.explanation()->text(), explanation);
        QCOMPARE(f.session.Edit_zuhemoban_xuanhao, QString::number(qMax(row, 0)));
        QCOMPARE(f.messages.messages, message.isEmpty() ? QStringList() : QStringList{message});
        f.allocation.hide();
    }

    // With no combo files the list is empty and the explanation is only its prefix. clickRow(-1)
    // then reports that no combos were found rather than that none was chosen, and the library
    // button still ends choose().
    void withoutCombosTheWindowStillOffersTheLibrary() {
        PhotoWindowFixture f;
        AllocationWindow allocation(f.session, f.messages);
        buildComboList(f.session, f.messages);
        allocation.showComboList();
        QCOMPARE(allocation.comboList()->topLevelItemCount(), 0);
        QCOMPARE(allocation.explanation()->text(), QStringLiteral("说明："));
        allocation.clickRow(-1);
        QCOMPARE(f.messages.messages, QStringList{QStringLiteral("没有找到组合模板！")});
        onNextModal([&](QDialog&) { allocation.libraryButton()->click(); });
        QCOMPARE(allocation.choose(), AllocationChoice::LibraryTemplates);
    }

    void theCloseLabelDoesNotCloseIt_data() {
        QTest::addColumn<bool>("closeKey");
        QTest::addColumn<int>("choice");
        QTest::newRow("combo button") << false << int(AllocationChoice::ComboTemplate);
        QTest::newRow("close key") << true << int(AllocationChoice::Closed);
    }

    // Clicking Label_guanbi must leave the dialog open; only Escape gives Closed, while the combo
    // button gives ComboTemplate.
    void theCloseLabelDoesNotCloseIt() {
        QFETCH(bool, closeKey);
        QFETCH(int, choice);
        ComboFixture f;
        buildComboList(f.session, f.messages);
        bool openAfterLabel = false;
        onNextModal([&](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("Label_guanbi")), Qt::LeftButton);
            openAfterLabel = dialog.isVisible();
            if (closeKey)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                f.allocation.comboButton()->click();
        });
        QCOMPARE(int(f.allocation.choose()), choice);
        QVERIFY(openAfterLabel);
    }

    // The first selection holds only horizontal photos while combo 3 needs a vertical one. The
    // window warns once, and the photo dialog opens a second time for the vertical photo.
    void comboAddAsksAgainUntilTheNeedsAreMet() {
        ComboFixture f;
        // Combo 3 (A, P) needs a vertical photo: the first choice holds only horizontal ones.
        const QStringList landscape = f.writePhotos({{400, 300}, {400, 300}});
        const QStringList portrait = f.writePhotos({{300, 400}}, 3);
        f.selections = {landscape, portrait};
        onNextModal([&](QDialog&) {
            f.allocation.clickRow(2);
            f.allocation.comboButton()->click();
        });
        buttonWithCaption(f.window, QStringLiteral("添加照片"))->click();
        QCOMPARE(f.dialogParents.size(), 2);
        QCOMPARE(f.messages.messages, QStringList{kNeedPortrait});
        QCOMPARE(f.session.Edit_mobanfashi, QLatin1String(token::shiyong_zuhemoban));
        // The photos of both choices, horizontal first; the combination repeats until all are placed.
        QCOMPARE(f.window.photoList()->topLevelItemCount(), 3);
        // Horizontal photos 0 and 1 and vertical photo 2 fill A, P and then A again, so the
        // combination repeats while photos remain.
        QCOMPARE(albumPlan(f.session),
                 (QStringList{QStringLiteral("A:0"), QStringLiteral("P:2"), QStringLiteral("A:1")}));
        QCOMPARE(f.session.ListView_daoru_moban.size(), size_t(3));
        QCOMPARE(f.progress.windowTitle(), QStringLiteral("添加照片"));
    }

    void comboAddCanTurnToLibraryTemplatesOrBeCancelled_data() {
        QTest::addColumn<bool>("library");
        QTest::newRow("library templates") << true;
        QTest::newRow("closed") << false;
    }

    // The choice is made before any photo dialog opens. Choosing library templates opens one
    // dialog and adds A with the random mode token, while Escape opens none and leaves
    // Edit_mobanfashi empty.
    void comboAddCanTurnToLibraryTemplatesOrBeCancelled() {
        QFETCH(bool, library);
        ComboFixture f;
        f.selections = {f.writePhotos({{400, 300}})};
        onNextModal([&](QDialog& dialog) {
            if (library)
                f.allocation.libraryButton()->click();
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        buttonWithCaption(f.window, QStringLiteral("添加照片"))->click();
        QCOMPARE(f.dialogParents.size(), library ? 1 : 0);
        QCOMPARE(albumPlan(f.session), library ? QStringList{QStringLiteral("A:0")} : QStringList());
        QCOMPARE(f.session.Edit_mobanfashi,
                 library ? QString::fromLatin1(token::shiyong_suijimoban) : QString());
    }
};

QTEST_MAIN(AllocationWindowTest)
#include "allocation_window_test.moc"

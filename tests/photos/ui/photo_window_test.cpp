/*
 * Tests the photo window (TForm3) through PhotoWindowFixture, whose library holds templates A, P
 * and C and whose file dialog hands over queued selections. Each test builds a fresh fixture, then
 * drives buttons, list clicks or carryOutDeletionRequests. It checks the list rows, the detail
 * panel, the session lists, and the questions and messages collected by the RecordingInteraction.
 * Answers are queued in messages.answers before the action that asks for them. albumPlan and the
 * local summary reduce the session to short strings, so that after addThree the placements read
 * "C:0,2" and "P:1" and the summary reads "1 C" and "2 P".
 */
#include "photos/ui/photo_window_fixture.h"

#include "album/texts.h"
#include "photos/photo_texts.h"
#include "photos/thumbnails.h"
#include "photos/ui/photo_detail_panel.h"
#include "photos/ui/photo_file_dialog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QtTest>

#include <memory>

using namespace orvane;
using namespace orvane::test;

namespace {

// The recorded question texts compared against messages.questions.
const QString kAskOne = QStringLiteral("删除照片|是否确定要删除当前选中的照片文件?");
const QString kAskAll = QStringLiteral("删除照片|是否确定要删除全部照片文件?");

// The question asked for a photo placed in frames; photo_1 sits in one frame of C, so deleting it
// asks askHeld(1).
QString askHeld(int frames) {
    return QStringLiteral("删除照片|此张照片文件在 %1 个模板文件中使用,删除后,模板文件中的照片文件也会被删除,"
                          "是否确定要删除当前选中的照片文件?")
        .arg(frames);
}

// Each used-template row is written as "xuhao moban", for example "1 C".
QStringList summary(const AlbumSession& session) {
    QStringList rows;
    for (const TemplateSummaryRow& row : session.ListView_daoru_moban)
        rows.append(row.xuhao + QLatin1Char(' ') + row.moban);
    return rows;
}

// Clicks the centre of the row's visual rect, so the window must be shown and the row laid out for
// the click to reach it.
void clickRow(QTreeWidget* list, int row) {
    const QRect rect = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class PhotoWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowCarriesItsNamesAndColumns() {
        PhotoWindowFixture f;
        QCOMPARE(f.window.objectName(), QStringLiteral("TForm3"));
        QCOMPARE(f.window.windowTitle(), QStringLiteral("添加照片"));
        QTreeWidget* list = f.window.photoList();
        QCOMPARE(list->objectName(), QStringLiteral("ListView_daoru_zhaopian"));
        QStringList headers;
        for (int column = 0; column < list->columnCount(); ++column)
            headers.append(list->headerItem()->text(column));
        QCOMPARE(headers, (QStringList{QStringLiteral("序号"), QStringLiteral("照片"), QStringLiteral("格式"),
                                       QStringLiteral("宽度"), QStringLiteral("高度"), QStringLiteral("位置"),
                                       QStringLiteral("套版")}));
        // Extended selection allows the Ctrl-click multi-selection that is used in the detail
        // test.
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        for (const char* caption :
             {"添加照片", "删除照片", "全部删除", "自动套版", "返   回", "缩略图方式显示照片"})
            QVERIFY2(buttonWithCaption(f.window, QString::fromUtf8(caption)), caption);
        for (const char* name :
             {"Edit_xuhao", "Edit_mingcheng", "Edit_geshi", "Edit_kuandu", "Edit_gaodu", "Edit_weizhi"})
            QVERIFY2(f.window.findChild<QLineEdit*>(QString::fromLatin1(name))->isReadOnly(), name);
        QLabel* preview = f.window.findChild<QLabel*>(QStringLiteral("Image_xianshizhaopian"));
        // The preview sits in a parent 16 pixels larger each way: 217 − 201 = 16 and 185 − 169 =
        // 16.
        QCOMPARE(preview->size(), QSize(201, 169));
        QCOMPARE(preview->parentWidget()->size(), QSize(217, 185));
    }

    void addingFillsTheListAndTheAlbum() {
        PhotoWindowFixture f;
        f.addThree();
        // The dialog was asked for once, with the window as its parent.
        QCOMPARE(f.dialogParents, QList<QWidget*>{&f.window});
        QCOMPARE(f.session.Edit_mobanfashi, QLatin1String(token::shiyong_suijimoban));
        QCOMPARE(f.window.photoList()->topLevelItemCount(), 3);
        QCOMPARE(f.listRow(0),
                 (QStringList{QStringLiteral("1"), QStringLiteral("photo_1"), QStringLiteral(".jpg"),
                              QStringLiteral("400"), QStringLiteral("300"),
                              f.session.ListView_daoru_zhaopian[0].weizhi, text::wancheng}));
        QCOMPARE(f.listRow(1).mid(0, 5),
                 (QStringList{QStringLiteral("2"), QStringLiteral("photo_2"), QStringLiteral(".jpg"),
                              QStringLiteral("300"), QStringLiteral("400")}));
        // The two 400 × 300 photos (rows 0 and 2) go into C's two horizontal frames, and the 300 ×
        // 400 one (row 1) goes into P.
        QCOMPARE(albumPlan(f.session), (QStringList{QStringLiteral("C:0,2"), QStringLiteral("P:1")}));
        // The main window's used-template list follows the album.
        QCOMPARE(summary(f.session), (QStringList{QStringLiteral("1 C"), QStringLiteral("2 P")}));
        // Two background entries after the import, which used two templates.
        QCOMPARE(f.session.ListView_moban_beijing.size(), size_t(2));
        QCOMPARE(f.progress.windowTitle(), QStringLiteral("添加照片"));
        // The progress window is titled for the import and hidden again once the import finishes.
        QVERIFY(!f.progress.isVisible());
        QVERIFY(f.messages.messages.isEmpty());

        // A second add appends behind the first.
        f.add(f.writePhotos({{500, 500}}, 4));
        QCOMPARE(f.listRow(3).mid(0, 2), (QStringList{QStringLiteral("4"), QStringLiteral("photo_4")}));
        QCOMPARE(albumPlan(f.session).last(), QStringLiteral("A:3"));
    }

    void anUnreadableFileIsNamedAndSkipped() {
        PhotoWindowFixture f;
        QStringList files = f.writePhotos({{400, 300}});
        // The false argument is passed for the second file, and that file is the one skipped and
        // named in the message.
        files.append(writePhoto(f.folder.path(), 2, {400, 300}, false).weizhi);
        f.add(files);
        QCOMPARE(f.window.photoList()->topLevelItemCount(), 1);
        QCOMPARE(f.messages.messages, QStringList{photo_text::unreadableFiles({files[1]})});
    }

    void aCancelledDialogChangesNothing() {
        PhotoWindowFixture f;
        f.addThree();
        const QStringList plan = albumPlan(f.session);
        // The title is cleared so that the final check shows the cancelled add never set it again.
        f.progress.setWindowTitle(QString());
        // The empty selection is what the dialog returns when nothing is queued, so this add
        // counts as cancelled.
        f.add({});
        QCOMPARE(f.dialogParents.size(), 2);
        QCOMPARE(f.window.photoList()->topLevelItemCount(), 3);
        QCOMPARE(albumPlan(f.session), plan);
        QCOMPARE(f.progress.windowTitle(), QString());
        QVERIFY(f.messages.messages.isEmpty());
    }

    void theFileDialogTakesJpegFilesInAnyCase() {
        QTemporaryDir folder;
        const QStringList names{QStringLiteral("a.jpg"),  QStringLiteral("B.JPG"),
                                QStringLiteral("c.Jpeg"), QStringLiteral("d.jpeg"),
                                QStringLiteral("e.png"),  QStringLiteral("f.jpg.txt")};
        // Four JPEG names in mixed case, plus a PNG and a name that only contains ".jpg" before
        // another suffix.
        for (const QString& name : names)
            writeFile(folder.filePath(name), "x");
        std::unique_ptr<QFileDialog> dialog(makePhotoFileDialog(nullptr, folder.path()));
        QCOMPARE(dialog->objectName(), QStringLiteral("OpenDialog_daoru"));
        // The non-native dialog has the Qt "listView" child that the test reads.
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
        dialog->show();
        auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        QVERIFY(view);
        const auto shown = [&] {
            QStringList files;
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                files.append(view->model()->index(row, 0, view->rootIndex()).data().toString());
            files.sort(Qt::CaseInsensitive);
            return files;
        };
        // QTRY_COMPARE retries while the dialog's file model fills. Only the first four names are
        // expected, and the case-insensitive sort puts them in the same order as in names.
        QTRY_COMPARE(shown(), names.mid(0, 4));
        dialog->hide();
    }

    void aClickShowsPreviewAndDetailsOfTheFirstSelectedRow() {
        PhotoWindowFixture f;
        // Photos are pushed straight into the session without matching, so only list display and
        // details are under test.
        for (const QSize& size : {QSize(1000, 1000), QSize(300, 400), QSize(800, 600)})
            f.session.ListView_daoru_zhaopian.push_back(
                writePhoto(f.folder.path(), int(f.session.ListView_daoru_zhaopian.size()) + 1, size));
        f.window.show();
        QTreeWidget* list = f.window.photoList();
        QCOMPARE(list->topLevelItemCount(), 3);
        PhotoDetailPanel* details = f.window.detailPanel();
        clickRow(list, 0);
        // A square photo is framed like a horizontal one: 163 × 163 at (3, 3) in a 169 × 169 panel.
        QCOMPARE(details->preview()->pixmap().size(), QSize(169, 169));
        QCOMPARE(details->preview()->toolTip(), QStringLiteral("第1张, 照片名称: photo_1"));
        QCOMPARE(details->field(0)->text(), QStringLiteral("1"));
        QCOMPARE(details->field(3)->text(), QStringLiteral("1000"));

        clickRow(list, 1);
        QCOMPARE(details->preview()->toolTip(), QStringLiteral("第2张, 照片名称: photo_2"));
        // The expected pixmap size is worked out by framedLayout for a 300 × 400 photo in the 201
        // × 169 preview.
        QCOMPARE(details->preview()->pixmap().size(), framedLayout({300, 400}, {201, 169}).panel);
        const QStringList expected{QStringLiteral("2"),    QStringLiteral("photo_2"),
                                   QStringLiteral(".jpg"), QStringLiteral("300"),
                                   QStringLiteral("400"),  f.session.ListView_daoru_zhaopian[1].weizhi};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(details->field(i)->text(), expected[i]);

        // Several rows selected: the first of them counts.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->topLevelItem(2)).center());
        QCOMPARE(f.window.firstSelectedRow(), 1);
        QCOMPARE(details->field(1)->text(), QStringLiteral("photo_2"));
        f.window.hide();
    }

    void deletingOnePhotoAsksAndUpdatesTheAlbum_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("confirmed") << true;
        QTest::newRow("refused") << false;
    }

    void deletingOnePhotoAsksAndUpdatesTheAlbum() {
        QFETCH(bool, yes);
        PhotoWindowFixture f;
        f.addThree();
        // selectRow fills the detail panel, so the check after deletion can show it emptied.
        f.window.selectRow(0);
        QVERIFY(!f.window.detailPanel()->field(0)->text().isEmpty());
        f.messages.answers = {yes};
        buttonWithCaption(f.window, QStringLiteral("删除照片"))->click();
        QCOMPARE(f.messages.questions, QStringList{askHeld(1)});
        if (!yes) {
            QVERIFY(f.messages.messages.isEmpty());
            QCOMPARE(f.window.photoList()->topLevelItemCount(), 3);
            // A refusal leaves the list and the placements untouched and reports nothing.
            QCOMPARE(albumPlan(f.session), (QStringList{QStringLiteral("C:0,2"), QStringLiteral("P:1")}));
            return;
        }
        QCOMPARE(f.messages.messages, QStringList{kPhotoDeleted});
        QCOMPARE(f.window.photoList()->topLevelItemCount(), 2);
        QCOMPARE(f.listRow(0).mid(0, 2), (QStringList{QStringLiteral("1"), QStringLiteral("photo_2")}));
        QCOMPARE(f.listRow(1).mid(0, 2), (QStringList{QStringLiteral("2"), QStringLiteral("photo_3")}));
        // The emptied frame keeps its place; later photos move up one row.
        QCOMPARE(albumPlan(f.session), (QStringList{QStringLiteral("C:-,1"), QStringLiteral("P:0")}));
        // Template 0 (C) lost its photo, so it is no longer complete.
        QCOMPARE(f.session.ListView_moban_shiyong[0].zhaopianpipei, text::weiwancheng);
        QVERIFY(f.window.detailPanel()->field(0)->text().isEmpty());
        QVERIFY(f.window.detailPanel()->preview()->pixmap().isNull());
    }

    void deletingOneNeedsPhotosAndASelection() {
        PhotoWindowFixture f;
        buttonWithCaption(f.window, QStringLiteral("删除照片"))->click();
        QCOMPARE(f.messages.messages, QStringList{photo_text::noPhotos});
        QVERIFY(f.messages.questions.isEmpty());

        f.messages.messages.clear();
        // One photo is pushed in directly and refreshList shows it, but no row is selected.
        f.session.ListView_daoru_zhaopian.push_back(writePhoto(f.folder.path(), 1, {400, 300}));
        f.window.refreshList();
        f.messages.answers = {true};
        buttonWithCaption(f.window, QStringLiteral("删除照片"))->click();
        // The plain question comes first (the photo is in no frame), and only then is the missing
        // selection reported, so the photo stays.
        QCOMPARE(f.messages.questions, QStringList{kAskOne});
        QCOMPARE(f.messages.messages, QStringList{photo_text::noPhotoSelected});
        QCOMPARE(f.session.ListView_daoru_zhaopian.size(), size_t(1));
    }

    void deletingAllEmptiesTheAlbum() {
        PhotoWindowFixture f;
        f.addThree();
        // The first click is refused and the second confirmed.
        f.messages.answers = {false, true};
        buttonWithCaption(f.window, QStringLiteral("全部删除"))->click();
        QCOMPARE(f.window.photoList()->topLevelItemCount(), 3);
        buttonWithCaption(f.window, QStringLiteral("全部删除"))->click();
        QCOMPARE(f.messages.questions, QStringList(2, kAskAll));
        QCOMPARE(f.messages.messages, QStringList{kAllPhotosDeleted});
        QCOMPARE(f.window.photoList()->topLevelItemCount(), 0);
        QVERIFY(f.session.ListView_moban_shiyong.empty());
        QVERIFY(f.session.ListView_moban_beijing.empty());
        QVERIFY(summary(f.session).isEmpty());

        // Then there is nothing to match, delete or show.
        f.messages.messages.clear();
        // With no photos each of these three buttons only reports noPhotos.
        for (const char* caption : {"自动套版", "全部删除", "缩略图方式显示照片"})
            buttonWithCaption(f.window, QString::fromUtf8(caption))->click();
        QCOMPARE(f.messages.messages, QStringList(3, photo_text::noPhotos));
    }

    void automaticMatchingPlacesTheUnplacedPhotos() {
        PhotoWindowFixture f;
        // The matching mode is set by hand because no add has set it.
        f.session.Edit_mobanfashi = QLatin1String(token::shiyong_suijimoban);
        for (const QSize& size : {QSize(400, 300), QSize(300, 400)})
            f.session.ListView_daoru_zhaopian.push_back(
                writePhoto(f.folder.path(), int(f.session.ListView_daoru_zhaopian.size()) + 1, size));
        f.window.refreshList();
        // The last column is empty while the photos are unplaced.
        QVERIFY(f.listRow(0).last().isEmpty());
        buttonWithCaption(f.window, QStringLiteral("自动套版"))->click();
        QCOMPARE(f.progress.windowTitle(), QStringLiteral("自动匹配模板"));
        // The 400 × 300 photo goes into A and the 300 × 400 one into P.
        QCOMPARE(albumPlan(f.session), (QStringList{QStringLiteral("A:0"), QStringLiteral("P:1")}));
        QCOMPARE(f.listRow(0).last(), text::wancheng);
        QCOMPARE(summary(f.session), (QStringList{QStringLiteral("1 A"), QStringLiteral("2 P")}));
        QCOMPARE(f.messages.messages, QStringList{photo_text::matchingDone});

        // Nothing left to place: the same answer, and no template more.
        buttonWithCaption(f.window, QStringLiteral("自动套版"))->click();
        // A second run finds nothing to place: same message, still two used templates.
        QCOMPARE(f.messages.messages, QStringList(2, photo_text::matchingDone));
        QCOMPARE(f.session.ListView_moban_shiyong.size(), size_t(2));
    }

    void requestsOfTheOtherWindowsEachDeleteOnePhoto() {
        PhotoWindowFixture f;
        f.addThree();
        f.session.ScrollBox_xianshituxiang_Width = QStringLiteral("375");
        f.session.ScrollBox_xianshituxiang_Height = QStringLiteral("240");
        // Two confirmations are queued, one for each single deletion below.
        f.messages.answers = {true, true};
        // The main window's request: carried out without the window being shown, then cleared.
        f.session.mainWindowRequest = QLatin1String(token::shanchu_dange_Form2);
        // Deletes row 1 (photo_2) without the window being shown, clears the request and resets
        // the thumbnail box to 125 × 80.
        QVERIFY(f.window.carryOutDeletionRequests(1).deletedOne);
        QVERIFY(f.session.mainWindowRequest.isEmpty());
        QCOMPARE(f.session.ScrollBox_xianshituxiang_Width, QStringLiteral("125"));
        QCOMPARE(f.session.ScrollBox_xianshituxiang_Height, QStringLiteral("80"));
        // Later the photo files window's request, which stays set until that window is left.
        f.session.photoFilesRequest = QLatin1String(token::shanchu_dange);
        // Row 0 is now photo_1; this request is left set after the deletion.
        QVERIFY(f.window.carryOutDeletionRequests(0).deletedOne);
        QCOMPARE(f.session.photoFilesRequest, QLatin1String(token::shanchu_dange));
        QCOMPARE(f.messages.messages, QStringList(2, kPhotoDeleted));
        QCOMPARE(f.window.photoList()->topLevelItemCount(), 1);
        QCOMPARE(f.listRow(0).mid(0, 2), (QStringList{QStringLiteral("1"), QStringLiteral("photo_3")}));
        QCOMPARE(summary(f.session), (QStringList{QStringLiteral("1 C"), QStringLiteral("2 P")}));
        // C's first frame is empty and its second holds photo_3, now row 0; P's photo is gone, but
        // both templates stay listed in the summary.
        QCOMPARE(albumPlan(f.session), (QStringList{QStringLiteral("C:-,0"), QStringLiteral("P:-")}));

        // Delete all from the main window.
        f.session.photoFilesRequest.clear();
        f.session.mainWindowRequest = QLatin1String(token::shanchu_quanbu_Form2);
        f.messages.answers = {true};
        // Row -1 is passed for the delete-all request.
        QVERIFY(f.window.carryOutDeletionRequests(-1).deletedAll);
        QVERIFY(f.session.ListView_daoru_zhaopian.empty());
        QVERIFY(summary(f.session).isEmpty());
        QCOMPARE(f.window.photoList()->topLevelItemCount(), 0);
    }

    void returnCloses() {
        PhotoWindowFixture f;
        f.window.show();
        buttonWithCaption(f.window, QStringLiteral("返   回"))->click();
        QVERIFY(!f.window.isVisible());
        // "返   回" closes the window with QDialog::Accepted.
        QCOMPARE(f.window.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(PhotoWindowTest)
#include "photo_window_test.moc"

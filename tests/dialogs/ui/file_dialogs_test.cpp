/*
 * Checks the shared file-dialog helpers under a temporary HOME. It tests that Qt's own texts come
 * out in Chinese after installQtChineseTranslations, that dialogs start in Pictures and then in
 * the folder of the last choice, and that prepareFileDialog gives a wide, non-native detail view.
 * initTestCase has to run first, so that Pictures is made inside the temporary home.
 */
#include "dialogs/ui/file_dialogs.h"
#include "photos/ui/photo_file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

using namespace orvane;

class FileDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // A home of its own, so the Pictures folder made here is the test's.
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
        // XDG_CONFIG_HOME is cleared too, so the user folders are looked up from this HOME alone.
        qunsetenv("XDG_CONFIG_HOME");
    }

    void qtTextsAreChinese() {
        QVERIFY(installQtChineseTranslations(*qApp));
        QVERIFY(installQtChineseTranslations(*qApp)); // once is enough; a second call changes nothing
        QCOMPARE(QCoreApplication::translate("QFileSystemModel", "Name"), QStringLiteral("名称"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
    }

    void opensInPicturesThenWhereTheLastChoiceWasMade() {
        const QString pictures = m_home.filePath(QStringLiteral("Pictures"));
        QCOMPARE(fileDialogStartFolder(), pictures);
        // Asking for the start folder creates Pictures when it is missing.
        QVERIFY(QFileInfo(pictures).isDir());

        QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("婚礼/第一天")));
        const QString day = m_home.filePath(QStringLiteral("婚礼/第一天"));
        // The two files lie in different folders; the folder of the first one, day, is remembered,
        // not the home.
        rememberFileDialogChoice({day + QStringLiteral("/a.jpg"), m_home.filePath(QStringLiteral("b.jpg"))});
        QCOMPARE(fileDialogStartFolder(), day);
        rememberFileDialogChoice({}); // a cancelled dialog keeps the folder
        QCOMPARE(fileDialogStartFolder(), day);

        std::unique_ptr<QFileDialog> photos(makePhotoFileDialog(nullptr, QString()));
        // makePhotoFileDialog opens in the remembered folder.
        QCOMPARE(QDir(photos->directory()).absolutePath(), day);
        // A folder that went away since is no place to open.
        QVERIFY(QDir(day).removeRecursively());
        QCOMPARE(fileDialogStartFolder(), pictures);
    }

    void theColumnsShow() {
        QFileDialog dialog;
        prepareFileDialog(dialog);
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog.viewMode(), QFileDialog::Detail);
        // The size is checked only as a minimum, 900 × 540.
        QVERIFY(dialog.width() >= 900 && dialog.height() >= 540);
        auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(details);
        const QFontMetrics metrics(details->font());
        const char* samples[] = {"IMG_20240101_120000.jpg", "335.2 KiB", "JPEG 图像", "2024/1/1 12:00"};
        // Each of the first four columns must fit its sample text with more than 12 pixels to
        // spare.
        for (int column = 0; column < 4; ++column)
            QVERIFY2(details->header()->sectionSize(column) >
                         metrics.horizontalAdvance(QString::fromUtf8(samples[column])) + 12,
                     samples[column]);
    }

private:
    // Lives as long as the test object, so the home set in initTestCase stays valid for every
    // case.
    QTemporaryDir m_home;
};

QTEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"

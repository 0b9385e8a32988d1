/*
 * Builds the insert-video notice: a centred note and one accented button that rejects the dialog,
 * plus a hidden "取消" that also rejects, so both close it without a result.
 */
#include "dialogs/ui/insert_video_window.h"

#include <QLabel>
#include <QPushButton>

namespace orvane {

InsertVideoWindow::InsertVideoWindow(QWidget* parent)
    : DialogFrame(QStringLiteral("TForm22"), QStringLiteral("插入视频"), parent) {
    resize(460, 190);
    auto* note = new QLabel(QStringLiteral("本版本暂不支持在相册中插入视频。"), contentArea());
    note->setObjectName(QStringLiteral("Label_tishi"));
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(QStringLiteral("color: #8d93a0; font-size: 14px;"));
    note->setGeometry(10, 20, 438, 50);

    auto* back = new QPushButton(QStringLiteral("返  回"), contentArea());
    back->setObjectName(QStringLiteral("Button_fanhui"));
    back->setProperty("accent", true);
    // (458 − 96) / 2 = 181 centres the 96-wide button across 458 pixels of content.
    back->setGeometry((458 - 96) / 2, 88, 96, 30);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    auto* cancel = new QPushButton(QStringLiteral("取消"), contentArea());
    cancel->setObjectName(QStringLiteral("Button1"));
    cancel->hide();
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace orvane

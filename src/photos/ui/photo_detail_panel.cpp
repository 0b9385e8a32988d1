/*
 * Builds the right-hand detail side of the photo window: a dark framed box holding a centred
 * preview label, above a form of read-only line edits. The edits are created in kFields order and
 * showPhoto fills them in the same order from one PhotoRecord, so the two lists must stay aligned.
 * showPhoto always clears first, so nothing from the previous photo survives. clear empties the
 * preview, its hint and every field with its tooltip.
 */
#include "photos/ui/photo_detail_panel.h"

#include "album/photo_record.h"
#include "photos/photo_list.h"
#include "photos/thumbnails.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvane {

namespace {

struct Field {
    const char* name;
    const char* caption;
};

// Index order here is the order of m_fields and of the values array in showPhoto: index 0 is the
// sequence number and index 5 the location. Adding a field means an entry here, a value there and
// a larger m_fields array.
constexpr Field kFields[] = {
    {"Edit_xuhao", "照片序号"},  {"Edit_mingcheng", "照片名称"}, {"Edit_geshi", "照片格式"},
    {"Edit_kuandu", "照片宽度"}, {"Edit_gaodu", "照片高度"},     {"Edit_weizhi", "照片位置"},
};

} // namespace

PhotoDetailPanel::PhotoDetailPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel_zhaopianxinxi"));
    setFixedWidth(kWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("Panel_xianshizhaopian"));
    box->setFixedSize(kPreviewBoxSize);
    box->setStyleSheet(QStringLiteral(
        "#Panel_xianshizhaopian { background: #0e0f12; border: 1px solid #343842; border-radius: 4px; }"));
    m_preview = new QLabel(box);
    m_preview->setObjectName(QStringLiteral("Image_xianshizhaopian"));
    m_preview->setAlignment(Qt::AlignCenter);
    // Centres the preview in its box: with 201 × 169 inside 217 × 185 both offsets come out as
    // (217 − 201) / 2 = 8 and (185 − 169) / 2 = 8.
    m_preview->setGeometry((kPreviewBoxSize.width() - kPreviewSize.width()) / 2,
                           (kPreviewBoxSize.height() - kPreviewSize.height()) / 2, kPreviewSize.width(),
                           kPreviewSize.height());
    layout->addWidget(box, 0, Qt::AlignHCenter);

    auto* details = new QGroupBox(QStringLiteral("照片信息"), this);
    auto* form = new QFormLayout(details);
    form->setContentsMargins(8, 8, 8, 6);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    // The loop runs over the size of m_fields and indexes kFields with it, so kFields needs at
    // least as many entries as m_fields has slots.
    for (size_t i = 0; i < m_fields.size(); ++i) {
        auto* edit = new QLineEdit(details);
        edit->setObjectName(QString::fromLatin1(kFields[i].name));
        edit->setReadOnly(true);
        edit->setStyleSheet(
            QStringLiteral("background: #17191d; border: 1px solid #30343d; border-radius: 3px;"
                           " padding: 2px 4px;"));
        form->addRow(QString::fromUtf8(kFields[i].caption), edit);
        m_fields[i] = edit;
    }
    layout->addWidget(details);
    layout->addStretch(1);
}

void PhotoDetailPanel::showPhoto(const PhotoRecord& photo, int row) {
    clear();
    // The thumbnail is built from the file at photo.weizhi with the photo's recorded size and
    // scaled for kPreviewSize.
    m_preview->setPixmap(
        QPixmap::fromImage(framedThumbnail(photo.weizhi, recordedSize(photo), kPreviewSize)));
    // Example: row 0 gets the hint "第1张, 照片名称: " followed by the photo name.
    m_preview->setToolTip(QStringLiteral("第") + QString::number(row + 1) + QStringLiteral("张, 照片名称: ") +
                          photo.zhaopian);
    const QString values[] = {photo.xuhao,  photo.zhaopian, photo.geshi,
                              photo.kuandu, photo.gaodu,    photo.weizhi};
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i]->setText(values[i]);
        // Cursor at 0 so long values such as the location show their start; the whole value stays
        // readable in the tooltip.
        m_fields[i]->setCursorPosition(0);
        m_fields[i]->setToolTip(values[i]);
    }
}

void PhotoDetailPanel::clear() {
    m_preview->clear();
    m_preview->setToolTip(QString());
    for (QLineEdit* edit : m_fields) {
        edit->clear();
        edit->setToolTip(QString());
    }
}

} // namespace orvane

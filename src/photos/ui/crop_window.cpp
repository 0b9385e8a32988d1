/*
 * Photo crop dialog. On the left are the editor's rows in a list with read-only details; on the
 * right, the crop canvas sits in a fixed-size scroll area, with mode radio buttons and operation
 * buttons below it. Each action calls CropEditor and then CropCanvas::refresh, whose changed
 * signal drives refreshControls to sync the radio buttons, the zoom buttons and the tooltip.
 * prepare must run before the dialog is shown, and openWindow does both, modally.
 */
#include "photos/ui/crop_window.h"

#include "album/album_session.h"
#include "photos/ui/crop_canvas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvane {
namespace {

const QString kCancelCaption = QStringLiteral("取消");

} // namespace

CropWindow::CropWindow(AlbumSession& session, Interaction& interaction, QWidget* parent)
    : DialogFrame(QStringLiteral("TForm9"), QStringLiteral("照片剪裁"), parent), m_session(session),
      m_interaction(interaction), m_editor(session, interaction) {
    refreshesAlbumOnClose();
    resize(1360, 700);
    auto* layout = new QHBoxLayout(contentArea());
    layout->setContentsMargins(10, 8, 10, 10);

    auto* left = new QVBoxLayout;
    m_list = new QTreeWidget(contentArea());
    m_list->setObjectName(QStringLiteral("ListView_zhaopian_wenjian"));
    // prepare fills these six columns in the same order from CropRow's fields.
    m_list->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("照片名称"), QStringLiteral("使用次数"),
                             QStringLiteral("照片位置"), QStringLiteral("标注"), QStringLiteral("行号")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { selectRow(m_list->indexOfTopLevelItem(item)); });
    left->addWidget(m_list, 1);
    auto* details = new QGridLayout;
    // selectRow fills m_details by index from a values array in this same order, so the two must
    // change together.
    const std::pair<const char*, const char*> fields[] = {{"Edit_xuhao", "序号："},
                                                          {"Edit_mingcheng", "文件名："},
                                                          {"Edit_cishu", "使用次数："},
                                                          {"Edit_weizhi", "照片位置："}};
    int row = 0;
    for (const auto& [name, caption] : fields) {
        auto* edit = new QLineEdit(contentArea());
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        details->addWidget(new QLabel(QString::fromUtf8(caption), contentArea()), row, 0);
        details->addWidget(edit, row++, 1);
        m_details.push_back(edit);
    }
    left->addLayout(details);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    m_area = new QScrollArea(contentArea());
    m_area->setObjectName(QStringLiteral("ScrollBox_jiancai_0"));
    // The frame counts on both sides, and 14 extra pixels of width go beside the canvas, with the
    // horizontal bar turned off. With a frame width of 1, the area is 896 × 532.
    const int frame = 2 * m_area->frameWidth();
    m_area->setFixedSize(CropEditor::kAreaSize +
                         QSize(2 * CropCanvas::kMargin + frame + 14, 2 * CropCanvas::kMargin + frame));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setAlignment(Qt::AlignCenter); // a scaled-down area sits in the middle
    // Created without a parent; setWidget reparents it, and the scroll area then owns it.
    m_canvas = new CropCanvas(m_editor);
    m_area->setWidget(m_canvas);
    right->addWidget(m_area);

    auto* modes = new QHBoxLayout;
    m_full = new QRadioButton(QStringLiteral("照片全屏显示"), contentArea());
    m_full->setObjectName(QStringLiteral("RadioButton_quanping_or_jubuquanping"));
    m_fitted = new QRadioButton(QStringLiteral("照片适中显示"), contentArea());
    m_fitted->setObjectName(QStringLiteral("RadioButton_shizhong"));
    // mode is captured by copy as a named variable because a structured binding cannot be captured
    // directly before C++20.
    for (auto [button, mode] :
         {std::pair{m_full, CropMode::FullFrame}, std::pair{m_fitted, CropMode::Fitted}})
        connect(button, &QRadioButton::clicked, this, [this, mode = mode] {
            // Clicks are ignored while refreshControls is setting the buttons itself.
            if (m_settingModes)
                return;
            m_editor.chooseMode(mode);
            m_canvas->refresh();
        });
    modes->addWidget(m_full);
    modes->addWidget(m_fitted);
    modes->addStretch(1);
    right->addLayout(modes);

    auto* buttons = new QHBoxLayout;
    // Each button calls a bool-returning editor operation through run(), which refreshes the
    // canvas afterwards.
    const auto button = [&](const char* name, const QString& caption, bool (CropEditor::*operation)()) {
        auto* b = new QPushButton(caption, contentArea());
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, operation] { run(operation); });
        buttons->addWidget(b);
        return b;
    };
    // Only these three follow zoomEnabled in refreshControls.
    m_zoomButtons = {button("Button_fangda", QStringLiteral("放大相片"), &CropEditor::zoomIn),
                     button("Button_suoxiao", QStringLiteral("缩小相片"), &CropEditor::zoomOut),
                     button("Button_moren", QStringLiteral("默认大小"), &CropEditor::defaultSize)};
    button("Button_zidong_jiancai", QStringLiteral("自动剪裁"), &CropEditor::autoCrop);
    button("Button_baocun_jiancai", QStringLiteral("保存剪裁"), &CropEditor::save);
    button("Button_chexiao_jiancai", QStringLiteral("撤销剪裁"), &CropEditor::undo);
    buttons->addStretch(1);
    m_close = new QPushButton(kCancelCaption, contentArea());
    m_close->setObjectName(QStringLiteral("Button_quxiao"));
    connect(m_close, &QPushButton::clicked, this, &CropWindow::reject);
    buttons->addWidget(m_close);
    right->addLayout(buttons);
    right->addStretch(1);
    layout->addLayout(right);
    // Connected last, after every control refreshControls touches exists; the canvas's own
    // constructor refresh has already run by then without reaching this slot.
    connect(m_canvas, &CropCanvas::changed, this, &CropWindow::refreshControls);
}

void CropWindow::prepare() {
    // The editor is opened first, since the rows read below come from it.
    m_editor.open();
    // The caption is reset because a save in an earlier opening may have changed it.
    m_close->setText(kCancelCaption);
    m_list->clear();
    for (const CropRow& row : m_editor.rows())
        m_list->addTopLevelItem(
            new QTreeWidgetItem({row.number, row.name, row.useCount, row.path, row.frameRow, row.photoRow}));
    for (QLineEdit* edit : m_details)
        edit->clear();
    m_canvas->refresh();
}

void CropWindow::openWindow() {
    prepare();
    exec();
}

void CropWindow::selectRow(int row) {
    if (m_editor.select(row)) {
        // Indexing by row happens only after select has accepted it.
        const CropRow& chosen = m_editor.rows()[size_t(row)];
        const QString values[] = {chosen.number, chosen.name, chosen.useCount, chosen.path};
        for (std::size_t i = 0; i < m_details.size(); ++i)
            m_details[i]->setText(values[i]);
        m_list->setCurrentItem(m_list->topLevelItem(row));
    } else {
        for (QLineEdit* edit : m_details)
            edit->clear();
    }
    m_canvas->refresh();
    // Focus goes to the canvas so the arrow keys nudge at once.
    m_canvas->setFocus();
}

void CropWindow::run(bool (CropEditor::*operation)()) {
    // Once a crop is saved, leaving keeps it: the close button says so.
    if ((m_editor.*operation)() && operation == &CropEditor::save)
        m_close->setText(QStringLiteral("返  回"));
    m_canvas->refresh();
}

void CropWindow::refreshControls() {
    // The flag is raised while the mode buttons are set from code and lowered once both are
    // visible or hidden.
    m_settingModes = true;
    (m_editor.mode() == CropMode::FullFrame ? m_full : m_fitted)->setChecked(true);
    m_full->setVisible(m_editor.modeChoiceVisible());
    m_fitted->setVisible(m_editor.modeChoiceVisible());
    m_settingModes = false;
    for (QPushButton* b : m_zoomButtons)
        b->setEnabled(m_editor.zoomEnabled());
    // The tooltip names the file only while the renderer draws the icon for a selected photo;
    // otherwise it is cleared.
    if (m_canvas->renderer().showsIcon(m_editor) && m_editor.selectedPhoto())
        m_canvas->setToolTip(QStringLiteral("无法读取照片文件：") + m_editor.selectedPhoto()->weizhi);
    else
        m_canvas->setToolTip(QString());
}

void CropWindow::keyPressEvent(QKeyEvent* event) {
    // The platform's undo shortcut runs the editor's undo before the dialog's default key handling
    // sees it.
    if (event->matches(QKeySequence::Undo)) {
        run(&CropEditor::undo);
        return;
    }
    DialogFrame::keyPressEvent(event); // Esc rejects: nothing shown is saved
}

} // namespace orvane

/*
 * Shows the album-type window over an OutputSettings object owned by the caller: a size list,
 * read-only size and type displays, a playability note and a name field. choose() loads the
 * settings, runs the modal loop and then clears the pointer, and each slot that changes the
 * settings returns early when no settings are loaded. Choosing a size or the default writes
 * through applySizeSelection and refreshes the displays. start stores the name and marks
 * Edit_quxiao with token::zhizuo_kaishi before it accepts, while cancel and closing mark it
 * token::zhizuo_quxiao; choose reports that mark, not the result of exec.
 */
#include "production/ui/album_type_window.h"

#include "album/interaction.h"
#include "album/output_settings.h"
#include "album/tokens.h"
#include "production/output_rules.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {
namespace {

// The widget is parented to the content area, so it is deleted along with the window.
QLineEdit* readOnlyEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* push = new QPushButton(caption, parent);
    push->setObjectName(QString::fromLatin1(name));
    push->setMinimumSize(96, 30);
    return push;
}

} // namespace

AlbumTypeWindow::AlbumTypeWindow(Interaction& interaction, QWidget* parent)
    : DialogFrame(QStringLiteral("TForm24"), QStringLiteral("选择相册类型"), parent),
      m_interaction(interaction) {
    resize(460, 330);
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(20, 12, 20, 14);
    auto* form = new QFormLayout;
    form->setSpacing(10);
    m_sizes = new QComboBox(contentArea());
    m_sizes->setObjectName(QStringLiteral("ComboBox_xuanze_shuchu_chicun"));
    m_sizes->setEditable(false);
    m_sizeDisplay = readOnlyEdit("Edit_shuchu_chicun", contentArea());
    m_typeDisplay = readOnlyEdit("Edit_shuchu_leixing", contentArea());
    m_name = new QLineEdit(contentArea());
    m_name->setObjectName(QStringLiteral("Edit_xiangce_mingcheng"));
    form->addRow(QStringLiteral("选择相册输出尺寸"), m_sizes);
    // Whether the chosen size plays on a disc player or on a computer.
    m_playability = new QLabel(contentArea());
    m_playability->setObjectName(QStringLiteral("Label_bofang_shuoming"));
    m_playability->setWordWrap(true);
    form->addRow(QString(), m_playability);
    form->addRow(QStringLiteral("当前输出相册尺寸"), m_sizeDisplay);
    form->addRow(QStringLiteral("输出电子相册类型"), m_typeDisplay);
    form->addRow(QStringLiteral("输入相册名称"), m_name);
    layout->addLayout(form);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    auto* defaults = button("Button5", QStringLiteral("默认"), contentArea());
    auto* start = button("Button2", QStringLiteral("开始制作"), contentArea());
    start->setProperty("accent", true);
    auto* cancel = button("Button4", QStringLiteral("取消"), contentArea());
    // The hidden twins stay connected to start and cancel, so clicking either one runs the same
    // slot as its visible counterpart.
    auto* startTwin = button("Button3", QStringLiteral("开始制作"), contentArea());
    auto* closeTwin = button("Button1", QStringLiteral("关闭"), contentArea());
    startTwin->hide();
    closeTwin->hide();
    buttons->addWidget(defaults);
    buttons->addStretch(1);
    buttons->addWidget(start);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(defaults, &QPushButton::clicked, this, &AlbumTypeWindow::restoreDefaultSize);
    connect(start, &QPushButton::clicked, this, &AlbumTypeWindow::start);
    connect(startTwin, &QPushButton::clicked, this, &AlbumTypeWindow::start);
    connect(cancel, &QPushButton::clicked, this, &AlbumTypeWindow::cancel);
    connect(closeTwin, &QPushButton::clicked, this, &AlbumTypeWindow::cancel);
    // activated fires only on a user's choice and not on setCurrentIndex, which is why
    // restoreDefaultSize calls applySelection itself.
    connect(m_sizes, &QComboBox::activated, this, &AlbumTypeWindow::applySelection);
}

void AlbumTypeWindow::load(OutputSettings& settings) {
    m_settings = &settings;
    // The blocker keeps the combo box's signals silent while it is refilled.
    const QSignalBlocker blocker(m_sizes);
    m_sizes->clear();
    m_sizes->addItems(sizeTexts(settings.Edit_xiangce_leixing, tvSystem(settings)));
    // findText gives -1 when the stored size is not in the list; max turns that into the first
    // row.
    m_sizes->setCurrentIndex(std::max(0, int(m_sizes->findText(settings.Edit_shuchu_chicun))));
    m_sizeDisplay->setText(settings.Edit_shuchu_chicun);
    m_typeDisplay->setText(settings.Edit_shuchu_leixing);
    m_name->setText(settings.Edit_xiangce_mingcheng);
    m_playability->setText(playabilityText(settings));
}

bool AlbumTypeWindow::choose(OutputSettings& settings) {
    load(settings);
    m_name->setFocus();
    // The value returned by exec is ignored; the Edit_quxiao mark set by start or cancel decides
    // what choose returns.
    exec();
    // Cleared so that any later call to start or restoreDefaultSize finds no settings and returns.
    m_settings = nullptr;
    return settings.Edit_quxiao == QLatin1String(token::zhizuo_kaishi);
}

void AlbumTypeWindow::applySelection(int index) {
    // When applySizeSelection returns false, the displays keep their old text.
    if (!m_settings || !applySizeSelection(*m_settings, index))
        return;
    m_sizeDisplay->setText(m_settings->Edit_shuchu_chicun);
    m_typeDisplay->setText(m_settings->Edit_shuchu_leixing);
    m_playability->setText(playabilityText(*m_settings));
}

void AlbumTypeWindow::restoreDefaultSize() {
    if (!m_settings)
        return;
    const int index = defaultSizeIndex(m_settings->Edit_xiangce_leixing);
    m_sizes->setCurrentIndex(index);
    applySelection(index);
}

void AlbumTypeWindow::start() {
    if (!m_settings)
        return;
    // A refused name leaves the window open and leaves the settings' name unchanged; only an
    // accepted name is copied.
    if (const Status name = checkAlbumName(m_name->text(), m_settings->Edit_xiangce_leixing); !name) {
        m_interaction.message(name.error());
        return;
    }
    m_settings->Edit_xiangce_mingcheng = m_name->text();
    m_settings->Edit_quxiao = QString::fromLatin1(token::zhizuo_kaishi);
    accept();
}

void AlbumTypeWindow::cancel() {
    // Even with no settings loaded, the window is still rejected; there is just nothing to mark.
    if (m_settings)
        m_settings->Edit_quxiao = QString::fromLatin1(token::zhizuo_quxiao);
    reject();
}

// Closing the window counts as cancelling, so it marks the settings token::zhizuo_quxiao.
void AlbumTypeWindow::closeAction() {
    cancel();
}

} // namespace orvane

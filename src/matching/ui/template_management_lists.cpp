// The template lists of TForm8: the library list, the used templates and the details of the shown one.
#include "matching/ui/template_management_window.h"

#include "album/album_session.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Builds a flat, single-selection list with one column per caption, each column sized to its
// contents.
QTreeWidget* makeList(const char* name, const QStringList& captions, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setHeaderLabels(captions);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return list;
}

QAction* addMenuItem(QTreeWidget* list, const QString& caption, std::function<void()> action) {
    // With ActionsContextMenu, a right click shows the list's own actions as its menu, in the
    // order they were added.
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* item = new QAction(caption, list);
    // The action is owned by the list, and its handler runs in the list's context, so both go away
    // with the list.
    QObject::connect(item, &QAction::triggered, list, std::move(action));
    list->addAction(item);
    return item;
}

QStringList columnsOf(const TemplateManagerRow& row) {
    // The seven columns follow the order of both lists' headers; refreshUsedList appends the used
    // list's two extra columns.
    return {row.xuhao, row.moban, row.leixing, row.hengzhaopian, row.shuzhaopian, row.shichang, row.fenlei};
}

} // namespace

QWidget* TemplateManagementWindow::buildLibraryGroup() {
    auto* box = new QWidget(contentArea());
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("全部模板"), box));
    m_library = makeList("ListView_moban",
                         {QStringLiteral("序号"), QStringLiteral("模板"), QStringLiteral("类型"),
                          QStringLiteral("横照片"), QStringLiteral("竖照片"), QStringLiteral("时长"),
                          QStringLiteral("分类")},
                         box);
    // Double-click, the context menu and the button below all lead to appendSelected.
    connect(m_library, &QTreeWidget::itemDoubleClicked, this, [this] { appendSelected(); });
    addMenuItem(m_library, QStringLiteral("使用选中模板"), [this] { appendSelected(); });
    // The preview menu item and button are kept so setTemplatePreviewAction can enable or disable
    // them together.
    m_previewLibraryItem =
        addMenuItem(m_library, QStringLiteral("预览选中模板"), [this] { previewLibrary(); });
    layout->addWidget(m_library, 1);
    auto* buttons = new QHBoxLayout;
    auto* append = new QPushButton(QStringLiteral("使用选中模板  ↓"), box);
    append->setObjectName(QStringLiteral("Button_shiyong_xuanzhong_moban"));
    connect(append, &QPushButton::clicked, this, &TemplateManagementWindow::appendSelected);
    m_previewLibrary = new QPushButton(QStringLiteral("预览模板"), box);
    m_previewLibrary->setObjectName(QStringLiteral("Button_yulan_moban"));
    connect(m_previewLibrary, &QPushButton::clicked, this, &TemplateManagementWindow::previewLibrary);
    // This box only switches the pointer glide in playPointer; it changes no template data.
    m_demo = new QCheckBox(QStringLiteral("提示演示效果"), box);
    m_demo->setObjectName(QStringLiteral("CheckBox_tishiyanshi"));
    buttons->addWidget(append);
    buttons->addWidget(m_previewLibrary);
    buttons->addStretch(1);
    buttons->addWidget(m_demo);
    layout->addLayout(buttons);
    return box;
}

QWidget* TemplateManagementWindow::buildUsedGroup() {
    auto* box = new QWidget(contentArea());
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("已经使用的模板"), box));
    m_used = makeList("ListView_moban_shiyong",
                      {QStringLiteral("序号"), QStringLiteral("模板"), QStringLiteral("类型"),
                       QStringLiteral("横照片"), QStringLiteral("竖照片"), QStringLiteral("时长"),
                       QStringLiteral("分类"), QStringLiteral("照片匹配"), QStringLiteral("编号")},
                      box);
    // A single click shows the clicked used template; the core's show receives the clicked item's
    // row index.
    connect(m_used, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showUsed(m_used->indexOfTopLevelItem(item)); });
    addMenuItem(m_used, QStringLiteral("删除模板"), [this] { deleteSelected(); });
    addMenuItem(m_used, QStringLiteral("全删模板"), [this] { deleteAll(); });
    m_previewUsedItem = addMenuItem(m_used, QStringLiteral("预览模板"), [this] { previewUsed(); });
    layout->addWidget(m_used, 1);

    auto* details = new QGridLayout;
    // There are nine read-only fields, in the same order as the values array in refreshDetails,
    // which fills them by index.
    const std::pair<const char*, const char*> fields[] = {{"Edit_xuhao", "序号"},
                                                          {"Edit_mobanmingcheng", "模板名称"},
                                                          {"Edit_liexing", "模板类型"},
                                                          {"Edit_mobanshichang", "模板时长"},
                                                          {"Edit_hengzhaopian", "横照片"},
                                                          {"Edit_shuzhaopian", "竖照片"},
                                                          {"Edit_mobanhangshu", "模板行数"},
                                                          {"Edit_tianjia_hengzhaopian", "已添加横照片"},
                                                          {"Edit_tianjia_shuzhaopian", "已添加竖照片"}};
    int i = 0;
    for (const auto& [name, caption] : fields) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        // Each grid row holds three fields as label-then-edit pairs: field i goes to row i / 3 at
        // columns (i % 3) · 2 and the next one, so i = 4 lands in row 1, columns 2 and 3.
        details->addWidget(new QLabel(QString::fromUtf8(caption), box), i / 3, (i % 3) * 2);
        details->addWidget(edit, i / 3, (i % 3) * 2 + 1);
        m_details.push_back(edit);
        ++i;
    }
    layout->addLayout(details);

    auto* buttons = new QHBoxLayout;
    // Creates a named button wired to a slot of this window, adds it to the button row and returns
    // it so callers can keep or style it.
    const auto button = [&](const char* name, const QString& caption,
                            void (TemplateManagementWindow::*slot)()) {
        auto* b = new QPushButton(caption, box);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button("Button_shanchu", QStringLiteral("删除"), &TemplateManagementWindow::deleteSelected);
    button("Button_quanshan", QStringLiteral("全删"), &TemplateManagementWindow::deleteAll);
    m_previewUsed = button("Button_yulan", QStringLiteral("预览"), &TemplateManagementWindow::previewUsed);
    buttons->addStretch(1);
    // Return closes the window through accept, which ends in the overridden done.
    button("Button_fanhui", QStringLiteral("返     回"), &TemplateManagementWindow::accept)
        ->setProperty("accent", true);
    layout->addLayout(buttons);
    return box;
}

void TemplateManagementWindow::openWindow() {
    // Every opening starts with no template shown and no frames, then refills the library from the
    // session's library rows.
    m_core.clearShown();
    clearFrames();
    m_library->clear();
    for (const TemplateManagerRow& row : m_session.ListView_moban)
        m_library->addTopLevelItem(new QTreeWidgetItem(columnsOf(row)));
    refreshUsedList();
    refreshDetails();
    // The single-shot timer has to start before exec, because exec blocks; it fires inside the
    // modal loop, so loadTray runs once the window is up.
    m_timer->start();
    exec();
}

int TemplateManagementWindow::selectedRow(QTreeWidget* list) const {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // Returns -1 when nothing is selected; otherwise it returns the top-level index, which matches
    // the session row because both lists are rebuilt in session order.
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

void TemplateManagementWindow::refreshUsedList() {
    // The selected row index survives the rebuild; if the list has shrunk below it, nothing is
    // selected afterwards.
    const int keep = selectedRow(m_used);
    m_used->clear();
    // The used list's photo-match and number columns follow the seven shared ones.
    for (const UsedTemplateRecord& row : m_session.ListView_moban_shiyong)
        m_used->addTopLevelItem(new QTreeWidgetItem(columnsOf(row) << row.zhaopianpipei << row.bianhao));
    if (keep >= 0 && keep < m_used->topLevelItemCount())
        m_used->topLevelItem(keep)->setSelected(true);
}

void TemplateManagementWindow::refreshDetails() {
    const UsedTemplateDetails d = m_core.details();
    const QString values[] = {d.xuhao,           d.name,           d.kind,      d.duration,
                              d.landscapeFrames, d.portraitFrames, d.rowNumber, d.filledLandscape,
                              d.filledPortrait};
    // m_details and values both hold nine entries, so index i pairs each edit with its value.
    for (std::size_t i = 0; i < m_details.size(); ++i)
        m_details[i]->setText(values[i]);
}

} // namespace orvane

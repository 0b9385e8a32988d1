#include "matching/ui/template_management_window.h"
#include "dialogs/ui/pending_hint.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "app/ui/main_window.h"
#include "matching/template_texts.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvane {

namespace {

constexpr int kPictureRole = Qt::UserRole + 1;

// The empty frame: a white box with a teal inner box and the orientation it needs in yellow.
QPixmap framePlaceholder(bool horizontal) {
    const QSize size = horizontal ? QSize(89, 54) : QSize(54, 89);
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(3, 3), size - QSize(6, 6)), QColor(0, 128, 128));
    QFont font(QStringLiteral("SimSun"));
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::yellow);
    painter.drawText(picture.rect(), Qt::AlignCenter,
                     horizontal ? QStringLiteral("横照片") : QStringLiteral("竖照片"));
    return picture;
}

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
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* item = new QAction(caption, list);
    QObject::connect(item, &QAction::triggered, list, std::move(action));
    list->addAction(item);
    return item;
}

QStringList columnsOf(const TemplateManagerRow& row) {
    return {row.xuhao, row.moban, row.leixing, row.hengzhaopian, row.shuzhaopian, row.shichang, row.fenlei};
}

} // namespace

TemplateManagementWindow::TemplateManagementWindow(AlbumSession& session, Interaction& interaction,
                                                   QWidget* parent)
    : DialogFrame(QStringLiteral("TForm8"), QStringLiteral("模板管理"), parent), m_session(session),
      m_interaction(interaction), m_core(session, interaction) {
    refreshesAlbumOnClose();
    resize(1180, 720);
    auto* layout = new QHBoxLayout(contentArea());
    layout->setContentsMargins(10, 8, 10, 10);
    auto* left = new QVBoxLayout;
    left->addWidget(buildLibraryGroup(), 1);
    left->addWidget(buildUsedGroup(), 1);
    layout->addLayout(left, 4);
    layout->addWidget(buildPhotoAreas(), 5);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &TemplateManagementWindow::loadTray);

    m_ghost = new QWidget(contentArea());
    m_ghost->setObjectName(QStringLiteral("ScrollBox_yidongkongjian"));
    m_ghost->setCursor(Qt::PointingHandCursor);
    m_ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* ghostLayout = new QVBoxLayout(m_ghost);
    ghostLayout->setContentsMargins(0, 0, 0, 0);
    ghostLayout->setSpacing(0);
    m_ghostPicture = new QLabel(m_ghost);
    m_ghostPicture->setObjectName(QStringLiteral("Image_yidong"));
    m_ghostName = new QLabel(m_ghost);
    m_ghostName->setObjectName(QStringLiteral("Label_yidong"));
    m_ghostName->setAlignment(Qt::AlignCenter);
    ghostLayout->addWidget(m_ghostPicture);
    ghostLayout->addWidget(m_ghostName);
    m_ghost->hide();
    m_pointer = new QLabel(QStringLiteral("☛"), contentArea());
    m_pointer->setObjectName(QStringLiteral("Image_yidongmoban"));
    m_pointer->setStyleSheet(QStringLiteral("font-size: 28px; color: #ffd23c;"));
    m_pointer->adjustSize();
    m_pointer->hide();
    setTemplatePreviewAction({});
}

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
    connect(m_library, &QTreeWidget::itemDoubleClicked, this, [this] { appendSelected(); });
    addMenuItem(m_library, QStringLiteral("使用选中模板"), [this] { appendSelected(); });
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
    connect(m_used, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showUsed(m_used->indexOfTopLevelItem(item)); });
    addMenuItem(m_used, QStringLiteral("删除模板"), [this] { deleteSelected(); });
    addMenuItem(m_used, QStringLiteral("全删模板"), [this] { deleteAll(); });
    m_previewUsedItem = addMenuItem(m_used, QStringLiteral("预览模板"), [this] { previewUsed(); });
    layout->addWidget(m_used, 1);

    auto* details = new QGridLayout;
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
        details->addWidget(new QLabel(QString::fromUtf8(caption), box), i / 3, (i % 3) * 2);
        details->addWidget(edit, i / 3, (i % 3) * 2 + 1);
        m_details.push_back(edit);
        ++i;
    }
    layout->addLayout(details);

    auto* buttons = new QHBoxLayout;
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
    button("Button_fanhui", QStringLiteral("返     回"), &TemplateManagementWindow::accept)
        ->setProperty("accent", true);
    layout->addLayout(buttons);
    return box;
}

QWidget* TemplateManagementWindow::buildPhotoAreas() {
    auto* box = new QWidget(contentArea());
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("把下面照片拖动移到上面区域"), box));
    m_frameScroll = new QScrollArea(box);
    m_frameScroll->setObjectName(QStringLiteral("ScrollBox_mobankuang"));
    m_frameArea = new QWidget;
    m_frameArea->resize(600, 200);
    m_frameScroll->setWidget(m_frameArea);
    layout->addWidget(m_frameScroll, 2);
    layout->addWidget(new QLabel(QStringLiteral("单击下面的照片即可拖到上面区域"), box));
    m_tray = new QListWidget(box);
    m_tray->setObjectName(QStringLiteral("ScrollBox_zhapian"));
    m_tray->setViewMode(QListView::IconMode);
    m_tray->setMovement(QListView::Static);
    m_tray->setResizeMode(QListView::Adjust);
    m_tray->setIconSize(kTrayControlSize);
    m_tray->setGridSize(kTrayControlSize + QSize(15, 20 + kTrayLabelHeight));
    m_tray->setDragEnabled(false);
    m_tray->viewport()->installEventFilter(this);
    layout->addWidget(m_tray, 3);
    m_progress = new QProgressBar(box);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_status = new QLabel(box);
    m_status->setObjectName(QStringLiteral("Label_zhuangtai"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_status);
    layout->addLayout(bottom);
    return box;
}

void TemplateManagementWindow::setTemplatePreviewAction(
    std::function<void(const TemplatePreviewRequest&)> action) {
    m_preview->set(std::move(action));
    const bool wired = m_preview->isWired();
    for (QPushButton* button : {m_previewUsed, m_previewLibrary}) {
        button->setEnabled(wired);
        button->setToolTip(wired ? QString() : kPendingHint);
    }
    for (QAction* item : {m_previewUsedItem, m_previewLibraryItem})
        item->setEnabled(wired);
}

void TemplateManagementWindow::openWindow() {
    m_core.clearShown();
    clearFrames();
    m_library->clear();
    for (const TemplateManagerRow& row : m_session.ListView_moban)
        m_library->addTopLevelItem(new QTreeWidgetItem(columnsOf(row)));
    refreshUsedList();
    refreshDetails();
    m_timer->start();
    exec();
}

void TemplateManagementWindow::loadTray() {
    m_timer->stop();
    setEnabled(false);
    m_tray->clear();
    m_status->clear();
    const auto& photos = m_session.ListView_daoru_zhaopian;
    m_progress->setRange(0, int(photos.size()));
    m_progress->setValue(0);
    for (std::size_t i = 0; i < photos.size(); ++i) {
        const TrayItem tray = m_core.trayItem(qsizetype(i));
        const QPixmap picture = QPixmap::fromImage(tray.picture);
        auto* item = new QListWidgetItem(QIcon(picture), tray.name, m_tray);
        item->setToolTip(tray.hint);
        item->setData(kPictureRole, picture);
        m_progress->setValue(int(i) + 1);
        QCoreApplication::processEvents();
    }
    setEnabled(true);
    m_status->setText(m_core.reportTrayLoaded());
}

int TemplateManagementWindow::selectedRow(QTreeWidget* list) const {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

void TemplateManagementWindow::refreshUsedList() {
    const int keep = selectedRow(m_used);
    m_used->clear();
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
    for (std::size_t i = 0; i < m_details.size(); ++i)
        m_details[i]->setText(values[i]);
}

void TemplateManagementWindow::clearFrames() {
    // Deferred: the frame under the pointer may be the one whose release got us here.
    for (QWidget* old : m_frameArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        old->hide();
        old->setObjectName(QString());
        old->deleteLater();
    }
    m_frames.clear();
}

void TemplateManagementWindow::drawFrames() {
    clearFrames();
    const std::vector<FrameBox> boxes = m_core.frameBoxes();
    const std::vector<QRect> places =
        gridPlacement(m_frameScroll->viewport()->width(), kTrayControlSize, qsizetype(boxes.size()));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const FrameBox& box = boxes[i];
        const QString number = QString::number(box.number);
        auto* picture = new QLabel(m_frameArea);
        picture->setObjectName(QStringLiteral("Imagem_k") + number);
        picture->setGeometry(places[i]);
        picture->setAlignment(Qt::AlignCenter);
        picture->setFrameShape(QFrame::Box);
        QListWidgetItem* tray = box.photoRow >= 0 ? m_tray->item(int(box.photoRow)) : nullptr;
        picture->setPixmap(tray ? tray->data(kPictureRole).value<QPixmap>()
                                : framePlaceholder(box.horizontal));
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);
        picture->show();
        auto* label = new QLabel(box.label, m_frameArea);
        label->setObjectName(QStringLiteral("Label_k") + number);
        label->setToolTip(box.horizontal ? QStringLiteral("heng") : QStringLiteral("shu"));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(places[i].left(), places[i].bottom() + 1, places[i].width(), kTrayLabelHeight);
        label->show();
        m_frames.push_back(picture);
    }
    const QRect last = places.empty() ? QRect() : places.back();
    m_frameArea->resize(m_frameScroll->viewport()->width(), last.bottom() + kTrayLabelHeight + 10);
}

// With "提示演示效果" checked, a pointer glides from where the user acted to where the result shows.
void TemplateManagementWindow::playPointer(QWidget* from, QWidget* to) {
    if (!m_demo->isChecked())
        return;
    contentArea()->setEnabled(false);
    const auto centre = [this](QWidget* widget) {
        return contentArea()->mapFromGlobal(widget->mapToGlobal(widget->rect().center()));
    };
    const QPoint start = centre(from), end = centre(to);
    constexpr int kSteps = 40;
    m_pointer->show();
    m_pointer->raise();
    for (int i = 0; i <= kSteps; ++i) {
        m_pointer->move(start + (end - start) * i / kSteps);
        QEventLoop wait;
        QTimer::singleShot(10, &wait, &QEventLoop::quit);
        wait.exec();
    }
    m_pointer->hide();
    contentArea()->setEnabled(true);
}

void TemplateManagementWindow::appendSelected() {
    if (!m_session.ListView_moban.empty() && selectedRow(m_library) >= 0)
        playPointer(m_library, m_used);
    if (m_core.appendByHand(selectedRow(m_library)))
        refreshUsedList();
}

void TemplateManagementWindow::showUsed(int row) {
    if (!m_core.show(row))
        return;
    playPointer(m_used, m_frameScroll);
    refreshDetails();
    drawFrames();
}

void TemplateManagementWindow::deleteSelected() {
    if (!m_core.deleteUsed(selectedRow(m_used)))
        return;
    clearFrames();
    m_used->clearSelection();
    refreshUsedList();
    refreshDetails();
}

void TemplateManagementWindow::deleteAll() {
    if (!m_core.deleteAll())
        return;
    clearFrames();
    refreshUsedList();
    refreshDetails();
}

void TemplateManagementWindow::previewUsed() {
    if (const auto request = m_core.usedPreview(selectedRow(m_used)); request)
        (*m_preview)(*request);
}

void TemplateManagementWindow::previewLibrary() {
    if (const auto request = m_core.libraryPreview(selectedRow(m_library)); request)
        (*m_preview)(*request);
}

void TemplateManagementWindow::beginTrayDrag(int photoRow, QPoint globalPos) {
    if (!m_core.beginDrag(photoRow))
        return;
    m_dragPhoto = photoRow;
    m_dragFrame = -1;
    const QListWidgetItem* item = m_tray->item(photoRow);
    m_ghostPicture->setPixmap(item->data(kPictureRole).value<QPixmap>());
    m_ghostName->setText(item->text());
    m_ghost->adjustSize();
    moveDrag(globalPos);
    m_ghost->show();
    m_ghost->raise();
}

void TemplateManagementWindow::beginFrameDrag(int frameNumber, QPoint globalPos) {
    m_dragPhoto = -1;
    m_dragFrame = frameNumber;
    (void)globalPos;
}

void TemplateManagementWindow::moveDrag(QPoint globalPos) {
    if (m_ghost->isVisible() || m_dragPhoto >= 0)
        m_ghost->move(contentArea()->mapFromGlobal(globalPos) - m_ghost->rect().center());
}

void TemplateManagementWindow::hideGhost() {
    m_ghost->hide();
}

int TemplateManagementWindow::frameAt(QPoint globalPos) const {
    for (const QLabel* frame : m_frames)
        if (QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()).contains(globalPos))
            return frame->objectName().mid(8).toInt();
    return -1;
}

void TemplateManagementWindow::releaseDrag(QPoint globalPos) {
    hideGhost();
    const int target = frameAt(globalPos);
    const int photo = m_dragPhoto, from = m_dragFrame;
    m_dragPhoto = m_dragFrame = -1;
    // Released outside every frame box: the drag is cancelled.
    if (target < 0 || (photo < 0 && (from < 0 || from == target)))
        return;
    const DropOutcome outcome = photo >= 0 ? m_core.drop(photo, target) : m_core.swap(from, target);
    if (outcome != DropOutcome::Placed)
        return;
    drawFrames();
    refreshDetails();
    refreshUsedList();
}

bool TemplateManagementWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return DialogFrame::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        if (watched == m_tray->viewport()) {
            if (QListWidgetItem* item = m_tray->itemAt(mouse->position().toPoint())) {
                m_tray->setCurrentItem(item);
                beginTrayDrag(m_tray->row(item), global);
            }
            return true;
        }
        if (auto* frame = qobject_cast<QLabel*>(watched); frame && frame->parent() == m_frameArea) {
            beginFrameDrag(frame->objectName().mid(8).toInt(), global);
            return true;
        }
    } else if (type == QEvent::MouseMove && (m_dragPhoto >= 0 || m_dragFrame >= 0)) {
        moveDrag(global);
        return true;
    } else if (type == QEvent::MouseButtonRelease && (m_dragPhoto >= 0 || m_dragFrame >= 0)) {
        releaseDrag(global);
        return true;
    }
    return DialogFrame::eventFilter(watched, event);
}

void TemplateManagementWindow::done(int result) {
    m_timer->stop();
    hideGhost();
    clearFrames();
    m_tray->clear();
    DialogFrame::done(result);
}

TemplateManagementWindow* installTemplateManagementWindow(MainWindow& main, ProgressWindow* progress,
                                                          AlbumSession& session, Interaction& interaction) {
    (void)progress; // the tray reports on the window's own bar
    auto* window = new TemplateManagementWindow(session, interaction, &main);
    window->setAlbumRefresh([&main] { main.refreshAlbum(); });
    main.setCommandAction(MainCommand::TemplateManagement, [window] { window->openWindow(); });
    return window;
}

} // namespace orvane

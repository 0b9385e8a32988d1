/*
 * Runs the photo import window: a seven-column list of the session's photo records with a detail
 * panel beside it, plus buttons for adding, deleting, automatic matching and the thumbnail window.
 * Each button calls a flow function with the session, the interaction and m_hooks; long flows run
 * under runInProgressWindow. Actions that can change the album end in albumChanged, which rebuilds
 * the used-template summary, refills the list from the session and empties the details. Selection
 * changes show the lowest selected row in the panel. carryOutDeletionRequests lets another window
 * delete by row through this window's list.
 */
#include "photos/ui/photo_window.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "flows/combo_import.h"
#include "matching/combo_templates.h"
#include "matching/ui/allocation_window.h"
#include "matching/used_template_summary.h"
#include "photos/photo_texts.h"
#include "photos/ui/photo_detail_panel.h"
#include "photos/ui/photo_files_window.h"
#include "photos/ui/progress_run.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvane {

namespace {

const QString kAddCaption = QStringLiteral("添加照片");
const QString kMatchCaption = QStringLiteral("自动匹配模板");

struct Column {
    const char* caption;
    int width;
};

// Column order matches rowTexts; index 5 is the location, which gets the tooltip in refreshList
// and the stretch mode below.
constexpr Column kColumns[] = {{"序号", 46}, {"照片", 150}, {"格式", 48}, {"宽度", 56},
                               {"高度", 56}, {"位置", 206}, {"套版", 44}};

QStringList rowTexts(const PhotoRecord& photo) {
    // Must list values in kColumns order.
    return {photo.xuhao, photo.zhaopian, photo.geshi, photo.kuandu, photo.gaodu, photo.weizhi, photo.taoban};
}

} // namespace

PhotoWindow::PhotoWindow(AlbumSession& session, Interaction& interaction, QWidget* parent)
    : DialogFrame(QStringLiteral("TForm3"), kAddCaption, parent), m_session(session),
      m_interaction(interaction), m_fileDialog(standardPhotoFileDialog()) {
    refreshesAlbumOnClose();
    resize(900, 590);
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);

    m_list = new QTreeWidget(contentArea());
    m_list->setObjectName(QStringLiteral("ListView_daoru_zhaopian"));
    QStringList captions;
    for (const Column& column : kColumns)
        captions.append(QString::fromUtf8(column.caption));
    m_list->setHeaderLabels(captions);
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        m_list->setColumnWidth(i, kColumns[i].width);
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->setUniformRowHeights(true);
    // Several rows may be selected; actions needing one row take the lowest selected row from
    // firstSelectedRow.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->header()->setStretchLastSection(false);
    // The path takes what the other columns leave.
    m_list->header()->setSectionResizeMode(5, QHeaderView::Stretch);
    m_list->header()->setSectionsMovable(false);
    top->addWidget(m_list, 1);
    m_details = new PhotoDetailPanel(contentArea());
    top->addWidget(m_details);
    layout->addLayout(top, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    const auto button = [&](const char* name, const QString& caption, void (PhotoWindow::*action)()) {
        auto* b = new QPushButton(caption, contentArea());
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(96, 30);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
        return b;
    };
    button("Button_tianjia_zhaopian", kAddCaption, &PhotoWindow::addPhotos)->setProperty("accent", true);
    button("Button_shanchu_zhaopian", QStringLiteral("删除照片"), &PhotoWindow::deleteSelectedPhoto);
    button("Button_quanbu_shanchu", QStringLiteral("全部删除"), &PhotoWindow::deleteAllPhotos);
    button("Button_zidong_taoban", QStringLiteral("自动套版"), &PhotoWindow::matchAutomatically);
    button("Button_suoluetu_xianshi", QStringLiteral("缩略图方式显示照片"), &PhotoWindow::showPhotoFiles);
    buttons->addStretch(1);
    auto* back = new QPushButton(QStringLiteral("返   回"), contentArea());
    back->setObjectName(QStringLiteral("Button_fanhui"));
    back->setMinimumSize(96, 30);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(back);
    layout->addLayout(buttons);

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &PhotoWindow::showSelectedPhoto);
}

void PhotoWindow::showEvent(QShowEvent* event) {
    DialogFrame::showEvent(event);
    // Rebuilt on each showing so the list reflects session changes made while the window was
    // hidden.
    refreshList();
    m_details->clear();
}

void PhotoWindow::refreshList() {
    // Blocking signals keeps clear and the refill from emitting itemSelectionChanged, so
    // showSelectedPhoto does not run against a half-built list.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(m_session.ListView_daoru_zhaopian.size()));
    for (const PhotoRecord& photo : m_session.ListView_daoru_zhaopian) {
        auto* item = new QTreeWidgetItem(rowTexts(photo));
        item->setToolTip(5, photo.weizhi);
        items.append(item);
    }
    // Items are added in session order, so top-level item i is session photo i.
    m_list->addTopLevelItems(items);
}

int PhotoWindow::firstSelectedRow() const {
    int first = -1;
    for (QTreeWidgetItem* item : m_list->selectedItems()) {
        const int row = m_list->indexOfTopLevelItem(item);
        // Example: rows 4 and 2 selected, in whatever order selectedItems returns them, leave
        // first at 2; no selection leaves -1.
        if (row >= 0 && (first < 0 || row < first))
            first = row;
    }
    return first;
}

void PhotoWindow::selectRow(int row) {
    m_list->clearSelection();
    // An out-of-range row such as -1 gives a null item, so the list ends with no current item and
    // no selection.
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    m_list->setCurrentItem(item);
    if (item)
        item->setSelected(true);
}

void PhotoWindow::showSelectedPhoto() {
    m_details->clear();
    const int row = firstSelectedRow();
    // The bounds check keeps a selection that no longer matches the session list from indexing
    // past its end.
    if (row >= 0 && row < int(m_session.ListView_daoru_zhaopian.size()))
        m_details->showPhoto(m_session.ListView_daoru_zhaopian[size_t(row)], row);
}

void PhotoWindow::albumChanged() {
    rebuildUsedTemplateSummary(m_session);
    refreshList();
    m_details->clear();
}

void PhotoWindow::runLong(const QString& caption, const std::function<void(Interaction&)>& work) {
    runInProgressWindow(m_progress, m_interaction, caption, work);
}

QStringList PhotoWindow::chooseFiles() {
    return m_fileDialog ? m_fileDialog(this) : QStringList();
}

// --- Adding ---

void PhotoWindow::addPhotos() {
    // The system setting chooses between the combo-template and the library-template way of
    // adding.
    if (m_session.systemSettings.moban_zuhe == QLatin1String(token::moban_zuhe_shiyong))
        addWithComboTemplate();
    else
        addWithLibraryTemplates();
    // Runs even when the file dialog was cancelled, so the list is refreshed either way.
    albumChanged();
}

void PhotoWindow::addWithLibraryTemplates() {
    // The mode is set before the dialog opens, so it stays set even when no files are chosen.
    m_session.Edit_mobanfashi = QLatin1String(token::shiyong_suijimoban);
    const QStringList files = chooseFiles();
    if (files.isEmpty())
        return;
    runLong(kAddCaption, [&](Interaction& progress) {
        addPhotosWithLibraryTemplates(m_session, files, progress, m_hooks);
    });
}

void PhotoWindow::addWithComboTemplate() {
    buildComboList(m_session, m_interaction);
    // Without the allocation window there is nothing to choose a combo template with.
    const AllocationChoice choice =
        m_allocation ? m_allocation->choose() : AllocationChoice::LibraryTemplates;
    // A false result ends the add without opening any file dialog.
    if (!applyAllocationChoice(m_session, choice))
        return;
    if (m_session.Edit_mobanfashi != QLatin1String(token::shiyong_zuhemoban)) {
        // When the applied choice did not select combo templates, the library path runs, resetting
        // the mode and opening its own dialog.
        addWithLibraryTemplates();
        return;
    }
    // The dialog opens again until the chosen photos meet the combo template's needs; earlier choices stay.
    for (;;) {
        const QStringList files = chooseFiles();
        if (files.isEmpty())
            return;
        // Any result other than Import opens the dialog again; an empty choice returns without
        // importing.
        if (selectComboPhotos(m_session, files, m_interaction) == ComboSelection::Import)
            break;
    }
    runLong(kAddCaption, [&](Interaction& progress) { runComboImport(m_session, progress, m_hooks); });
}

void PhotoWindow::matchAutomatically() {
    // Refusals answer before the progress window would appear.
    runLong(kMatchCaption,
            [&](Interaction& progress) { runAutomaticMatching(m_session, progress, m_hooks); });
    // The album is refreshed even when matching was refused.
    albumChanged();
}

// --- Deleting ---

void PhotoWindow::deleteSelectedPhoto() {
    // Passes the lowest selected row, -1 when none; only a reported deletion refreshes the album.
    if (deletePhoto(m_session, firstSelectedRow(), m_interaction, m_hooks.pickBackground).deleted)
        albumChanged();
}

void PhotoWindow::deleteAllPhotos() {
    // Qualified to call the free function rather than this member of the same name.
    if (orvane::deleteAllPhotos(m_session, m_interaction))
        albumChanged();
}

DeletionRequestRun PhotoWindow::carryOutDeletionRequests(int row) {
    // Refilling and selecting here maps the caller's row onto this list, so firstSelectedRow
    // yields it even while this window is hidden; row -1 leaves no selection and passes -1.
    refreshList();
    selectRow(row);
    // Compared before the run, so the check sees the request as it stood when the deletion was
    // asked for.
    const bool mainWindowSingle = m_session.mainWindowRequest == QLatin1String(token::shanchu_dange_Form2);
    const DeletionRequestRun run = orvane::carryOutDeletionRequests(m_session, firstSelectedRow(),
                                                                    m_interaction, m_hooks.pickBackground);
    // The main window reloads its all-photo list at the small size after a single deletion of its own.
    if (mainWindowSingle && run.deletedOne) {
        // The same 125 × 80 box as "缩小照片" in the thumbnail window.
        m_session.ScrollBox_xianshituxiang_Width = QStringLiteral("125");
        m_session.ScrollBox_xianshituxiang_Height = QStringLiteral("80");
    }
    if (run.deletedOne || run.deletedAll)
        albumChanged();
    // The caller reads deletedOne and deletedAll from the returned run.
    return run;
}

// --- Thumbnail view ---

void PhotoWindow::showPhotoFiles() {
    // With no photos the thumbnail window is not opened; only the message appears.
    if (m_session.ListView_daoru_zhaopian.empty()) {
        m_interaction.message(photo_text::noPhotos);
        return;
    }
    // Without an attached thumbnail window nothing opens, yet albumChanged still runs.
    if (m_photoFiles)
        m_photoFiles->openWindow();
    // Photos may have been deleted there.
    albumChanged();
}

} // namespace orvane

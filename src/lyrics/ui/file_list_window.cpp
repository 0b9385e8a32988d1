/*
 * Base dialog for the music and lyric lists. The constructor builds the list column, the move
 * buttons and the read-only detail form. Subclasses add commands, fill rows through showRows from
 * refreshList, and supply detailsOf and moveRow. Selection changes refill the details, and the
 * add, delete and move helpers refresh the list after the session changes, then restore a
 * selection.
 */
#include "lyrics/ui/file_list_window.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "lyrics/music_texts.h"
#include "photos/ui/progress_run.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

FileListWindow::FileListWindow(AlbumSession& session, Interaction& interaction, const QString& className,
                               const QString& caption, const QString& listName,
                               const std::vector<Column>& columns, const QString& detailsTitle,
                               const std::vector<Field>& fields, QWidget* parent)
    : DialogFrame(className, caption, parent), m_session(session), m_interaction(interaction) {
    resize(900, 500);
    auto* layout = new QHBoxLayout(contentArea());
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(10);

    m_listColumn = new QVBoxLayout;
    m_listColumn->setSpacing(6);
    m_list = new QTreeWidget(contentArea());
    m_list->setObjectName(listName);
    QStringList captions;
    for (const Column& column : columns)
        captions.append(column.caption);
    m_list->setHeaderLabels(captions);
    // Column i gets the width of columns[i], in the order the captions were set.
    for (int i = 0; i < int(columns.size()); ++i)
        m_list->setColumnWidth(i, columns[size_t(i)].width);
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionsMovable(false);
    m_listColumn->addWidget(m_list, 1);
    layout->addLayout(m_listColumn, 1);

    auto* moves = new QVBoxLayout;
    moves->setSpacing(6);
    moves->addStretch(1);
    const auto moveButton = [&](const char* name, const QString& text, int offset) {
        auto* button = new QPushButton(text, contentArea());
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(56, 30);
        // Each button captures its own offset: -1 for up, +1 for down.
        connect(button, &QPushButton::clicked, this, [this, offset] { moveSelected(offset); });
        moves->addWidget(button);
    };
    moveButton("Button_shangyi", QStringLiteral("上移"), -1);
    moveButton("Button_xiayi", QStringLiteral("下移"), +1);
    moves->addStretch(1);
    layout->addLayout(moves);

    auto* side = new QVBoxLayout;
    side->setSpacing(10);
    auto* details = new QGroupBox(detailsTitle, contentArea());
    details->setFixedWidth(250);
    auto* form = new QFormLayout(details);
    form->setContentsMargins(8, 8, 8, 6);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    // Edits are kept in form order, so the values of detailsOf fill them by index.
    for (const Field& field : fields) {
        auto* edit = new QLineEdit(details);
        edit->setObjectName(field.name);
        edit->setReadOnly(true);
        form->addRow(field.caption, edit);
        m_fields.push_back(edit);
    }
    side->addWidget(details);
    m_commands = new QVBoxLayout;
    m_commands->setSpacing(8);
    side->addLayout(m_commands);
    side->addStretch(1);
    layout->addLayout(side);

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &FileListWindow::showSelectedDetails);
}

QPushButton* FileListWindow::addCommand(const char* name, const QString& caption,
                                        std::function<void()> action) {
    auto* button = new QPushButton(caption, contentArea());
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(30);
    // The action is moved into the slot, and buttons appear in the order addCommand is called.
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    m_commands->addWidget(button);
    return button;
}

void FileListWindow::addBackCommand() {
    addCommand("Button_fanhui", QStringLiteral("返   回"), [this] { accept(); });
}

QLabel* FileListWindow::addListFooter(const char* name) {
    auto* label = new QLabel(contentArea());
    label->setObjectName(QString::fromLatin1(name));
    // Added to the list column after the list, so footers sit below it in call order.
    m_listColumn->addWidget(label);
    return label;
}

void FileListWindow::showEvent(QShowEvent* event) {
    DialogFrame::showEvent(event);
    // The list is rebuilt on every show, so it reflects the session at that moment.
    refreshList();
}

void FileListWindow::showRows(const std::vector<QStringList>& rows) {
    // Signals are blocked so that clearing and refilling the list fires no selection changes. The
    // details are cleared once at the end instead.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    for (const QStringList& row : rows) {
        auto* item = new QTreeWidgetItem(row);
        // The last column gets its full text as a tooltip, since the list elides text in the
        // middle.
        item->setToolTip(int(row.size()) - 1, row.last());
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    clearDetails();
}

int FileListWindow::firstSelectedRow() const {
    const std::vector<int> rows = selectedRows();
    return rows.empty() ? -1 : rows.front();
}

std::vector<int> FileListWindow::selectedRows() const {
    std::vector<int> rows;
    for (QTreeWidgetItem* item : m_list->selectedItems())
        if (const int row = m_list->indexOfTopLevelItem(item); row >= 0)
            rows.push_back(row);
    // Sorted ascending whatever the click order: selecting row 5, then row 2, gives {2, 5}, so
    // firstSelectedRow is 2.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void FileListWindow::selectRows(const std::vector<int>& rows) {
    m_list->clearSelection();
    for (int row : rows)
        if (QTreeWidgetItem* item = m_list->topLevelItem(row)) {
            item->setSelected(true);
            // Only the first given row is scrolled into view, and rows past the end of the list
            // are skipped.
            if (row == rows.front())
                m_list->scrollToItem(item);
        }
    // Refills the details for the new selection, or leaves them cleared when nothing is selected.
    showSelectedDetails();
}

void FileListWindow::clearDetails() {
    for (QLineEdit* edit : m_fields)
        edit->clear();
}

void FileListWindow::showSelectedDetails() {
    clearDetails();
    const QStringList values = detailsOf(firstSelectedRow());
    // Stops at the shorter of fields and values, so missing values leave edits empty. Cursor 0
    // shows each value from its start.
    for (size_t i = 0; i < m_fields.size() && i < size_t(values.size()); ++i) {
        m_fields[i]->setText(values[qsizetype(i)]);
        m_fields[i]->setCursorPosition(0);
    }
}

void FileListWindow::moveSelected(int offset) {
    const int row = firstSelectedRow();
    if (row < 0)
        return;
    // refreshList clears the selection, so the row that moveRow returns is selected again.
    const int moved = moveRow(row, offset);
    refreshList();
    selectRows({moved});
}

void FileListWindow::addFiles(const QString& preset, const QString& caption,
                              const std::function<void(const QStringList&, Interaction&)>& import) {
    // Without a file dialog, or when it returns nothing, nothing is imported.
    const QStringList files = m_fileDialog ? m_fileDialog(this, preset) : QStringList();
    if (files.isEmpty())
        return;
    QCoreApplication::processEvents();
    runInProgressWindow(m_progress, m_interaction, caption,
                        [&](Interaction& progress) { import(files, progress); });
    refreshList();
}

void FileListWindow::deleteSelected(const std::function<ListDeletion(const std::vector<int>&)>& deletion) {
    const ListDeletion run = deletion(selectedRows());
    // When nothing was deleted the list is left as it is.
    if (!run.deleted)
        return;
    refreshList();
    selectRows(run.stillSelected);
    // Cleared after selectRows, so the details stay empty even with rows still selected.
    clearDetails();
}

void FileListWindow::deleteAll(const std::function<bool()>& deletion) {
    if (deletion())
        refreshList();
}

void FileListWindow::openPreviewIn(const char* mode) {
    // Only the session's ListView_daoru_yinyue is checked. An empty one shows noMusic and opens
    // nothing.
    if (m_session.ListView_daoru_yinyue.empty()) {
        m_interaction.message(music_text::noMusic);
        return;
    }
    // The lowest selected row, or -1 with none selected, is passed with the mode read as Latin-1.
    const std::vector<int> rows = selectedRows();
    (*m_preview)(QString::fromLatin1(mode), rows.empty() ? -1 : rows.front());
}

} // namespace orvane

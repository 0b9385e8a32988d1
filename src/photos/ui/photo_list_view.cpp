/*
 * Shows photos as an icon-mode list, one item per photo in row order, each keeping its path under
 * kPathRole and as its tooltip. startBuilding clears the list and sizes icons and grid, then
 * addThumbnail appends items using the grid size as their hint. A left release emits rowClicked
 * with the selected row, except the release that ends a double-click, which yields only
 * rowDoubleClicked. A right press makes the row under the pointer current, and the context menu
 * opens only over an item.
 */
#include "photos/ui/photo_list_view.h"

#include "photos/thumbnails.h"

#include <QMenu>
#include <QMouseEvent>

#include <utility>

namespace orvane {

PhotoListView::PhotoListView(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("ListView1"));
    setViewMode(QListView::IconMode);
    setProperty("thumbnails", true); // the style sheet frames the chosen thumbnail in the accent colour
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideMiddle);
    setContextMenuPolicy(Qt::CustomContextMenu);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu_caidan_Form2"));
    connect(m_menu->addAction(QStringLiteral("预览效果")), &QAction::triggered, this,
            &PhotoListView::previewRequested);
    m_menu->addSeparator();
    connect(m_menu->addAction(QStringLiteral("删除照片")), &QAction::triggered, this,
            &PhotoListView::deleteRequested);
    connect(m_menu->addAction(QStringLiteral("全部删除")), &QAction::triggered, this,
            &PhotoListView::deleteAllRequested);

    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT rowDoubleClicked(row(item)); });
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Right-clicking empty space opens no menu.
        if (itemAt(at))
            m_menu->popup(viewport()->mapToGlobal(at));
    });
}

void PhotoListView::startBuilding(QSize box) {
    clear();
    setIconSize(box);
    const QSize spacing = listIconSpacing(box);
    setGridSize(spacing);
}

void PhotoListView::addThumbnail(const ThumbnailListItem& item) {
    auto* entry = new QListWidgetItem(QIcon(QPixmap::fromImage(item.image)), item.caption, this);
    entry->setData(kPathRole, item.path);
    entry->setToolTip(item.path);
    // Every item takes the grid size, in line with uniform item sizes.
    entry->setSizeHint(gridSize());
}

void PhotoListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // The row under the mouse becomes the current photo; the picture area keeps the idle picture.
        if (QListWidgetItem* item = itemAt(event->position().toPoint())) {
            setCurrentItem(item);
            Q_EMIT rowRightPressed(row(item));
        }
    }
    QListWidget::mousePressEvent(event);
}

} // namespace orvane

namespace orvane {

void PhotoListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Marks the release that ends this double-click so it does not also emit rowClicked.
    if (event->button() == Qt::LeftButton)
        m_afterDoubleClick = true;
    QListWidget::mouseDoubleClickEvent(event);
}

void PhotoListView::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    // A click anywhere in the list chooses the selected row; with none selected the window says so.
    if (event->button() == Qt::LeftButton && !std::exchange(m_afterDoubleClick, false)) {
        const QList<QListWidgetItem*> selected = selectedItems();
        Q_EMIT rowClicked(selected.isEmpty() ? -1 : row(selected.first()));
    }
}

} // namespace orvane

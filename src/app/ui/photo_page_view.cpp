/*
 * Builds and drives the bottom strip of nine thumbnails. The constructor creates each box with its
 * ThumbnailLabel and a name label, forwards the labels' click, double-click and hover signals, and
 * builds one shared context menu and two paging arrow buttons. resizeEvent then centres the row
 * and arrows horizontally. showSlots fills the nine positions from a PhotoPageSlots array and
 * records each slot's photo row in m_rows; markCurrent compares against those rows to mark one
 * thumbnail, and clear reuses showSlots.
 */
#include "app/ui/photo_page_view.h"

#include "app/ui/thumbnail_label.h"
#include "app/window_layout.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace orvane {

namespace {

// With an inset of 3 on every side, each picture is 6 pixels narrower and shorter than its box, so
// it is 86 high. Name labels start just below the box, at y = kBoxHeight + 1.
constexpr int kBoxHeight = 92;
constexpr int kPictureInset = 3;
constexpr int kArrowWidth = 16;
constexpr int kNameHeight = 18;

// Box 1 maps to ScrollBox14, and boxes 2 to 9 map to ScrollBox5 to ScrollBox12, because the suffix
// is number + 3.
QString boxName(int number) {
    // The first box kept its original name when the others were numbered on.
    return number == 1 ? QStringLiteral("ScrollBox14")
                       : QStringLiteral("ScrollBox") + QString::number(number + 3);
}

} // namespace

PhotoPageView::PhotoPageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel_zhaopian_fanye"));
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu_tupianyoujian_caidan"));
    connect(m_menu->addAction(QStringLiteral("查看照片")), &QAction::triggered, this,
            &PhotoPageView::viewPhotoRequested);
    connect(m_menu->addAction(QStringLiteral("预览效果")), &QAction::triggered, this,
            &PhotoPageView::previewRequested);
    m_menu->addSeparator();
    // Each caption is paired with the PageMove its action emits through pageRequested.
    const std::pair<const char*, PageMove> moves[] = {{"第一页", PageMove::First},
                                                      {"上一页", PageMove::Previous},
                                                      {"下一页", PageMove::Next},
                                                      {"末一页", PageMove::Last}};
    // The init-capture `move = move` copies the structured binding into each lambda, because
    // before C++20 a lambda cannot capture a structured binding directly.
    for (const auto& [caption, move] : moves)
        connect(m_menu->addAction(QString::fromUtf8(caption)), &QAction::triggered, this,
                [this, move = move] { Q_EMIT pageRequested(move); });

    // Boxes are numbered 1 to 9 for their object names and ThumbnailLabel numbers, but are stored
    // at index k - 1 in the three arrays.
    for (int k = 1; k <= 9; ++k) {
        auto* box = new QWidget(this);
        box->setObjectName(boxName(k));
        box->resize(kThumbnailBoxWidth, kBoxHeight);
        auto* image = new ThumbnailLabel(k, box);
        image->setGeometry(kPictureInset, kPictureInset, kThumbnailBoxWidth - 2 * kPictureInset,
                           kBoxHeight - 2 * kPictureInset);
        image->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(image, &ThumbnailLabel::clicked, this, &PhotoPageView::thumbnailClicked);
        connect(image, &ThumbnailLabel::doubleClicked, this, &PhotoPageView::thumbnailDoubleClicked);
        connect(image, &ThumbnailLabel::hovered, this, &PhotoPageView::thumbnailHovered);
        // A right-click first emits thumbnailHovered with this picture's number, then pops the
        // shared menu up at the click point mapped to screen coordinates.
        connect(image, &QWidget::customContextMenuRequested, this, [this, image](const QPoint& at) {
            Q_EMIT thumbnailHovered(image->number());
            m_menu->popup(image->mapToGlobal(at));
        });
        // Name labels are children of the view, not of the box, because they sit below the box;
        // resizeEvent gives them their place.
        auto* name = new QLabel(this);
        name->setObjectName(QStringLiteral("Label_mingcheng_00") + QString::number(k));
        name->setAlignment(Qt::AlignCenter);
        name->setStyleSheet(QStringLiteral("color: #aab0bb; font-size: 12px;"));
        m_boxes[size_t(k - 1)] = box;
        m_images[size_t(k - 1)] = image;
        m_names[size_t(k - 1)] = name;
    }
    // Each arrow's text is moved into its tooltip and its face is left blank. The button is stored
    // under its command so resizeEvent can find it.
    for (const MainCommand command : {MainCommand::PagePrevious, MainCommand::PageNext}) {
        QPushButton* arrow = makeCommandButton(command, this);
        arrow->setToolTip(arrow->text());
        arrow->setText(QString());
        arrow->setProperty("command", false);
        arrow->setStyleSheet(QStringLiteral("padding: 0px;"));
        m_buttons[command] = arrow;
    }
    // A row of -1 marks every slot empty until showSlots runs, so markCurrent matches nothing
    // before then.
    m_rows.fill(-1);
    setFixedHeight(kHeight);
}

void PhotoPageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int boxesWidth = 9 * kThumbnailBoxWidth;
    // This is the left edge of the nine-box row centred in the view. It goes negative when the
    // view is narrower than the row. The previous arrow ends 2 pixels before the first box, and
    // the next arrow starts 2 pixels after the last box.
    const int left = (width() - boxesWidth) / 2;
    m_buttons[MainCommand::PagePrevious]->setGeometry(left - kArrowWidth - 2, 0, kArrowWidth, kBoxHeight);
    m_buttons[MainCommand::PageNext]->setGeometry(left + boxesWidth + 2, 0, kArrowWidth, kBoxHeight);
    for (int k = 0; k < 9; ++k) {
        const int x = left + k * kThumbnailBoxWidth;
        m_boxes[size_t(k)]->setGeometry(x, 0, kThumbnailBoxWidth, kBoxHeight);
        m_names[size_t(k)]->setGeometry(x + 2, kBoxHeight + 1, kThumbnailBoxWidth - 4, kNameHeight);
    }
}

// All nine pictures get the same geometry in the constructor, so the first one stands for all of
// them.
QSize PhotoPageView::thumbnailBox() const {
    return m_images.front()->size();
}

// Every call clears the current mark on all nine thumbnails, so markCurrent must be called again
// afterwards. Slots with a negative row are blanked. The others get the pixmap, the hint tooltip,
// a pointing cursor and a name elided in the middle to the label's current width, which
// resizeEvent sets.
void PhotoPageView::showSlots(const PhotoPageSlots& slots) {
    for (int k = 0; k < 9; ++k) {
        const PhotoPageSlot& slot = slots[size_t(k)];
        ThumbnailLabel* image = m_images[size_t(k)];
        m_rows[size_t(k)] = slot.row;
        image->setCurrent(false);
        if (slot.row < 0) {
            image->clear();
            image->setToolTip(QString());
            image->setCursor(Qt::ArrowCursor);
            m_names[size_t(k)]->clear();
            continue;
        }
        image->setPixmap(QPixmap::fromImage(slot.image));
        image->setToolTip(slot.hint);
        image->setCursor(Qt::PointingHandCursor);
        QLabel* name = m_names[size_t(k)];
        name->setText(name->fontMetrics().elidedText(slot.name, Qt::ElideMiddle, name->width()));
        name->setToolTip(slot.name);
    }
}

// A negative row unmarks every thumbnail. Otherwise, each position whose recorded row equals `row`
// is marked.
void PhotoPageView::markCurrent(int row) {
    for (size_t k = 0; k < m_images.size(); ++k)
        m_images[k]->setCurrent(row >= 0 && m_rows[k] == row);
}

// Passes a value-initialised set of slots through showSlots.
void PhotoPageView::clear() {
    showSlots(PhotoPageSlots{});
}

} // namespace orvane

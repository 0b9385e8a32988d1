// The frame grid of TForm8: the frame boxes Imagem_k + j and Label_k + j of the shown used template.
#include "matching/ui/template_management_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>

namespace orvane {

namespace {

// The empty frame: a white box with a teal inner box and the orientation it needs in yellow.
QPixmap framePlaceholder(bool horizontal) {
    // A horizontal frame gets an 89 × 54 placeholder and a vertical one 54 × 89; the teal inner
    // box leaves a 3-pixel white border, giving 83 × 48 in the horizontal case.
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

} // namespace

void TemplateManagementWindow::clearFrames() {
    // Deferred: the frame under the pointer may be the one whose release got us here.
    for (QWidget* old : m_frameArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The old frames are hidden now so they vanish at once. Their names are cleared so a
        // lookup by name finds only the frames drawn next, even before the deferred deletion runs.
        old->hide();
        old->setObjectName(QString());
        old->deleteLater();
    }
    // frameAt scans this vector, so clearing it stops old frames from being hit as drop targets.
    m_frames.clear();
}

void TemplateManagementWindow::drawFrames() {
    clearFrames();
    const std::vector<FrameBox> boxes = m_core.frameBoxes();
    // gridPlacement returns one rectangle per frame box, laid out across the viewport width;
    // places[i] belongs to boxes[i].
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
        // A frame holding photo row r shows tray item r's picture. With no photo, or when the tray
        // has no item r yet (before loadTray), the placeholder is drawn.
        QListWidgetItem* tray = box.photoRow >= 0 ? m_tray->item(int(box.photoRow)) : nullptr;
        picture->setPixmap(tray ? tray->data(kPictureRole).value<QPixmap>()
                                : framePlaceholder(box.horizontal));
        picture->setCursor(Qt::PointingHandCursor);
        // The filter lets a press on this picture start a frame-to-frame drag in eventFilter; the
        // caption label below gets no filter.
        picture->installEventFilter(this);
        picture->show();
        auto* label = new QLabel(box.label, m_frameArea);
        label->setObjectName(QStringLiteral("Label_k") + number);
        label->setToolTip(box.horizontal ? QStringLiteral("heng") : QStringLiteral("shu"));
        label->setAlignment(Qt::AlignCenter);
        // The caption sits directly under the picture, as wide as it is and kTrayLabelHeight tall.
        label->setGeometry(places[i].left(), places[i].bottom() + 1, places[i].width(), kTrayLabelHeight);
        label->show();
        m_frames.push_back(picture);
    }
    const QRect last = places.empty() ? QRect() : places.back();
    // The scrolled area grows to hold the last caption plus 10 pixels. With no boxes, QRect() has
    // bottom -1, so the height is kTrayLabelHeight + 9.
    m_frameArea->resize(m_frameScroll->viewport()->width(), last.bottom() + kTrayLabelHeight + 10);
}

int TemplateManagementWindow::frameAt(QPoint globalPos) const {
    // mid(8) skips the eight characters of "Imagem_k" and leaves the frame number, so "Imagem_k12"
    // gives 12.
    for (const QLabel* frame : m_frames)
        if (QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()).contains(globalPos))
            return frame->objectName().mid(8).toInt();
    // -1 means the point is over no frame picture, which releaseDrag treats as a cancelled drop.
    return -1;
}

} // namespace orvane

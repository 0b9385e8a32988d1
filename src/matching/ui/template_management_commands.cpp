// The commands of TForm8: use, show, delete and preview templates.
#include "matching/ui/template_management_window.h"

#include "album/album_session.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>

namespace orvane {

// With "提示演示效果" checked, a pointer glides from where the user acted to where the result shows.
void TemplateManagementWindow::playPointer(QWidget* from, QWidget* to) {
    // The pointer glide runs only when the demo box is checked; otherwise the method returns
    // before touching any widget.
    if (!m_demo->isChecked())
        return;
    // The content area stays disabled for the whole glide, so no click lands while the nested
    // loops below run; it is enabled again at the end.
    contentArea()->setEnabled(false);
    // Both centres are mapped into the content area's coordinates, which is where the pointer
    // label lives.
    const auto centre = [this](QWidget* widget) {
        return contentArea()->mapFromGlobal(widget->mapToGlobal(widget->rect().center()));
    };
    const QPoint start = centre(from), end = centre(to);
    constexpr int kSteps = 40;
    m_pointer->show();
    m_pointer->raise();
    // There are 41 positions from start to end inclusive, each held about 10 ms by a local event
    // loop, so the glide takes roughly 0.4 s; at i = 20 the pointer sits halfway.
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
    // The glide plays only when a library row is selected; appendByHand still receives -1 when
    // nothing is selected and decides for itself.
    if (!m_session.ListView_moban.empty() && selectedRow(m_library) >= 0)
        playPointer(m_library, m_used);
    if (m_core.appendByHand(selectedRow(m_library)))
        refreshUsedList();
}

void TemplateManagementWindow::showUsed(int row) {
    if (!m_core.show(row))
        return;
    // The glide runs before the details and frames change, so the result appears after the pointer
    // arrives.
    playPointer(m_used, m_frameScroll);
    refreshDetails();
    drawFrames();
}

void TemplateManagementWindow::deleteSelected() {
    if (!m_core.deleteUsed(selectedRow(m_used)))
        return;
    clearFrames();
    // The selection is cleared first so refreshUsedList finds no row to keep, and no neighbouring
    // template is reselected after the rebuild.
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
    // The core returns an empty request when there is nothing to preview; only a filled request
    // reaches the preview action.
    if (const auto request = m_core.usedPreview(selectedRow(m_used)); request)
        (*m_preview)(*request);
}

void TemplateManagementWindow::previewLibrary() {
    if (const auto request = m_core.libraryPreview(selectedRow(m_library)); request)
        (*m_preview)(*request);
}

} // namespace orvane

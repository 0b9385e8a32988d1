#pragma once

#include "photos/photo_thumbnails.h"

#include <QListWidget>

class QMenu;

namespace orvane {

// ListView1: every photo's thumbnail in the large and full-screen window modes, item i being photo row i,
// caption the file name, the path kept with the item. Its row menu is PopupMenu_caidan_Form2.
class PhotoListView : public QListWidget {
    Q_OBJECT

public:
    explicit PhotoListView(QWidget* parent);

    // Clears the list and sets it up for thumbnails of `box`.
    void startBuilding(QSize box);
    void addThumbnail(const ThumbnailListItem& item);
    QMenu* menu() const { return m_menu; }

    static constexpr int kPathRole = Qt::UserRole + 1;

Q_SIGNALS:
    void rowClicked(int row);
    void rowDoubleClicked(int row);
    void rowRightPressed(int row);
    void previewRequested();
    void deleteRequested();
    void deleteAllRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QMenu* m_menu;
    bool m_afterDoubleClick = false;
};

} // namespace orvane

#pragma once

#include "app/photo_paging.h"
#include "app/ui/command_buttons.h"
#include "photos/photo_thumbnails.h"

#include <QWidget>

#include <array>

class QLabel;
class QMenu;

namespace orvane {

class ThumbnailLabel;

// The page of nine at the bottom of the main window: the thumbnail boxes ScrollBox14, ScrollBox5 …
// ScrollBox12 holding Image1 … Image9, their name labels Label_mingcheng_001 … 009, the paging arrows and the
// thumbnail pop-up menu PopupMenu_tupianyoujian_caidan.
class PhotoPageView : public QWidget {
    Q_OBJECT

public:
    explicit PhotoPageView(QWidget* parent);

    void showSlots(const PhotoPageSlots& slots);
    void clear();
    // Marks the thumbnail that shows photo `row`, if the page holds it.
    void markCurrent(int row);
    ThumbnailLabel* thumbnail(int number) const { return m_images[size_t(number - 1)]; }
    QLabel* nameLabel(int number) const { return m_names[size_t(number - 1)]; }
    // The box every framed thumbnail of the page is fitted to: the first photo picture's size.
    QSize thumbnailBox() const;
    const CommandButtons& buttons() const { return m_buttons; }
    QMenu* menu() const { return m_menu; }

    static constexpr int kHeight = 112;

Q_SIGNALS:
    void thumbnailClicked(int number);
    void thumbnailDoubleClicked(int number);
    void thumbnailHovered(int number);
    void viewPhotoRequested();
    void previewRequested();
    void pageRequested(PageMove move);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<QWidget*, 9> m_boxes{};
    std::array<ThumbnailLabel*, 9> m_images{};
    std::array<QLabel*, 9> m_names{};
    std::array<int, 9> m_rows{};
    CommandButtons m_buttons;
    QMenu* m_menu;
};

} // namespace orvane

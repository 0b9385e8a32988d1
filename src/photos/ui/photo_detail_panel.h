#pragma once

#include <QSize>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace orvane {

struct PhotoRecord;

// The right-hand side of the photo window: the preview Image_xianshizhaopian (201 × 169 inside a 217 × 185
// box) with its hint, and the read-only detail edits of the chosen photo (Edit_xuhao … Edit_weizhi).
class PhotoDetailPanel : public QWidget {
    Q_OBJECT

public:
    explicit PhotoDetailPanel(QWidget* parent);

    // The photo of row `row` (0-based): framed thumbnail, hint "第" + (row + 1) + "张, 照片名称: " + name,
    // details.
    void showPhoto(const PhotoRecord& photo, int row);
    void clear();

    QLabel* preview() const { return m_preview; }
    QLineEdit* field(int index) const { return m_fields[size_t(index)]; }

    static constexpr QSize kPreviewSize{201, 169};
    static constexpr QSize kPreviewBoxSize{217, 185};
    static constexpr int kWidth = 260;

private:
    QLabel* m_preview;
    std::array<QLineEdit*, 6> m_fields{};
};

} // namespace orvane

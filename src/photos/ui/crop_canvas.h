#pragma once

#include "photos/crop_view.h"

#include <QWidget>

namespace orvane {

class CropEditor;

// The editing area inside ScrollBox_jiancai_0: draws the crop editor's area and hands it the pointer, the
// wheel and the arrow keys. An area larger than 800 × 450 (the frame box of a frame taller than 16:9) is
// shown scaled down to that size, so the whole frame box is in view without scrolling. The frame box
// (ScrollBox_jiequtupian), its hatching (Shape_jiancai) and the picture (Image_load) are children placed over
// what is drawn, so they can be found and measured.
class CropCanvas : public QWidget {
    Q_OBJECT

public:
    CropCanvas(CropEditor& editor, QWidget* parent = nullptr);

    // Re-reads the editor after it changed.
    void refresh();
    CropRenderer& renderer() { return m_renderer; }

    // Room around the editing area where the photo beyond the frame box shows, dimmed.
    static constexpr int kMargin = 40;
    // Screen pixels per editing pixel: 1, or less for an area larger than 800 × 450.
    double scale() const { return m_scale; }

Q_SIGNALS:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPoint inBox(QPointF position) const;
    QRect toView(const QRect& editing) const;

    CropEditor& m_editor;
    CropRenderer m_renderer;
    QWidget* m_box;
    QWidget* m_shape;
    QWidget* m_picture;
    double m_scale = 1.0;
    int m_wheelRest = 0; // angle delta below one notch, kept for the next event
};

} // namespace orvane

#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace orvane {

class AlbumSession;

// Who steps the placed effects. Each setting keeps its own run state, so one pass never disturbs another.
enum class EffectSetting { EffectsWindow, AlbumPreview, TemplatePreview, Production };

// One effect picture to draw over an album frame.
struct EffectOverlay {
    enum class Kind { Picture, Text };
    Kind kind = Kind::Picture;
    int row = 0;    // row in TForm32_ListView_Image (Picture) or TForm33_ListView_Image (Text)
    QString file;   // the frame picture's path
    QImage picture; // that picture, decoded (null when it could not be read: draw nothing)
    QRect target;   // where it goes on the surface, in surface pixels
};

// Steps the album's placed effects frame by frame. The preview, the template preview, the effects windows
// and production all draw a frame as: movie, then step(albumFrame)'s overlays in order, then the lyric line.
class EffectStepper {
public:
    virtual ~EffectStepper() = default;

    // A pass starts: every effect row is idle (tingzhi / wu) and may start once in this pass.
    virtual void begin() = 0;
    // The overlays of album frame `albumFrame` (0-based, 25 a second), bottom to top: picture effects
    // below text effects, each kind in list order. Frames are stepped in increasing order; stepping the
    // same frame twice gives the same overlays and changes nothing.
    virtual std::vector<EffectOverlay> step(int albumFrame) = 0;
    // The pass ends: every row is idle again.
    virtual void end() = 0;
    // True once every row of the pass has shown its last frame (or can no longer start in this pass).
    virtual bool allFinished() const { return false; }
};

// Which rows a stepper plays: the effects windows play one kind, or one row of it.
struct EffectStepFilter {
    bool pictures = true;
    bool texts = true;
    int onlyRow = -1; // -1: every row of the kinds played
};

// The stepper for one setting, drawing onto a surface of `surfaceSize` pixels (800 × 450 in the preview,
// the render size in production).
std::unique_ptr<EffectStepper> makeEffectStepper(AlbumSession& session, EffectSetting setting,
                                                 QSize surfaceSize);
std::unique_ptr<EffectStepper> makeEffectStepper(AlbumSession& session, EffectSetting setting,
                                                 QSize surfaceSize, const EffectStepFilter& filter);

// Draws overlays in order, each picture scaled into its target.
void drawEffectOverlays(QPainter& painter, const std::vector<EffectOverlay>& overlays);

} // namespace orvane

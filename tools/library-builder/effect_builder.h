#pragma once

#include "album/result.h"
#include "art_painter.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

namespace orvane::builder {

// The view effects are made for (the main window's album view), and how much larger the production
// frames are: they are drawn unscaled on 1920-wide renders.
inline constexpr QSize kEffectView{800, 450};
inline constexpr double kProductionScale = 2.4;

// One effect folder to write, read from a recipe of library-src: the parameter section
// [wj_x_g_c_l_0] as the library stores it, and a [recipe] section saying how the frames look.
struct EffectPlan {
    QString recipeFile;
    QString folder;
    bool text = false;
    int frameCount = 0;
    QString parameters; // the [wj_x_g_c_l_0] section, UTF-8

    // [recipe]
    QString kind;   // particles (picture effects) or text
    QString motion; // particles: fall, rise, twinkle, drift, flash; text: pop, fade, wipe, slide
    QString sprite; // petal, heart, star, sparkle, leaf, flower, snowflake, bubble
    QList<QColor> colours;
    QColor accent;
    int count = 20;
    double minSize = 12;
    double maxSize = 28;
    quint32 seed = 1;
    QSize size;      // screen frame size: the view for picture effects, the word's box for text
    TextStyle style; // text effects
    bool sparkles = false;
};

// Reads and checks a recipe: every parameter key of its kind present, a frame count of at least one, a
// still frame within it, a known position rule and slot marks for text effects.
Result<EffectPlan> planEffect(const QString& recipeFile, const QString& folder, bool text);

// Writes the effect's parameter file (GBK) into its folder.
Status writeEffectParameters(const EffectPlan& plan);

// Draws frame k (1-based) at `scale` times the screen size.
QImage drawEffectFrame(const EffectPlan& plan, int k, double scale);

// Writes frame k of both series: "k.png" for the screen and "2_k.png" for production.
Status writeEffectFrame(const EffectPlan& plan, int k);

} // namespace orvane::builder

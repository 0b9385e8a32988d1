/*
 * Builds one shared set of skin bitmaps on first use and cuts title-strip pieces out of them with
 * QPixmap::copy. The constructor paints three copies of each title panel, one per SkinState, plus
 * the splash, the idle pictures and a multi-size icon. Each cutter picks the panel for the wanted
 * state and copies a fixed rectangle, so these offsets must match where skin_art paints the
 * buttons.
 */
#include "dialogs/ui/skin.h"

#include "dialogs/ui/skin_art.h"

namespace orvane {

namespace {

constexpr int kMainBottomHeight = 18;

// Places of the title buttons in the main panels, in TitleButton order.
struct ButtonPiece {
    int x;
    int width;
};
// In enum order the x values rise, so Minimize sits leftmost at 891, and Close at 988 with width
// 36 ends flush at the panel's right edge, 988 + 36 = 1024.
constexpr ButtonPiece kMainButtons[] = {{891, 34}, {927, 29}, {958, 28}, {988, 36}};

} // namespace

const Skin& Skin::shared() {
    static const Skin skin;
    return skin;
}

Skin::Skin() {
    for (int state = 0; state < 3; ++state) {
        m_main[state] = skin_art::titlePanel(kMainHeight, SkinState(state));
        m_small[state] = skin_art::titlePanel(kSmallHeight, SkinState(state));
    }
    m_splash = skin_art::splash(QSize(500, 249));
    m_idle = skin_art::idle(QSize(800, 450), false);
    m_idleHint = skin_art::idle(QSize(800, 450), true);
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        m_icon.addPixmap(QPixmap::fromImage(skin_art::appIcon(size)));
}

int Skin::mainButtonX(TitleButton button) {
    return kMainButtons[int(button)].x;
}

int Skin::mainButtonWidth(TitleButton button) {
    return kMainButtons[int(button)].width;
}

QPixmap Skin::mainLeft() const {
    return m_main[0].copy(0, 0, 330, kMainHeight);
}

QPixmap Skin::mainMiddle() const {
    return m_main[0].copy(390, 0, 50, kMainHeight);
}

QPixmap Skin::mainButton(TitleButton button, SkinState state) const {
    return m_main[int(state)].copy(mainButtonX(button), 0, mainButtonWidth(button), kMainHeight);
}

QPixmap Skin::mainBottom() const {
    // The bottom edge starts at y = 49 − 18 = 31, so it is the last 18 rows of the main panel.
    return m_main[0].copy(20, kMainHeight - kMainBottomHeight, 50, kMainBottomHeight);
}

QPixmap Skin::smallLeft() const {
    return m_small[0].copy(0, 0, 170, kSmallHeight);
}

QPixmap Skin::smallMiddle() const {
    return m_small[0].copy(390, 0, 50, kSmallHeight);
}

QPixmap Skin::smallRight(SkinState state) const {
    // The piece starts at 1024 − 42 = 982, the span where titlePanel paints the small panel's
    // close button.
    return m_small[int(state)].copy(kPanelWidth - kSmallRightWidth, 0, kSmallRightWidth, kSmallHeight);
}

QPixmap Skin::smallBottom() const {
    return m_small[0].copy(390, kSmallHeight - kSmallBottomHeight, 50, kSmallBottomHeight);
}

} // namespace orvane

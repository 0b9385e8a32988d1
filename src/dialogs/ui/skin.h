#pragma once

#include <QIcon>
#include <QPixmap>

namespace orvane {

enum class SkinState { Normal, Hover, Pressed };
// Buttons of the main title strip, right to left: close, function menu, window size menu, minimise.
enum class TitleButton { Minimize, WindowSize, Menu, Close };

// The skin bitmaps every window is drawn from, painted once at start-up, and the pieces cut from them.
// The main panels Panel_jiemian_01..03 are 1024 × 49 (normal, mouse over, pressed); the small panels
// Panel_xiao_jiemian_01..03 for the other windows are 1024 × 37.
class Skin {
public:
    static const Skin& shared();

    static constexpr int kPanelWidth = 1024;
    static constexpr int kMainHeight = 49;
    static constexpr int kSmallHeight = 37;

    const QPixmap& mainPanel(SkinState state) const { return m_main[int(state)]; }
    const QPixmap& smallPanel(SkinState state) const { return m_small[int(state)]; }

    // Main title strip: left piece 330 wide at 0, middle 50 wide from 390, buttons, bottom edge 50 × 18.
    QPixmap mainLeft() const;
    QPixmap mainMiddle() const;
    QPixmap mainButton(TitleButton button, SkinState state) const;
    QPixmap mainBottom() const;
    static int mainButtonX(TitleButton button);
    static int mainButtonWidth(TitleButton button);

    // Small title strip: left piece 170 wide, middle 50 from 390, right piece 42 at 982 (close), bottom 50
    // × 6.
    QPixmap smallLeft() const;
    QPixmap smallMiddle() const;
    QPixmap smallRight(SkinState state) const;
    QPixmap smallBottom() const;
    static constexpr int kSmallRightWidth = 42;
    static constexpr int kSmallBottomHeight = 6;

    const QPixmap& splashPicture() const { return m_splash; } // 500 × 249
    // 800 × 450; with the hint to add photos for an album without photos.
    const QPixmap& idlePicture(bool withHint) const { return withHint ? m_idleHint : m_idle; }
    const QIcon& appIcon() const { return m_icon; }
    QPixmap iconPicture(int size) const { return m_icon.pixmap(size, size); }

private:
    Skin();

    QPixmap m_main[3];
    QPixmap m_small[3];
    QPixmap m_splash;
    QPixmap m_idle;
    QPixmap m_idleHint;
    QIcon m_icon;
};

} // namespace orvane

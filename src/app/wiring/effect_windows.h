#pragma once

namespace orvane {

class AlbumSession;
class BackgroundPicturesWindow;
class Interaction;
class MainWindow;
class PictureEffectsWindow;
class TextEffectsWindow;

struct EffectWindows {
    PictureEffectsWindow* pictures = nullptr;        // TForm32 (with TForm35, TForm37)
    TextEffectsWindow* texts = nullptr;              // TForm33 (with TForm34, TForm36)
    BackgroundPicturesWindow* backgrounds = nullptr; // TForm21
};

// Creates the effects and background windows as windows of the main window, gives it the commands
// "文字特效", "画面特效" and "背景图片", and gives the photo window's imports their automatic-effect steps.
EffectWindows installEffectWindows(MainWindow& main, AlbumSession& session, Interaction& interaction);

} // namespace orvane

#pragma once

#include <QString>

namespace orvane {

class AlbumSession;
class Interaction;

// Spacing between drawn combinations: none, a random 0–5 s, or a fixed number of seconds.
enum class PictureGap { Continuous, Random, Seconds };

struct PicturePlacementOptions {
    QString family = QStringLiteral("婚纱特效组合");
    PictureGap gap = PictureGap::Continuous;
    int seconds = 1; // ComboBox_huamiantexiao_jiangeshu, 1 … 30
};

// "自动添加组合特效" of the picture effects window: the checks and, with picture effects placed, the
// question whether to delete them first (then deleted). True when the placement window may open.
bool picturePlacementAllowed(AlbumSession& session, Interaction& interaction);

// The placement run: fills the length of the completed templates with randomly drawn combinations of the
// family and appends their picture effects. Combinations naming an effect whose parameter file cannot be
// read are left out (logged); with none left nothing is placed. Raises the done flag at its end, also on
// failure. True when effects were placed.
bool runPicturePlacement(AlbumSession& session, const PicturePlacementOptions& options,
                         Interaction& interaction);

// "确定" of TForm35: the run, then its closing message.
bool placePictureEffectsFromWindow(AlbumSession& session, const PicturePlacementOptions& options,
                                   Interaction& interaction);

// The run without window after photo matching: first family, continuous.
void placePictureEffectsAfterMatching(AlbumSession& session, Interaction& interaction);

} // namespace orvane

#pragma once

#include "effects/automatic_picture_placement.h"
#include "effects/automatic_text_placement.h"
#include "effects/bulk_deletion.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvane {
class AlbumSession;
class Interaction;
struct ImportHooks;
namespace cli {
class CliOptions;

// The effect and background options of `orvane-cli plan`, checked.
struct PlanEffectOptions {
    std::optional<QString> effects; // none, text, picture, text,picture
    std::optional<quint64> seed;
    QString timeOfDay; // hhmmss of --now
    struct Add {
        int category = 0; // 0 for picture effects
        int number = 0;
        QStringList start; // hh, mm, ss
    };
    std::vector<Add> pictureAdds;
    std::vector<Add> textAdds;
    std::optional<TextPlacementOptions> placeText;
    std::optional<PicturePlacementOptions> placePicture;
    std::vector<BulkDeletion> deletions;
    std::vector<std::pair<int, QString>> backgrounds; // row, file
    std::vector<std::pair<int, int>> transparencies;  // row (-1: all), value
    std::vector<int> overlayFrames;
    QSize render{1920, 1080};

    bool listsEffects() const;
};

// Option names that take a value.
QStringList planEffectValueOptions();
// Reads the options; an error text for a usage error.
std::optional<QString> readPlanEffectOptions(const CliOptions& options, PlanEffectOptions& into);

// Before the import: the seed, the automatic-effect settings and the import's effect steps.
void preparePlanImport(AlbumSession& session, const PlanEffectOptions& options, ImportHooks& hooks);
// After the import, in order: adds, text placement, picture placement, deletions, backgrounds.
void runPlanEffectSteps(AlbumSession& session, const PlanEffectOptions& options, Interaction& interaction);
// [effects], [marks], [backgrounds], [overlays], each only with its options.
void printPlanEffectSections(AlbumSession& session, const PlanEffectOptions& options);

} // namespace cli
} // namespace orvane

#pragma once

#include "album/result.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace orvane {

enum class EffectKind { Picture, Text };

// The [wj_x_g_c_l_0] section of an effect's parameter file.
struct EffectParameters {
    QString name;         // wj_x_g_c_l_0: display name
    int frameCount = 0;   // wj_x_g_c_l_sum: always positive once read
    int stillFrame = 1;   // wj_x_g_c_l_1 (text): frame shown while placing
    QString positionRule; // wj_x_g_c_l_wz (text): n or z
    QString left;         // wj_x_g_c_l_wz1 (text)
    QString top;          // wj_x_g_c_l_wz2 (text)
    QString marks;        // wxcs03 (text): slot marks the effect suits
};

// One item of an effect selector: the display name and where the effect lives. Picture effects have
// category 0. Selector position k maps to item k, so a folder skipped while listing shifts nothing.
struct EffectListItem {
    QString name;
    int category = 0;
    int number = 0;
};

// Folder of picture effect N, of text effect N in category C.
QString pictureEffectFolder(const QString& programFolder, int number);
QString textEffectFolder(const QString& programFolder, int category, int number);
QString effectFolder(const QString& programFolder, EffectKind kind, int category, int number);
// Parameter file inside an effect folder: the folder's own name + ".ini".
QString effectParameterFile(const QString& folder);
// Frame k (1-based): k.png for the screens, 2_k.png for production.
QString effectFramePath(const QString& folder, int k, bool production);

// Reads a parameter file. Fails (naming the file relative to the program folder) when it is missing,
// unreadable or its frame count is not a positive whole number.
Result<EffectParameters> readEffectParameters(const QString& folder, const QString& programFolder);

// Picture effects N = 1, 2, … up to the first missing folder; a folder without usable parameter file is
// left out (logged).
std::vector<EffectListItem> listPictureEffects(const QString& programFolder);
// Text effects of category C (1 … 20), or of every category for C = 0; unusable folders are left out
// (logged).
std::vector<EffectListItem> listTextEffects(const QString& programFolder, int category);
// Number of text effect categories present (C = 1, 2, … without gaps).
int textCategoryCount(const QString& programFolder);

// The category selector: "01 全部文字元素", then a separator and a category item for each of the twenty
// categories, and a final separator.
QStringList textCategoryItems();
// True for both separator texts (15 and 12 hyphens).
bool isCategorySeparator(const QString& item);
// Category of selector item `index`: index div 2 (0 = all categories).
inline int categoryOfItem(int index) {
    return index / 2;
}

// Default left/top of a text effect in the 800 × 450 view: rule n gives wz1/wz2 (non-numeric → 0), rule z
// centres the still frame; any other rule gives 0, 0. A still frame that cannot be read counts as 0 × 0.
QPoint defaultTextPosition(const EffectParameters& parameters, const QString& folder);
// Pixel size of an effect's still frame (screen series); an empty size when it cannot be read (logged).
QSize stillFrameSize(const EffectParameters& parameters, const QString& folder);

// The album view the screen frames are drawn for.
inline constexpr QSize kEffectViewSize{800, 450};
// Production frames are drawn for renders this wide.
inline constexpr int kProductionFrameWidth = 1920;

// A picture effect combination: effect numbers and their start offsets in seconds, as bar lists.
struct EffectCombination {
    QString effects;
    QString offsets;
};
// The five families of combinations, in selector order.
QStringList combinationFamilies();
std::vector<EffectCombination> combinationsOf(const QString& family);
// Items of a bar list "|a|b|c|".
QStringList barItems(const QString& barList);

} // namespace orvane

/*
 * Lays picture-decoration effects automatically along the album's timeline.
 * picturePlacementAllowed checks that matched templates exist and, after confirmation, clears
 * earlier rows. runPicturePlacement then sums the length of the matched templates, draws random
 * effect combinations from the chosen family until that length is covered, and writes one
 * EffectRecord per effect into TForm32_ListView_Image. Effect parameters are read once per effect
 * number into a local cache shared across combinations, and the completion marker is cleared at
 * the start and set again on every return.
 */
#include "effects/automatic_picture_placement.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "effects/effect_library.h"
#include "effects/effect_records.h"
#include "effects/effect_texts.h"
#include "effects/placement_interaction.h"
#include "library/clock.h"

#include <QHash>

namespace orvane {

namespace {

// Frames a drawn combination may run past the album's end before it is dropped.
constexpr int kOvershootFrames = 30;
constexpr int kMaxRandomGapSeconds = 5;

// A combination whose every effect could be read: its items and the frame count of its first effect.
struct UsableCombination {
    std::vector<std::pair<int, int>> items; // effect number, offset in seconds
    int length = 0;
};

// Keeps a combination only if its effect and offset lists are of equal, non-zero length and every
// effect's parameters can be read; one unreadable effect drops the whole combination with a log
// line. Parameters read here go into `library`, so later combinations and the row writing reuse
// them.
std::vector<UsableCombination> usableCombinations(const QString& family, const QString& programFolder,
                                                  QHash<int, EffectParameters>& library) {
    std::vector<UsableCombination> usable;
    for (const EffectCombination& combination : combinationsOf(family)) {
        const QStringList effects = barItems(combination.effects);
        const QStringList offsets = barItems(combination.offsets);
        UsableCombination kept;
        bool readable = effects.size() == offsets.size() && !effects.isEmpty();
        for (qsizetype i = 0; readable && i < effects.size(); ++i) {
            const int number = effects[i].toInt();
            if (!library.contains(number)) {
                const Result<EffectParameters> parameters =
                    readEffectParameters(pictureEffectFolder(programFolder, number), programFolder);
                if (!parameters) {
                    logLine(QStringLiteral("combination %1 of %2 left out: %3")
                                .arg(combination.effects, family, parameters.error()));
                    readable = false;
                    break;
                }
                library.insert(number, *parameters);
            }
            kept.items.emplace_back(number, offsets[i].toInt());
        }
        if (!readable)
            continue;
        // A combination's length is the frame count of its first effect only; the other effects
        // sit at their offsets inside it.
        kept.length = library.value(kept.items.front().first).frameCount;
        usable.push_back(std::move(kept));
    }
    return usable;
}

} // namespace

// Refuses with a message when no template is used or none has finished photo matching; existing
// rows stay unless the user agrees to replace them.
bool picturePlacementAllowed(AlbumSession& session, Interaction& interaction) {
    const auto& used = session.ListView_moban_shiyong;
    if (used.empty()) {
        interaction.message(effect_text::noUsedTemplates);
        return false;
    }
    if (std::none_of(used.begin(), used.end(),
                     [](const UsedTemplateRecord& t) { return t.zhaopianpipei == text::yiwancheng; })) {
        interaction.message(effect_text::noMatchedTemplates);
        return false;
    }
    if (!session.TForm32_ListView_Image.empty()) {
        if (!interaction.confirm(effect_text::pictureCaption, effect_text::replacePicturesQuestion))
            return false;
        session.TForm32_ListView_Image.clear();
    }
    return true;
}

bool runPicturePlacement(AlbumSession& session, const PicturePlacementOptions& options,
                         Interaction& interaction) {
    session.Edit_zidongtianjia_huamiantexiao_wancheng.clear();
    const auto finish = [&](bool placed) {
        session.Edit_zidongtianjia_huamiantexiao_wancheng =
            QString::fromLatin1(token::zidongtianjia_huamiantexiao_wangcheng);
        return placed;
    };
    interaction.setRange(0, 100);
    qint64 albumLength = 0; // Edit_mobanzongzhen_he_sum
    int completed = 0;
    for (const UsedTemplateRecord& used : session.ListView_moban_shiyong) {
        // Only used templates with finished matching and an index inside ListView_mobancanshu
        // count, the rest are skipped silently; their mbdx values add up to the album length in
        // frames, and `completed` counts them.
        const int index = used.xuhao.toInt();
        if (used.zhaopianpipei != text::yiwancheng || index < 0 ||
            index >= int(session.ListView_mobancanshu.size()))
            continue;
        albumLength += session.ListView_mobancanshu[size_t(index)].mbdx.toLongLong();
        ++completed;
    }
    QHash<int, EffectParameters> library;
    const std::vector<UsableCombination> combinations =
        usableCombinations(options.family, session.programFolder, library);
    if (combinations.empty()) {
        interaction.message(effect_text::noPictureLibrary);
        return finish(false);
    }
    // Draw combinations until the album is covered; one overshooting by more than 30 frames is dropped
    // unless the album has a single template.
    std::vector<std::pair<const UsableCombination*, qint64>> kept; // combination, length with its gap
    qint64 covered = 0;                                            // Edit_zuhetexiaozongzhen_he_sum
    // With an album length of 0 nothing is drawn, and the result is false without a message.
    while (covered < albumLength) {
        const UsableCombination& drawn =
            combinations[size_t(session.random.index(qsizetype(combinations.size())))];
        qint64 length = drawn.length;
        // A seconds gap adds seconds × kFramesPerSecond frames, a negative count taken as zero; a
        // random gap adds between 0 and 5 seconds' worth.
        if (options.gap == PictureGap::Seconds)
            length += qint64(kFramesPerSecond) * std::max(0, options.seconds);
        else if (options.gap == PictureGap::Random)
            length += kFramesPerSecond * session.random.between(0, kMaxRandomGapSeconds);
        covered += length;
        // Example: album 1000 frames, covered 980. A draw of 60 brings 1040 > 1030, so it is
        // dropped and the loop ends; a draw of 40 brings 1020, is kept, and the loop ends since
        // 1020 ≥ 1000. With exactly one completed template an overshooting draw is kept instead.
        if (covered > albumLength + kOvershootFrames && completed != 1)
            break;
        kept.emplace_back(&drawn, length);
        interaction.advance();
    }
    qint64 base = 0;
    for (const auto& [combination, length] : kept) {
        for (const auto& [number, offset] : combination->items) {
            const EffectParameters& parameters = library[number];
            EffectRecord row;
            row.zhenshu = QString::number(parameters.frameCount);
            // Each effect starts at its combination's base plus its own offset in seconds,
            // converted to frames and then to clock text; base then moves on by the combination's
            // length including its gap.
            row.kaishishijian = framesToClock(base + qint64(offset) * kFramesPerSecond).longText();
            row.tupianzhuangshitexiao = parameters.name;
            row.shunxuhao = QString::number(number - 1);
            row.tianjiafangshi = text::zidongtianjia;
            session.TForm32_ListView_Image.push_back(std::move(row));
        }
        base += length;
    }
    interaction.advance(100);
    return finish(!kept.empty());
}

bool placePictureEffectsFromWindow(AlbumSession& session, const PicturePlacementOptions& options,
                                   Interaction& interaction) {
    // The done message appears only when at least one combination was placed.
    if (!runPicturePlacement(session, options, interaction))
        return false;
    interaction.message(effect_text::picturePlacementDone);
    return true;
}

void placePictureEffectsAfterMatching(AlbumSession& session, Interaction& interaction) {
    // After matching, placement runs with default options through the WithoutOwnProgress wrapper;
    // its result is ignored and no done message is shown.
    WithoutOwnProgress quiet(interaction);
    runPicturePlacement(session, PicturePlacementOptions{}, quiet);
}

} // namespace orvane

/*
 * Finds the rows the lyric line takes in the 800 × 450 effect view and the height an effect's
 * frames take there. It then picks a top row that keeps an automatically placed text effect clear
 * of that line. The band and the height are each measured at both the preview and the 1920-wide
 * production size, so the result holds at whichever size the album is drawn.
 */
#include "effects/lyric_band_clearance.h"

#include "album/album_session.h"
#include "effects/effect_library.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace orvane {

LyricBand albumLyricBandInView(const AlbumSession& session) {
    std::vector<LyricSettings> rows;
    for (const LyricRecord& lyric : session.ListView_daoru_LRC)
        rows.push_back(lyric.shezhi);
    // With no lyric file, the default settings give the band, so `united` is always set when it is
    // returned.
    if (rows.empty())
        rows.emplace_back();
    std::optional<LyricBand> united;
    for (const QSize surface : {kEffectViewSize, QSize(kProductionFrameWidth, 1080)}) {
        const double toView = double(kEffectViewSize.height()) / surface.height();
        for (const LyricSettings& settings : rows) {
            const LyricBand band = lyricBand(settings, surface);
            // The top is floored and the bottom ceiled so the band only grows; a top of 1000 at
            // 1080 high gives 1000 × 450 / 1080 = 416.67, which becomes 416.
            const LyricBand view{int(std::floor(band.top * toView)), int(std::ceil(band.bottom * toView))};
            united = united
                         ? LyricBand{std::min(united->top, view.top), std::max(united->bottom, view.bottom)}
                         : view;
        }
    }
    return *united;
}

std::optional<int> effectHeightInView(const EffectParameters& parameters, const QString& folder) {
    std::optional<int> height;
    for (const bool production : {false, true}) {
        const QSize size = QImageReader(effectFramePath(folder, parameters.stillFrame, production)).size();
        if (!size.isValid())
            continue;
        const int rows =
            production
                ? int(std::ceil(double(size.height()) * kEffectViewSize.width() / kProductionFrameWidth))
                : size.height();
        height = std::max(height.value_or(0), rows);
    }
    return height;
}

int topClearOfBand(int top, int height, LyricBand band, int viewHeight) {
    const int keepFrom = band.top - kLyricBandMargin;     // an effect must end at or before this row
    const int keepUntil = band.bottom + kLyricBandMargin; // or start at or after this one
    // An empty band, or an effect wholly above keepFrom or below keepUntil, keeps its top.
    if (band.bottom <= band.top || top + height <= keepFrom || top >= keepUntil)
        return top;
    const int above = keepFrom - height;
    const int below = keepUntil;
    const bool aboveFits = above >= 0;
    const bool belowFits = below + height <= viewHeight;
    if (aboveFits && belowFits)
        return std::abs(above - top) <= std::abs(below - top) ? above : below;
    if (aboveFits)
        return above;
    if (belowFits)
        return below;
    // When neither side fits, the top is 0 if there is at least as much room above as below, else
    // the effect is bottom-aligned.
    return keepFrom >= viewHeight - keepUntil ? 0 : std::max(0, viewHeight - height);
}

} // namespace orvane

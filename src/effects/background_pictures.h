#pragma once

#include "album/result.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace orvane {

class AlbumSession;
class Interaction;

// The transparency player's size and the picture view's size in the background-picture window.
inline constexpr QSize kBackgroundPlayerSize{207, 116};
inline constexpr QSize kBackgroundViewSize{201, 133};

// The unpacked transparency movie copies: which = 1 or 2 (wj_0_or_5_5_d_1.rar, wj_0_or_5_5_d_2.rar).
QString backgroundMovieCopy(const QString& programFolder, int which);
// The preview picture the transparency movie shows (wj_y_l_b_j.jpg).
QString backgroundPreviewPicture(const QString& programFolder);

// Opening the window: unpacks the transparency movie (six layers) into _d_1 when missing and copies it to
// _d_2 when missing. A library without the packed movie fails with its name.
Status prepareBackgroundMovies(const QString& programFolder, Interaction& interaction);

// Successive row selections load _d_1, _d_2, _d_1, … so the player always gets another file.
class BackgroundMovieAlternation {
public:
    QString next(const QString& programFolder) {
        return backgroundMovieCopy(programFolder, ++m_count % 2 ? 1 : 2);
    }

private:
    int m_count = 0;
};

// The refusals every window operation starts with: "没有找到背景图片文件！", "没有选中背景图片文件！".
bool backgroundRowChosen(const AlbumSession& session, int row, Interaction& interaction);

// "更换背景图片": the chosen JPEG becomes row `row`'s background when it is upright at least as wide as high
// (square included); size recorded upright. A file that is no readable JPEG is named in a message; a
// portrait photo is refused. The row is unchanged on refusal.
bool changeBackgroundPicture(AlbumSession& session, int row, const QString& file, Interaction& interaction);

// "保存设置" and "默认设置": the transparency of the row, or of every row when `allRows`.
bool saveBackgroundTransparency(AlbumSession& session, int row, int transparency, bool allRows,
                                Interaction& interaction);
bool resetBackgroundTransparency(AlbumSession& session, int row, bool allRows, Interaction& interaction);

// The picture of the row for the picture view: the photo fitted into the view less a 3-pixel white border.
// Null when the row has no picture.
QImage backgroundViewPicture(const AlbumSession& session, int row);

// The preview picture of the row, made as production makes a template's background: the photo covering
// `size`, centred across, cut at the bottom. Null when the row has no picture.
QImage backgroundCoverPicture(const QString& path, QSize recorded, QSize size);

// Writes the row's preview picture (207 × 116) as wj_y_l_b_j.jpg for the transparency movie.
Status writeBackgroundPreview(const AlbumSession& session, int row);

} // namespace orvane

#pragma once

#include "album/result.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvane {

class AlbumSession;

// A contact sheet shows what a library template does with real photos, the way a user first sees it: the
// template's pictures are made from photos of a folder (cropped for its slots as album preparation crops
// them, full-frame display), its background and the hand-over picture from further landscape photos, all
// put where the movie loads them in the single-template preview folder; then the frames at 0, 25, 50 and
// 75 % and the last one are rendered side by side, with the prepared pictures in the last cell.
// The session must hold the loaded template index. The preview tree is removed afterwards.
struct ContactSheetRequest {
    int templateNumber = 0;
    QString fenlei;      // the use: 横照模板, 竖照模板 or 综合模板 (a shuheng template has two)
    QString photoFolder; // JPEG photos; landscape and portrait ones are told apart upright
    QSize frameSize{640, 360};
    QList<int> frames; // frames to show; empty: contactSheetFrames
    // Called with the unpacked movie while its pictures are in place, before the sheet is drawn (the
    // drawing tests load it themselves).
    std::function<void(const QString& movie)> onMovie;
};

// The frame numbers a sheet shows for a movie of `totalFrames` frames.
QList<int> contactSheetFrames(int totalFrames);

Result<QImage> makeTemplateContactSheet(const AlbumSession& session, const ContactSheetRequest& request);

// Writes "template-NN.png" (or "template-NN-heng.png" and "template-NN-shu.png" for a template listed as
// both) into outFolder and returns the files written.
Result<QStringList> writeTemplateContactSheets(const AlbumSession& session, int templateNumber,
                                               const QString& photoFolder, const QString& outFolder,
                                               const QList<int>& frames = {});

} // namespace orvane

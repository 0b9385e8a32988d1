#pragma once

#include <QImage>
#include <QString>

namespace orvane {

// The album as the encoder sees it: frames asked for one at a time, in increasing order, on the production
// thread.
class AlbumFrameSource {
public:
    virtual ~AlbumFrameSource() = default;
    virtual int frameCount() const = 0;
    // Album frame `frame` (0-based) at the render size. A null picture fails the production with error().
    virtual QImage renderFrame(int frame) = 0;
    virtual QString error() const { return {}; }
    // The production thread is done with the source: what it made there goes there.
    virtual void release() {}
};

} // namespace orvane

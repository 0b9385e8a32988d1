/*
 * Plays the album's placed picture and text effect rows frame by frame behind the EffectStepper
 * interface. begin turns each list row that the filter admits into an EffectRun with its folder,
 * start frame and frame count. step moves each run from Waiting to Running to Finished, takes its
 * frame pictures from an EffectFrameCache that prefetch fills ahead and trims, and returns
 * overlays placed by targetOf. begin and end both set every row of both lists back to the idle
 * tokens, and step calls begin itself when no pass has begun.
 */
#include "effects/effect_stepper.h"

#include "album/album_session.h"
#include "album/log.h"
#include "effects/effect_frame_cache.h"
#include "effects/effect_library.h"
#include "effects/effect_records.h"
#include "library/clock.h"

#include <QSet>

namespace orvane {

namespace {

// Frames decoded ahead of the one being stepped, and how far ahead a decoded frame is kept for a later
// use (a combination repeats an effect one second later).
constexpr int kLookAheadFrames = 6;
constexpr int kKeepFrames = kFramesPerSecond + 1;

// One placed effect during a pass.
struct EffectRun {
    enum class State { Waiting, Running, Finished };
    EffectOverlay::Kind kind = EffectOverlay::Kind::Picture;
    int row = 0;
    QString folder;
    QString startText;
    qint64 startFrame = -1;
    int frameCount = 0;
    QPoint position; // in the 800 × 450 view
    State state = State::Waiting;
    QImage shown; // the last frame that could be read
    bool missingLogged = false;

    // The frame file shown on album frame `frame`, or empty when the effect shows nothing then.
    int frameAt(qint64 frame) const {
        // Frame files are numbered from 1, so start 50 with count 10 shows files 1 … 10 on album
        // frames 50 … 59 and 0 elsewhere; a negative start always gives 0.
        const qint64 k = frame - startFrame + 1;
        return startFrame >= 0 && k >= 1 && k <= frameCount ? int(k) : 0;
    }
};

class AlbumEffectStepper final : public EffectStepper {
public:
    AlbumEffectStepper(AlbumSession& session, EffectSetting setting, QSize surface, EffectStepFilter filter)
        : m_session(session), m_production(setting == EffectSetting::Production), m_surface(surface),
          m_filter(filter), m_frames(2) {}

    void begin() override {
        resetRows();
        m_runs.clear();
        if (m_filter.pictures)
            addRuns(EffectOverlay::Kind::Picture, m_session.TForm32_ListView_Image);
        if (m_filter.texts)
            addRuns(EffectOverlay::Kind::Text, m_session.TForm33_ListView_Image);
        m_begun = true;
        if (!m_runs.empty())
            prefetch(0);
    }

    std::vector<EffectOverlay> step(int albumFrame) override {
        if (!m_begun)
            begin();
        const QString clock = framesToClock(albumFrame).longText();
        std::vector<EffectOverlay> overlays;
        for (EffectRun& run : m_runs) {
            if (run.state == EffectRun::State::Waiting) {
                // A waiting run starts on a frame whose clock text equals its start text. Once a
                // full second past its start frame has gone by without a match, or when its start
                // text is no clock text, it cannot start again in this pass.
                if (run.startText == clock && run.startFrame >= 0)
                    run.state = EffectRun::State::Running;
                else if (run.startFrame < 0 || albumFrame >= run.startFrame + kFramesPerSecond)
                    run.state = EffectRun::State::Finished; // its start time can no longer come in this pass
            }
            if (run.state != EffectRun::State::Running)
                continue;
            const int k = run.frameAt(albumFrame);
            // Past its last file the run ends and drops its picture, so it draws nothing more in
            // this pass.
            if (k == 0) {
                run.state = EffectRun::State::Finished;
                run.shown = {};
                continue;
            }
            const QString path = effectFramePath(run.folder, k, m_production);
            // When the cache gives a null image, the last readable frame stays on screen, and the
            // missing path is logged only once per run.
            const QImage picture = m_frames.take(path);
            if (!picture.isNull())
                run.shown = picture;
            else if (!run.missingLogged) {
                run.missingLogged = true;
                logLine(QStringLiteral("effect frame missing or unreadable, the previous one stays: ") +
                        path);
            }
            // A run whose first frames could not be read adds no overlay until one can.
            if (!run.shown.isNull())
                overlays.push_back({run.kind, run.row, path, run.shown, targetOf(run)});
        }
        // Prefetching after the step means the files of the next frames are requested before those
        // frames are stepped.
        prefetch(albumFrame + 1);
        return overlays;
    }

    void end() override {
        resetRows();
        m_runs.clear();
        m_frames.clear();
        m_begun = false;
    }

    bool allFinished() const override {
        return m_begun && std::all_of(m_runs.begin(), m_runs.end(), [](const EffectRun& run) {
                   return run.state == EffectRun::State::Finished;
               });
    }

private:
    // Both lists are set idle whatever the filter plays, so rows this stepper skips are also
    // reset.
    void resetRows() {
        for (auto* rows : {&m_session.TForm32_ListView_Image, &m_session.TForm33_ListView_Image})
            for (EffectRecord& row : *rows) {
                row.qidong = QString::fromLatin1(token::tingzhi);
                row.shifouchuangjiankongjian = QString::fromLatin1(token::wu);
            }
    }

    void addRuns(EffectOverlay::Kind kind, const std::vector<EffectRecord>& rows) {
        const EffectKind library =
            kind == EffectOverlay::Kind::Picture ? EffectKind::Picture : EffectKind::Text;
        for (int i = 0; i < int(rows.size()); ++i) {
            // With onlyRow set, only that index becomes a run; run.row keeps the list index, so
            // the overlay still names the right list row.
            if (m_filter.onlyRow >= 0 && i != m_filter.onlyRow)
                continue;
            const EffectRecord& row = rows[size_t(i)];
            EffectRun run;
            run.kind = kind;
            run.row = i;
            run.folder = effectRowFolder(m_session.programFolder, library, row);
            run.startText = row.kaishishijian;
            run.startFrame = effectStartFrame(row.kaishishijian);
            // An unparsable or negative count gives 0, so the run finishes on its first running
            // frame without showing anything.
            run.frameCount = std::max(0, row.zhenshu.toInt());
            if (kind == EffectOverlay::Kind::Text)
                run.position = {row.X_weizhi.toInt(), row.Y_weizhi.toInt()};
            m_runs.push_back(std::move(run));
        }
    }

    // Screen frames are drawn for the 800-wide view, production frames for 1920-wide renders; text
    // positions scale from the 800 × 450 view to the surface.
    QRect targetOf(const EffectRun& run) const {
        // Screen frames on a 1920-wide surface scale by 1920 / 800 = 2.4, while production frames
        // on that surface keep scale 1.
        const double scale = double(m_surface.width()) /
                             double(m_production ? kProductionFrameWidth : kEffectViewSize.width());
        const QSize size(qRound(run.shown.width() * scale), qRound(run.shown.height() * scale));
        // Picture effects are anchored at the surface's top-left corner.
        if (run.kind == EffectOverlay::Kind::Picture)
            return QRect(QPoint(0, 0), size);
        // A text at (400, 225) in the view lands at (960, 540) on a 1920 × 1080 surface.
        return QRect(QPoint(run.position.x() * m_surface.width() / kEffectViewSize.width(),
                            run.position.y() * m_surface.height() / kEffectViewSize.height()),
                     size);
    }

    // Decodes the frames of the next few album frames ahead and forgets those no longer wanted soon.
    void prefetch(qint64 from) {
        QSet<QString> wanted;
        for (const EffectRun& run : m_runs) {
            if (run.state == EffectRun::State::Finished || run.startFrame < 0)
                continue;
            // Skips runs whose frames all end before from - 1 or that start beyond the keep
            // window.
            if (run.startFrame + run.frameCount <= from - 1 || run.startFrame > from + kKeepFrames)
                continue;
            // Frames from one before `from` through kKeepFrames ahead are kept, and only those up
            // to kLookAheadFrames ahead are requested now. At 25 a second, from 100 keeps frames
            // 99 … 126 and requests 99 … 106.
            for (qint64 frame = from - 1; frame <= from + kKeepFrames; ++frame)
                if (const int k = run.frameAt(frame)) {
                    const QString path = effectFramePath(run.folder, k, m_production);
                    if (frame <= from + kLookAheadFrames)
                        m_frames.request(path);
                    wanted.insert(path);
                }
        }
        // Every cached frame outside this window is dropped.
        m_frames.retainOnly([&](const QString& path) { return wanted.contains(path); });
    }

    AlbumSession& m_session;
    bool m_production;
    QSize m_surface;
    EffectStepFilter m_filter;
    std::vector<EffectRun> m_runs;
    EffectFrameCache m_frames;
    bool m_begun = false;
};

} // namespace

std::unique_ptr<EffectStepper> makeEffectStepper(AlbumSession& session, EffectSetting setting,
                                                 QSize surfaceSize, const EffectStepFilter& filter) {
    return std::make_unique<AlbumEffectStepper>(session, setting, surfaceSize, filter);
}

std::unique_ptr<EffectStepper> makeEffectStepper(AlbumSession& session, EffectSetting setting,
                                                 QSize surfaceSize) {
    // The default filter plays every row of both kinds.
    return makeEffectStepper(session, setting, surfaceSize, EffectStepFilter{});
}

} // namespace orvane

#pragma once

#include <QObject>

#include <memory>

namespace orvane {

class AlbumSession;
class Interaction;
class MainWindow;
class MusicPlayer;
class PhotoTemplatesWindow;
class PreviewEngine;
class PreviewPreparationWindow;
class ProgressWindow;
class SyncWindow;
class TemplatePreviewWindow;
struct TemplatePreviewRequest;

// The album playback windows (TForm7, TForm12, TForm19, TForm20, in the window table's order) and the preview
// engine, wired to the main window: 同步效果, 播放, 停止, a photo's double-click, the album length refresh.
class PlaybackWindows : public QObject {
    Q_OBJECT

public:
    // `music` is the shell's one music player (may be null: the songs then follow the schedule silently);
    // `progress` runs the automatic matching of the play question.
    PlaybackWindows(MainWindow& main, AlbumSession& session, Interaction& interaction, MusicPlayer* music,
                    ProgressWindow* progress);
    ~PlaybackWindows() override;

    // Template management's preview request: unpacks the template, shows TForm19, removes the preview tree.
    void previewTemplate(const TemplatePreviewRequest& request);

    PreviewEngine& engine() { return *m_engine; }
    SyncWindow* syncWindow() const { return m_sync.get(); }
    PreviewPreparationWindow* preparationWindow() const { return m_preparation.get(); }
    TemplatePreviewWindow* templatePreviewWindow() const { return m_templatePreview.get(); }
    PhotoTemplatesWindow* photoTemplatesWindow() const { return m_photoTemplates.get(); }

private:
    void wire();

    MainWindow& m_main;
    AlbumSession& m_session;
    Interaction& m_interaction;
    ProgressWindow* m_progress;
    std::unique_ptr<SyncWindow> m_sync;
    std::unique_ptr<PreviewPreparationWindow> m_preparation;
    std::unique_ptr<TemplatePreviewWindow> m_templatePreview;
    std::unique_ptr<PhotoTemplatesWindow> m_photoTemplates;
    std::unique_ptr<PreviewEngine> m_engine;
};

} // namespace orvane

/*
 * PlaybackWindows holds the sync, preview-preparation, template-preview and photo-templates
 * windows and the preview engine through unique_ptr, and wire() connects them to the main window.
 * Play and stop go to the engine. The engine's signals draw frames into the picture area, update
 * the clocks and enable play only while stopped. The engine's matching step runs automatic
 * matching, under the progress window when there is one, and then refreshes the album.
 */
#include "app/wiring/playback_windows.h"

#include "album/album_session.h"
#include "app/ui/main_window.h"
#include "app/ui/picture_area.h"
#include "app/ui/transport_row.h"
#include "dialogs/ui/progress_window.h"
#include "flows/photo_import.h"
#include "matching/template_preview_request.h"
#include "playback/album_timeline.h"
#include "playback/preview_engine.h"
#include "playback/template_preview.h"
#include "playback/ui/photo_templates_window.h"
#include "playback/ui/preview_preparation_window.h"
#include "playback/ui/sync_window.h"
#include "playback/ui/template_preview_window.h"

#include <QPushButton>

namespace orvane {

PlaybackWindows::PlaybackWindows(MainWindow& main, AlbumSession& session, Interaction& interaction,
                                 MusicPlayer* music, ProgressWindow* progress)
    : m_main(main), m_session(session), m_interaction(interaction), m_progress(progress) {
    m_sync = std::make_unique<SyncWindow>(session);
    m_preparation = std::make_unique<PreviewPreparationWindow>(interaction);
    m_templatePreview = std::make_unique<TemplatePreviewWindow>(session, interaction);
    // The mode starts as full screen, and photoTemplateSetup receives its address, so it may
    // change the mode the preview then opens with.
    m_photoTemplates = std::make_unique<PhotoTemplatesWindow>(session, interaction, [this](int slotRow) {
        PhotoDisplayMode mode = PhotoDisplayMode::FullScreen;
        const TemplatePreview::Setup setup = photoTemplateSetup(m_session, slotRow, &mode);
        m_templatePreview->openFor(setup, mode);
    });
    m_engine = std::make_unique<PreviewEngine>(session, interaction);
    m_engine->setMusicPlayer(music);
    // wire() runs last because it calls into every object created above.
    wire();
}

// The destructor is defined here, where the included headers make the held window types complete,
// as unique_ptr needs in order to delete them.
PlaybackWindows::~PlaybackWindows() = default;

void PlaybackWindows::previewTemplate(const TemplatePreviewRequest& request) {
    // A preview requested this way always opens full screen.
    m_templatePreview->openFor(templatePreviewSetup(request), PhotoDisplayMode::FullScreen);
}

void PlaybackWindows::wire() {
    // These lambdas capture this, so the main window's callbacks must not run after this object is
    // destroyed.
    m_main.setAlbumLengthRefresh([this] { refreshAlbumLength(m_session); });
    m_sync->setAlbumRefresh([this] { m_main.refreshAlbum(); });
    m_main.setCommandAction(MainCommand::SyncEffect, [this] { m_sync->exec(); });
    m_main.setCommandAction(MainCommand::Play, [this] { m_engine->play(); });
    m_main.setCommandAction(MainCommand::Stop, [this] { m_engine->stop(); });
    m_main.setPhotoTemplatesAction([this](int row) { m_photoTemplates->openForPhoto(row); });
    m_photoTemplates->setCompletionRequest([this] { m_main.autoControlTimer()->start(); });

    m_engine->setPreparationHost(
        [this](const PreviewPreparationWindow::Job& job) { return m_preparation->run(job); });
    m_engine->setMatching([this] {
        const auto match = [this](Interaction& progress) { runAutomaticMatching(m_session, progress); };
        // Without a progress window, matching runs on the plain interaction. Either way the album
        // is refreshed afterwards.
        if (m_progress)
            m_progress->run(QStringLiteral("自动匹配模板"), match);
        else
            match(m_interaction);
        m_main.refreshAlbum();
    });
    connect(m_engine.get(), &PreviewEngine::frameShown, this,
            [this](const QImage& frame) { m_main.pictureArea()->showAlbumFrame(frame); });
    connect(m_engine.get(), &PreviewEngine::clocksChanged, this, [this] {
        m_main.transportRow()->setClocks(m_session.Label_danqianshijian, m_session.Label_zongshijian);
    });
    connect(m_engine.get(), &PreviewEngine::playStateChanged, this, [this](bool playing) {
        // The album takes the picture area from the startup movie.
        if (playing && m_session.Edit_ShockwaveFlash_qi_dong_dong_hua == QLatin1String("0"))
            m_main.releaseStartupMovie();
        // Stopping puts the idle picture back into the picture area.
        if (!playing)
            m_main.pictureArea()->showIdlePicture();
        // While the album plays only stop is offered.
        if (QPushButton* play = m_main.commandButton(MainCommand::Play))
            play->setEnabled(!playing);
        // The clocks are also set on every play-state change, so starting and stopping leave them
        // up to date.
        m_main.transportRow()->setClocks(m_session.Label_danqianshijian, m_session.Label_zongshijian);
    });
}

} // namespace orvane

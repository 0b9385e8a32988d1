#pragma once

#include "dialogs/ui/dialog_frame.h"
#include "playback/template_preview.h"

#include <QElapsedTimer>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace orvane {

class AlbumSession;
class Interaction;

// TForm19 "预览模板": one template plays in an 800 × 450 picture at 25 frames a second, with its information
// panel, "播放", "停止", "返回" and, for library landscape templates, the two display modes.
class TemplatePreviewWindow : public DialogFrame {
    Q_OBJECT

public:
    TemplatePreviewWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    // Prepares and plays the template, shows the window modally; the preview tree is removed on close.
    void openFor(const TemplatePreview::Setup& setup, PhotoDisplayMode mode);
    // Prepares and starts the preview without showing anything modally (the window opens it, tests call it).
    bool start(const TemplatePreview::Setup& setup, PhotoDisplayMode mode);

    TemplatePreview& preview() { return m_preview; }
    QLabel* picture() const { return m_picture; }
    QTimer* stepTimer() const { return m_stepTimer; }
    QPushButton* playButton() const { return m_play; }
    QPushButton* stopButton() const { return m_stop; }
    QPushButton* backButton() const { return m_back; }
    QRadioButton* fullScreenMode() const { return m_fullScreen; }
    QRadioButton* fittedMode() const { return m_fitted; }
    QLabel* clock() const { return m_clock; }
    void playFromStart();
    void stopPlaying();
    // One tick of the stepping timer.
    void stepDue();

protected:
    void closeAction() override;
    void reject() override;

private:
    void fillInformation(const TemplatePreview::Setup& setup);
    void setControlsIdle(bool idle);
    void changeMode(PhotoDisplayMode mode);

    AlbumSession& m_session;
    Interaction& m_interaction;
    TemplatePreview m_preview;
    QLabel* m_picture;
    QLabel* m_clock;
    std::vector<QLineEdit*> m_fields;
    QPushButton* m_play;
    QPushButton* m_stop;
    QPushButton* m_back;
    QRadioButton* m_fullScreen;
    QRadioButton* m_fitted;
    QTimer* m_stepTimer;
    QElapsedTimer m_pace;
    bool m_modesActive = false;
};

} // namespace orvane

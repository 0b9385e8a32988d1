#pragma once

#include "dialogs/ui/dialog_frame.h"
#include "playback/work_folder.h"

#include <functional>

class QProgressBar;
class QRadioButton;
class QTimer;

namespace orvane {

class Interaction;

// TForm12 "配置文件": shown modally while the album preview prepares its material, with the progress bar
// ProgressBar_yulan_quanbu_moban; it closes itself when the work is done. Its display-mode buttons say how
// landscape templates show their photos; nothing changes them.
class PreviewPreparationWindow : public DialogFrame {
    Q_OBJECT

public:
    using Job = std::function<Result<WorkFolderResult>(Interaction&)>;

    // Messages and questions of the work go to `messages`.
    explicit PreviewPreparationWindow(Interaction& messages, QWidget* parent = nullptr);

    // Shows the window, runs the job from its timer with the bar as its progress, closes, returns the result.
    Result<WorkFolderResult> run(const Job& job);

    QProgressBar* progressBar() const { return m_bar; }
    QTimer* timer() const { return m_timer; }

protected:
    void closeAction() override {}
    void reject() override;

private:
    Interaction& m_messages;
    QProgressBar* m_bar;
    QTimer* m_timer;
    QRadioButton* m_fullScreen;
    QRadioButton* m_fitted;
    bool m_running = false;
};

} // namespace orvane

#pragma once

#include "dialogs/ui/dialog_frame.h"
#include "production/production_job.h"
#include "production/production_sink.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace orvane {

class AlbumSession;
class Interaction;

// What may run after a production: opening the save folder and shutting the computer down. Empty by
// default; only the application installs real ones.
struct ProductionActions {
    std::function<void(const QString& folder)> openFolder;
    std::function<void()> shutdown;
};

// Makes the album of the session with its output settings, reporting to the sink and the interaction.
using AlbumProducer = std::function<ProductionResult(AlbumSession&, ProductionSink&, Interaction&)>;

// TForm25 "制作相册": the production log, its two bars, "停止制作", the two after-production choices and
// "打开保存位置". When the run ends (written, stopped or failed) it stays open with the log, whose last line
// tells the end, and the stop button becomes "关  闭"; the user closes it.
class ProductionWindow : public DialogFrame, public ProductionSink {
    Q_OBJECT

public:
    ProductionWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);
    ~ProductionWindow() override;

    void setProducer(AlbumProducer producer) { m_producer = std::move(producer); }
    void setActions(ProductionActions actions) { m_actions = std::move(actions); }

    // Shows the window for the launched album type, modally, and produces the album.
    LaunchOutcome produce();
    const ProductionResult& lastResult() const { return m_result; }
    bool running() const { return m_running; }

    // "停止制作": works from the start of the production and asks first; after the run it closes the window.
    void requestStop();
    void openSaveFolder();

    static constexpr int kMaxLogLines = 32000;

    // ProductionSink
    void clearLog() override;
    void log(const QString& line) override;
    void smallBar(int maximum, int position) override;
    void mainBar(int maximum, int position) override;
    void stopEnabled(bool enabled) override;

protected:
    void closeAction() override;

private:
    class JobInteraction;
    void run();
    void finish();
    QString saveFolder() const;

    AlbumSession& m_session;
    std::unique_ptr<JobInteraction> m_jobInteraction;
    AlbumProducer m_producer;
    ProductionActions m_actions;
    ProductionResult m_result;
    bool m_running = false;
    bool m_stop = false;

    QListWidget* m_log;
    QProgressBar* m_small;
    QProgressBar* m_main;
    QPushButton* m_stopButton;
    QCheckBox* m_openFolder;
    QCheckBox* m_shutdown;
    QLineEdit* m_fileName;
};

} // namespace orvane

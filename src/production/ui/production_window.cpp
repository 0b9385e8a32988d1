/*
 * Runs one album production modally, showing its log, two progress bars and a stop button that
 * becomes a close button when the run ends. produce resets the window and schedules run on the
 * event loop that exec starts. run hands the window itself as the sink, and a JobInteraction as
 * the interaction, to the installed producer; finish then applies the after-run choices. While the
 * producer works, JobInteraction's pump lets the window's buttons be handled, and its
 * stopRequested reads the m_stop flag that requestStop sets.
 */
#include "production/ui/production_window.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "library/run_folder.h"
#include "production/output_rules.h"
#include "production/production_texts.h"
#include "production/ui/disc_image_box.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane {
namespace {

const QString kStopCaption = QStringLiteral("停止制作");
const QString kCloseCaption = QStringLiteral("关  闭");

} // namespace

// The job's view of the user: messages and questions through the application, stop from this window's
// button, the event loop pumped while the converter works.
class ProductionWindow::JobInteraction : public Interaction {
public:
    JobInteraction(ProductionWindow& window, Interaction& user) : m_window(window), m_user(user) {}
    void message(const QString& text) override { m_user.message(text); }
    bool confirm(const QString& caption, const QString& text) override {
        return m_user.confirm(caption, text);
    }
    // True once the user confirmed a stop in this window, or when RunStopRequest::signal() returns
    // non-zero.
    bool stopRequested() const override { return m_window.m_stop || RunStopRequest::signal() != 0; }
    // The producer calls this during its work; without it, clicks on the stop button would wait
    // until the run returned.
    void pump() override { QCoreApplication::processEvents(); }

private:
    ProductionWindow& m_window;
    Interaction& m_user;
};

ProductionWindow::ProductionWindow(AlbumSession& session, Interaction& interaction, QWidget* parent)
    : DialogFrame(QStringLiteral("TForm25"), QStringLiteral("制作相册"), parent), m_session(session),
      m_jobInteraction(std::make_unique<JobInteraction>(*this, interaction)) {
    resize(640, 460);
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(14, 8, 14, 12);
    m_log = new QListWidget(contentArea());
    m_log->setObjectName(QStringLiteral("lstProgress"));
    m_log->setUniformItemSizes(true); // a long log lays out in constant time a line
    layout->addWidget(m_log, 1);
    m_small = new QProgressBar(contentArea());
    m_small->setObjectName(QStringLiteral("ProgressBar_tongyong_jindutiao"));
    m_main = new QProgressBar(contentArea());
    m_main->setObjectName(QStringLiteral("ProgressBar_kaishi_zhizuo_xiangce"));
    layout->addWidget(m_small);
    layout->addWidget(m_main);

    auto* row = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("文件名:"), contentArea());
    nameLabel->setObjectName(QStringLiteral("Label7"));
    m_fileName = new QLineEdit(contentArea());
    m_fileName->setObjectName(QStringLiteral("Edit_baocun_wenjianming"));
    m_fileName->setReadOnly(true);
    m_openFolder = new QCheckBox(QStringLiteral("完成后打开保存文件夹"), contentArea());
    m_openFolder->setObjectName(QStringLiteral("CheckBox_wancheng_dakai_wenjianjia"));
    m_shutdown = new QCheckBox(QStringLiteral("完成后自动关机"), contentArea());
    m_shutdown->setObjectName(QStringLiteral("CheckBox_guanji"));
    row->addWidget(nameLabel);
    row->addWidget(m_fileName, 1);
    row->addWidget(m_openFolder);
    row->addWidget(m_shutdown);
    layout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    auto* open = new QPushButton(QStringLiteral("打开保存位置"), contentArea());
    open->setObjectName(QStringLiteral("Button1"));
    m_stopButton = new QPushButton(kStopCaption, contentArea());
    m_stopButton->setObjectName(QStringLiteral("Button_tingzhi_zhizuo"));
    m_stopButton->setProperty("accent", true);
    for (QPushButton* button : {open, m_stopButton})
        button->setMinimumSize(110, 30);
    buttons->addWidget(open);
    m_discImage = makeDiscImageBox(contentArea(), m_session.outputSettings);
    buttons->addWidget(m_discImage);
    buttons->addStretch(1);
    buttons->addWidget(m_stopButton);
    layout->addLayout(buttons);

    connect(open, &QPushButton::clicked, this, &ProductionWindow::openSaveFolder);
    connect(m_stopButton, &QPushButton::clicked, this, &ProductionWindow::requestStop);
}

ProductionWindow::~ProductionWindow() = default;

LaunchOutcome ProductionWindow::produce() {
    const OutputSettings& settings = m_session.outputSettings;
    setWindowTitle(QStringLiteral("制作") + settings.Edit_xiangce_leixing + QStringLiteral("相册"));
    m_fileName->setText(settings.Edit_xiangce_mingcheng);
    m_openFolder->setChecked(false);
    prepareDiscImageBox(m_discImage, m_session.outputSettings);
    clearLog();
    smallBar(0, 0);
    mainBar(0, 0);
    // Both are cleared before the run starts, so a stop or result from the previous production
    // cannot carry over.
    m_stop = false;
    m_result = ProductionResult{};
    // Stop works from the start: the button is live through the preparation too.
    m_stopButton->setText(kStopCaption);
    m_stopButton->setEnabled(true);
    // A zero-delay timer starts run only after exec has entered the dialog's event loop, so the
    // window is shown before the producer takes over. exec returns when the user closes the
    // window, and the outcome is read from m_result.
    QTimer::singleShot(0, this, &ProductionWindow::run);
    exec();
    return m_result.end;
}

void ProductionWindow::run() {
    m_running = true;
    // With no producer, the result keeps its default end, and only the error text is set and
    // logged.
    if (m_producer) {
        m_result = m_producer(m_session, *this, *m_jobInteraction);
    } else {
        m_result.error = QStringLiteral("no producer");
        log(m_result.error);
    }
    // m_running drops before finish, so from here a click on the stop button closes the window
    // instead of asking.
    m_running = false;
    finish();
}

void ProductionWindow::finish() {
    // Whatever the end, the window stays with its log until the user closes it; the stop button now
    // closes it.
    m_stopButton->setText(kCloseCaption);
    m_stopButton->setEnabled(true);
    // A failed run keeps its bars as they are and skips both the folder opening and the shutdown.
    if (m_result.end == LaunchOutcome::Failed)
        return;
    if (m_result.end == LaunchOutcome::Finished) {
        for (QProgressBar* bar : {m_small, m_main}) {
            // A maximum of 0 leaves nothing to fill, so the range becomes 0..1 and the value 1, a
            // full bar.
            if (bar->maximum() <= 0)
                bar->setRange(0, 1);
            bar->setValue(bar->maximum());
        }
    }
    // The folder opens for any end except a failure, a stopped run included, whereas the shutdown
    // below needs a Finished run.
    if (m_openFolder->isChecked())
        openSaveFolder();
    if (m_result.end == LaunchOutcome::Finished && m_shutdown->isChecked()) {
        if (m_actions.shutdown)
            m_actions.shutdown();
        else
            logLine(QStringLiteral("production: no shutdown action installed, nothing ran"));
    }
}

void ProductionWindow::requestStop() {
    // Outside a run the button closes the window.
    if (!m_running) {
        reject();
        return;
    }
    // A stop already confirmed is not asked about again.
    if (m_stop)
        return;
    // A stop loses the rest of the run: ask, with 取消 as the answer Enter gives.
    if (!m_jobInteraction->confirm(production_text::zhizuoXiangce, production_text::tingzhiWen))
        return;
    // m_running is still true here, so this sets the flag the producer sees through stopRequested.
    m_stop = m_running;
}

QString ProductionWindow::saveFolder() const {
    // The absolute folder of the output file, e.g. a path ending in /albums/trip.mp4 gives its
    // /albums folder.
    return QFileInfo(outputFilePath(m_session.outputSettings)).absolutePath();
}

void ProductionWindow::openSaveFolder() {
    // Without an installed opener, only a log line records the request.
    if (m_actions.openFolder)
        m_actions.openFolder(saveFolder());
    else
        logLine(
            QStringLiteral("production: no folder opener installed, nothing ran for %1").arg(saveFolder()));
}

void ProductionWindow::closeAction() {
    // Only stop and finish end a running production.
    if (!m_running)
        reject();
}

void ProductionWindow::clearLog() {
    m_log->clear();
}

void ProductionWindow::log(const QString& line) {
    // At the cap, the oldest line is taken out and deleted before the new one is added, so the
    // list never holds more than kMaxLogLines (32000) items. takeItem hands ownership of the item
    // back, hence the delete.
    if (m_log->count() >= kMaxLogLines)
        delete m_log->takeItem(0);
    m_log->addItem(line);
    if (m_log->isVisible())
        m_log->scrollToBottom();
}

void ProductionWindow::smallBar(int maximum, int position) {
    // A maximum of 0 with position 0 gives a 0..0 range, which QProgressBar shows as a busy
    // indicator; produce starts both bars that way.
    m_small->setRange(0, maximum);
    m_small->setValue(position);
}

void ProductionWindow::mainBar(int maximum, int position) {
    m_main->setRange(0, maximum);
    m_main->setValue(position);
}

void ProductionWindow::stopEnabled(bool enabled) {
    (void)enabled; // the stop button stays live through the whole run
}

} // namespace orvane

/*
 * A modal progress dialog for the album preview's preparation. run starts a 1 ms timer and enters
 * exec. The timer's handler runs the job with the bar as its progress, then accepts the dialog.
 * The close label is disabled and reject does nothing while the job runs. The two display-mode
 * buttons are made hidden, with full screen checked.
 */
#include "playback/ui/preview_preparation_window.h"

#include "album/interaction.h"
#include "dialogs/ui/bar_interaction.h"
#include "dialogs/ui/title_button_label.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>

namespace orvane {

namespace {

class PreparationInteraction : public BarInteraction {
public:
    using BarInteraction::BarInteraction;
    void advance(int steps) override {
        BarInteraction::advance(steps);
        // The job runs synchronously inside the timer handler, so pump() follows every advance of
        // the bar.
        pump();
    }
};

} // namespace

PreviewPreparationWindow::PreviewPreparationWindow(Interaction& messages, QWidget* parent)
    : DialogFrame(QStringLiteral("TForm12"), QStringLiteral("配置文件"), parent), m_messages(messages) {
    resize(460, 110);
    closeLabel()->setEnabled(false);
    m_bar = new QProgressBar(contentArea());
    m_bar->setObjectName(QStringLiteral("ProgressBar_yulan_quanbu_moban"));
    m_bar->setTextVisible(false);
    m_bar->setGeometry(20, 26, 418, 10);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer_yulan_peizhi_wenjian"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(1);
    m_fullScreen = new QRadioButton(QStringLiteral("照片全屏显示效果"), contentArea());
    m_fullScreen->setObjectName(QStringLiteral("RadioButton_quanping"));
    m_fullScreen->setChecked(true);
    m_fullScreen->hide();
    m_fitted = new QRadioButton(QStringLiteral("照片适中显示效果"), contentArea());
    m_fitted->setObjectName(QStringLiteral("RadioButton_shizhong"));
    m_fitted->hide();
}

Result<WorkFolderResult> PreviewPreparationWindow::run(const Job& job) {
    // The result stays this failure with an empty message unless the job ran.
    Result<WorkFolderResult> result = fail(QString());
    // The range starts at 0–1, before the job's progress sets it.
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    m_running = true;
    // The handler captures the local result by reference. The connection is removed after exec so
    // that no later timeout reaches this lambda once run has returned.
    QMetaObject::Connection started = connect(m_timer, &QTimer::timeout, this, [&] {
        PreparationInteraction progress(m_messages, m_bar);
        result = job(progress);
        m_running = false;
        accept();
    });
    m_timer->start();
    exec();
    disconnect(started);
    m_running = false;
    return result;
}

void PreviewPreparationWindow::reject() {
    // Escape or closing the window is ignored while the job runs.
    if (!m_running)
        DialogFrame::reject();
}

} // namespace orvane

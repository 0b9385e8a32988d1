/*
 * Runs the exit confirmation. The QuestionBox layout gains a thin bar along its bottom, and "确定"
 * runs the scratch-folder clean-up through ExitProgress, which drives that bar, then accepts and
 * calls the end-program action. m_cleaning stays set for the whole clean-up, so okAction cannot
 * start it twice and reject ignores Escape meanwhile. showEvent resets the bar and re-enables the
 * buttons each time the box opens.
 */
#include "dialogs/ui/exit_box.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "dialogs/ui/bar_progress.h"
#include "library/exit_cleanup.h"
#include "library/library_paths.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace orvane {

namespace {

constexpr int kBarHeight = 3;
constexpr int kBarAboveBottom = 5;

// The clean-up asks nothing; it only moves the box's bar.
class ExitProgress : public Interaction {
public:
    explicit ExitProgress(QProgressBar& bar) : m_bar(&bar) {}
    void message(const QString& text) override { logLine(text); }
    // Any question the clean-up asks gets no as its answer, and nothing is shown.
    bool confirm(const QString&, const QString&) override { return false; }
    void setRange(int minimum, int maximum) override { m_bar.setRange(minimum, maximum); }
    void advance(int steps) override { m_bar.advance(steps); }
    // Processing events here is what lets the bar repaint while the clean-up runs on the GUI
    // thread.
    void pump() override { QCoreApplication::processEvents(); }

private:
    BarProgress m_bar;
};

} // namespace

ExitBox::ExitBox(const AlbumSession& session, QWidget* parent)
    : QuestionBox(QStringLiteral("TForm16"), parent), m_session(session) {
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar_linshiwenjian_01"));
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 0);
    m_progress->setValue(0);
}

void ExitBox::showEvent(QShowEvent* event) {
    QuestionBox::showEvent(event);
    placeBar();
    setButtonsEnabled(true);
    m_progress->setRange(0, 0);
    m_progress->setValue(0);
    // An empty range draws as "busy": the bar only appears once there is something to show.
    m_progress->hide();
}

void ExitBox::placeBar() {
    // For a box 176 high, the bar spans the full width at y = 176 − 5 − 3 = 168, three pixels
    // tall.
    m_progress->setGeometry(0, height() - kBarAboveBottom - kBarHeight, width(), kBarHeight);
}

void ExitBox::resizeEvent(QResizeEvent* event) {
    QuestionBox::resizeEvent(event);
    placeBar();
}

void ExitBox::okAction() {
    if (m_cleaning)
        return;
    m_cleaning = true;
    setButtonsEnabled(false);
    m_progress->show();
    m_progress->raise();
    ExitProgress progress(*m_progress);
    runExitCleanup(LibraryPaths(m_session.programFolder), progress);
    m_cleaning = false;
    accept();
    (*m_endProgram)();
}

void ExitBox::cancelAction() {
    reject();
}

void ExitBox::reject() {
    // Escape or the window manager's close must not interrupt the clean-up.
    if (!m_cleaning)
        QuestionBox::reject();
}

} // namespace orvane

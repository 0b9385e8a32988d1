#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace orvane {

// TForm1, the splash: the picture Image1 (500 × 249), the loading bar ProgressBar_jiazai along its bottom
// edge and the one-shot Timer1 (1000 ms, running from creation) that starts the library loading.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // Sizes the window to its picture and lays the bar on the picture's bottom edge.
    void fitToPicture();

    QLabel* picture() const { return m_picture; }
    QProgressBar* progressBar() const { return m_bar; }
    QTimer* timer() const { return m_timer; }

    static constexpr int kBarHeight = 5;

Q_SIGNALS:
    void shown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_picture;
    QProgressBar* m_bar;
    QTimer* m_timer;
    bool m_shownOnce = false;
};

} // namespace orvane

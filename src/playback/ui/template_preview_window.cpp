/*
 * A modal window around TemplatePreview. start fills six read-only fields, opens the preview,
 * shows the mode buttons only when they are offered, and starts playing. A 5 ms precise timer
 * calls stepDue, which catches the preview up to the frame due on a 40 ms pace, shows it and
 * updates the clock. Back, Play and the mode buttons are disabled while playing. A mode change
 * rebuilds the pictures and plays from the start. When exec returns, the timer stops and the
 * preview tree is removed.
 */
#include "playback/ui/template_preview_window.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "playback/album_frame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace orvane {

namespace {
// 40 ms per frame gives 25 frames a second.
constexpr int kFrameMs = 40;
}

TemplatePreviewWindow::TemplatePreviewWindow(AlbumSession& session, Interaction& interaction, QWidget* parent)
    : DialogFrame(QStringLiteral("TForm19"), QStringLiteral("预览模板"), parent), m_session(session),
      m_interaction(interaction), m_preview(session) {
    resize(1040, 570);
    m_picture = new QLabel(contentArea());
    m_picture->setObjectName(QStringLiteral("Image_moban_yuanlan"));
    m_picture->setGeometry(10, 10, kPreviewSize.width(), kPreviewSize.height());
    m_picture->setStyleSheet(QStringLiteral("background: black;"));

    // This order must match the values array in fillInformation, which fills m_fields by position.
    const std::pair<const char*, const char*> fields[] = {
        {"Edit_mingcheng", "名称"},     {"Edit_leixing", "类型"},  {"Edit_hengzhaopian", "横照片"},
        {"Edit_shuzhaopian", "竖照片"}, {"Edit_shichang", "时长"}, {"Edit_fenlei", "分类"}};
    int y = 14;
    for (const auto& [name, caption] : fields) {
        auto* label = new QLabel(QString::fromUtf8(caption), contentArea());
        label->setGeometry(822, y, 50, 24);
        auto* edit = new QLineEdit(contentArea());
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        edit->setGeometry(874, y, 150, 24);
        m_fields.push_back(edit);
        y += 32;
    }
    auto* clockCaption = new QLabel(QStringLiteral("时间"), contentArea());
    clockCaption->setGeometry(822, y, 50, 24);
    m_clock = new QLabel(QStringLiteral("00:00:00"), contentArea());
    m_clock->setObjectName(QStringLiteral("Edit_danqian_shijian"));
    m_clock->setGeometry(874, y, 150, 24);

    m_fullScreen = new QRadioButton(QStringLiteral("照片全屏显示效果"), contentArea());
    m_fullScreen->setObjectName(QStringLiteral("RadioButton_quanping"));
    m_fullScreen->setGeometry(822, 300, 200, 24);
    m_fitted = new QRadioButton(QStringLiteral("照片适中显示效果"), contentArea());
    m_fitted->setObjectName(QStringLiteral("RadioButton_shizhong"));
    m_fitted->setGeometry(822, 330, 200, 24);
    // The handlers connect to clicked, not toggled, so start's setChecked does not call
    // changeMode.
    connect(m_fullScreen, &QRadioButton::clicked, this, [this] { changeMode(PhotoDisplayMode::FullScreen); });
    connect(m_fitted, &QRadioButton::clicked, this, [this] { changeMode(PhotoDisplayMode::Fitted); });

    const auto button = [this](const QString& name, const QString& caption, int x) {
        auto* b = new QPushButton(caption, contentArea());
        b->setObjectName(name);
        b->setGeometry(x, 472, 96, 30);
        return b;
    };
    m_play = button(QStringLiteral("Button_bofang"), QStringLiteral("播放"), 250);
    m_stop = button(QStringLiteral("Button_tingzhi"), QStringLiteral("停止"), 360);
    m_back = button(QStringLiteral("Button_fanhui"), QStringLiteral("返回"), 470);
    m_back->setProperty("accent", true);
    connect(m_play, &QPushButton::clicked, this, &TemplatePreviewWindow::playFromStart);
    connect(m_stop, &QPushButton::clicked, this, &TemplatePreviewWindow::stopPlaying);
    connect(m_back, &QPushButton::clicked, this, &TemplatePreviewWindow::closeAction);

    m_stepTimer = new QTimer(this);
    m_stepTimer->setObjectName(QStringLiteral("Timer_ShockwaveFlash_moban"));
    m_stepTimer->setTimerType(Qt::PreciseTimer);
    // Polling every 5 ms is much finer than a frame. The pace clock, not the tick count, decides
    // which frame is shown.
    m_stepTimer->setInterval(5);
    connect(m_stepTimer, &QTimer::timeout, this, &TemplatePreviewWindow::stepDue);
}

void TemplatePreviewWindow::fillInformation(const TemplatePreview::Setup& setup) {
    const TemplateManagerRow& c = setup.columns;
    const QString values[] = {c.moban, c.leixing, c.hengzhaopian, c.shuzhaopian, c.shichang, c.fenlei};
    // m_fields and values both have six entries, in the same order.
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setText(values[i]);
}

// Stop stays enabled at all times. The mode buttons are usable only while idle.
void TemplatePreviewWindow::setControlsIdle(bool idle) {
    m_back->setEnabled(idle);
    m_play->setEnabled(idle);
    m_fullScreen->setEnabled(idle);
    m_fitted->setEnabled(idle);
}

bool TemplatePreviewWindow::start(const TemplatePreview::Setup& setup, PhotoDisplayMode mode) {
    fillInformation(setup);
    m_picture->clear();
    // changeMode is ignored until open has succeeded.
    m_modesActive = false;
    if (Status opened = m_preview.open(setup, mode); !opened) {
        m_interaction.message(opened.error());
        // A failed open still removes the preview tree.
        m_preview.close();
        return false;
    }
    const bool modes = m_preview.offersDisplayModes();
    m_fullScreen->setVisible(modes);
    m_fitted->setVisible(modes);
    (mode == PhotoDisplayMode::Fitted ? m_fitted : m_fullScreen)->setChecked(true);
    m_clock->setText(m_preview.clockText());
    m_modesActive = true;
    playFromStart();
    return true;
}

void TemplatePreviewWindow::openFor(const TemplatePreview::Setup& setup, PhotoDisplayMode mode) {
    if (!start(setup, mode))
        return;
    exec();
    m_stepTimer->stop();
    m_preview.close();
}

void TemplatePreviewWindow::playFromStart() {
    setControlsIdle(false);
    m_preview.replay();
    // The pace clock restarts with the preview, so frame 0 is due at once.
    m_pace.start();
    m_stepTimer->start();
}

void TemplatePreviewWindow::stopPlaying() {
    m_stepTimer->stop();
    setControlsIdle(true);
    m_picture->clear();
}

void TemplatePreviewWindow::stepDue() {
    // 25 frames a second on a monotonic clock: a late tick skips to the frame due.
    const qint64 due = m_pace.elapsed() / kFrameMs;
    bool more = true;
    while (more && m_preview.templateFrame() < due)
        more = m_preview.step();
    // The frame is null before the first step, so the label keeps its cleared state.
    if (!m_preview.frame().isNull())
        m_picture->setPixmap(QPixmap::fromImage(m_preview.frame()));
    m_clock->setText(m_preview.clockText());
    // Once step reports the end, the last frame stays on screen and the controls come back.
    if (!more) {
        m_stepTimer->stop();
        setControlsIdle(true);
    }
}

void TemplatePreviewWindow::changeMode(PhotoDisplayMode mode) {
    // Mode buttons work only while idle, so a failed change leaves the window idle with the timer
    // stopped. The radio button then shows the mode the preview reports.
    if (!m_modesActive || mode == m_preview.displayMode())
        return;
    m_stepTimer->stop();
    if (Status changed = m_preview.setDisplayMode(mode); !changed) {
        m_interaction.message(changed.error());
        return;
    }
    playFromStart();
}

void TemplatePreviewWindow::closeAction() {
    m_stepTimer->stop();
    // Back stops the timer before accept, and close runs in openFor after exec.
    accept();
}

void TemplatePreviewWindow::reject() {
    // Escape or the window's close also stops the timer before the dialog ends.
    m_stepTimer->stop();
    DialogFrame::reject();
}

} // namespace orvane

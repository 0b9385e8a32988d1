/*
 * Builds the music and lyric preview dialog over a MusicLyricPreview, which holds the chosen song
 * and lyric, the playback and the current line. Every handler first calls into m_preview and then
 * showState, which redraws both selectors, the clocks and the panel from it, so the widgets keep
 * no state of their own. A timer ticks every kTickMs while music plays. play starts the timer only
 * when playback began, tick and stop end it, and reject stops playback before the dialog closes.
 */
#include "lyrics/ui/music_lyric_preview_window.h"

#include "album/tokens.h"
#include "lyrics/ui/lyric_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane {
namespace {

QLabel* clockLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("00:00"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(48);
    return label;
}

// Replaces the items only when the count differs, then sets the index. The blocker keeps these
// calls from reaching chooseMusic or chooseLyric.
void fillSelector(QComboBox* box, const QStringList& names, int chosen) {
    const QSignalBlocker quiet(box);
    if (box->count() != names.size()) {
        box->clear();
        box->addItems(names);
    }
    box->setCurrentIndex(chosen);
}

} // namespace

MusicLyricPreviewWindow::MusicLyricPreviewWindow(AlbumSession& session, MusicPlayer& player,
                                                 Interaction& interaction, QWidget* parent)
    : DialogFrame(QStringLiteral("TForm15"), QStringLiteral("音乐歌词预览"), parent),
      m_preview(session, player, interaction) {
    resize(720, 540);
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(10);

    auto* choices = new QHBoxLayout;
    choices->setSpacing(8);
    m_music = new QComboBox(contentArea());
    m_music->setObjectName(QStringLiteral("ComboBox_yinyue"));
    m_lyrics = new QComboBox(contentArea());
    m_lyrics->setObjectName(QStringLiteral("ComboBox_geci"));
    for (QComboBox* box : {m_music, m_lyrics}) {
        box->setMinimumWidth(200);
        // The placeholder is shown while the current index is -1, that is, while nothing is
        // chosen.
        box->setPlaceholderText(QStringLiteral("请选择"));
    }
    choices->addWidget(new QLabel(QStringLiteral("音乐文件"), contentArea()));
    choices->addWidget(m_music, 1);
    choices->addSpacing(12);
    choices->addWidget(new QLabel(QStringLiteral("歌词文件"), contentArea()));
    choices->addWidget(m_lyrics, 1);
    layout->addLayout(choices);

    m_panel = new LyricPanel(contentArea());
    layout->addWidget(m_panel, 0, Qt::AlignHCenter);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(8);
    m_current = clockLabel("Label_dangqianshijian", contentArea());
    m_total = clockLabel("Label_xianshi_zongshijian", contentArea());
    controls->addWidget(m_current);
    controls->addWidget(new QLabel(QStringLiteral("/"), contentArea()));
    controls->addWidget(m_total);
    controls->addStretch(1);
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, contentArea());
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(96, 30);
        controls->addWidget(b);
        return b;
    };
    QPushButton* playButton = button("Button_bofang_yinyue", QStringLiteral("播放音乐"));
    playButton->setProperty("accent", true);
    QPushButton* stopButton = button("Button_tingzhi_bofang", QStringLiteral("停止播放"));
    QPushButton* back = button("Button_fanhui", QStringLiteral("返回"));
    layout->addLayout(controls);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer_xianshi_yinyue_dangqian_shijian"));
    // The timer is not started here; play starts it.
    m_timer->setInterval(MusicLyricPreview::kTickMs);

    connect(playButton, &QPushButton::clicked, this, &MusicLyricPreviewWindow::play);
    connect(stopButton, &QPushButton::clicked, this, &MusicLyricPreviewWindow::stop);
    connect(back, &QPushButton::clicked, this, &MusicLyricPreviewWindow::reject);
    connect(m_timer, &QTimer::timeout, this, &MusicLyricPreviewWindow::tick);
    connect(m_music, &QComboBox::currentIndexChanged, this, [this](int row) {
        // After the user's choice, showState picks up whatever the preview now reports for both
        // selectors.
        m_preview.chooseMusic(row);
        showState();
    });
    connect(m_lyrics, &QComboBox::currentIndexChanged, this, [this](int row) {
        m_preview.chooseLyric(row);
        showState();
    });
}

bool MusicLyricPreviewWindow::prepare(const QString& mode, int row) {
    // A refused mode leaves the window unchanged and unshown.
    if (!m_preview.open(mode))
        return false;
    const QSignalBlocker quietMusic(m_music);
    const QSignalBlocker quietLyrics(m_lyrics);
    // Emptied lists differ in count from any non-empty name list, so showState refills them for
    // the mode just opened.
    m_music->clear();
    m_lyrics->clear();
    // The row the user had chosen in the list; its partner (paired song or lyric) comes with it.
    if (mode == QLatin1String(token::bofanggeci))
        m_preview.chooseLyric(row);
    else
        m_preview.chooseMusic(row);
    showState();
    return true;
}

void MusicLyricPreviewWindow::openFor(const QString& mode, int row) {
    if (prepare(mode, row))
        exec();
}

void MusicLyricPreviewWindow::play() {
    m_preview.play();
    // The timer runs only if playback actually began.
    if (m_preview.isPlaying())
        m_timer->start();
    showState();
}

void MusicLyricPreviewWindow::stop() {
    m_timer->stop();
    m_preview.stop();
    showState();
}

void MusicLyricPreviewWindow::tick() {
    m_preview.tick();
    // When playback ends on its own, the timer stops.
    if (!m_preview.isPlaying())
        m_timer->stop();
    showState();
}

void MusicLyricPreviewWindow::closeAction() {
    // The close box also goes through reject, so it stops playback too.
    reject();
}

void MusicLyricPreviewWindow::reject() {
    // Stopping first ends the timer and the playback before the dialog closes.
    stop();
    DialogFrame::reject();
}

void MusicLyricPreviewWindow::showState() {
    fillSelector(m_music, m_preview.musicNames(), m_preview.musicChoice());
    fillSelector(m_lyrics, m_preview.lyricNames(), m_preview.lyricChoice());
    // The selectors are locked while music plays, so the choice cannot change under the running
    // preview.
    m_music->setEnabled(!m_preview.isPlaying());
    m_lyrics->setEnabled(!m_preview.isPlaying());
    m_current->setText(m_preview.currentTime());
    m_total->setText(m_preview.totalTime());
    m_panel->showLabel(m_preview.line());
}

} // namespace orvane

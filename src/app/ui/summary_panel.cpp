/*
 * Shows three read-only, single-selection lists from the album session: used templates, music and
 * lyrics. Each has a number column, a stretching name column and a fixed-width third column.
 * refresh rebuilds all three lists from the session's row vectors and rewrites the music heading
 * with the total of the music durations. It runs once in the constructor, and nothing here watches
 * the session, so callers must call it again after the rows change. An event filter on the music
 * and lyric viewports turns double clicks into musicDoubleClicked and lyricsDoubleClicked.
 */
#include "app/ui/summary_panel.h"

#include "album/album_session.h"
#include "app/ui/command_buttons.h"
#include "lyrics/music_list.h"
#include "lyrics/music_texts.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvane {

namespace {

// The fixed widths below assume three columns, with column 1 stretching. A list with fewer headers
// would leave those width calls with no column to act on.
QTreeWidget* makeList(const QString& name, const QStringList& columns, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setAlternatingRowColors(true);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The name column takes whatever the fixed number and length columns leave, at any list width.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(QHeaderView::Fixed);
    list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    list->setColumnWidth(0, 34);
    list->setColumnWidth(2, 58);
    list->setStyleSheet(QStringLiteral("font-size: 12px;"));
    return list;
}

// clear deletes the previous items first, so each call replaces the contents. Each string list
// becomes one item, with its texts filling the columns in order.
void fill(QTreeWidget* list, const std::vector<QStringList>& rows) {
    list->clear();
    for (const QStringList& row : rows)
        list->addTopLevelItem(new QTreeWidgetItem(row));
}

} // namespace

SummaryPanel::SummaryPanel(const AlbumSession& session, QWidget* parent)
    : QWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("Panel_zhaiyao"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    // The music heading is built separately below because refresh rewrites its text, so the panel
    // keeps a pointer to it.
    const auto heading = [&](const QString& text) { layout->addWidget(makeGroupHeading(text, this)); };
    heading(QStringLiteral("已用模板"));
    m_templates =
        makeList(QStringLiteral("ListView_daoru_moban"),
                 {QStringLiteral("序号"), QStringLiteral("模板"), QStringLiteral("模板时长")}, this);
    // With stretch factors 2, 1 and 1, the templates list gets half of the spare height and the
    // music and lyric lists a quarter each.
    layout->addWidget(m_templates, 2);
    m_musicHeading = makeGroupHeading(QStringLiteral("音乐"), this);
    m_musicHeading->setObjectName(QStringLiteral("Label_yinyue_zongshichang"));
    layout->addWidget(m_musicHeading);
    m_music = makeList(QStringLiteral("ListView_daoru_yinyue"),
                       {QStringLiteral("序号"), QStringLiteral("音乐"), QStringLiteral("时间长度")}, this);
    m_music->setToolTip(QStringLiteral("双击试听音乐和歌词"));
    // This widens the 58 px that makeList set for this column only.
    m_music->setColumnWidth(2, 66); // hh:mm:ss
    layout->addWidget(m_music, 1);
    heading(QStringLiteral("歌词"));
    m_lyrics = makeList(QStringLiteral("ListView_daoru_geci"),
                        {QStringLiteral("序号"), QStringLiteral("歌词"), QStringLiteral("歌词格式")}, this);
    m_lyrics->setToolTip(QStringLiteral("双击试听音乐和歌词"));
    layout->addWidget(m_lyrics, 1);

    // On the whole list, not only its rows: an empty list must still answer that there is no music.
    m_music->viewport()->installEventFilter(this);
    m_lyrics->viewport()->installEventFilter(this);
    // Filling the lists here means they show the session's rows from the moment the panel is
    // built.
    refresh();
}

void SummaryPanel::refresh() {
    std::vector<QStringList> rows;
    for (const TemplateSummaryRow& row : m_session.ListView_daoru_moban)
        rows.push_back({row.xuhao, row.moban, row.mobanshichang});
    fill(m_templates, rows);
    rows.clear();
    QStringList durations;
    // Durations are collected in the same pass as the rows, so the heading's total covers exactly
    // the rows shown.
    for (const MusicSummaryRow& row : m_session.TForm2_ListView_daoru_yinyue) {
        rows.push_back({row.xuhao, row.yinyue, row.shijianchangdu});
        durations.append(row.shijianchangdu);
    }
    fill(m_music, rows);
    m_musicHeading->setText(QStringLiteral("音乐　　") + music_text::musicTotalCaption + QLatin1Char(' ') +
                            totalDurationText(durations));
    rows.clear();
    for (const LyricSummaryRow& row : m_session.ListView_daoru_geci)
        rows.push_back({row.xuhao, row.geci, row.gecigeshi});
    fill(m_lyrics, rows);
}

bool SummaryPanel::eventFilter(QObject* watched, QEvent* event) {
    // Only double clicks are checked. The viewport covers the whole list interior, so a double
    // click on blank space or on an empty list also emits.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_music->viewport())
            Q_EMIT musicDoubleClicked();
        else if (watched == m_lyrics->viewport())
            Q_EMIT lyricsDoubleClicked();
    }
    // The event is never consumed here, so the list still handles the double click itself, for
    // example by selecting a row.
    return QWidget::eventFilter(watched, event);
}

} // namespace orvane

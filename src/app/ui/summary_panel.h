#pragma once

#include <QWidget>

class QLabel;
class QTreeWidget;

namespace orvane {

class AlbumSession;

// The main window's short lists of the album: used templates ListView_daoru_moban, music
// ListView_daoru_yinyue and lyrics ListView_daoru_geci, rebuilt from the session after the windows that edit
// them close.
class SummaryPanel : public QWidget {
    Q_OBJECT

public:
    SummaryPanel(const AlbumSession& session, QWidget* parent);

    void refresh();
    QTreeWidget* templates() const { return m_templates; }
    QTreeWidget* music() const { return m_music; }
    QTreeWidget* lyrics() const { return m_lyrics; }
    QLabel* musicHeading() const { return m_musicHeading; }

Q_SIGNALS:
    void musicDoubleClicked();
    void lyricsDoubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const AlbumSession& m_session;
    QTreeWidget* m_templates;
    QTreeWidget* m_music;
    QLabel* m_musicHeading;
    QTreeWidget* m_lyrics;
};

} // namespace orvane

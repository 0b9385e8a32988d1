#pragma once

#include "dialogs/ui/dialog_frame.h"

class QPushButton;
class QRadioButton;

namespace orvane {

class AlbumSession;

// TForm7 "同步效果": whether the music follows the templates or the templates follow the music. It shows the
// mode in force when it opens, and the mode chosen stays in force when it closes.
class SyncWindow : public DialogFrame {
    Q_OBJECT

public:
    explicit SyncWindow(AlbumSession& session, QWidget* parent = nullptr);

    QRadioButton* templateSync() const { return m_templateSync; }
    QRadioButton* musicSync() const { return m_musicSync; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    AlbumSession& m_session;
    QRadioButton* m_templateSync;
    QRadioButton* m_musicSync;
    QPushButton* m_close;
};

} // namespace orvane

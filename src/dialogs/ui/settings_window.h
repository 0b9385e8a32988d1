#pragma once

#include "album/system_settings.h"
#include "dialogs/ui/dialog_frame.h"

#include <utility>
#include <vector>

class QRadioButton;
class QVBoxLayout;

namespace orvane {

class AlbumSession;

// TForm18 "系统设置": the radio groups that steer import and display. Each choice is written into the
// session's SystemSettings as soon as it is made and takes effect for the next operation that reads it.
class SettingsWindow : public DialogFrame {
    Q_OBJECT

public:
    explicit SettingsWindow(AlbumSession& session, QWidget* parent = nullptr);

    // Shows the session's settings on the radio buttons (done on every showing).
    void showSettings();
    // "恢复默认设置": the visible groups back to their defaults, without a message.
    void restoreDefaults();

protected:
    void showEvent(QShowEvent* event) override;

private:
    using Field = QString SystemSettings::*;
    struct Group {
        Field field;
        std::vector<QRadioButton*> buttons;
    };

    void addGroup(QVBoxLayout* layout, const QString& caption, Field field,
                  const std::vector<std::pair<QString, QString>>& choices, bool visible);

    AlbumSession& m_session;
    std::vector<Group> m_groups;
    bool m_showing = false;
};

} // namespace orvane

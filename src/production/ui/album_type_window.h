#pragma once

#include "dialogs/ui/dialog_frame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane {

class Interaction;
struct OutputSettings;

// TForm24 "选择相册类型": size list, current size, album type and album name over the output settings a
// production command prepared.
class AlbumTypeWindow : public DialogFrame {
    Q_OBJECT

public:
    explicit AlbumTypeWindow(Interaction& interaction, QWidget* parent = nullptr);

    // Shows the settings (size list of their type, selection, displays, empty name) without the modal loop.
    void load(OutputSettings& settings);
    // load(), then modal; true when "开始制作" accepted a name (result zhizuo_kaishi).
    bool choose(OutputSettings& settings);

    // "开始制作": refuses a name that cannot be a file name (the window stays open), else starts.
    void start();
    // "默认": the type's default size.
    void restoreDefaultSize();

protected:
    void closeAction() override;

private:
    void applySelection(int index);
    void cancel();

    Interaction& m_interaction;
    OutputSettings* m_settings = nullptr;
    QComboBox* m_sizes;
    QLabel* m_playability;
    QLineEdit* m_sizeDisplay;
    QLineEdit* m_typeDisplay;
    QLineEdit* m_name;
};

} // namespace orvane

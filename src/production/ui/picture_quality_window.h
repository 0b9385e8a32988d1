#pragma once

#include "dialogs/ui/dialog_frame.h"

class QLineEdit;
class QRadioButton;

namespace orvane {

struct OutputSettings;

// TForm6 "画面质量": TV system and picture quality, kept in the output settings for the whole run.
class PictureQualityWindow : public DialogFrame {
    Q_OBJECT

public:
    explicit PictureQualityWindow(OutputSettings& settings, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choose(const char* tvSystem, const char* quality);

    OutputSettings& m_settings;
    QRadioButton* m_pal;
    QRadioButton* m_ntsc;
    QRadioButton* m_standard;
    QRadioButton* m_high;
    QLineEdit* m_token;
};

} // namespace orvane

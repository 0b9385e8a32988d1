#pragma once

#include "dialogs/ui/dialog_frame.h"

class QTextBrowser;

namespace orvane {

// "软件简介": the introduction shown inside the program, with the studio frame. Needs no web browser and
// writes no file.
class IntroductionWindow : public DialogFrame {
    Q_OBJECT

public:
    explicit IntroductionWindow(QWidget* parent = nullptr);

    QTextBrowser* page() const { return m_page; }

private:
    QTextBrowser* m_page;
};

} // namespace orvane

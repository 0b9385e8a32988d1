/*
 * Shows the built-in introduction page as HTML in a text browser inside the studio dialog frame,
 * above a centred back button that accepts the dialog.
 */
#include "app/ui/introduction_window.h"

#include "app/introduction_page.h"

#include <QPushButton>
#include <QTextBrowser>

namespace orvane {

namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 560;

} // namespace

IntroductionWindow::IntroductionWindow(QWidget* parent)
    : DialogFrame(QStringLiteral("IntroductionWindow"), QStringLiteral("软件简介"), parent) {
    resize(kWidth, kHeight);
    // The content area is the window less 2 in width and less the title strip and bottom band in
    // height; the browser leaves 8 units at each side and 56 below for the button, so at 760 wide
    // it is 742 wide.
    const int contentWidth = kWidth - 2;
    const int contentHeight = kHeight - kStripHeight - kBottomHeight;
    m_page = new QTextBrowser(contentArea());
    m_page->setObjectName(QStringLiteral("TextBrowser_jianjie"));
    // Clicking a link does not navigate the browser away from the page.
    m_page->setOpenLinks(false);
    m_page->setStyleSheet(
        QStringLiteral("QTextBrowser { background: #17191e; border: none; padding: 8px; }"));
    m_page->setHtml(QString::fromUtf8(introductionPageHtml()));
    m_page->setGeometry(8, 6, contentWidth - 16, contentHeight - 56);

    auto* back = new QPushButton(QStringLiteral("返  回"), contentArea());
    back->setObjectName(QStringLiteral("Button_fanhui"));
    back->setProperty("accent", true);
    back->setDefault(true);
    // Centred in the content width: (758 − 96) / 2 = 331.
    back->setGeometry((contentWidth - 96) / 2, contentHeight - 42, 96, 30);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace orvane

#pragma once

#include <QByteArray>
#include <QString>

namespace orvane {

// The introduction "软件简介" shows (IntroductionWindow): one self-contained HTML page.
QByteArray introductionPageHtml();

} // namespace orvane

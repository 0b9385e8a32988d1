#pragma once

#include "album/result.h"

#include <QByteArray>
#include <QString>

namespace orvane {

// The introduction page "软件简介" opens: one self-contained HTML file that ships with the program.
QByteArray introductionPageHtml();

// The page's file beside the program; written (or refreshed) there, or in the temporary folder when the
// program's folder cannot be written. The result is the path to open.
Result<QString> writeIntroductionPage(const QString& programFolder);

} // namespace orvane

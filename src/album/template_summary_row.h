#pragma once

#include <QString>

namespace orvane {

// A row of the main window's used-template summary ListView_daoru_moban.
struct TemplateSummaryRow {
    QString xuhao;         // 序号: running position
    QString moban;         // 模板
    QString mobanshichang; // 模板时长
};

} // namespace orvane

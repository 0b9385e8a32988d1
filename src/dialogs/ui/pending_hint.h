#pragma once

#include <QString>

namespace orvane {

// The hint of a control whose work no window provides yet (disabled until its action is set).
inline const QString kPendingHint = QStringLiteral("此功能尚未开放");

} // namespace orvane

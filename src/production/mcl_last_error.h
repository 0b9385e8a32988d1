#pragma once

#include <QString>

namespace orvane {

// The error MclGetError and MclGetErrorStr report on the calling thread.
void setMclLastError(int code, const QString& text);

} // namespace orvane

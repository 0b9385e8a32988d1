#pragma once

#include <cstdio>
#include <optional>

namespace orvane {

// --help and --version print their text to `out` and give the exit code 0; they are answered from the raw
// arguments, before any window or display is needed. Anything else gives nothing and the program starts.
std::optional<int> answerInformationOptions(int argc, const char* const* argv, std::FILE* out);

} // namespace orvane

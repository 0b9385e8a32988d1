// The libFuzzer driver of one target: ORVANE_FUZZ_TARGET names its entry in fuzz_entries.cpp.
#include "fuzz/fuzz_entries.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const orvane::fuzz::Entry entry = orvane::fuzz::entryNamed(ORVANE_FUZZ_TARGET);
    entry(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}

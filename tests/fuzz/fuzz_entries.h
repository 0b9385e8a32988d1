#pragma once

#include <QByteArray>

#include <vector>

namespace orvane::fuzz {

// One way the program reads a file it is handed, fed with arbitrary bytes. The fuzz targets call these,
// and the replay test runs the kept inputs (seed corpora and the inputs of bugs found) through the same.
using Entry = void (*)(const QByteArray& data);

struct NamedEntry {
    const char* name; // the fuzz target's name and its folder below corpus/, regressions/ and dict/
    Entry entry;
};

const std::vector<NamedEntry>& entries();

// The entry of a target's name; nullptr when there is none.
Entry entryNamed(const char* name);

} // namespace orvane::fuzz

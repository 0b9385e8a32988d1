// Every kept fuzz input through the reader it was found with: the seed corpora (files of the sample library
// and the tests) and the inputs of faults found by fuzzing, which once crashed, leaked or hung a reader.
// Under `make test-asan` the same replay runs with the memory checkers.
#include "fuzz/fuzz_entries.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace orvane::fuzz {
namespace {

QStringList keptInputs(const QString& kind, const char* target) {
    QStringList files;
    const QDir dir(QStringLiteral(ORVANE_FUZZ_DATA "/%1/%2").arg(kind, QLatin1String(target)));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

void replay(const NamedEntry& e, const QStringList& files) {
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        e.entry(file.readAll());
    }
}

TEST(FuzzReplay, EveryTargetHasSeedsAndItsReaderTakesThem) {
    for (const NamedEntry& e : entries()) {
        const QStringList seeds = keptInputs(QStringLiteral("corpus"), e.name);
        EXPECT_FALSE(seeds.isEmpty()) << "no seed corpus for " << e.name;
        replay(e, seeds);
    }
}

TEST(FuzzReplay, InputsOfFoundFaultsAreReadSafely) {
    for (const NamedEntry& e : entries())
        replay(e, keptInputs(QStringLiteral("regressions"), e.name));
}

} // namespace
} // namespace orvane::fuzz

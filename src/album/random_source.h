#pragma once

#include <QtGlobal>

#include <random>

namespace orvane {

// The album's one random generator: seeded once when the session is made (from the system's entropy) or
// by the caller (orvane-cli --seed N), never re-seeded per draw, so draws within one clock tick differ and
// a seeded run repeats itself exactly.
class RandomSource {
public:
    RandomSource() : m_engine(std::random_device{}()) {}
    explicit RandomSource(quint64 seed) : m_engine(seed) {}

    void seed(quint64 value) { m_engine.seed(value); }

    // A whole number in lowest … highest, both included (lowest <= highest).
    qint64 between(qint64 lowest, qint64 highest) {
        return std::uniform_int_distribution<qint64>(lowest, highest)(m_engine);
    }
    // An index below count; -1 when count is not positive.
    qsizetype index(qsizetype count) { return count > 0 ? qsizetype(between(0, count - 1)) : -1; }

    std::mt19937_64& engine() { return m_engine; }

private:
    std::mt19937_64 m_engine;
};

} // namespace orvane

#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace orvane {

// A failure the caller can act on: one message for the user or the log, naming the file concerned.
struct Failure {
    QString message;
};

// Value-or-failure result; exceptions never cross a module boundary.
template <typename T>
class Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Failure failure) : m_state(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<T>(m_state); }
    T& value() & { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    const QString& error() const { return std::get<Failure>(m_state).message; }

private:
    std::variant<T, Failure> m_state;
};

// Success or a failure with its message.
class Status {
public:
    Status() = default;
    Status(Failure failure) : m_failure(std::move(failure)) {}
    static Status success() { return {}; }

    bool ok() const { return !m_failure.has_value(); }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return m_failure->message; }

private:
    std::optional<Failure> m_failure;
};

inline Failure fail(QString message) { return Failure{std::move(message)}; }

} // namespace orvane

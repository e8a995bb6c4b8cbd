#pragma once

#include <optional>
#include <utility>

#include <QString>

namespace lanmere {

// The outcome of an end-to-end encryption operation that may fail: a value, or the text that
// says why it failed (shown to the user after the chat service maps it).
template <typename T>
class E2EEResult
{
public:
    E2EEResult(T value) : m_value(std::move(value)) {}
    static E2EEResult failure(QString message) { return E2EEResult(std::move(message), nullptr); }

    bool isOk() const { return m_value.has_value(); }
    explicit operator bool() const { return isOk(); }
    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    const QString &error() const { return m_error; }

private:
    E2EEResult(QString message, std::nullptr_t) : m_error(std::move(message)) {}

    std::optional<T> m_value;
    QString m_error;
};

// Success without a value. Not std::monostate: QCoro keeps a task's result in a variant whose
// empty state is std::monostate, so a task returning that would never count as finished.
struct E2EESuccess
{
};
using E2EEStatus = E2EEResult<E2EESuccess>;

} // namespace lanmere

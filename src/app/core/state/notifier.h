#pragma once

#include <utility>

#include <QObject>

namespace lanmere {

// The signal half of a state holder (QObject classes cannot be templates).
class NotifierBase : public QObject
{
    Q_OBJECT
public:
    explicit NotifierBase(QObject *parent = nullptr);
    ~NotifierBase() override;

    // Ends the holder's life: later setState calls change nothing. Subclasses drop their
    // handlers and timers here and call the base; the provider container calls it.
    virtual void dispose();
    bool isDisposed() const { return m_disposed; }

Q_SIGNALS:
    void stateChanged();

private:
    bool m_disposed = false;
};

// Owns one state value (a plain struct) that is only ever replaced as a whole.
template<typename State>
class Notifier : public NotifierBase
{
public:
    explicit Notifier(State initial = State{}, QObject *parent = nullptr)
        : NotifierBase(parent), m_state(std::move(initial))
    {
    }

    const State &state() const { return m_state; }

    // Signals once per real change; an equal state (when State can be compared) is no change.
    void setState(State newState)
    {
        if (isDisposed())
            return;
        if constexpr (requires(const State &value) { bool(value == value); }) {
            if (newState == m_state)
                return;
        }
        m_state = std::move(newState);
        Q_EMIT stateChanged();
    }

    // Changes the state where it lies and signals once, for a small change to a large state
    // (a few rows added to a long list). An implicitly shared value still held elsewhere is
    // copied first, so holders of an earlier copy keep what they had.
    template<typename Change>
    void updateState(Change &&change)
    {
        if (isDisposed())
            return;
        std::forward<Change>(change)(m_state);
        Q_EMIT stateChanged();
    }

private:
    State m_state;
};

} // namespace lanmere

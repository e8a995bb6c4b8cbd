#pragma once

#include "core/platform/app_lifecycle.h"

namespace lanmere::testing {

// A lifecycle the test sets; starts resumed.
class FakeAppLifecycle final : public AppLifecycle
{
    Q_OBJECT
public:
    explicit FakeAppLifecycle(State state = State::Resumed, QObject *parent = nullptr)
        : AppLifecycle(parent), m_state(state)
    {
    }

    State state() const override { return m_state; }

    // Signals like the real one: only when the state changes.
    void setState(State state)
    {
        if (state == m_state)
            return;
        m_state = state;
        Q_EMIT stateChanged(state);
    }

private:
    State m_state;
};

} // namespace lanmere::testing

#pragma once

#include "core/platform/app_lifecycle.h"

namespace lanmere {

// The lifecycle from QGuiApplication's application state; detached once the application is
// about to quit. Without a GUI application it stays resumed.
class QtAppLifecycle final : public AppLifecycle
{
    Q_OBJECT
public:
    explicit QtAppLifecycle(QObject *parent = nullptr);

    State state() const override { return m_state; }

    static State stateFrom(Qt::ApplicationState state);

private:
    void setState(State state);

    State m_state = State::Resumed;
};

} // namespace lanmere

#pragma once

#include <QObject>

namespace lanmere {

// The application's lifecycle state as the client's services react to it: resumed while in
// front and used, inactive while shown without focus, hidden, paused (suspended by the
// system), detached (shutting down).
class AppLifecycle : public QObject
{
    Q_OBJECT
public:
    enum class State { Resumed, Inactive, Hidden, Paused, Detached };
    Q_ENUM(State)

    using QObject::QObject;

    virtual State state() const = 0;

Q_SIGNALS:
    // Only on a real change.
    void stateChanged(lanmere::AppLifecycle::State state);
};

} // namespace lanmere

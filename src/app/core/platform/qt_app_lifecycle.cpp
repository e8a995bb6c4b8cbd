/*
 * Maps Qt's application state to the lifecycle's states and announces changes. The constructor
 * takes the first reading silently; after that both application signals go through setState(),
 * which drops repeats.
 */
#include "qt_app_lifecycle.h"

#include <QGuiApplication>

namespace lanmere {

QtAppLifecycle::QtAppLifecycle(QObject *parent) : AppLifecycle(parent)
{
    // The application object must exist before this one: the connections are made only here.
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application)
        return;
    m_state = stateFrom(QGuiApplication::applicationState());
    connect(application, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { setState(stateFrom(state)); });
    connect(application, &QCoreApplication::aboutToQuit, this, [this] { setState(State::Detached); });
}

AppLifecycle::State QtAppLifecycle::stateFrom(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return State::Resumed;
    case Qt::ApplicationInactive:
        return State::Inactive;
    case Qt::ApplicationHidden:
        return State::Hidden;
    case Qt::ApplicationSuspended:
        return State::Paused;
    }
    // Reached only by a value outside the four cases.
    return State::Inactive;
}

void QtAppLifecycle::setState(State state)
{
    // Nothing follows shutting down, whatever the platform reports on the way out.
    if (state == m_state || m_state == State::Detached)
        return;
    // Stored before the signal, so a slot that calls state() sees the new value.
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace lanmere

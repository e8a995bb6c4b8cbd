#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace lanmere::testing {

// A dbus-daemon of the test's own, so services and clients meet on a bus nothing else uses.
// Connections made through connect() get unique names and are all dropped by disconnectAll().
class PrivateSessionBus
{
public:
    PrivateSessionBus() = default;
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    // Starts the daemon; an empty text when it runs, else why it cannot (for QSKIP/QFAIL).
    QString start();
    QString address() const { return m_address; }

    QDBusConnection connect(const QString &name);
    void disconnectAll();

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

} // namespace lanmere::testing

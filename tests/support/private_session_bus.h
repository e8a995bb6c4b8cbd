#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace lanmere::testing {

// A dbus-daemon of the test's own, so services and clients meet on a bus nothing else uses.
// It starts no service on demand: a name is served only by whoever the test starts, never by a
// desktop daemon the machine happens to have installed (a keyring started with a throwaway home
// would otherwise hold the name for the rest of the run).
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
    QTemporaryDir m_configDir;
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

} // namespace lanmere::testing

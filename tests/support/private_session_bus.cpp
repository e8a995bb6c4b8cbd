/*
 * Runs a dbus-daemon from a configuration written to a temporary directory and hands out
 * connections to it. start() has to succeed before connect(), since it reads the address that
 * connect() uses from the daemon's output. The names of opened connections are kept so that they
 * can be closed together, at the latest on destruction.
 */
#include "support/private_session_bus.h"

#include <QFile>
#include <QStandardPaths>

namespace lanmere::testing {

PrivateSessionBus::~PrivateSessionBus()
{
    // The connections go first, while the daemon they talk to is still running.
    disconnectAll();
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }
}

QString PrivateSessionBus::start()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        return QStringLiteral("dbus-daemon is not installed");
    // The standard session configuration without its service directories.
    const QString config = m_configDir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!m_configDir.isValid() || !file.open(QIODevice::WriteOnly))
        return QStringLiteral("no room for the bus configuration");
    file.write(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
    // Closing flushes the buffered text, so the daemon finds the whole configuration when it reads
    // the file.
    file.close();
    // Without forking, the daemon stays the process that m_daemon controls, so terminate() reaches
    // it. The address goes to descriptor 1, its standard output.
    m_daemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted())
        return QStringLiteral("dbus-daemon did not start");
    // Output may arrive in pieces, so this waits for a full line; the ten seconds start anew with
    // each piece.
    while (!m_daemon.canReadLine()) {
        if (!m_daemon.waitForReadyRead(10000))
            return QStringLiteral("dbus-daemon printed no address");
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    return m_address.isEmpty() ? QStringLiteral("dbus-daemon printed no address") : QString();
}

QDBusConnection PrivateSessionBus::connect(const QString &name)
{
    // The count of open names makes each one distinct: connect("a") then connect("b") give `a-0`
    // and `b-1`. It restarts at 0 after disconnectAll(), when the old names are free again.
    const QString unique = QStringLiteral("%1-%2").arg(name).arg(m_connections.size());
    m_connections.append(unique);
    return QDBusConnection::connectToBus(m_address, unique);
}

void PrivateSessionBus::disconnectAll()
{
    for (const QString &name : std::as_const(m_connections))
        QDBusConnection::disconnectFromBus(name);
    m_connections.clear();
}

} // namespace lanmere::testing

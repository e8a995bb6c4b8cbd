#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTimer>

#include <cstdio>
#include <vector>

#include "support/private_session_bus.h"
#include "bench_paths.h"

namespace lanmere::bench {

// One run of a client or baseline process that prints "lanmere: <event>" lines, for the
// benchmarks that time or measure whole processes.
class TracedProcess
{
public:
    TracedProcess(const QString &program, const QProcessEnvironment &environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process, [this] { read(); });
        m_clock.start();
        m_process.start(program, {});
    }
    ~TracedProcess()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }
    TracedProcess(const TracedProcess &) = delete;
    TracedProcess &operator=(const TracedProcess &) = delete;

    // Milliseconds from the start to the line "lanmere: <event>" (when it was read); negative
    // when it did not come within 30 s. The event loop runs meanwhile (an in-process server
    // may serve the process).
    double waitFor(const QByteArray &event)
    {
        if (!m_seen.contains(event) && m_process.state() != QProcess::NotRunning) {
            m_awaited = event;
            runLoop(30000);
            m_awaited.clear();
        }
        return m_seen.value(event, -1);
    }

    // The events printed so far.
    QList<QByteArray> events() const { return m_seen.keys(); }

    // Lets the process run for `ms` milliseconds.
    void idle(int ms) { runLoop(ms); }

    // A "Vm…" value of /proc/<pid>/status, in MiB; negative when unreadable.
    double statusMiB(const QByteArray &key) const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(key + ':'))
                return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
        return -1;
    }

    // Milliseconds from SIGTERM to the process's end; negative when it took over 10 s or did not
    // end on its own with exit code 0.
    double quit()
    {
        QElapsedTimer clock;
        double ms = -1;
        const QMetaObject::Connection ended = QObject::connect(
            &m_process, &QProcess::finished, &m_process, [&] { ms = double(clock.nsecsElapsed()) / 1e6; });
        clock.start();
        m_process.terminate();
        if (m_process.state() != QProcess::NotRunning)
            runLoop(10000);
        QObject::disconnect(ended);
        if (ms < 0)
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0 ? ms : -1;
    }

private:
    // Until the time is up, the awaited line came or the process ended.
    void runLoop(int ms)
    {
        QEventLoop loop;
        m_loop = &loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        const QMetaObject::Connection ended = QObject::connect(&m_process, &QProcess::finished, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(ended);
        m_loop = nullptr;
    }

    void read()
    {
        const double at = double(m_clock.nsecsElapsed()) / 1e6;
        m_pending += m_process.readAllStandardOutput();
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 1);
            if (line.startsWith("lanmere: ") && !m_seen.contains(line.mid(9)))
                m_seen.insert(line.mid(9), at);
        }
        if (m_loop && !m_awaited.isEmpty() && m_seen.contains(m_awaited))
            m_loop->quit();
    }

    QProcess m_process;
    QElapsedTimer m_clock;
    QByteArray m_pending;
    QHash<QByteArray, double> m_seen;
    QByteArray m_awaited;
    QEventLoop *m_loop = nullptr;
};

// What a whole-process benchmark runs: the client from the folder named by its first argument
// (by default the one built beside it) and the empty window beside the benchmark, both on a
// session bus of the benchmark's own, offscreen and tracing, with the home in $HOME (set per
// run) and none of the caller's XDG folders.
class ProcessBench
{
public:
    ProcessBench(int argc, char *argv[])
        : m_client(QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : lanmere::bench::binDir())
                       .filePath(QStringLiteral("lanmere"))),
          m_baseline(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_empty_window"))
    {
    }

    // False, with the reason on standard error, when the bus does not start.
    bool start()
    {
        const QString why = m_bus.start();
        if (!why.isEmpty())
            std::fprintf(stderr, "no session bus: %s\n", qPrintable(why));
        return why.isEmpty();
    }

    const QString &client() const { return m_client; }
    const QString &baseline() const { return m_baseline; }
    QString busAddress() const { return m_bus.address(); }

    QProcessEnvironment environment(const QString &home) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LANMERE_TRACE_STARTUP"), QStringLiteral("1"));
        return environment;
    }

private:
    QString m_client;
    QString m_baseline;
    testing::PrivateSessionBus m_bus;
};

} // namespace lanmere::bench

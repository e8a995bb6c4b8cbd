/*
 * Starts Xvfb, learns its display number through a pipe and points the environment at it, so that
 * an application made afterwards connects there. A failed start leaves the environment untouched
 * and a reason in m_problem. The OpenGL check creates a trial context and pins the loaded driver
 * in memory.
 */
#include "support/private_x_server.h"

#include <cstring>
#include <dlfcn.h>
#include <link.h>

#include <QOpenGLContext>
#include <QProcess>
#include <QStandardPaths>

namespace lanmere::testing {

PrivateXServer::PrivateXServer(const QByteArray &platform)
{
    const QString binary = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (binary.isEmpty()) {
        m_problem = QStringLiteral("Xvfb is not installed");
        return;
    }
    auto process = std::make_unique<QProcess>();
    // -displayfd: the server picks a free display and writes its number once it accepts clients.
    process->start(binary, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
    QByteArray number;
    if (process->waitForStarted(10000)) {
        // The number may come in pieces, and only the line break shows that it is complete.
        while (!number.contains('\n') && process->waitForReadyRead(10000))
            number += process->readAllStandardOutput();
    }
    number = number.trimmed();
    if (number.isEmpty()) {
        m_problem = QStringLiteral("Xvfb did not start: ") + QString::fromUtf8(process->readAllStandardError());
        process->kill();
        process->waitForFinished();
        return;
    }
    // A written number of 99 becomes the display name `:99`.
    qputenv("DISPLAY", ":" + number);
    qputenv("QT_QPA_PLATFORM", platform);
    // Handed over last, so isRunning() is true only once the environment is set; on the early
    // returns it stays null.
    m_process = std::move(process);
}

PrivateXServer::~PrivateXServer()
{
    if (m_process) {
        m_process->terminate();
        m_process->waitForFinished();
    }
}

QString PrivateXServer::openGLProblem() const
{
    if (!isRunning())
        return m_problem;
    QOpenGLContext probe;
    if (!probe.create())
        return QStringLiteral("no OpenGL on the private X server");
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *) {
            // RTLD_NOLOAD loads nothing new and only finds what is already mapped; RTLD_NODELETE
            // then keeps it mapped. The handle is dropped because it is not needed for that.
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero tells dl_iterate_phdr to go on to the next library.
            return 0;
        },
        nullptr);
    return {};
}

} // namespace lanmere::testing

#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QTest>

#include <memory>

class QProcess;

namespace lanmere::testing {

// An X server of the test's own (Xvfb on a free display), for what only a real display gives:
// global hotkeys, OpenGL. Start it before the application, which then connects to it.
class PrivateXServer
{
public:
    // Points DISPLAY at the server and the application at `platform` once it accepts clients.
    explicit PrivateXServer(const QByteArray &platform = "xcb");
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    bool isRunning() const { return m_process != nullptr; }
    // Why it is not running.
    QString problem() const { return m_problem; }

    // Why shader effects cannot be drawn on it (not running, no OpenGL), empty when they can. Once
    // OpenGL works, its driver is kept loaded to the end of the process: Mesa unloads it when the
    // display closes, before the leak check, and what the driver still holds through its own
    // globals would be reported as leaked.
    QString openGLProblem() const;

private:
    std::unique_ptr<QProcess> m_process;
    QString m_problem;
};

// A test's main on a private X server: `server` points at it while the test runs, and
// `beforeApplication` runs once the server is up and before the application is made.
template<typename Test, typename Application = QGuiApplication, typename BeforeApplication = void (*)()>
int runOnPrivateXServer(int argc, char *argv[], PrivateXServer *&server, BeforeApplication beforeApplication = [] {})
{
    PrivateXServer running;
    server = &running;
    beforeApplication();
    Application application(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace lanmere::testing

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include "lanmere_test_paths.h"

// Starts the real executable, as a user would, and ends it as a session manager would.
class TestHostProcess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void drawsFirstFrameAndQuitsCleanly();
    void failsWithExitCodeOneWithoutItsModule();
};

namespace {
QString hostBinary()
{
    return QStringLiteral(LANMERE_BIN_DIR "/lanmere");
}

QProcessEnvironment traceEnvironment()
{
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANMERE_TRACE_STARTUP"), QStringLiteral("1"));
    // The splash's image stays in Qt's cache past the leak check; full stacks through Qt let
    // tests/lsan.supp tell that apart from our own leaks, as in the screen tests.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("fast_unwind_on_malloc=0"));
    return env;
}
} // namespace

void TestHostProcess::drawsFirstFrameAndQuitsCleanly()
{
    QProcess host;
    host.setProcessEnvironment(traceEnvironment());
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(hostBinary(), {QStringLiteral("--some-flag"), QStringLiteral("two words")});
    QVERIFY2(host.waitForStarted(10000), qPrintable(host.errorString()));

    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += host.readAll()).contains("lanmere: first frame")
                                 || host.state() == QProcess::NotRunning,
                             60000);
    QVERIFY2(host.state() == QProcess::Running, output.constData());
    // The splash first; with no session remembered, the sign-in page follows.
    QTRY_VERIFY_WITH_TIMEOUT((output += host.readAll()).contains("lanmere: location /login")
                                 || host.state() == QProcess::NotRunning,
                             60000);
    QVERIFY2(output.indexOf("lanmere: location /\n") >= 0
                 && output.indexOf("lanmere: location /\n") < output.indexOf("lanmere: location /login"),
             output.constData());

    // Ended while the sign-in page still moves in: the view goes down with nothing to report.
    host.terminate();
    QVERIFY(host.waitForFinished(30000));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);
    output += host.readAll();
    QVERIFY2(!output.contains("qrc:/"), output.constData());
}

void TestHostProcess::failsWithExitCodeOneWithoutItsModule()
{
    // A copy of the executable with no data folder beside it cannot load its module.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("lanmere"));
    QVERIFY(QFile::copy(hostBinary(), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner);

    QProcess host;
    auto env = traceEnvironment();
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(LANMERE_BIN_DIR));
    host.setProcessEnvironment(env);
    host.start(copy);
    QVERIFY(host.waitForFinished(60000));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 1);
}

QTEST_GUILESS_MAIN(TestHostProcess)
#include "tst_host_process.moc"

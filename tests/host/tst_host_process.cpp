#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include "lanmere_test_paths.h"

// Starts the real executable, as a user would, and ends it as a session manager would.
class TestHostProcess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void drawsFirstFrameAndQuitsCleanly();
    void passesItsArgumentsAsValidText();
    void quittingKeepsTheLastWrites();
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
    return env;
}
} // namespace

void TestHostProcess::drawsFirstFrameAndQuitsCleanly()
{
    QProcess host;
    // Freed in full on the way out, so the leak check sees what the client lost.
    QProcessEnvironment env = traceEnvironment();
    env.insert(QStringLiteral("LANMERE_TEARDOWN_AT_EXIT"), QStringLiteral("1"));
    host.setProcessEnvironment(env);
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(hostBinary(), {QStringLiteral("--some-flag"), QStringLiteral("two words")});
    QVERIFY2(host.waitForStarted(10000), qPrintable(host.errorString()));

    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += host.readAll()).contains("lanmere: first frame")
                                 || host.state() == QProcess::NotRunning,
                             60000);
    QVERIFY2(host.state() == QProcess::Running, output.constData());
    // The plug-ins are registered before the first frame, and loaded nothing: Qt WebEngine
    // comes with the first web view and Qt Multimedia with the first sound, neither at the
    // first frame.
    QVERIFY2(output.indexOf("lanmere: plugins registered\n") >= 0
                 && output.indexOf("lanmere: plugins registered\n") < output.indexOf("lanmere: first frame"),
             output.constData());
    QFile maps(QStringLiteral("/proc/%1/maps").arg(host.processId()));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray libraries = maps.readAll();
    QVERIFY(!libraries.contains("libQt6WebEngine"));
    QVERIFY(!libraries.contains("libQt6Multimedia"));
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

// What the program was started with reaches the client as text; bytes that are no UTF-8 come
// through as an empty argument, in their place.
void TestHostProcess::passesItsArgumentsAsValidText()
{
    QProcess host;
    host.setProcessEnvironment(traceEnvironment());
    host.setProcessChannelMode(QProcess::MergedChannels);
    // Only a shell can hand the program bytes that are not text.
    host.start(QStringLiteral("/bin/sh"),
               {QStringLiteral("-c"), QStringLiteral("exec \"$0\" word 'two words' \"$(printf '\\377\\376')\""),
                hostBinary()});
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += host.readAll()).contains("lanmere: arguments")
                                 || host.state() == QProcess::NotRunning,
                             60000);
    // As the client holds them once started.
    QVERIFY2(output.contains("lanmere: arguments [\"word\",\"two words\",\"\"]\n"), output.constData());
    host.terminate();
    QVERIFY(host.waitForFinished(30000));
    QCOMPARE(host.exitCode(), 0);
}

// Once the process has ended on SIGTERM (without taking its objects apart, as it does by
// default), what it wrote is on the disk: the store's last
// transaction committed, its log folded into the file (the schema, in a fresh home) and its
// lock given back, and
// the window's placement, saved at the latest as the client quits, in the preferences.
void TestHostProcess::quittingKeepsTheLastWrites()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    auto env = traceEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"})
        env.remove(QString::fromLatin1(name));
    QProcess host;
    host.setProcessEnvironment(env);
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(hostBinary());
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += host.readAll()).contains("lanmere: location /login")
                                 || host.state() == QProcess::NotRunning,
                             60000);
    QVERIFY2(host.state() == QProcess::Running, output.constData());
    host.terminate();
    QVERIFY(host.waitForFinished(30000));
    QCOMPARE(host.exitCode(), 0);

    const QString store = home.filePath(QStringLiteral("Documents/default.isar"));
    QVERIFY(QFileInfo::exists(store));
    QVERIFY(!QFileInfo::exists(store + QStringLiteral("-wal")));
    QVERIFY(!QFileInfo::exists(store + QStringLiteral(".lock")));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(store);
        QVERIFY(db.open());
        QSqlQuery version(QStringLiteral("PRAGMA user_version"), db);
        QVERIFY(version.next());
        QVERIFY(version.value(0).toInt() > 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    QSettings preferences(home.filePath(QStringLiteral(".config/Lanmere/Lanmere/preferences.ini")), QSettings::IniFormat);
    QVERIFY2(preferences.contains(QStringLiteral("window_width")), qPrintable(preferences.allKeys().join(u' ')));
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

#include <QCoroTask>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "core/platform/keychain_secure_store.h"
#include "support/heap_text.h"
#include "support/in_memory_secure_store.h"
#include "support/manual_scheduler.h"
#include "support/scoped_env.h"

using namespace std::chrono_literals;
using lanmere::KeychainSecureStore;
using lanmere::SecureStoreResult;
using lanmere::testing::InMemorySecureStore;
using lanmere::testing::heapText;
using lanmere::testing::ManualScheduler;
using lanmere::testing::ScopedEnv;
using Status = SecureStoreResult::Status;

// QFETCH and addColumn carry values through the meta-type system, so the enum has to be declared
// to it, at global scope.
Q_DECLARE_METATYPE(InMemorySecureStore::Operation)

namespace {

// Set in the child's environment alone, this variable tells the test program which side it is on.
// Its presence is what counts, not its value.
const char *const privateKeyringChild = "LANMERE_TEST_PRIVATE_KEYRING";
const QString testService = QStringLiteral("Lanmere test");

} // namespace

class TestSecureStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void inMemoryRoundTrip();
    void inMemoryFailuresLeaveEntriesAlone_data();
    void inMemoryFailuresLeaveEntriesAlone();
    void inMemoryLatencyRunsOnTheScheduler();
    void keychainWithoutSessionBusFailsQuickly();
    void keychainOnPrivateKeyringRoundTrip();
    // Last: the hung connection attempt it leaves behind must not delay the others.
    void keychainTimesOutWhenKeyringNeverAnswers();
};

// The second write must overwrite the first, and removing an entry that is already gone still
// counts as success.
void TestSecureStore::inMemoryRoundTrip()
{
    InMemorySecureStore store;
    QCOMPARE(QCoro::waitFor(store.read(heapText("auth_token"))).status(), Status::NotFound);
    QVERIFY(QCoro::waitFor(store.write(heapText("auth_token"), heapText("t1"))).isOk());
    QVERIFY(QCoro::waitFor(store.write(heapText("auth_token"), heapText("t2"))).isOk());
    const SecureStoreResult read = QCoro::waitFor(store.read(heapText("auth_token")));
    QVERIFY(read.isOk());
    QCOMPARE(read.value(), QStringLiteral("t2"));
    QVERIFY(QCoro::waitFor(store.remove(heapText("auth_token"))).isOk());
    QVERIFY(QCoro::waitFor(store.remove(heapText("auth_token"))).isOk());
    QCOMPARE(QCoro::waitFor(store.read(heapText("auth_token"))).status(), Status::NotFound);
}

void TestSecureStore::inMemoryFailuresLeaveEntriesAlone_data()
{
    QTest::addColumn<InMemorySecureStore::Operation>("failing");
    QTest::newRow("read") << InMemorySecureStore::Operation::Read;
    QTest::newRow("write") << InMemorySecureStore::Operation::Write;
    QTest::newRow("remove") << InMemorySecureStore::Operation::Remove;
}

// The calls run in a fixed order on one entry: read "u1", read a missing key, write "u2", remove.
// With Remove failing, "u2" must still be there at the end. In the other rows the remove succeeds
// and the key is gone.
void TestSecureStore::inMemoryFailuresLeaveEntriesAlone()
{
    QFETCH(InMemorySecureStore::Operation, failing);
    using Op = InMemorySecureStore::Operation;
    InMemorySecureStore store;
    store.setEntry(QStringLiteral("user_id"), QStringLiteral("u1"));
    store.setFailing(failing);

    const SecureStoreResult read = QCoro::waitFor(store.read(heapText("user_id")));
    const SecureStoreResult readMissing = QCoro::waitFor(store.read(heapText("missing")));
    const SecureStoreResult write = QCoro::waitFor(store.write(heapText("user_id"), heapText("u2")));
    const SecureStoreResult remove = QCoro::waitFor(store.remove(heapText("user_id")));

    QCOMPARE(read.status(), failing == Op::Read ? Status::Error : Status::Ok);
    // A failing read reports Error even for a key that does not exist, so a caller cannot take a
    // broken store for an empty one.
    QCOMPARE(readMissing.status(), failing == Op::Read ? Status::Error : Status::NotFound);
    QCOMPARE(write.status(), failing == Op::Write ? Status::Error : Status::Ok);
    QCOMPARE(remove.status(), failing == Op::Remove ? Status::Error : Status::Ok);
    for (const SecureStoreResult &result : {read, readMissing, write, remove}) {
        // An error message is present exactly when the result is an error, so NotFound comes
        // without one.
        QCOMPARE(result.isError(), !result.errorMessage().isEmpty());
        if (result.isError())
            QVERIFY(result.value().isEmpty());
    }
    if (failing == Op::Remove)
        QCOMPARE(store.entries().value(QStringLiteral("user_id")), QStringLiteral("u2"));
    else
        QVERIFY(!store.entries().contains(QStringLiteral("user_id")));
    if (failing == Op::Write)
        QVERIFY(read.value() == QStringLiteral("u1"));
}

void TestSecureStore::inMemoryLatencyRunsOnTheScheduler()
{
    // The store is never handed this clock, yet advancing it drives the store's latency. The clock
    // is therefore set up before any operation starts.
    ManualScheduler clock;
    InMemorySecureStore store;
    store.setLatency(100ms);
    auto write = store.write(heapText("k"), heapText("v"));
    auto read = store.read(heapText("k"));
    clock.advance(99ms);
    QVERIFY(!write.isReady());
    QVERIFY(!read.isReady());
    // A write takes effect when its latency ends, not when it is called: at 99 ms of 100 the store
    // is still empty.
    QVERIFY(store.entries().isEmpty());
    clock.advance(1ms);
    QVERIFY(write.isReady());
    QVERIFY(read.isReady());
    // Both were in flight together: the read settled against the store as the write left it.
    QCOMPARE(QCoro::waitFor(read).value(), QStringLiteral("v"));
}

void TestSecureStore::keychainWithoutSessionBusFailsQuickly()
{
    if (qEnvironmentVariableIsSet(privateKeyringChild))
        QSKIP("runs in the parent process only");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    const ScopedEnv noDisplay("DISPLAY", std::nullopt); // no autolaunch of a bus either
    const ScopedEnv noDesktop("XDG_CURRENT_DESKTOP", std::nullopt);
    // A fallback that saved to the configuration directory would land in this temporary one, where
    // the file search at the end looks.
    const ScopedEnv config("XDG_CONFIG_HOME", home.path().toUtf8());

    KeychainSecureStore store(testService);
    QElapsedTimer elapsed;
    elapsed.start();
    const SecureStoreResult write = QCoro::waitFor(store.write(heapText("auth_token"), heapText("secret-token-value")));
    const SecureStoreResult read = QCoro::waitFor(store.read(heapText("auth_token")));
    const SecureStoreResult remove = QCoro::waitFor(store.remove(heapText("auth_token")));

    QCOMPARE(write.status(), Status::Error);
    QCOMPARE(read.status(), Status::Error); // unavailable, not "signed out"
    QCOMPARE(remove.status(), Status::Error);
    QVERIFY(!write.errorMessage().contains(QStringLiteral("secret-token-value")));
    // The limit covers the write, the read and the remove together, in real time.
    QVERIFY2(elapsed.elapsed() < 4000, "each operation must fail, not wait for its time-out");

    // And nothing went to a plain file instead.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Hidden files and subdirectories are part of the search, as a dot file would otherwise go
    // unnoticed. On failure the message names the first file found.
    QVERIFY2(!files.hasNext(), qPrintable(files.hasNext() ? files.next() : QString()));
}

// Plays two roles. The parent prepares an isolated environment and runs this same function of this
// same program inside it; the child, recognised by the variable, does the actual store checks. The
// parent then turns the child's exit code and output into its own pass, skip or failure.
void TestSecureStore::keychainOnPrivateKeyringRoundTrip()
{
    if (qEnvironmentVariableIsSet(privateKeyringChild)) {
        // Inside a private session bus with a fresh keyring (started below).
        KeychainSecureStore store(testService);
        // This first write doubles as a probe: if it fails the keyring is unusable and the test
        // skips, while later errors count as failures. The value also carries non-ASCII text, and
        // is read back after the other key was written twice.
        const SecureStoreResult first = QCoro::waitFor(store.write(heapText("auth_user_data"), heapText("{\"n\":\"中文\"}")));
        if (first.isError())
            QSKIP(qPrintable(QStringLiteral("keyring unavailable: ") + first.errorMessage()));
        QCOMPARE(QCoro::waitFor(store.read(heapText("auth_token"))).status(), Status::NotFound);
        QVERIFY(QCoro::waitFor(store.write(heapText("auth_token"), heapText("t1"))).isOk());
        QVERIFY(QCoro::waitFor(store.write(heapText("auth_token"), heapText("t2"))).isOk());
        const SecureStoreResult token = QCoro::waitFor(store.read(heapText("auth_token")));
        QCOMPARE(token.status(), Status::Ok);
        QCOMPARE(token.value(), QStringLiteral("t2"));
        QCOMPARE(QCoro::waitFor(store.read(heapText("auth_user_data"))).value(), QStringLiteral("{\"n\":\"中文\"}"));
        QVERIFY(QCoro::waitFor(store.remove(heapText("auth_token"))).isOk());
        QVERIFY(QCoro::waitFor(store.remove(heapText("auth_token"))).isOk());
        QCOMPARE(QCoro::waitFor(store.read(heapText("auth_token"))).status(), Status::NotFound);
        // Another service's entries are its own.
        KeychainSecureStore other(testService + QStringLiteral(" other"));
        QCOMPARE(QCoro::waitFor(other.read(heapText("auth_user_data"))).status(), Status::NotFound);
        // Without this return the child would go on to start a child of its own.
        return;
    }

    const QString runSession = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (runSession.isEmpty() || keyring.isEmpty())
        QSKIP("dbus-run-session or gnome-keyring-daemon is not installed");

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("run")));
    // A runtime directory is expected to be accessible to its owner alone.
    QVERIFY(QFile::setPermissions(home.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inherited values could lead the child to the developer's own session bus and keyring.
    // dbus-run-session supplies a new bus address itself.
    for (const char *name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "XDG_CURRENT_DESKTOP", "GNOME_KEYRING_CONTROL"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    environment.insert(QString::fromLatin1(privateKeyringChild), QStringLiteral("1"));

    // The password on stdin creates the login keyring without a prompt; exit 77 tells us the
    // daemon would not start.
    const QString script = QStringLiteral(
        "printf lanmere-test | \"$1\" --unlock --components=secrets >/dev/null 2>&1 || exit 77\n"
        "exec \"$2\" keychainOnPrivateKeyringRoundTrip\n");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // After "-c" and the script, the next "sh" becomes $0, the daemon's path $1 and this program
    // $2. Because the script ends in exec, the exit code that comes back is the test's own, or 77
    // from the script.
    child.start(runSession, {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                             QStringLiteral("sh"), keyring, QCoreApplication::applicationFilePath()});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        QFAIL("the private keyring run did not finish");
    }
    const QString output = QString::fromUtf8(child.readAll());
    // This has to come before the general check below, which would report 77 as a failure.
    if (child.exitCode() == 77)
        QSKIP("gnome-keyring-daemon would not start here");
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    // A skipped test also exits with 0, so the skip is recognised by its output line and passed on
    // with the first two lines of text after the marker.
    if (output.contains(QStringLiteral("SKIP   :")))
        QSKIP(qPrintable(output.section(QStringLiteral("SKIP   :"), 1).section(u'\n', 0, 1).trimmed()));
    // Exit code 0 alone does not prove that the function ran; its PASS line does.
    QVERIFY2(output.contains(QStringLiteral("PASS   : TestSecureStore::keychainOnPrivateKeyringRoundTrip()")), qPrintable(output));
}

void TestSecureStore::keychainTimesOutWhenKeyringNeverAnswers()
{
    if (qEnvironmentVariableIsSet(privateKeyringChild))
        QSKIP("runs in the parent process only");
    // A "session bus" that accepts connections and never says a word.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QLocalServer silentBus;
    silentBus.setSocketOptions(QLocalServer::UserAccessOption);
    QVERIFY(silentBus.listen(dir.filePath(QStringLiteral("bus"))));
    // Client libraries find the bus through this address, so it must be in place before the store
    // makes its first call.
    const ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + silentBus.fullServerName().toUtf8());
    const ScopedEnv noDesktop("XDG_CURRENT_DESKTOP", std::nullopt);

    ManualScheduler clock;
    // The 5 s limit runs on the manual clock, so the test does not really wait: at 4999 ms the
    // read is pending, and one millisecond later it has ended.
    KeychainSecureStore store(testService, 5s);
    auto read = store.read(heapText("auth_token"));
    clock.advance(4999ms);
    QVERIFY(!read.isReady());
    clock.advance(1ms);
    QVERIFY(read.isReady());
    const SecureStoreResult result = QCoro::waitFor(read);
    // A time-out is an Error, not NotFound, so a stuck keyring does not look like a missing token.
    QCOMPARE(result.status(), Status::Error);
    QVERIFY(!result.errorMessage().isEmpty());
}

// The keyring needs no GUI, but the application object this creates is required for the event loop
// and for applicationFilePath().
QTEST_GUILESS_MAIN(TestSecureStore)
#include "tst_secure_store.moc"

/*
 * Opens real connections to a local fake server and checks that each is set to send small writes
 * at once. The same test covers plain and TLS sockets, taken from the pool or opened privately.
 * KeptConnections hands the socket to a callback, the test waits until that socket is ready, and
 * only then reads its option.
 */
#include <QtTest>

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>

#include "core/services/api/kept_connections.h"
#include "support/fake_backend.h"
#include "support/manual_scheduler.h"
#include "support/tls_test_identity.h"

using namespace lanmere;
using namespace lanmere::testing;

// The transport's own connections, below the requests that use them.
class TestKeptConnections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestsLeaveWithoutWaitingForAcknowledgements_data();
    void requestsLeaveWithoutWaitingForAcknowledgements();
};

void TestKeptConnections::requestsLeaveWithoutWaitingForAcknowledgements_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<bool>("pooled");
    QTest::newRow("http, kept") << false << true;
    QTest::newRow("https, kept") << true << true;
    QTest::newRow("https, private (upload)") << true << false;
}

// A request is small writes after the handshake: Nagle's algorithm would hold each back until
// the server acknowledged the one before, and servers delay those acknowledgements.
void TestKeptConnections::requestsLeaveWithoutWaitingForAcknowledgements()
{
    QFETCH(bool, tls);
    QFETCH(bool, pooled);
    ManualScheduler clock;
    FakeBackend backend;
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    // The default TLS configuration is shared by the whole process. The guard puts it back even
    // when a failed check returns early.
    const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(original); });
    if (tls) {
        const TlsTestIdentity identity = TlsTestIdentity::generate();
        QVERIFY(!identity.certificate.isNull() && !identity.key.isNull());
        backend.useTls(identity.certificate, identity.key);
        QSslConfiguration trusting = original;
        // The generated certificate is trusted as its own authority, so the handshake can pass
        // verification. It has to be the default before any socket is created, because a new
        // QSslSocket starts from the default configuration.
        trusting.addCaCertificate(identity.certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }

    KeptConnections connections(clock);
    // Becomes null if the socket is destroyed, which the check after the wait would catch.
    QPointer<QTcpSocket> socket;
    bool ready = false;
    const auto take = [&](QTcpSocket *given, bool reused) {
        // A failure here leaves only the lambda, so ready stays false and the wait below fails as
        // well.
        QVERIFY(!reused);
        socket = given;
        const auto done = [&ready] { ready = true; };
        // QSslSocket is also a QTcpSocket, so it is tried first: its connected signal comes before
        // the handshake, while encrypted comes after it.
        if (auto *secure = qobject_cast<QSslSocket *>(given))
            connect(secure, &QSslSocket::encrypted, this, done);
        else
            connect(given, &QTcpSocket::connected, this, done);
    };
    const QUrl url(backend.baseUrl());
    QObject owner;
    if (pooled)
        connections.acquire(url, take);
    else
        connections.connectPrivately(url, &owner, take);
    QTRY_VERIFY(ready);
    QVERIFY(socket);
    // Reads the option back from the socket; 1 means that Nagle's algorithm is off.
    QCOMPARE(socket->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
    if (pooled)
        connections.discard(socket);
}

QTEST_GUILESS_MAIN(TestKeptConnections)
#include "tst_kept_connections.moc"

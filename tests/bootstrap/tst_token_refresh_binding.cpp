/*
 * Checks that a silent token refresh on the API client makes the WebSocket service reconnect with
 * the new token. The socket is first opened with "token-1", then the binding is made and the
 * refresh brings "token-2".
 */
#include <QtTest>

#include <boost/json.hpp>

#include "bootstrap/token_refresh_binding.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/services/websocket_test_fixture.h"
#include "core/state/provider_container.h"

using namespace lanmere;
using namespace lanmere::testing;

class TestTokenRefreshBinding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void refreshedTokenReconnectsTheSocket();
};

void TestTokenRefreshBinding::refreshedTokenReconnectsTheSocket()
{
    SocketFixture f;
    f.backend.setRoute("POST", "/api/v1/auth/refresh",
                       FakeReply::envelope(0, "ok", boost::json::object{{"token", "token-2"}}));
    ProviderContainer container;
    const auto client = std::make_shared<ApiClient>();
    container.overrideWithValue(apiClientProvider, client);
    container.overrideWithValue(webSocketServiceProvider, f.service);
    client->setToken(QString::fromUtf8(QByteArray("token-1")));
    QVERIFY(f.connectOpen(QString::fromUtf8(QByteArray("token-1"))));

    bindApiTokenRefreshToWebSocket(container);
    QCOMPARE(QCoro::waitFor(client->refreshTokenSilently()), QStringLiteral("token-2"));

    // The count includes the socket opened before the binding, so two means one new connection.
    // Index 1 must carry the new token, and index 0 must close, or two sockets would stay open for
    // one user.
    QVERIFY(f.backend.waitForWebSockets(2));
    QTRY_COMPARE(f.service->state(), WSConnectionState::Connected);
    QCOMPARE(f.backend.webSocket(1).query.queryItemValue(QStringLiteral("token")), QStringLiteral("token-2"));
    QTRY_VERIFY(!f.backend.webSocket(0).open);
}

QTEST_GUILESS_MAIN(TestTokenRefreshBinding)
#include "tst_token_refresh_binding.moc"

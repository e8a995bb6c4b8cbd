#pragma once

#include <QTest>

#include <boost/json.hpp>

#include <memory>

#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/auth_test_fixture.h"
#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/utils/json/json_write.h"
#include "shared/widgets/app_dialogs.h"
#include "support/socket_frames.h"

namespace lanmere::testing {

inline const QString kFriendRequestsPath = QStringLiteral("/api/v1/contact/requests");
inline const QString kDiscoveryPath = QStringLiteral("/api/v1/app/discovery");
inline const QString kReviewPath = QStringLiteral("/api/v1/meeting/join-request/review");

// The session fixture with what the application root works with: a socket of its own that
// the container hands out, the application-wide dialogs with a root view showing them
// (the recording side: their state is what is open), and a signed-in user unless asked
// otherwise.
struct RootFixture : AuthFixture
{
    enum class Session { SignedIn, SignedOut };

    explicit RootFixture(Session session = Session::SignedIn)
    {
        socket = std::make_shared<WebSocketService>(api.platform.connectivity, api.platform.appLifecycle);
        container.overrideWithValue(webSocketServiceProvider, socket);
        dialogs = container.read(appDialogsProvider);
        dialogs->addHost();
        api.backend.setRoute("GET", kFriendRequestsPath, FakeReply::envelope(0, "ok", boost::json::object{{"list", boost::json::array{}}}));
        api.backend.setRoute("GET", kDiscoveryPath, FakeReply::envelope(0, "ok", boost::json::array{}));
        api.backend.setRoute("POST", kRefreshPath, FakeReply::envelope(0, "ok", boost::json::object{{"token", "token-r"}}));
        if (session == Session::SignedIn) {
            const QString uuid = QStringLiteral("root-") + QString::number(1);
            rememberSession(uuid);
            replyUser(uuid);
        }
        start();
        container.overrideWithValue(authServiceProvider, auth);
        settle([&] { return state().status != AuthStatus::Initial && state().status != AuthStatus::Loading; });
    }

    ~RootFixture()
    {
        socket->dispose();
    }

    bool connectSocket()
    {
        socket->connect(QStringLiteral("socket-") + QString::number(7));
        return api.backend.waitForWebSockets(1)
               && QTest::qWaitFor([&] { return socket->state() == WSConnectionState::Connected; });
    }

    // Sends the frame of that type from the server; true once every handler of the type had it.
    bool deliver(const char *type, boost::json::object frame = {})
    {
        return deliverFrame(*socket, api.backend, type, std::move(frame));
    }

    // Waits, moving virtual time on, until `count` requests to `path` arrived.
    bool requestsReach(const QString &path, int count)
    {
        return settle([&] { return api.backend.requestCount(path) >= count; }, std::chrono::milliseconds(100));
    }

    const QList<AppDialogEntry> &openDialogs() const { return dialogs->state(); }
    // Chooses a button of the newest open dialog.
    void choose(int button) { dialogs->choose(dialogs->state().constLast().id, button); }

    std::shared_ptr<WebSocketService> socket;
    std::shared_ptr<AppDialogs> dialogs;
};

} // namespace lanmere::testing

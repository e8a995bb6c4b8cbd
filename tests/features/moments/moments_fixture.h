/*
 * Sets up tests of the moments feed that need no screen. The JSON helpers build server moments,
 * which feedReply wraps as a list answer for the fake backend. The fixture puts a socket service
 * and a tone service into the container before a test reads from it, and keeps its own hold on
 * both. A test sets the list route, reads the notifier through the container and compares the ids
 * it ends up with.
 */
#pragma once

#include <QString>
#include <QTest>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <memory>
#include <string>

#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/services/notification_sound_service/notification_sound_service.h"
#include "core/utils/json/json_write.h"
#include "features/moments/providers/moment_notifier.h"
#include "support/fake_alert_tone_player.h"
#include "support/rest_fixture.h"
#include "support/socket_frames.h"

namespace lanmere::testing {

inline const QString kListPath = QStringLiteral("/api/v1/moment/list");
inline const QString kTopicsPath = QStringLiteral("/api/v1/moment/topics/hot");
inline const QString kReportPath = QStringLiteral("/api/v1/report");

// "/api/v1/moment/" + tail, as the fake backend records it.
inline QString momentPath(const QString &tail)
{
    return QStringLiteral("/api/v1/moment/") + tail;
}

// A server moment "m<n>" by user "u<author>" ("User <author>").
inline boost::json::object momentJson(int n, int author = 1, boost::json::object fields = {})
{
    boost::json::object json{{"id", "m" + std::to_string(n)},
                             {"user_id", "u" + std::to_string(author)},
                             {"user_name", "User " + std::to_string(author)},
                             {"content", "moment " + std::to_string(n)},
                             {"like_count", 2}};
    // Members in fields win over the defaults: {"like_count", 5} replaces the 2, and a key not set
    // above is added.
    for (const auto &member : fields)
        json[member.key()] = member.value();
    return json;
}

// Moments m<first> … m<first + count - 1>, all by user 1.
inline boost::json::array momentRange(int first, int count)
{
    boost::json::array list;
    // momentRange(3, 2) gives m3 and m4; a count of zero gives an empty array.
    for (int n = first; n < first + count; ++n)
        list.push_back(momentJson(n));
    return list;
}

inline FakeReply feedReply(boost::json::array list)
{
    // An empty list still yields a data object with a "list" member.
    return FakeReply::json(boost::json::object{{"code", 0}, {"message", "ok"}, {"data", {{"list", std::move(list)}}}});
}

// The REST fixture with a socket the container hands out and a tone player that records.
struct MomentsFixture : RestFixture
{
    MomentsFixture()
    {
        socket = std::make_shared<WebSocketService>(platform.connectivity, platform.appLifecycle);
        container->overrideWithValue(webSocketServiceProvider, socket);
        auto player = std::make_unique<FakeAlertTonePlayer>();
        // The pointer is taken before the move, which leaves player null. The service owns the
        // player, so tones is only borrowed.
        tones = player.get();
        sounds = std::make_shared<NotificationSoundService>(nullptr, std::move(player));
        container->overrideWithValue(notificationSoundServiceProvider, sounds);
        backend.setRoute("GET", kTopicsPath, FakeReply::envelope(0, "ok"));
    }
    ~MomentsFixture()
    {
        // The container goes first. The fixture's own shared pointer keeps the socket alive past
        // that, so it can still be disposed.
        container.reset();
        socket->dispose();
    }

    std::shared_ptr<MomentNotifier> moments() { return container->read(momentProvider); }

    bool connectSocket()
    {
        socket->connect(QStringLiteral("token"));
        // Both ends must agree: the backend has seen one socket, then the client reports itself
        // connected. A timeout in either wait gives false.
        return backend.waitForWebSockets(1)
            && QTest::qWaitFor([&] { return socket->state() == WSConnectionState::Connected; });
    }

    // The ids of the feed, in order.
    QStringList feedIds() const
    {
        QStringList ids;
        for (const Moment &moment : container->read(momentProvider)->state().moments)
            ids.append(moment.id);
        return ids;
    }

    std::shared_ptr<WebSocketService> socket;
    std::shared_ptr<NotificationSoundService> sounds;
    FakeAlertTonePlayer *tones = nullptr;
};

} // namespace lanmere::testing

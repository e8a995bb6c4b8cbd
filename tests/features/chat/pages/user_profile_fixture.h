/*
 * Puts the user profile page on a test screen with a fake backend, a connected socket and a
 * scripted call service, and gives tests short ways to drive it and read it. Constructing the
 * fixture signs in, connects and sets the default replies; open() then loads the page and finds
 * its view model. After that, frames, contacts, chats, dialog answers and clock steps act on the
 * running page. Replies that the first requests should get have to be set before open().
 */
#pragma once

#include <QtTest>

#include <boost/json.hpp>

#include "core/router/app_router.h"
#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "features/chat/pages/user_profile_page/user_profile_view_model.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/contacts/providers/contact_provider.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"
#include "support/screen_fixture.h"
#include "support/scripted_call_service.h"
#include "support/signed_in.h"
#include "support/snack_bar_texts.h"
#include "support/socket_frames.h"
#include "support/table_only_router.h"

namespace lanmere::testing {

inline const QString kBlockCheckPath = QStringLiteral("/api/v1/user/blocked/check");
inline const QString kBlockPath = QStringLiteral("/api/v1/user/blocked");
inline const QString kCreateChatPath = QStringLiteral("/api/v1/chat/create");
inline const QString kCountsPath = QStringLiteral("/api/v1/message/media/count");

// The id goes into the path as it is, so it must already be percent-encoded. A longer tail works
// too, as in "u-7/common-groups".
inline QString userPath(const char *encodedId)
{
    return QStringLiteral("/api/v1/user/") + QLatin1String(encodedId);
}

// A profile reply of user 7 ("u-7"), Amy.
inline boost::json::object amy()
{
    // The id is a number and the uuid a text, so pages opened with "7" and with "u-7" both mean
    // her. Status 0 makes her offline.
    return {{"id", 7}, {"uuid", "u-7"}, {"username", "amy"}, {"nickname", "Amy"}, {"bio", "喜欢爬山"},
            {"status", 0}, {"last_seen", "2020-01-15T09:00:00Z"}};
}

// Only the uuid varies; the numeric id stays 77, so a test can tell which of the two ends up in
// use.
inline FakeReply created(const char *uuid)
{
    return FakeReply::envelope(0, "ok", boost::json::object{{"id", 77}, {"uuid", uuid}, {"type", 1},
                                                            {"created_at", "2026-02-01T00:00:00Z"}});
}

inline ChatItem privateRow(const QString &id, const QString &peerUserId, bool muted = false)
{
    ChatItem row;
    row.id = id;
    row.name = QStringLiteral("Amy");
    row.type = ChatItemType::Private;
    row.peerUserId = peerUserId;
    row.isMuted = muted;
    return row;
}

// A profile page against a signed-in user 1 ("uuid-1"), a live socket, a scripted call
// service, and a server that knows Amy (7, "u-7"): her profile, no block, no common groups.
struct UserProfileScreen
{
    // Tall enough to reach every row without scrolling.
    ScreenFixture screen{QSize(480, 1500)};
    std::shared_ptr<WebSocketService> socket;
    std::shared_ptr<ScriptedCallService> calls = std::make_shared<ScriptedCallService>();
    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<AppDialogs> dialogs;
    // Not owned: it is found among the page's children and lives no longer than the page. Null
    // until open() has succeeded.
    UserProfileViewModel *model = nullptr;

    UserProfileScreen()
    {
        // The replacements and the sign-in come before the reads below, so that the providers are
        // built on them.
        useTableOnlyRouter(screen.container);
        screen.container.overrideWithValue<CallService>(callServiceProvider, calls);
        signIn(screen.container);
        socket = screen.container.read(webSocketServiceProvider);
        // Waits for the server side first, then for the client to report the connection. A timeout
        // only logs a warning, and construction goes on with an unconnected socket.
        if (!screen.backend.waitForWebSockets(1)
            || !QTest::qWaitFor([&] { return socket->state() == WSConnectionState::Connected; }))
            qWarning("the profile fixture's socket did not open");
        // The lists every screen shares are there before the page, with their own handlers.
        screen.container.read(contactListProvider);
        screen.container.read(chatListProvider);
        bars = screen.container.read(appSnackBarProvider);
        dialogs = screen.container.read(appDialogsProvider);
        bars->addHost();
        dialogs->addHost();
        // The same profile is served under both ids, so a test may open the page with either one.
        // The common groups below are set up for "u-7" only.
        serveProfile("u-7", amy());
        serveProfile("7", amy());
        screen.backend.setRoute("GET", kBlockCheckPath,
                                FakeReply::envelope(0, "ok", boost::json::object{{"is_blocked", false}}));
        screen.backend.setRoute("GET", userPath("u-7/common-groups"),
                                FakeReply::envelope(0, "ok", boost::json::object{{"groups", boost::json::array{}}}));
        screen.backend.setRoute("GET", kCountsPath,
                                FakeReply::envelope(0, "ok", boost::json::object{{"media", 3}, {"file", 2}, {"link", 1}, {"voice", 4}}));
    }

    void serveProfile(const char *encodedId, boost::json::object profile)
    {
        screen.backend.setRoute("GET", userPath(encodedId), FakeReply::envelope(0, "ok", std::move(profile)));
    }

    // Opens the profile; `settleLoads` lets the first requests land.
    bool open(const QString &userId, QVariantMap extra = {}, bool settleLoads = true)
    {
        QVariantMap inputs{{QStringLiteral("userId"), userId},
                           {QStringLiteral("name"), QStringLiteral("阿美")},
                           {QStringLiteral("avatar"), QVariant()},
                           {QStringLiteral("chatId"), QVariant()},
                           {QStringLiteral("embedded"), false}};
        // Inserting a map replaces values under keys already there, so `extra` overrides the
        // defaults above: passing `embedded` as true wins over the false.
        inputs.insert(extra);
        if (!screen.load(QStringLiteral("Lanmere.Chat"), QStringLiteral("UserProfilePage"), inputs))
            return false;
        model = screen.page()->findChild<UserProfileViewModel *>();
        // Without settling, a test can look at the page while its first requests are still
        // pending.
        if (settleLoads)
            screen.settle();
        return model != nullptr;
    }

    // Moves the screen's clock instead of waiting, then settles so that work started by due timers
    // is done before the caller checks.
    void advance(std::chrono::milliseconds time)
    {
        screen.clock.advance(time);
        screen.settle();
    }
    // Past both timers.
    void openFully(const QString &userId, QVariantMap extra = {})
    {
        // QVERIFY returns from this helper only. After a failed open() the calling test carries
        // on, and `model` may be null.
        QVERIFY(open(userId, std::move(extra)));
        advance(std::chrono::milliseconds(1000));
    }

    bool deliver(const char *type, boost::json::object frame)
    {
        // The result is kept because settling comes in between; the page is settled even when
        // delivery failed.
        const bool ok = deliverFrame(*socket, screen.backend, type, std::move(frame));
        screen.settle();
        return ok;
    }

    void setContacts(QList<ContactItem> contacts)
    {
        screen.container.read(contactListProvider)->setState(std::move(contacts));
        screen.settle();
    }
    // Amy is a contact, listed under `name` (and with `remark` as her remark when given).
    void listAmy(const QString &name, std::optional<QString> remark = std::nullopt)
    {
        ContactItem row;
        row.id = QStringLiteral("7");
        row.uuid = QStringLiteral("u-7");
        row.name = name;
        row.remark = std::move(remark);
        // Replaces the whole contact list, so contacts set earlier are gone.
        setContacts({row});
    }
    // Unlike setContacts(), this does not settle; a caller that needs the page to react has to do
    // so itself or call a helper that does.
    void setChats(QList<ChatItem> regular)
    {
        ChatListState state;
        state.regularChats = std::move(regular);
        state.isInitialized = true;
        screen.container.read(chatListProvider)->setState(state);
    }

    QStringList shownBars() const { return barTexts(*bars, false); }
    QString text(const char *name) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    // A missing item counts as not shown. isVisible() is also false when a parent is hidden.
    bool shows(const char *name) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(name));
        return item && item->isVisible();
    }
    // Answers the newest dialog with its button `index`.
    bool answerDialog(int index)
    {
        // constLast() needs a non-empty list. False tells the caller that there was no dialog to
        // answer.
        if (dialogs->state().isEmpty())
            return false;
        dialogs->choose(dialogs->state().constLast().id, index);
        screen.settle();
        return true;
    }
    QString location() { return screen.container.read(appRouterProvider)->location(); }
};

} // namespace lanmere::testing

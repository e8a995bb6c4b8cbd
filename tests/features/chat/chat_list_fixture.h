/*
 * Signs a user in over a fake backend, reads the chat list from the container, and lets a test
 * script the list endpoint and compare what the list holds with what the store holds. The usual
 * path is to build rows, set them as the reply, run a load, then read ids from the notifier's two
 * sections or from the store. The reply has to be set before the load that should see it.
 */
#pragma once

#include <QList>
#include <QSignalSpy>
#include <QTest>

#include <boost/json.hpp>

#include <chrono>
#include <memory>
#include <string>

#include "core/services/api/auth_test_fixture.h"
#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/providers/chat_list_store.h"
#include "support/heap_text.h"
#include "support/task_result.h"

namespace lanmere::testing {

inline const QString kChatListPath = QStringLiteral("/api/v1/chat/list");

// A signed-in "u-alice" over the fake backend with a temporary store, and the container's chat
// list. Virtual time starts at 2026-03-01 08:00 UTC.
struct ChatListFixture : AuthFixture
{
    ChatListFixture()
    {
        // The remembered session and the user reply are in place before start(), so that startup
        // finds both.
        rememberSession(heapText("u-alice"));
        replyUser(heapText("u-alice"));
        start();
        // Overridden before chatListProvider is read, so whatever resolves the auth service
        // through the container gets this fixture's instance.
        container.overrideWithValue(authServiceProvider, auth);
        if (!waitFor([&] { return state().isAuthenticated(); }))
            qFatal("not signed in");
        list = container.read(chatListProvider);
    }

    Timestamp now() const { return Timestamp::now(); }

    // A server row of the chat list; `minutesAgo` < 0 leaves the time out.
    static boost::json::object row(const std::string &chatId, int minutesAgo = 1, boost::json::object fields = {})
    {
        // Both ids replace any given in `fields`, while the name is filled in only when absent:
        // row("c3") has id "r-c3" and chat_id "c3".
        fields["id"] = "r-" + chatId;
        fields["chat_id"] = chatId;
        if (!fields.contains("name"))
            fields["name"] = "chat " + chatId;
        // Overwrites a last_msg_time from `fields`; to pass a custom one, give a negative
        // `minutesAgo`.
        if (minutesAgo >= 0)
            fields["last_msg_time"] = (Timestamp::now() - std::chrono::minutes(minutesAgo)).toIso8601Utc();
        return fields;
    }

    // `count` rows "<prefix>0", "<prefix>1", … a minute apart, newest first.
    static boost::json::array rows(int count, const std::string &prefix = "c", int from = 0,
                                   const boost::json::object &fields = {})
    {
        boost::json::array list;
        // rows(2, "c", 3) gives "c3" and "c4", 4 and 5 minutes old, so a later page continues
        // where rows(3) stopped.
        for (int i = from; i < from + count; ++i)
            list.push_back(row(prefix + std::to_string(i), i + 1, fields));
        return list;
    }

    static FakeReply page(boost::json::array list)
    {
        return FakeReply::envelope(0, "ok", boost::json::object{{"list", std::move(list)}});
    }

    void answerList(boost::json::array list) { api.backend.setRoute("GET", kChatListPath, page(std::move(list))); }
    void answerPages(QList<FakeReply> pages) { api.backend.setRoute("GET", kChatListPath, std::move(pages)); }

    template <typename T>
    T await(QCoro::Task<T> task)
    {
        return finished(std::move(task));
    }
    // A Task<> has no result to return; overload resolution prefers this non-template to the
    // template above.
    void await(QCoro::Task<> task) { finished(std::move(task)); }

    // A full load, its store write included; time moves past the debounce first.
    void load()
    {
        api.clock.advance(std::chrono::seconds(1));
        await(list->loadFromServer());
        // A zero step leaves the time as it is but lets work already due run, so the store can be
        // checked right after.
        api.clock.advance(std::chrono::milliseconds(0));
    }

    int listRequests() const { return api.backend.requestCount(kChatListPath); }

    QStringList ids(const QList<ChatItem> &section) const
    {
        QStringList result;
        for (const ChatItem &item : section)
            result.append(item.id);
        return result;
    }
    QStringList pinnedIds() const { return ids(list->state().pinnedChats); }
    QStringList regularIds() const { return ids(list->state().regularChats); }
    ChatItem chat(const QString &id) const
    {
        for (const ChatItem &item : list->state().allChats()) {
            if (item.id == id)
                return item;
        }
        // qFatal does not return, so a missing id ends the run instead of yielding an empty item.
        qFatal("no such row");
    }

    static Isar &store() { return IsarService::instance().isar(); }
    static QStringList storedIds()
    {
        QStringList result;
        for (const ChatModel &model : store().chatModels().where().findAll())
            result.append(model.id);
        // Sorted as text, so comparisons don't depend on store order; "c10" comes before "c2".
        result.sort();
        return result;
    }
    static std::optional<ChatModel> stored(const QString &id)
    {
        return store().chatModels().filter().idEqualTo(id).findFirst();
    }

    std::shared_ptr<ChatListNotifier> list;
};

} // namespace lanmere::testing

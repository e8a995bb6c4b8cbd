#pragma once

#include <QList>
#include <QTest>

#include <boost/json.hpp>

#include <memory>

#include "core/services/api/chat_service_fixture.h"
#include "core/services/api/websocket_service.h"
#include "core/utils/json/json_write.h"
#include "core/services/storage/isar_service.h"
#include "core/services/storage/store_test_support.h"
#include "features/chat/providers/message_list_notifier.h"
#include "features/chat/providers/message_list_store.h"

namespace lanmere::testing {

inline const QString kListPath = QStringLiteral("/api/v1/message/list");
inline const QString kSyncPath = QStringLiteral("/api/v1/message/sync");
inline const QString kReadPath = QStringLiteral("/api/v1/message/read");

// The chat service fixture at a fixed virtual time, with a temporary store opened as the
// process's store and a message list of chat "c1" for the signed-in "alice".
struct MessageListFixture : ChatServiceFixture
{
    MessageListFixture()
    {
        clock.setNow(fixedNow().toSchedulerTime());
        IsarService::instance().resetForTesting();
        IsarService::instance().setIsar(std::move(store.isar));
        socket = std::make_shared<WebSocketService>(platform.connectivity, platform.appLifecycle);
        socket->registerHandler(heap("probe"), [this](const boost::json::object &) { ++probes; });
        list = std::make_shared<MessageListNotifier>(heap("c1"), chat, socket, client, heap("alice"), clock);
    }
    ~MessageListFixture()
    {
        list->dispose();
        socket->dispose();
        IsarService::instance().resetForTesting();
    }

    bool connectSocket()
    {
        socket->connect(heap("token-1"));
        return backend.waitForWebSockets(1)
               && QTest::qWaitFor([&] { return socket->state() == WSConnectionState::Connected; });
    }

    // Sends the frame and waits until the socket has handled it (a probe frame sent after it
    // has arrived).
    bool push(const boost::json::object &frame)
    {
        const int before = probes;
        backend.sendTextToAll(json::writeString(frame));
        backend.sendTextToAll(QStringLiteral("{\"type\":\"probe\"}"));
        return QTest::qWaitFor([&] { return probes > before; });
    }

    static boost::json::object frame(const char *type, boost::json::object fields)
    {
        fields["type"] = type;
        return fields;
    }

    // Virtual time starts here.
    static Timestamp fixedNow() { return *Timestamp::parseIso8601("2026-03-01T09:00:00Z"); }
    Timestamp now() const { return Timestamp::fromSchedulerTime(clock.now()); }

    // A server message of "bob" in "c1", `minutesAgo` before now.
    boost::json::object message(const char *msgId, std::int64_t seq, int minutesAgo, const char *sender = "bob") const
    {
        boost::json::object json = serverMessage(msgId, {{"text", msgId}});
        json["seq"] = seq;
        json["sender_id"] = sender;
        json["created_at"] = (now() - std::chrono::minutes(minutesAgo)).toIso8601Utc();
        return json;
    }

    // `count` messages, newest first, seqs from `newestSeq` down, a minute apart.
    boost::json::array page(int count, std::int64_t newestSeq, const char *prefix = "m") const
    {
        boost::json::array messages;
        for (int i = 0; i < count; ++i) {
            const std::string id = prefix + std::to_string(newestSeq - i);
            messages.push_back(message(id.c_str(), newestSeq - i, int(1000 - newestSeq + i)));
        }
        return messages;
    }

    void answerList(boost::json::array messages)
    {
        backend.setRoute("GET", kListPath, FakeReply::envelope(0, "ok", std::move(messages)));
    }

    // An own item of "c1", `age` before the start time.
    static MessageItem stored(const char *id, std::int64_t seq, std::chrono::seconds age,
                              MessageStatus status = MessageStatus::Sent)
    {
        MessageItem item;
        item.id = heap(id);
        item.chatId = heap("c1");
        item.senderId = heap("alice");
        item.isOutgoing = true;
        item.content = heap(id);
        item.seq = seq;
        item.status = status;
        item.createdAt = fixedNow() - age;
        return item;
    }

    QStringList ids() const
    {
        QStringList result;
        for (const MessageItem &item : list->state())
            result.append(item.id);
        return result;
    }

    int storedCount()
    {
        return int(IsarService::instance().tryIsar()->messageModels().filter().chatIdEqualTo(heap("c1")).findAll().size());
    }

    void load() { await(list->loadMessages()); }

    TempStore store;
    std::shared_ptr<WebSocketService> socket;
    int probes = 0;
    std::shared_ptr<MessageListNotifier> list;
};

} // namespace lanmere::testing

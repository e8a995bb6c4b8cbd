#pragma once

#include <QList>
#include <QTest>

#include <memory>
#include <string>

#include "core/router/app_router.h"
#include "features/chat/chat_list_live_fixture.h"
#include "features/chat/pages/chat_detail_page/chat_detail_page_state.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "support/heap_text.h"

namespace lanmere::testing {

inline QString chatPath(const char *chatId, const char *tail = nullptr)
{
    QString path = QStringLiteral("/api/v1/chat/") + QString::fromLatin1(chatId);
    if (tail)
        path += QLatin1Char('/') + QString::fromLatin1(tail);
    return path;
}

// A conversation page object of "u-alice" over the fake backend and an open socket, without
// its view: chats "c1" (3 unread) and "c2" (1 unread) listed, nothing pinned and no
// announcement unless the test scripts them; its hooks record what reaches them.
struct ChatDetailPageFixture : ChatListLiveFixture
{
    ChatDetailPageFixture()
    {
        loadRows({row("c1", 1, {{"unread_count", 3}, {"type", 2}}), row("c2", 2, {{"unread_count", 1}})});
        answerPin(FakeReply::envelope(0, "ok"));
        answerAnnouncements(boost::json::array{});
        api.backend.setRoute("GET", chatPath("c1"), FakeReply::envelope(0, "ok", boost::json::object{{"name", "c1"}}));
    }
    ~ChatDetailPageFixture() { page.reset(); }

    void answerPin(FakeReply reply) { api.backend.setRoute("GET", chatPath("c1", "pin-message"), std::move(reply)); }
    void answerPinned(const char *id, const char *text)
    {
        answerPin(FakeReply::envelope(0, "ok", boost::json::object{{"message_id", id}, {"message_text", text}}));
    }
    void answerAnnouncements(boost::json::array list)
    {
        api.backend.setRoute("GET", chatPath("c1", "announcements"),
                             FakeReply::envelope(0, "ok", boost::json::object{{"list", std::move(list)}, {"total", 1}}));
    }
    static boost::json::object announcement(const char *content)
    {
        return {{"id", 1}, {"content", content}, {"created_at", "2026-03-01T08:00:00Z"}};
    }

    // The page object as its view builds it, before its first frame.
    ChatDetailPageState &open(ChatType type = ChatType::Group, const QVariant &action = {}, bool embedded = true,
                              const char *chatId = "c1")
    {
        page = std::make_unique<ChatDetailPageState>();
        page->setChatId(heapText(chatId));
        page->setName(heapText("Chat"));
        page->setChatType(int(type));
        page->setAction(action);
        page->setEmbedded(embedded);
        page->setContainer(container);
        ChatDetailHooks &hooks = page->hooks();
        hooks.startCall = [this](CallType kind) { calls.append(kind); };
        hooks.loadActiveMeeting = [this] { ++meetingLoads; };
        hooks.handleMeetingEvent = [this](const boost::json::object &frame) {
            meetingFrames.append(QString::fromStdString(std::string(frame.at("type").as_string())));
        };
        page->componentComplete();
        return *page;
    }
    // Opened and past its first frame, with its first loads answered.
    ChatDetailPageState &shown(ChatType type = ChatType::Group, const QVariant &action = {}, bool embedded = true)
    {
        ChatDetailPageState &state = open(type, action, embedded);
        const int pins = pinRequests();
        state.firstFrameShown();
        if (!api.backend.waitForRequests(chatPath("c1", "pin-message"), pins + 1))
            qWarning("no pinned-message request");
        settleReplies();
        return state;
    }

    // Lets replies under way land, and the zero-delay work they start run.
    void settleReplies()
    {
        api.backend.waitIdle();
        api.clock.advance(std::chrono::milliseconds(0));
    }

    int pinRequests() const { return api.backend.requestCount(chatPath("c1", "pin-message")); }
    int announcementRequests() const { return api.backend.requestCount(chatPath("c1", "announcements")); }

    QList<CallType> calls;
    int meetingLoads = 0;
    QStringList meetingFrames;
    std::unique_ptr<ChatDetailPageState> page;
};

} // namespace lanmere::testing

#pragma once

#include <QQuickItem>

#include <functional>
#include <memory>

#include "core/services/api/chat_type.h"
#include "core/state/provider_container.h"
#include "features/chat/pages/chat_detail_page/chat_timeline.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/chat/timeline/timeline_items.h"
#include "support/heap_text.h"
#include "support/screen_fixture.h"
#include "support/zone_scope.h"

namespace lanmere::testing {

// The conversation body of chat "c1" over a timeline, in a window, with the chat's
// messages set directly on its list.
struct TimelineScreen : ScreenFixture
{
    explicit TimelineScreen(ChatType chatType = ChatType::Group,
                            const std::function<void(ProviderContainer &)> &overrides = {},
                            QSize windowSize = QSize(480, 640))
        : ScreenFixture(windowSize)
    {
        clock.setNow(localTime(2026, 3, 10, 18, 0).toSchedulerTime());
        if (overrides)
            overrides(container);
        list = container.read(messageListProvider(heapText("c1")));
        timeline = std::make_unique<ChatTimeline>(container, heapText("c1"), chatType);
    }
    ~TimelineScreen()
    {
        unload();
        timeline.reset();
    }

    Timestamp now() const { return Timestamp::fromSchedulerTime(clock.now()); }

    // `count` messages, newest first, a minute apart, alternating senders in runs of three;
    // every fifth one long enough to wrap.
    QList<MessageItem> conversation(int count) const
    {
        QList<MessageItem> items;
        for (int i = count; i >= 1; --i) {
            const bool own = (i / 3) % 2 == 0;
            MessageItem item = timelineItem(qPrintable(QStringLiteral("m%1").arg(i)), own ? "me" : "bob",
                                            now() - std::chrono::minutes(count - i + 1) * 7, own);
            if (i % 5 == 0)
                item.content = QStringLiteral("第 %1 条：一段较长的消息，用来看换行和气泡的宽度是否合适。").arg(i);
            items.append(item);
        }
        return items;
    }

    bool show()
    {
        const bool shown = loadQml("import Lanmere.Core\nimport Lanmere.Kit\nimport Lanmere.Chat\nChatMessageList {}\n", {{"timeline", QVariant::fromValue(timeline.get())}});
        render();
        return shown;
    }

    // Runs what is due and draws one frame: the list builds and places its delegates while
    // the frame is polished.
    void render()
    {
        settle();
        window().grabWindow();
        settle();
    }

    // On the page's background, as the conversation shows it.
    bool showOnPage()
    {
        const bool shown = loadQml("import QtQuick\nimport Lanmere.Core\nimport Lanmere.Kit\nimport Lanmere.Chat\n"
                                   "Rectangle {\n"
                                   "    id: page\n"
                                   "    required property ChatTimeline timeline\n"
                                   "    color: Theme.pageBackground\n"
                                   "    ChatMessageList { anchors.fill: parent; timeline: page.timeline }\n"
                                   "}\n",
                                   {{"timeline", QVariant::fromValue(timeline.get())}});
        render();
        return shown;
    }

    QQuickItem *listView() const { return find("messageList"); }

    // The delegate of the message, when built.
    QQuickItem *rowOf(const QString &messageId) const
    {
        for (QQuickItem *row : findAll("timelineRow")) {
            if (row->property("messageId").toString() == messageId)
                return row;
        }
        return nullptr;
    }

    // Whether the item lies wholly inside the list's viewport.
    bool inView(QQuickItem *item) const
    {
        const QRectF shown = item->mapRectToItem(listView(), QRectF(0, 0, item->width(), item->height()));
        return shown.top() >= 0 && shown.bottom() <= listView()->height();
    }

    ZoneScope zone{"Asia/Shanghai"};
    std::shared_ptr<MessageListNotifier> list;
    std::unique_ptr<ChatTimeline> timeline;
};

} // namespace lanmere::testing

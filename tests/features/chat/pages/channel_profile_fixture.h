/*
 * Puts the channel profile, the subscriber list and the official announcement page on screen over
 * a fake server with fixed replies. The constructors script the routes first; open() or
 * openSubscribers() then loads the QML page under the dialog host, calls answer() and reports
 * whether the page's view model exists. Replies that a page needs while opening therefore have to
 * be scripted before that call. The helpers that follow read the view models or the visible texts,
 * so they belong after a successful open.
 */
#pragma once

#include "features/chat/pages/channel_profile_page/channel_profile_view_model.h"
#include "features/chat/pages/channel_profile_page/subscriber_list/subscriber_list_view_model.h"
#include "features/chat/pages/channel_page/official_announcement_view_model.h"
#include "features/chat/providers/message_list_provider.h"
#include "group_profile_fixture.h"
#include "support/manual_frame_clock.h"
#include "support/zone_scope.h"

namespace lanmere::testing {

// The id c1 is spelled out in these paths, in channelDetails() and in the inputs of both open
// calls and listChannel(). They must change together, or the page asks for routes that have no
// reply here.
inline const QString kChannelPath = QStringLiteral("/api/v1/chat/c1");
inline const QString kChannelMembersPath = QStringLiteral("/api/v1/chat/c1/members");
inline const QString kChannelRequestsPath = QStringLiteral("/api/v1/chat/c1/join-requests");
inline const QString kChannelCountsPath = kCountsPath;

// The member_count of 12345 is a fixed number, unrelated to the four rows that subscribers()
// returns, so a test can tell which of the two a text came from.
inline boost::json::object channelDetails(int role, bool joinApproval = false)
{
    return {{"id", 21},          {"uuid", "c1"},         {"type", 3},           {"name", "晨报"},
            {"member_count", 12345}, {"my_role", role}, {"join_approval", joinApproval},
            {"description", "每日要闻"}, {"username", "morning"}, {"invite_link", "https://lanmere.test/j/m1"}};
}

// Channel c1 ("晨报") on the fake server: its details with the role the test gives, its
// subscribers (Ann the owner, Bo an administrator, Cy a subscriber), media counts and no
// subscription requests; the channel profile or the subscriber list under the dialog host.
struct ChannelProfileScreen : ProfileScreenFixture
{
    explicit ChannelProfileScreen(int role = 1, bool joinApproval = false, QSize size = QSize(520, 1800))
        : ProfileScreenFixture(size)
    {
        // The routes are set before the chat list is read and answer() is called, so requests
        // started by either already find their replies.
        serveChannel(channelDetails(role, joinApproval));
        backend.setRoute("GET", kChannelMembersPath, FakeReply::envelope(0, "ok", subscribers()));
        backend.setRoute("GET", kChannelCountsPath,
                         FakeReply::envelope(0, "ok", boost::json::object{{"media", 5}, {"file", 0}, {"link", 2}, {"voice", 1}}));
        serveRequests(0);
        container.read(chatListProvider);
        answer();
    }

    // The four rows carry the roles 3, 2, 1 and 0 in that order. The last one, "abc", has role 0.
    static boost::json::array subscribers()
    {
        boost::json::object plain = memberJson("u-cy", "Cy", 1);
        plain["username"] = "";
        return {memberJson("u-ann", "Ann", 3), memberJson("u-bo", "Bo", 2), plain, memberJson("u-abc", "abc", 0)};
    }
    void serveChannel(boost::json::object details)
    {
        backend.setRoute("GET", kChannelPath, FakeReply::envelope(0, "ok", std::move(details)));
    }
    void serveRequests(int count)
    {
        backend.setRoute("GET", kChannelRequestsPath,
                         FakeReply::envelope(0, "ok", boost::json::object{{"list", requestList(count)}}));
    }
    void listChannel(std::optional<bool> muted) { listChat(QStringLiteral("c1"), ChatItemType::Channel, muted); }

    bool open(QVariantMap inputs = {})
    {
        QVariantMap all{{QStringLiteral("channelId"), QStringLiteral("c1")},
                        {QStringLiteral("name"), QStringLiteral("晨报")},
                        {QStringLiteral("avatar"), QVariant()},
                        {QStringLiteral("embedded"), false}};
        // Inserting a map replaces the values of keys that are already there. Passing only
        // {"embedded": true} turns the false above into true and keeps the default channelId, name
        // and avatar.
        all.insert(inputs);
        if (!loadQml(pageUnderDialogsQml("Lanmere.Chat", "ChannelProfilePage", {"channelId", "name", "avatar", "embedded"}),
                     all))
            return false;
        answer();
        return vm() != nullptr;
    }
    ChannelProfileViewModel *vm() const { return pageModel<ChannelProfileViewModel>(); }
    // The more menu's items as it shows them.
    QStringList menuItems()
    {
        // A failed click returns a marker entry instead of an empty list, so a missing button is
        // not mistaken for a menu without items.
        if (!click("channelProfileMore"))
            return {QStringLiteral("<no more button>")};
        answer();
        const QStringList items = visibleLabels("profileSheetItemLabel", "text");
        // The labels are read first because Escape is meant to dismiss the menu; the second
        // answer() handles what the key starts before the caller goes on.
        key(Qt::Key_Escape);
        answer();
        return items;
    }
    // The subscriber list of c1 instead of the profile.
    bool openSubscribers()
    {
        if (!loadQml(pageUnderDialogsQml("Lanmere.Chat", "SubscriberListPage", {"channelId"}),
                     {{QStringLiteral("channelId"), QStringLiteral("c1")}}))
            return false;
        answer();
        return subscriberList() != nullptr;
    }
    SubscriberListViewModel *subscriberList() const { return pageModel<SubscriberListViewModel>(); }
    QStringList subscriberNames() { return textsTopToBottom("subscriberName"); }
    QString value(const char *row) const
    {
        QQuickItem *item = find(QString::fromLatin1(row));
        return item ? item->property("value").toString() : QStringLiteral("<none>");
    }
};

inline const QString kMessageListPath = QStringLiteral("/api/v1/message/list");

// The official announcement channel "official" ("官方公告"): frames drawn by hand, the server's
// message list empty; cards come from the list's state the test sets.
struct OfficialPageScreen : ProfileScreenFixture
{
    // As a member, the zone is set up before the constructor body runs, which the local noon
    // computed there depends on. It is destroyed after the frame clock and before the base
    // fixture.
    ZoneScope zone;
    std::shared_ptr<ManualFrameClock> frames = std::make_shared<ManualFrameClock>();

    // Noon in the pinned zone, so ages and days read the same on every run.
    explicit OfficialPageScreen(QSize size = QSize(480, 900)) : ProfileScreenFixture(size)
    {
        clock.setNow(Timestamp::fromLocal(CivilTime{2026, 3, 10, 12, 0, 0})->toSchedulerTime());
        // Overridden here, ahead of open(), so that the page finds the manual clock when it reads
        // the provider.
        container.overrideWithValue<FrameClock>(frameClockProvider, frames);
        backend.setRoute("GET", kMessageListPath, FakeReply::envelope(0, "ok", boost::json::array{}));
    }

    bool open(const QString &name = QStringLiteral("官方公告"))
    {
        if (!loadQml(pageUnderDialogsQml("Lanmere.Chat", "OfficialAnnouncementPage", {"channelId", "name"}),
                     {{QStringLiteral("channelId"), QStringLiteral("official")}, {QStringLiteral("name"), name}}))
            return false;
        answer();
        return vm() != nullptr;
    }
    OfficialAnnouncementViewModel *vm() const { return pageModel<OfficialAnnouncementViewModel>(); }
    // The key has to equal the channelId that open() passes; with another one, show() would fill a
    // list that the page does not display.
    std::shared_ptr<MessageListNotifier> messages()
    {
        return container.read(messageListProvider(QStringLiteral("official")));
    }
    // The list's messages, newest first.
    void show(QList<MessageItem> newestFirst)
    {
        // The given list becomes the whole state. To add one card, pass it in front of the earlier
        // messages.
        messages()->setState(std::move(newestFirst));
        answer();
    }
    int listRequests() const { return int(backend.requestsTo(kMessageListPath).size()); }
};

} // namespace lanmere::testing

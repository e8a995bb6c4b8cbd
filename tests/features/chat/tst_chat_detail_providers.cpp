/*
 * Drives the providers for a chat's details, members, member search and mute status against a
 * scripted backend and a clock moved by hand. Each test sets routes first, because watching a
 * provider starts its fetch, then lets the event loop run through QTRY or await until the value
 * settles. Request counts tell a kept value from a fetched one, and a fixture built per test
 * starts them afresh. A provider's state is an optional around the value, so "not there yet"
 * differs from "loaded, but empty".
 */
#include <QtTest>

#include "features/chat/chat_list_fixture.h"
#include "features/chat/providers/chat_detail_providers.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

const QString kChatPath = QStringLiteral("/api/v1/chat/c1");
const QString kMembersPath = QStringLiteral("/api/v1/chat/c1/members");
const QString kSearchPath = QStringLiteral("/api/v1/chat/c1/members/search");
const QString kMutePath = QStringLiteral("/api/v1/chat/c1/mute-status");

bj::object member(const char *userId)
{
    // The id doubles as the nickname, so a single string is enough to recognise a member in a
    // result.
    return {{"user_id", userId}, {"nickname", userId}};
}

// Every request the four providers could make.
int providerRequests(const FakeBackend &backend)
{
    return backend.requestCount(kChatPath) + backend.requestCount(kMembersPath) + backend.requestCount(kSearchPath)
           + backend.requestCount(kMutePath);
}

} // namespace

class TestChatDetailProviders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void detailIsKeptSixtySecondsAfterItsLastWatcher();
    void invalidatedValueIsFetchedAgain();
    void refusedRequestsGiveNothing();
    void failedRequestsFailUntilARetry_data();
    void failedRequestsFailUntilARetry();
    void valuesFollowTheSignedInUser();
    void keyedByPairAndBySearch();
};

void TestChatDetailProviders::detailIsKeptSixtySecondsAfterItsLastWatcher()
{
    ChatListFixture f;
    f.api.backend.setRoute("GET", kChatPath, FakeReply::envelope(0, "ok", bj::object{{"uuid", "c1"}, {"name", "群"}}));
    const QString chatId = heapText("c1");
    {
        // The inner scope matters: the subscription ends at the closing brace, which leaves the
        // provider without a watcher and lets its keeping time run.
        ProviderSubscription<FetchedValue<std::optional<Chat>>> watched = f.container.watch(chatDetailProvider(chatId));
        QVERIFY(watched->isLoading());
        QTRY_VERIFY(!watched->isLoading());
        QCOMPARE((*watched->state())->name, QStringLiteral("群"));
    }
    f.api.clock.advance(59900ms);
    {
        // After 59.9 seconds the value is still held, so this watcher sees it without loading and
        // the count stays at 1. It leaves again at the end of its scope, and 60.001 seconds later
        // the next watcher has to load.
        ProviderSubscription<FetchedValue<std::optional<Chat>>> watched = f.container.watch(chatDetailProvider(chatId));
        QVERIFY(!watched->isLoading());
    }
    QCOMPARE(f.api.backend.requestCount(kChatPath), 1);
    f.api.clock.advance(60001ms);
    ProviderSubscription<FetchedValue<std::optional<Chat>>> watched = f.container.watch(chatDetailProvider(chatId));
    QVERIFY(watched->isLoading());
    // Waits until the second request has reached the backend, so the two awaits below start after
    // the fetch did. The count of 2 at the end shows that neither added a request.
    QVERIFY(f.api.backend.waitForRequests(kChatPath, 2));
    // The value can also be awaited; it joins the running fetch.
    const auto first = started(watched->value());
    const auto second = started(watched->value());
    QTRY_VERIFY(first->has_value() && second->has_value());
    // One star opens the awaited result, the next the value in it, which is itself an optional
    // Chat; the arrow then reaches the chat.
    QCOMPARE((**first)->name, QStringLiteral("群"));
    QCOMPARE(f.api.backend.requestCount(kChatPath), 2);
}

void TestChatDetailProviders::invalidatedValueIsFetchedAgain()
{
    ChatListFixture f;
    f.api.backend.setRoute("GET", kMembersPath, FakeReply::envelope(0, "ok", bj::array{member("u1")}));
    ProviderSubscription<FetchedValue<QList<ChatMember>>> watched = f.container.watch(chatMembersProvider(heapText("c1")));
    // value_or gives an empty list while there is no value, so the polling compares 0 with 1
    // instead of opening an empty optional.
    QTRY_COMPARE(watched->state().value_or(QList<ChatMember>()).size(), 1);

    // The new reply has to be in place before invalidate, which sends a watched provider back to
    // loading at once. The subscription stays the same and receives the second list.
    f.api.backend.setRoute("GET", kMembersPath, FakeReply::envelope(0, "ok", bj::array{member("u1"), member("u2")}));
    f.api.clock.advance(1s);
    f.container.invalidate(chatMembersProvider(heapText("c1")));
    QVERIFY(watched->isLoading());
    QTRY_COMPARE(watched->state().value_or(QList<ChatMember>()).size(), 2);
    QCOMPARE(f.api.backend.requestCount(kMembersPath), 2);
}

void TestChatDetailProviders::refusedRequestsGiveNothing()
{
    ChatListFixture f;
    // Three replies that end as "nothing" rather than as an error: a refusal code for the details,
    // a string where the member array belongs, and broken JSON for the mute status. The same
    // broken JSON is a failure for the details, as failedRequestsFailUntilARetry shows.
    f.api.backend.setRoute("GET", kChatPath, FakeReply::envelope(404, "没有这个聊天"));
    f.api.backend.setRoute("GET", kMembersPath, FakeReply::envelope(0, "ok", bj::string("[]")));
    f.api.backend.setRoute("GET", kMutePath, FakeReply::jsonText("{broken"));
    const QString chatId = heapText("c1");
    QCOMPARE(f.await(f.container.read(chatDetailProvider(chatId))->value()), std::nullopt);
    QCOMPARE(f.await(f.container.read(chatMembersProvider(chatId))->value()), QList<ChatMember>());
    const std::pair<QString, QString> key{chatId, heapText("u-alice")};
    QCOMPARE(f.await(f.container.read(myMuteStatusProvider(key))->value()), std::nullopt);
}

void TestChatDetailProviders::failedRequestsFailUntilARetry_data()
{
    QTest::addColumn<bool>("members");
    QTest::addColumn<FakeReply>("failure");
    QTest::addColumn<QString>("error");
    QTest::newRow("details, unreadable reply") << false << FakeReply::jsonText("{broken") << "响应格式错误";
    // The list arrives as an array, but its user_id is a number instead of text. That fails the
    // whole fetch, unlike data that is no array at all, which refusedRequestsGiveNothing expects
    // as an empty list.
    QTest::newRow("members, an unreadable member") << true
                                                   << FakeReply::envelope(0, "ok", bj::array{bj::object{{"user_id", 5}}})
                                                   << "发生未知错误";
}

void TestChatDetailProviders::failedRequestsFailUntilARetry()
{
    QFETCH(bool, members);
    QFETCH(FakeReply, failure);
    QFETCH(QString, error);
    ChatListFixture f;
    const QString path = members ? kMembersPath : kChatPath;
    f.api.backend.setRoute("GET", path, failure);
    const QString chatId = heapText("c1");
    // Both providers alike: failed with the client's message, distinct from loading and from
    // an empty or absent value, until a retry brings the value.
    const auto check = [&](auto watched, auto valueOk) {
        // The lambda takes auto because the two providers hold different types. A failing check
        // macro returns from the lambda alone, not from the test, so nothing that relies on its
        // success may follow the calls below.
        QTRY_VERIFY(!watched->isLoading());
        QVERIFY(watched->isFailed());
        QCOMPARE(watched->error(), error);
        QCOMPARE(watched->state(), std::nullopt);
        // The good reply must be set before retry, which starts loading immediately. The final
        // count of 2, one failed request and one retry, shows that the provider did not try again
        // by itself.
        f.api.backend.setRoute("GET", path,
                               members ? FakeReply::envelope(0, "ok", bj::array{member("u1")})
                                       : FakeReply::envelope(0, "ok", bj::object{{"uuid", "c1"}, {"name", "群"}}));
        f.api.clock.advance(1s);
        watched->retry();
        QVERIFY(watched->isLoading());
        QTRY_VERIFY(!watched->isLoading());
        QVERIFY(!watched->isFailed());
        QVERIFY(valueOk(*watched->state()));
        QCOMPARE(f.api.backend.requestCount(path), 2);
    };
    if (members)
        check(f.container.watch(chatMembersProvider(chatId)),
              [](const QList<ChatMember> &list) { return list.size() == 1 && list.first().userId == "u1"; });
    else
        check(f.container.watch(chatDetailProvider(chatId)),
              [](const std::optional<Chat> &chat) { return chat && chat->name == QStringLiteral("群"); });
}

void TestChatDetailProviders::valuesFollowTheSignedInUser()
{
    ChatListFixture f;
    f.api.backend.setRoute("GET", kChatPath, FakeReply::envelope(0, "ok", bj::object{{"uuid", "c1"}}));
    f.api.backend.setRoute("GET", kMembersPath, FakeReply::envelope(0, "ok", bj::array{member("u1")}));
    const QString chatId = heapText("c1");
    ProviderSubscription<FetchedValue<std::optional<Chat>>> detail = f.container.watch(chatDetailProvider(chatId));
    ProviderSubscription<FetchedValue<QList<ChatMember>>> members = f.container.watch(chatMembersProvider(chatId));
    QTRY_VERIFY(!detail->isLoading() && !members->isLoading());
    QVERIFY(detail->state()->has_value());

    // Signed out: nothing, at once, without a request.
    QCoro::waitFor(f.auth->logout());
    // Taken after the logout has finished, as the baseline for the reads below: the two watched
    // providers and the two read for the first time must all answer without adding to it.
    const int requests = providerRequests(f.api.backend);
    // std::in_place builds a filled outer optional holding an empty inner one, which means
    // "loaded, no chat". A plain std::nullopt would mean that there is no value yet.
    QCOMPARE(detail->state(), std::optional<std::optional<Chat>>(std::in_place, std::nullopt));
    QCOMPARE(members->state(), std::optional<QList<ChatMember>>(QList<ChatMember>()));
    const ChatMemberSearchKey search{chatId, heapText("bo")};
    QCOMPARE(f.container.read(chatMemberSearchProvider(search))->state(), std::optional<QList<ChatMember>>(QList<ChatMember>()));
    const std::pair<QString, QString> mute{chatId, heapText("u-alice")};
    QCOMPARE(f.container.read(myMuteStatusProvider(mute))->state(),
             std::optional<std::optional<MuteStatus>>(std::in_place, std::nullopt));
    QCOMPARE(providerRequests(f.api.backend), requests);

    // Another user: fetched again.
    f.api.backend.setRoute("POST", kLoginPath, FakeReply::envelope(0, "ok", bj::object{{"token", "tok-bob"},
                                                                                     {"user", userJson("u-bob")}}));
    f.api.clock.advance(1s);
    // The subscriptions from before the logout are still open, so the login alone sends them back
    // to loading; nobody watches or invalidates anew. The count of 2 is one request per user and
    // none while signed out.
    QCoro::waitFor(f.auth->login(heapText("u-bob"), heapText("pw"), heapText("dev"), heapText("PC")));
    QVERIFY(f.auth->state().isAuthenticated());
    QVERIFY(detail->isLoading());
    QTRY_VERIFY(!detail->isLoading() && !members->isLoading());
    QCOMPARE(f.api.backend.requestCount(kChatPath), 2);
    QCOMPARE(members->state()->size(), 1);
}

void TestChatDetailProviders::keyedByPairAndBySearch()
{
    ChatListFixture f;
    // The backend echoes the keyword as the member's id, so each result shows which search it
    // belongs to, and a mix-up of the two keys would be visible.
    f.api.backend.setRoute("GET", kSearchPath, [](const RecordedRequest &request) {
        return FakeReply::envelope(0, "ok", bj::array{member(request.queryValue("keyword").toUtf8().constData())});
    });
    f.api.backend.setRoute("GET", kMutePath, [](const RecordedRequest &request) {
        return FakeReply::envelope(0, "ok", bj::object{{"is_muted", request.queryValue("user_id") == "u2"}});
    });
    const QString chatId = heapText("c1");
    const auto bo = f.container.watch(chatMemberSearchProvider(ChatMemberSearchKey{chatId, heapText("bo")}));
    const auto al = f.container.watch(chatMemberSearchProvider(ChatMemberSearchKey{chatId, heapText("al")}));
    // A key built anew from equal parts finds the very same provider object, so keys are matched
    // by value.
    QVERIFY(f.container.read(chatMemberSearchProvider(ChatMemberSearchKey{chatId, heapText("bo")})) == bo.get());
    QTRY_VERIFY(!bo->isLoading() && !al->isLoading());
    QCOMPARE(bo->state()->constFirst().userId, QStringLiteral("bo"));
    QCOMPARE(al->state()->constFirst().userId, QStringLiteral("al"));

    // Both keys share the chat and differ in the user, and the backend reports only u2 as muted,
    // so a provider keyed by chat alone would give one answer for both.
    const auto u1 = f.container.watch(myMuteStatusProvider({chatId, heapText("u1")}));
    const auto u2 = f.container.watch(myMuteStatusProvider({chatId, heapText("u2")}));
    QTRY_VERIFY(!u1->isLoading() && !u2->isLoading());
    QVERIFY(!(*u1->state())->isMuted);
    QVERIFY((*u2->state())->isMuted);
    // Two searches and two mute queries make four; the extra read of "bo" above caused no request
    // of its own.
    QCOMPARE(f.api.backend.requestCount(kSearchPath) + f.api.backend.requestCount(kMutePath), 4);
}

QTEST_GUILESS_MAIN(TestChatDetailProviders)
#include "tst_chat_detail_providers.moc"

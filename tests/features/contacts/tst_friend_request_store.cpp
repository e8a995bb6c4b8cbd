/*
 * Drives the notifier behind friendRequestProvider against a scripted HTTP backend, a socket and a
 * manual clock, and compares the state it publishes. A test sets its routes, reads the provider
 * from the container, starts load, accept or reject, and waits for the task's result before it
 * looks at the state. A second GET soon after the first is held by the client's repeat window, so
 * reloads are waited for with runUntil and first loads with QTRY_VERIFY. A route given a list of
 * replies hands them out in order.
 */
#include <QtTest>

#include "core/services/api/api_client_provider.h"
#include "features/contacts/contact_test_support.h"
#include "features/contacts/contacts_store_fixture.h"
#include "features/contacts/providers/contact_provider.h"
#include "features/contacts/providers/friend_request_provider.h"
#include "support/heap_text.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kRequestsPath = QStringLiteral("/api/v1/contact/requests");
const QString kListPath = QStringLiteral("/api/v1/contact/list");

// Six entries, of which 1, 3 and 4 are expected to survive in that order. Entry 2 repeats the
// pending pair 7 to 9 already given by entry 1, the string is no object, and the second id 1 is a
// repeat whose accepted status must not replace the pending one. APPROVED checks that the case of
// a status word does not matter and that it is stored as accepted.
const char *kTwoRequests = R"({"code":0,"data":{"list":[
    {"id":1,"status":"pending","sender":{"id":7,"nickname":"Amy","avatar":"a.png"},"receiver":{"id":9}},
    {"id":2,"status":"pending","sender":{"id":7},"receiver":{"id":9}},
    {"id":3,"direction":"outgoing","status":"pending","sender":{"id":9},"receiver":{"id":5}},
    "not an object",
    {"id":1,"status":"accepted"},
    {"id":4,"status":"APPROVED","sender":{"id":8},"receiver":{"id":9}}]}})";

QStringList ids(const FriendRequestState &state)
{
    QStringList out;
    for (const FriendRequestItem &request : state.requests)
        out.append(request.id);
    return out;
}

QString errorOf(const FriendRequestState &state)
{
    return state.error.value_or(QStringLiteral("<none>"));
}

} // namespace

class TestFriendRequestStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadReadsAndNormalises();
    void listThatIsNotAList();
    void failedReloadKeepsTheRequests_data();
    void failedReloadKeepsTheRequests();
    void aFrameDuringALoadSendsNoSecondRequest();
    void answer_data();
    void answer();
    void answerRefusals_data();
    void answerRefusals();
    void rebuiltClientDisposesTheNotifier();
};

void TestFriendRequestStore::loadReadsAndNormalises()
{
    ContactsFixture f(ContactsFixture::Store::None);
    f.backend.setRoute("GET", kRequestsPath, FakeReply::jsonText(kTwoRequests));
    const auto requests = f.container->read(friendRequestProvider);
    // started keeps the outcome in a shared optional that stays empty until the task ends, so the
    // state can be checked in between: isLoading is set before any reply has landed.
    const auto done = started(requests->load());
    QVERIFY(requests->state().isLoading);
    QTRY_VERIFY(done->has_value());

    const FriendRequestState &state = requests->state();
    QCOMPARE(ids(state), (QStringList{"1", "3", "4"}));
    QVERIFY(!state.isLoading);
    QCOMPARE(state.error, std::nullopt);
    QCOMPARE(state.pendingIncomingCount(), 1);
    QCOMPARE(state.requests.at(0).senderAvatar, std::optional<QString>(f.backend.baseUrl() + "/a.png"));
    QCOMPARE(state.requests.at(2).status, QStringLiteral("accepted"));
    QVERIFY(f.backend.requestsTo(kRequestsPath).first().query.isEmpty());
}

void TestFriendRequestStore::listThatIsNotAList()
{
    ContactsFixture f(ContactsFixture::Store::None);
    // The second reply has an object where the list should be. That counts as an empty list and
    // not as a failure, so the three earlier requests go and no error is set.
    f.backend.setRoute("GET", kRequestsPath,
                       QList<FakeReply>{FakeReply::jsonText(kTwoRequests),
                                        FakeReply::jsonText(R"({"code":0,"data":{"list":{"id":1}}})")});
    const auto requests = f.container->read(friendRequestProvider);
    auto done = started(requests->load());
    QTRY_VERIFY(done->has_value());
    QCOMPARE(requests->state().requests.size(), 3);

    done = started(requests->load());
    QVERIFY(f.runUntil([&] { return done->has_value(); }, 100ms));
    QVERIFY(requests->state().requests.isEmpty());
    QCOMPARE(requests->state().error, std::nullopt);
}

void TestFriendRequestStore::failedReloadKeepsTheRequests_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("error");

    // The server's own message is passed on when it has text. An empty message, and data that is
    // missing or not an object, give the store's fallback text. In the last row the HTTP status is
    // 500 too, and the message in the body is still used.
    QTest::newRow("refused with a message") << FakeReply::envelope(1, "好友申请太多") << "好友申请太多";
    QTest::newRow("refused without a message") << FakeReply::envelope(1, "") << "获取好友申请失败";
    QTest::newRow("data not an object") << FakeReply::jsonText(R"({"code":0,"data":[1]})") << "获取好友申请失败";
    QTest::newRow("no data") << FakeReply::jsonText(R"({"code":0})") << "获取好友申请失败";
    QTest::newRow("server error") << FakeReply::jsonText(R"({"code":500,"message":"内部错误"})", 500) << "内部错误";
}

void TestFriendRequestStore::failedReloadKeepsTheRequests()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, error);

    ContactsFixture f(ContactsFixture::Store::None);
    // One reply for each of the three loads: a good one, the failing one from the table, and a
    // good one held for 1s so that the third load can be observed while it is under way.
    f.backend.setRoute("GET", kRequestsPath, QList<FakeReply>{FakeReply::jsonText(kTwoRequests), reply,
                                                               FakeReply::jsonText(kTwoRequests).after(1s)});
    const auto requests = f.container->read(friendRequestProvider);
    auto done = started(requests->load());
    QTRY_VERIFY(done->has_value());

    done = started(requests->load());
    QVERIFY(f.runUntil([&] { return done->has_value(); }, 100ms));
    QCOMPARE(ids(requests->state()), (QStringList{"1", "3", "4"}));
    QCOMPARE(errorOf(requests->state()), error);
    QVERIFY(!requests->state().isLoading);

    // The next reload clears the error as it starts.
    done = started(requests->load());
    QCOMPARE(errorOf(requests->state()), QStringLiteral("<none>"));
    QVERIFY(requests->state().isLoading);
    QCOMPARE(requests->state().requests.size(), 3);
    QVERIFY(f.runUntil([&] { return done->has_value(); }, 100ms));
    QCOMPARE(errorOf(requests->state()), QStringLiteral("<none>"));
}

void TestFriendRequestStore::aFrameDuringALoadSendsNoSecondRequest()
{
    ContactsFixture f(ContactsFixture::Store::None);
    QVERIFY(f.connectSocket());
    f.backend.setRoute("GET", kRequestsPath, FakeReply::jsonText(kTwoRequests).after(1s));
    const auto requests = f.container->read(friendRequestProvider);
    auto done = started(requests->load());
    QVERIFY(f.backend.waitForRequests(kRequestsPath));

    // One frame carries a request_id and the other nothing; neither may start a GET while one is
    // under way.
    QVERIFY(f.deliver(QStringLiteral("friend_request"), {{"request_id", 5}}));
    QVERIFY(f.deliver(QStringLiteral("friend_request"), {}));
    f.clock.advance(1s);
    QTRY_VERIFY(done->has_value());
    QTRY_VERIFY(!requests->state().isLoading);
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.requestCount(kRequestsPath), 1);

    // Once idle, a frame reloads: right after the last load it waits out the client's
    // repeat window instead of failing as a refused repeat.
    f.backend.setRoute("GET", kRequestsPath, FakeReply::jsonText(R"({"code":0,"data":{"list":[{"id":8}]}})"));
    QVERIFY(f.deliver(QStringLiteral("friend_request"), {}));
    // The frame sets isLoading at once, though the GET itself may still be waiting. Without this
    // check the runUntil below could pass before the reload had begun.
    QVERIFY(requests->state().isLoading);
    QVERIFY(f.runUntil([&] { return !requests->state().isLoading; }, 100ms));
    QCOMPARE(f.backend.requestCount(kRequestsPath), 2);
    QCOMPARE(ids(requests->state()), QStringList{"8"});
    QCOMPARE(requests->state().error, std::nullopt);
}

void TestFriendRequestStore::answer_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("accept") << "accept";
    QTest::newRow("reject") << "reject";
}

void TestFriendRequestStore::answer()
{
    QFETCH(QString, action);
    ContactsFixture f(ContactsFixture::Store::None);
    // The second list says accepted whichever action is tested, so the status checked at the end
    // must come from the reload and not from a local change made after the answer.
    f.backend.setRoute("GET", kRequestsPath,
                       QList<FakeReply>{FakeReply::jsonText(kTwoRequests),
                                        FakeReply::jsonText(R"({"code":0,"data":{"list":[{"id":1,"status":"accepted"}]}})")});
    f.backend.setRoute("GET", kListPath, listReply(contactRows(7, 1)));
    // The id r 1 holds a space, which must be sent as %20 within the path segment.
    const QString path = kRequestsPath + QStringLiteral("/r%201/") + action;
    f.backend.setRoute("POST", path, FakeReply::envelope(0, "ok"));

    const auto requests = f.container->read(friendRequestProvider);
    auto loaded = started(requests->load());
    QTRY_VERIFY(loaded->has_value());

    // Right after that load: the reloads wait out the client's repeat window.
    const QString id = heapText("r 1");
    const auto answered = started(action == QLatin1String("accept") ? requests->accept(id) : requests->reject(id));
    QVERIFY(f.runUntil([&] { return answered->has_value(); }, 50ms));
    // The first star opens the shared pointer, the second the finished task's optional. What is
    // left is the answer's own result, where nullopt means success and a text means failure.
    QCOMPARE(**answered, std::nullopt);
    QCOMPARE(f.backend.requestsTo(path).size(), 1);
    QVERIFY(f.backend.requestsTo(path).first().body.isEmpty());
    QCOMPARE(f.backend.requestCount(kRequestsPath), 2);
    QCOMPARE(f.backend.requestCount(kListPath), 1);
    QCOMPARE(requests->state().requests.at(0).status, QStringLiteral("accepted"));
    QCOMPARE(requests->state().error, std::nullopt);
    QCOMPARE(idsOf(f.container->read(contactListProvider)->state()), QStringList{"7"});
}

void TestFriendRequestStore::answerRefusals_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("posts");

    QTest::newRow("refused") << "1" << FakeReply::envelope(3, "申请已处理") << "申请已处理" << 1;
    // An empty server message stays empty here, unlike in load, where a fallback replaces it. The
    // result still holds a value, so the caller can tell it from success.
    QTest::newRow("refused without a message") << "1" << FakeReply::envelope(3, "") << "" << 1;
    // A blank or empty id is turned away with the fallback text before anything is sent, hence 0
    // posts.
    QTest::newRow("blank id") << " " << FakeReply::envelope(0, "ok") << "操作失败，请稍后重试" << 0;
    QTest::newRow("empty id") << "" << FakeReply::envelope(0, "ok") << "操作失败，请稍后重试" << 0;
}

void TestFriendRequestStore::answerRefusals()
{
    QFETCH(QString, id);
    QFETCH(FakeReply, reply);
    QFETCH(QString, result);
    QFETCH(int, posts);

    ContactsFixture f(ContactsFixture::Store::None);
    f.backend.setRoute("POST", kRequestsPath + "/1/accept", reply);
    const auto requests = f.container->read(friendRequestProvider);
    const auto answered = started(requests->accept(id));
    QTRY_VERIFY(answered->has_value());
    QCOMPARE(**answered, std::optional<QString>(result));
    // Counts requests to any path, so 0 means the backend saw nothing at all, and 1 leaves no room
    // for a reload after a refused answer.
    QCOMPARE(int(f.backend.requests().size()), posts);
    QCOMPARE(f.backend.requestCount(kRequestsPath), 0);
    QCOMPARE(f.backend.requestCount(kListPath), 0);
}

void TestFriendRequestStore::rebuiltClientDisposesTheNotifier()
{
    ContactsFixture f(ContactsFixture::Store::None);
    f.backend.setRoute("GET", kRequestsPath, FakeReply::jsonText(kTwoRequests).after(1s));
    const auto old = f.container->read(friendRequestProvider);
    QCOMPARE(f.socket->handlerCount(QStringLiteral("friend_request")), 1);
    const auto done = started(old->load());
    QVERIFY(f.backend.waitForRequests(kRequestsPath));

    f.container->invalidate(apiClientProvider);
    // The test's own pointer keeps the disposed notifier alive, which lets it check that the
    // socket handler is gone and that the late reply changes nothing.
    QVERIFY(old->isDisposed());
    QCOMPARE(f.socket->handlerCount(QStringLiteral("friend_request")), 0);
    f.clock.advance(1s);
    // The load still finishes after disposal, so code waiting for it is not left hanging, but the
    // requests in its reply are not written to the old state.
    QTRY_VERIFY(done->has_value());
    QVERIFY(old->state().requests.isEmpty());

    const auto rebuilt = f.container->read(friendRequestProvider);
    QVERIFY(rebuilt != old);
    QCOMPARE(f.socket->handlerCount(QStringLiteral("friend_request")), 1);
    QCOMPARE(rebuilt->state().isLoading, false);
}

QTEST_GUILESS_MAIN(TestFriendRequestStore)
#include "tst_friend_request_store.moc"

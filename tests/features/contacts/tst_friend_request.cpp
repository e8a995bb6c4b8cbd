/*
 * Checks how friend requests are read from JSON, how their status words are unified, how repeats
 * are dropped from a list and how the pending badge count is taken. Records are built either by
 * parsing JSON through read() or directly through request(), and describe() flattens one into a
 * single string so that a table row can state all its fields. A RecordFixture is set up before
 * each case and dropped after it, so nothing carries over between cases.
 */
#include <QtTest>

#include <boost/json/object.hpp>

#include "core/services/api/record_test_support.h"
#include "features/contacts/models/friend_request.h"
#include "features/contacts/providers/friend_request_state.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The text must hold a JSON object at the top level, since as_object() throws for anything else.
FriendRequestItem read(const QByteArray &json)
{
    return FriendRequestItem::fromJson(parsedJson(json).as_object());
}

// Joins thirteen fields with "|". An absent optional prints as "-" and an empty string as nothing,
// so the two stay distinguishable: "{}" gives "|incoming|pending||||-|-||||-|-".
QString describe(const FriendRequestItem &r)
{
    const auto opt = [](const std::optional<QString> &value) { return value ? *value : QStringLiteral("-"); };
    return QStringList{r.id, r.direction, r.status, r.senderId, r.senderUuid, r.senderNickname, opt(r.senderUsername),
                       opt(r.senderAvatar), r.receiverId, r.receiverUuid, r.receiverNickname, opt(r.receiverUsername),
                       opt(r.receiverAvatar)}
        .join(QLatin1Char('|'));
}

// Skips parsing, so a status or direction is stored exactly as given. The nicknames and uuids stay
// empty because dropping repeats and counting depend only on the id, the parties' ids, the status
// and the direction.
FriendRequestItem request(QString id, QString status, QString from, QString to, QString direction = "incoming")
{
    FriendRequestItem r;
    r.id = std::move(id);
    r.status = std::move(status);
    r.senderId = std::move(from);
    r.receiverId = std::move(to);
    r.direction = std::move(direction);
    return r;
}

} // namespace

class TestFriendRequest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before every data row, not just once per function. The _data functions run
    // before it, so they must not rely on the fixture.
    void init() { m_fixture = std::make_unique<RecordFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void reads_data();
    void reads();
    void statusNormalisation_data();
    void statusNormalisation();
    void derivedValues();
    void normalizeDropsRepeats_data();
    void normalizeDropsRepeats();
    void pendingIncomingCount();

private:
    std::unique_ptr<RecordFixture> m_fixture;
};

void TestFriendRequest::reads_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("item");

    QTest::newRow("empty") << QByteArray("{}") << "|incoming|pending||||-|-||||-|-";
    // Numeric ids become strings, a relative avatar path gets the server address in front, and
    // both a null username and an empty avatar count as absent. The message and the bio are not
    // part of the described fields.
    QTest::newRow("full") << QByteArray(R"({"id":5,"direction":"outgoing","status":"accepted","message":"hi",)"
                                        R"("sender":{"id":7,"uuid":"u7","nickname":"Amy","username":"amy","avatar":"a.png","bio":"x"},)"
                                        R"("receiver":{"id":"9","uuid":"u9","nickname":"Bob","username":null,"avatar":""}})")
                          << "5|outgoing|accepted|7|u7|Amy|amy|https://im.example.com/a.png|9|u9|Bob|-|-";
    // The uuid stands in only when the id gives nothing; the next row shows that it is ignored
    // once an id is there.
    QTest::newRow("uuid when id is null") << QByteArray(R"({"id":null,"uuid":"r-1"})") << "r-1|incoming|pending||||-|-||||-|-";
    QTest::newRow("id wins over uuid") << QByteArray(R"({"id":"r-2","uuid":"r-1"})") << "r-2|incoming|pending||||-|-||||-|-";
    // Numbers and booleans are turned into their text instead of being rejected, so a false
    // username reads "false" and is not treated as missing.
    QTest::newRow("scalars of any kind") << QByteArray(R"({"id":1.5,"direction":true,"sender":{"id":7,"nickname":8,"username":false}})")
                                         << "1.5|true|pending|7||8|false|-||||-|-";
    // A sender or receiver of the wrong type reads like a missing one: its fields stay empty and
    // the request itself is still accepted.
    QTest::newRow("parties not objects") << QByteArray(R"({"id":"1","sender":"amy","receiver":[1]})")
                                         << "1|incoming|pending||||-|-||||-|-";
    QTest::newRow("unknown direction kept") << QByteArray(R"({"direction":"sideways"})") << "|sideways|pending||||-|-||||-|-";
}

void TestFriendRequest::reads()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, item);
    QCOMPARE(describe(read(json)), item);
}

// Known words are matched after trimming and without regard to case, and fold into pending,
// accepted or rejected.
void TestFriendRequest::statusNormalisation_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("status");

    QTest::newRow("missing") << QByteArray("{}") << "pending";
    QTest::newRow("null") << QByteArray(R"({"status":null})") << "pending";
    QTest::newRow("approved in capitals") << QByteArray(R"({"status":"  APPROVED "})") << "accepted";
    QTest::newRow("approve") << QByteArray(R"({"status":"approve"})") << "accepted";
    QTest::newRow("accepted") << QByteArray(R"({"status":"Accepted"})") << "accepted";
    QTest::newRow("declined") << QByteArray(R"({"status":"declined"})") << "rejected";
    QTest::newRow("denied") << QByteArray(R"({"status":"DENIED"})") << "rejected";
    QTest::newRow("reject") << QByteArray(R"({"status":"reject"})") << "rejected";
    QTest::newRow("waiting in capitals") << QByteArray(R"({"status":"WAITING"})") << "pending";
    // An unknown word keeps its case and its surrounding spaces, so the trimmed lower-case form
    // serves only for matching and is not what gets stored.
    QTest::newRow("other word as it came") << QByteArray(R"({"status":" Expired "})") << " Expired ";
    QTest::newRow("number") << QByteArray(R"({"status":2})") << "2";
}

void TestFriendRequest::statusNormalisation()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, status);
    QCOMPARE(read(json).status, status);
}

// The counterparty is the other side of the request: the sender when it is incoming, the receiver
// when it is outgoing.
void TestFriendRequest::derivedValues()
{
    // Neither direction nor status is given, so this also relies on the defaults "incoming" and
    // "pending". The avatar is already an absolute address and must come through unchanged.
    const FriendRequestItem incoming = read(R"({"id":"1","sender":{"uuid":"s","nickname":"Amy","username":"amy","avatar":"http://x/a.png"},)"
                                            R"("receiver":{"uuid":"r","nickname":"Me"}})");
    QVERIFY(incoming.isIncoming());
    QVERIFY(incoming.isActionable());
    QVERIFY(!incoming.isHandled());
    QCOMPARE(incoming.counterpartyName(), QStringLiteral("Amy"));
    QCOMPARE(incoming.counterpartyUsername(), std::optional<QString>(QStringLiteral("amy")));
    QCOMPARE(incoming.counterpartyUuid(), QStringLiteral("s"));
    QCOMPARE(incoming.counterpartyAvatar(), std::optional<QString>(QStringLiteral("http://x/a.png")));

    const FriendRequestItem outgoing = read(R"({"direction":"outgoing","receiver":{"uuid":"r","nickname":"Bob"}})");
    QVERIFY(!outgoing.isIncoming());
    // Still pending, but the user's own request can't be accepted by that same user, so both the
    // direction and the status decide.
    QVERIFY(!outgoing.isActionable());
    QCOMPARE(outgoing.counterpartyName(), QStringLiteral("Bob"));
    QCOMPARE(outgoing.counterpartyUuid(), QStringLiteral("r"));
    QCOMPARE(outgoing.counterpartyAvatar(), std::nullopt);

    QVERIFY(!read(R"({"status":"accepted"})").isActionable());
    QVERIFY(read(R"({"status":"accepted"})").isHandled());
    // Handled means anything other than pending, so a status the app doesn't know also closes the
    // request.
    QVERIFY(read(R"({"status":"expired"})").isHandled());
}

void TestFriendRequest::normalizeDropsRepeats_data()
{
    QTest::addColumn<QList<FriendRequestItem>>("input");
    QTest::addColumn<QStringList>("kept");

    // The id alone decides here: the second entry is dropped although its status and both parties
    // differ.
    QTest::newRow("same id keeps the first")
        << QList<FriendRequestItem>{request("1", "pending", "7", "9"), request("1", "accepted", "3", "4")}
        << QStringList{"1"};
    // Request 2 repeats the pending pair 7 to 9 and goes. Request 3 runs the other way, 9 to 7,
    // and counts as a different pair; request 4 has the same pair but is no longer pending, so the
    // pair rule does not touch it.
    QTest::newRow("pending pair keeps the first")
        << QList<FriendRequestItem>{request("1", "pending", "7", "9"), request("2", "pending", "7", "9"),
                                    request("3", "pending", "9", "7"), request("4", "accepted", "7", "9")}
        << QStringList{"1", "3", "4"};
    // Two unknown parties would otherwise look like the same pair, and unrelated requests would be
    // lost.
    QTest::newRow("parties missing are never paired")
        << QList<FriendRequestItem>{request("1", "pending", "", ""), request("2", "pending", "", "")}
        << QStringList{"1", "2"};
    // Records without an id can't be told apart by it, so both stay. They are not pending either,
    // which keeps the pair rule out of this case.
    QTest::newRow("empty ids are never compared")
        << QList<FriendRequestItem>{request("", "accepted", "7", "9"), request("", "rejected", "7", "9")}
        << QStringList{"", ""};
    // The first request 2 is dropped for its pair, but its id still counts as seen, so the
    // accepted entry with id 2 is dropped as well and only 1 remains.
    QTest::newRow("a pair repeat does not hide a later distinct id")
        << QList<FriendRequestItem>{request("1", "pending", "7", "9"), request("2", "pending", "7", "9"),
                                    request("2", "accepted", "7", "9")}
        << QStringList{"1"};
}

void TestFriendRequest::normalizeDropsRepeats()
{
    QFETCH(QList<FriendRequestItem>, input);
    QFETCH(QStringList, kept);
    QStringList ids;
    // The result is compared as an ordered list of ids, so the survivors must also keep their
    // input order.
    for (const FriendRequestItem &r : normalizeFriendRequests(input))
        ids.append(r.id);
    QCOMPARE(ids, kept);
}

void TestFriendRequest::pendingIncomingCount()
{
    FriendRequestState state;
    QCOMPARE(state.pendingIncomingCount(), 0);
    // Only 1 and 4 count. Request 2 is outgoing, 3 is already accepted, and 5 has an unknown
    // direction, which is not treated as incoming.
    state.requests = {request("1", "pending", "7", "9"), request("2", "pending", "9", "7", "outgoing"),
                      request("3", "accepted", "5", "9"), request("4", "pending", "6", "9"),
                      request("5", "pending", "8", "9", "sideways")};
    QCOMPARE(state.pendingIncomingCount(), 2);

    // copyWith carries the requests and replaces the error with the given one or none.
    const FriendRequestState failed = state.copyWith(false, QStringLiteral("x"));
    QCOMPARE(failed.requests.size(), 5);
    QCOMPARE(failed.error, std::optional<QString>(QStringLiteral("x")));
    QCOMPARE(failed.copyWith(true).error, std::nullopt);
}

// These tests need no window, so a core application without a GUI platform is enough.
QTEST_GUILESS_MAIN(TestFriendRequest)
#include "tst_friend_request.moc"

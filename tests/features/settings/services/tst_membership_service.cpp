/*
 * Checks how membership data is read from JSON and how the service fetches it and buys a plan. The
 * parsing tests work on text alone: missing fields get empty values, while a field of the wrong
 * kind makes the whole bundle unreadable. The service tests run the real calls against a fake
 * backend and a clock moved by hand, covering a good reply, an unreadable one, a refusal, and a
 * purchase whose answer is lost.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "features/settings/models/membership.h"
#include "features/settings/services/membership_service.h"
#include "support/rest_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

std::optional<MembershipBundle> parse(const char *json)
{
    // Malformed JSON makes Boost's parse throw, so an empty result here means that the text was
    // valid JSON but fromJson refused its content.
    return MembershipBundle::fromJson(boost::json::parse(json));
}

} // namespace

class TestMembershipService : public QObject
{
    Q_OBJECT

private slots:
    void readsBundles();
    void refusesWrongKinds_data();
    void refusesWrongKinds();
    void loadsThroughTheClient();
    void purchaseSendsOnlyThePlanOnce();
};

void TestMembershipService::readsBundles()
{
    const auto empty = parse(R"({"membership": null, "plans": []})");
    QVERIFY(empty);
    QVERIFY(!empty->membership);
    QVERIFY(empty->plans.isEmpty());
    // Both keys may be missing: an empty object is a valid bundle without a membership and without
    // plans.
    QVERIFY(parse("{}") && parse("{}")->plans.isEmpty());

    // Only the id is given; every other field of the plan falls back to empty text, zero or an
    // empty list.
    const auto bare = parse(R"({"plans": [{"id": 7}]})");
    QVERIFY(bare);
    const MembershipPlan &plan = bare->plans.constFirst();
    QCOMPARE(plan.id, 7);
    QVERIFY(plan.name.isEmpty() && plan.slug.isEmpty() && plan.badgeLabel.isEmpty() && plan.description.isEmpty());
    QCOMPARE(plan.durationDays, 0);
    QCOMPARE(plan.price, 0.0);
    QCOMPARE(plan.originalPrice, 0.0);
    QVERIFY(plan.features.isEmpty());

    // Mixes fields that need care: a status that says expired although active is true, an expiry
    // that is no date, whole and fractional prices, and features of several kinds.
    const auto full = parse(R"({"membership": {"active": true, "status": "expired", "plan_id": 3,
        "plan_name": "年度会员", "badge_label": "VIP", "premium_type": "gold", "expire_at": "not a date",
        "features": ["ignored"]},
        "plans": [{"id": 1, "price": 30, "original_price": 45.5, "duration_days": 90,
                   "features": [1, "x", 2.5, true], "badge_color": "#fff"}]})");
    QVERIFY(full);
    QVERIFY(full->membership);
    QVERIFY(full->membership->active);
    // The status text is enough for this; the active flag is read on its own and stays true.
    QVERIFY(full->membership->isExpired());
    QCOMPARE(full->membership->planId, 3);
    QCOMPARE(full->membership->planName, QStringLiteral("年度会员"));
    QCOMPARE(full->membership->premiumType, QStringLiteral("gold"));
    // Text that can't be read as a date only leaves the expiry empty. An expiry that is not text
    // at all refuses the bundle, as a row further down shows.
    QVERIFY(!full->membership->expireAt);
    QCOMPARE(full->plans.constFirst().price, 30.0);
    QCOMPARE(full->plans.constFirst().originalPrice, 45.5);
    // The entries are turned into text one by one, so 2.5 and true become "2.5" and "true" instead
    // of refusing the list.
    QCOMPARE(full->plans.constFirst().features, (QStringList{"1", "x", "2.5", "true"}));

    const auto dated = parse(R"({"membership": {"expire_at": "2025-06-30T12:00:00Z"}})");
    QVERIFY(dated && dated->membership && dated->membership->expireAt);
    QCOMPARE(dated->membership->expireAt->toIso8601Utc(), std::string("2025-06-30T12:00:00.000Z"));
}

void TestMembershipService::refusesWrongKinds_data()
{
    QTest::addColumn<QString>("json");
    // Each row has a single field of the wrong kind. None is converted, not even a text that holds
    // a number, and the bundle as a whole is refused, not just the plan or field concerned.
    QTest::newRow("active as text") << R"({"membership": {"active": "true"}})";
    QTest::newRow("plan id as text") << R"({"membership": {"plan_id": "3"}})";
    QTest::newRow("expiry as number") << R"({"membership": {"expire_at": 5}})";
    QTest::newRow("membership a list") << R"({"membership": []})";
    QTest::newRow("price as text") << R"({"plans": [{"price": "9.9"}]})";
    QTest::newRow("features as text") << R"({"plans": [{"features": "x"}]})";
    // A whole number is required here: 1.5 is not rounded.
    QTest::newRow("plan id a real") << R"({"plans": [{"id": 1.5}]})";
    QTest::newRow("plans an object") << R"({"plans": {}})";
    QTest::newRow("plan not an object") << R"({"plans": [1]})";
}

void TestMembershipService::refusesWrongKinds()
{
    QFETCH(QString, json);
    // The bytes from toUtf8 live until the end of the full expression, so the pointer stays valid
    // while parse runs.
    QVERIFY(!parse(json.toUtf8().constData()));
}

void TestMembershipService::loadsThroughTheClient()
{
    RestFixture f;
    const QString path = RestFixture::api("/wallet/membership");
    MembershipService service(f.container->read(apiClientProvider));

    // The route is replaced between the calls while the service stays the same, so each reply is
    // judged on its own.
    f.backend.setRoute("GET", path, FakeReply::envelope(0, "ok", boost::json::parse(R"({"plans": [{"id": 2, "name": "季度"}]})")));
    const ApiResponse<MembershipBundle> good = finished(service.getBundle());
    QCOMPARE(good.code(), 0);
    QVERIFY(good.data());
    QCOMPARE(good.data()->plans.constFirst().name, QStringLiteral("季度"));

    // Past the client's repeat window, so each GET goes out.
    f.clock.advance(std::chrono::seconds(1));
    f.backend.setRoute("GET", path, FakeReply::envelope(0, "ok", boost::json::parse(R"({"plans": [{"price": "9.9"}]})")));
    const ApiResponse<MembershipBundle> wrong = finished(service.getBundle());
    // The server said 0, but data that can't be read turns the answer into a failure with code -1
    // and a general message, which reads "an unknown error occurred".
    QCOMPARE(wrong.code(), -1);
    QCOMPARE(wrong.message(), QStringLiteral("发生未知错误"));
    QVERIFY(!wrong.data());

    f.clock.advance(std::chrono::seconds(1));
    f.backend.setRoute("GET", path, FakeReply::envelope(4001, "会员服务维护中"));
    const ApiResponse<MembershipBundle> refused = finished(service.getBundle());
    // A refusal keeps the server's own code and message, so the user can be told the reason.
    QCOMPARE(refused.code(), 4001);
    QCOMPARE(refused.message(), QStringLiteral("会员服务维护中"));
}

void TestMembershipService::purchaseSendsOnlyThePlanOnce()
{
    using namespace std::chrono_literals;
    RestFixture f;
    const QString path = RestFixture::api("/wallet/membership/purchase");
    // The server applied the purchase but its answer never came: no second purchase.
    f.backend.setRoute("POST", path, FakeReply::dropped());
    MembershipService service(f.container->read(apiClientProvider));
    // Started and not awaited: the call ends only as the clock moves, so the test must keep
    // control while it runs.
    const auto result = started(service.purchase(7));
    // The request has to be at the backend before time passes; otherwise the clock could run ahead
    // of the sending.
    QVERIFY(f.backend.waitForRequests(path));
    // Moves time on until the call gives up. The outcome is a failure even though the server may
    // have applied the purchase.
    QVERIFY(f.clock.advanceUntil([&] { return result->has_value(); }, 1s, 200));
    QVERIFY(!(*result)->isSuccess());
    // Leaves another minute in which a late repeat would show itself before the requests are
    // checked.
    f.clock.advance(60s);
    QVERIFY(f.backend.waitIdle());
    // The body holds the plan id and nothing else, such as a price.
    QCOMPARE(f.onlyBodyTo(path), QStringLiteral(R"({"plan_id":7})"));
}

QTEST_GUILESS_MAIN(TestMembershipService)
#include "tst_membership_service.moc"

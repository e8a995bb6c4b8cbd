/*
 * Drives a channel's subscriber list through its screen against a fake backend. Each test builds
 * its own ChannelProfileScreen, sets any special reply before opening the list, then types or
 * clicks and reads back what is visible. After an action the test calls answer() or advance()
 * before it checks the result. Filtering works on the members already fetched, so the member
 * request is repeated only when its provider is invalidated.
 */
#include <QtTest>

#include "channel_profile_fixture.h"
#include "features/chat/providers/chat_detail_providers.h"

using namespace lanmere;
using namespace lanmere::testing;

// A channel's subscriber list: the cards and their tags, the search as typed, the states and
// the way to a subscriber's profile.
class TestSubscriberListPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardsAndTags()
    {
        ChannelProfileScreen s(3);
        QVERIFY(s.openSubscribers());
        QCOMPARE(s.subscriberNames(), (QStringList{"Ann", "Bo", "Cy", "abc"}));
        // Cy has no username: no handle line, rather than a lone "@".
        QCOMPARE(s.visibleLabels("subscriberHandle", "text"), (QStringList{"@Ann_u", "@Bo_u", "@abc_u"}));
        // Reads a card's tag only where the tag item is visible and puts "-" otherwise, so a
        // hidden tag can't pass for a shown one.
        QStringList tags;
        for (QQuickItem *card : s.everywhere("subscriberCard"))
            tags.append(card->findChild<QQuickItem *>(QStringLiteral("subscriberTag"))->isVisible()
                            ? card->property("tag").toString()
                            : QStringLiteral("-"));
        QCOMPARE(tags, (QStringList{"创建者", "管理员", "-", "-"}));
        QVERIFY2(s.unnamedFocusables().isEmpty(), qPrintable(s.unnamedFocusables().join(u',')));
        // Walks the tab order from the search field. The joined list is also the failure message,
        // so a failing run shows which stop has no name.
        const QStringList order = s.tabOrder(s.find(QStringLiteral("subscriberSearchField")));
        QVERIFY2(!order.join(u',').contains(QStringLiteral("<unnamed")), qPrintable(order.join(u',')));

        // Index 1 is Bo, the second card. The profile route carries the user's id in its path and
        // the name as a parameter.
        QVERIFY(s.clickItem(s.everywhere("subscriberCard").at(1)));
        s.answer();
        QCOMPARE(s.location(), QStringLiteral("/user/u-bo?name=Bo"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("state");
        QTest::newRow("capitals") << "ABC" << QStringList{"abc"} << "";
        // Only the username Bo_u holds "bo_", so the name alone would find nobody.
        QTest::newRow("by username") << "BO_" << QStringList{"Bo"} << "";
        // The leading blank counts: trimmed, " a" would find Ann and abc.
        QTest::newRow("untrimmed") << " a" << QStringList{} << "未找到匹配的订阅者";
        QTest::newRow("no match") << "zz" << QStringList{} << "未找到匹配的订阅者";
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QFETCH(QString, state);
        ChannelProfileScreen s(3);
        QVERIFY(s.openSubscribers());
        QVERIFY(s.type("subscriberSearchField", typed));
        s.answer();
        QCOMPARE(s.subscriberNames(), shown);
        QCOMPARE(s.shows("subscribersState"), !state.isEmpty());
        if (!state.isEmpty())
            QCOMPARE(s.text("subscribersStateText"), state);
        // Cleared: everyone again, in the server's order.
        s.subscriberList()->setSearchText(QString());
        s.answer();
        QCOMPARE(s.subscriberNames(), (QStringList{"Ann", "Bo", "Cy", "abc"}));
        // Still one request after typing and clearing, so neither asked the server again.
        QVERIFY(s.backend.requestsTo(kChannelMembersPath).size() == 1);
    }

    // A longer query only takes rows away, a shorter one brings them back, and a member list
    // that changes meanwhile is filtered afresh.
    void queryGrowsShrinksAndFollowsTheList()
    {
        ChannelProfileScreen s(3);
        QVERIFY(s.openSubscribers());
        QVERIFY(s.type("subscriberSearchField", QStringLiteral("b")));
        s.answer();
        QCOMPARE(s.subscriberNames(), (QStringList{"Bo", "abc"}));

        boost::json::array list = ChannelProfileScreen::subscribers();
        // Appended last, so Bobby must follow abc below, with the query "b" still applied to the
        // new list.
        list.push_back(memberJson("u-bob", "Bobby", 1));
        s.backend.setRoute("GET", kChannelMembersPath, FakeReply::envelope(0, "ok", list));
        // Changing the route alone doesn't touch the list already loaded; invalidating the
        // provider makes it fetch again.
        s.container.invalidate(chatMembersProvider(QStringLiteral("c1")));
        s.advance(std::chrono::seconds(1));
        QCOMPARE(s.subscriberNames(), (QStringList{"Bo", "abc", "Bobby"}));

        s.subscriberList()->setSearchText(QStringLiteral("bo"));
        s.answer();
        QCOMPARE(s.subscriberNames(), (QStringList{"Bo", "Bobby"}));
        // abc was dropped by "bo" and must return, so the shorter query has to start from the full
        // list.
        s.subscriberList()->setSearchText(QStringLiteral("b"));
        s.answer();
        QCOMPARE(s.subscriberNames(), (QStringList{"Bo", "abc", "Bobby"}));
    }

    void states_data()
    {
        QTest::addColumn<QString>("body"); // the members reply, raw
        QTest::addColumn<QString>("text");
        QTest::newRow("empty list") << R"({"code":0,"message":"ok","data":[]})" << "暂无订阅者";
        // A refusal shows the same text as an empty list, while a member that can't be read shows
        // the load failure.
        QTest::newRow("refused") << R"({"code":403,"message":"无权查看"})" << "暂无订阅者";
        QTest::newRow("unreadable member") << R"({"code":0,"message":"ok","data":[{"user_id":5}]})" << "加载失败";
    }
    void states()
    {
        QFETCH(QString, body);
        QFETCH(QString, text);
        ChannelProfileScreen s(3);
        // Has to come before openSubscribers(), so that the first fetch already gets this reply.
        s.backend.setRoute("GET", kChannelMembersPath, FakeReply::jsonText(body.toStdString()));
        QVERIFY(s.openSubscribers());
        QVERIFY(s.shows("subscribersState"));
        QCOMPARE(s.text("subscribersStateText"), text);
        QVERIFY(!s.shows("subscriberList"));
    }
};

QTEST_MAIN(TestSubscriberListPage)
#include "tst_subscriber_list_page.moc"

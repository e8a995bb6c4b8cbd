/*
 * Checks the time label of a chat row and how rows are copied and counted. The label is computed
 * against a virtual clock fixed at noon on 10 March 2026, in the zone that ZoneScope sets up.
 */
#include <QtTest>

#include "features/chat/providers/chat_provider.h"
#include "support/manual_scheduler.h"
#include "support/zone_scope.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The result is dereferenced unchecked, so callers must pass a date and time that exist in the
// current zone.
Timestamp local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return *Timestamp::fromLocal(CivilTime{year, month, day, hour, minute, second, 0});
}

} // namespace

class TestChatItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void timeLabel_data();
    void timeLabel();
    void copiesKeepWhatTheyDoNotChange();
};

void TestChatItem::timeLabel_data()
{
    // The columns hold calendar fields instead of instants, because the conversion needs the zone
    // that timeLabel() sets up later.
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("label");
    QTest::newRow("half a minute ago") << 2026 << 3 << 10 << 11 << 59 << 30 << "刚刚";
    QTest::newRow("in the future") << 2026 << 3 << 10 << 13 << 0 << 0 << "刚刚";
    QTest::newRow("45 minutes") << 2026 << 3 << 10 << 11 << 15 << 0 << "45分钟前";
    QTest::newRow("same day") << 2026 << 3 << 10 << 2 << 0 << 0 << "02:00";
    // Only 22 hours and 55 minutes old, so it shows the bare time: elapsed hours decide here, not
    // the change of date.
    QTest::newRow("23 hours, yesterday's date") << 2026 << 3 << 9 << 13 << 5 << 0 << "13:05";
    QTest::newRow("25 hours") << 2026 << 3 << 9 << 11 << 0 << 0 << "昨天 11:00";
    QTest::newRow("a Friday") << 2026 << 3 << 6 << 12 << 0 << 0 << "周五 12:00";
    // This is 5 days, 23 hours and 59 minutes before the clock's time and still gets a weekday.
    QTest::newRow("six days and more") << 2026 << 3 << 4 << 12 << 1 << 0 << "周三 12:01";
    QTest::newRow("this year") << 2026 << 2 << 1 << 0 << 0 << 0 << "2/1";
    QTest::newRow("last year") << 2025 << 12 << 31 << 0 << 0 << 0 << "2025/12/31";
    QTest::newRow("year 1") << 1 << 1 << 1 << 0 << 0 << 0 << "";
}

void TestChatItem::timeLabel()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    QFETCH(QString, label);
    // Must come before the first call of local(), which converts through the current zone.
    ZoneScope zone;
    ManualScheduler clock;
    clock.setNow(local(2026, 3, 10, 12).toSchedulerTime());
    ChatItem item;
    item.lastMessageTime = local(year, month, day, hour, minute, second);
    QCOMPARE(item.time(), label);
    // A row without a last message has an empty label.
    item.lastMessageTime.reset();
    QCOMPARE(item.time(), QString());
}

void TestChatItem::copiesKeepWhatTheyDoNotChange()
{
    ChatItem item;
    item.id = QStringLiteral("c1");
    item.name = QStringLiteral("A");
    item.lastMessageSender = QStringLiteral("Bob");
    item.memberIds = {QStringLiteral("u1"), QStringLiteral("u2")};
    item.pendingRequestCount = 3;
    QCOMPARE(item.memberCount(), 2);
    // A stored count takes precedence over the two listed members.
    item.storedMemberCount = 9;
    QCOMPARE(item.memberCount(), 9);

    ChatItem::Changes changes;
    changes.unreadCount = 4;
    ChatItem copy = item.copyWith(changes);
    QCOMPARE(copy.unreadCount, 4);
    QCOMPARE(copy.lastMessageSender, QStringLiteral("Bob"));
    QCOMPARE(copy.pendingRequestCount, 3);
    QCOMPARE(copy.name, QStringLiteral("A"));
    // An unset field in Changes means keep, so removing the sender needs a flag of its own.
    changes.clearLastMessageSender = true;
    QVERIFY(!item.copyWith(changes).lastMessageSender);

    ChatListState state;
    ChatItem pinned = item;
    pinned.id = QStringLiteral("p");
    state.pinnedChats = {pinned};
    state.regularChats = {item};
    // Pinned rows come first in the joined list.
    QCOMPARE(state.allChats().at(0).id, QStringLiteral("p"));
    QCOMPARE(state.allChats().size(), 2);
}

QTEST_GUILESS_MAIN(TestChatItem)
#include "tst_chat_item.moc"

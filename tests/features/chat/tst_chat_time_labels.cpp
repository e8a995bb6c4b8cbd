#include <QSignalSpy>
#include <QtTest>

#include "features/chat/providers/chat_list_provider.h"
#include "support/screen_fixture.h"
#include "features/chat/providers/chat_list_model.h"
#include "features/chat/providers/chat_row_display.h"
#include "features/chat/providers/chat_time_labels.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// 13 March 2026 (a Friday), 14:05 local time.
Timestamp friday() { return *Timestamp::fromLocal(CivilTime{2026, 3, 13, 14, 5, 0, 0}); }

ChatItem chatAt(const char *id, std::optional<Timestamp> time)
{
    ChatItem item;
    item.id = QString::fromLatin1(id);
    item.name = item.id;
    item.lastMessageTime = time;
    return item;
}

// The chat list over rows the test sets, on the screen fixture's clock, which starts at Friday
// 14:05. Nobody is signed in: a session would bring its socket and refreshes onto the clock,
// and hours of virtual time would turn into hundreds of loopback round trips.
struct TimeFixture
{
    ScreenFixture screen;
    std::shared_ptr<ChatListNotifier> list;
    ManualScheduler &clock = screen.clock;

    TimeFixture()
    {
        screen.clock.setNow(friday().toSchedulerTime());
        screen.waitForStartup(true);
        list = screen.container.read(chatListProvider);
    }

    void setChats(QList<ChatItem> chats)
    {
        ChatListState state = list->state();
        state.pinnedChats.clear();
        state.regularChats = std::move(chats);
        state.isInitialized = true;
        list->setState(state);
        screen.settle();
    }
    QString label(const ChatListModel &model, int row, const char *role = "timeLabel") const
    {
        return model.data(model.index(row), model.roleNames().key(role)).toString();
    }
    // Rows (by id) whose time changed, and every role those signals named.
    static QSet<int> rolesOf(const QSignalSpy &spy)
    {
        QSet<int> roles;
        for (const QList<QVariant> &signal : spy) {
            const QList<int> named = signal.at(2).value<QList<int>>();
            roles.unite(QSet<int>(named.begin(), named.end()));
        }
        return roles;
    }
};

} // namespace

// Relative time labels follow the clock: one timer at the next change of a shown label, only
// the due rows re-derived, nothing armed while no label will change or the window is hidden.
class TestChatTimeLabels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void nextChangeIsWhenTheLabelChanges_data();
    void nextChangeIsWhenTheLabelChanges();
    void listLabelYearBounds();
    void shownLabelsAdvanceWithTheClock();
    void nothingArmedWithoutAChangingLabel();
    void hiddenWindowStopsTheClockAndCatchesUpOnReturn();
};

void TestChatTimeLabels::nextChangeIsWhenTheLabelChanges_data()
{
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<qint64>("listChangeIn"); // seconds from now; -1: never
    QTest::addColumn<qint64>("editChangeIn");
    QTest::newRow("just now") << qint64(30) << qint64(30) << qint64(30);
    QTest::newRow("in the future") << qint64(-600) << qint64(660) << qint64(660);
    QTest::newRow("3 min") << qint64(3 * 60 + 10) << qint64(50) << qint64(50);
    QTest::newRow("59 min") << qint64(59 * 60) << qint64(60) << qint64(60);
    QTest::newRow("5 h: clock") << qint64(5 * 3600) << qint64(19 * 3600) << qint64(19 * 3600);
    QTest::newRow("30 h: yesterday, 1 day") << qint64(30 * 3600) << qint64(18 * 3600) << qint64(18 * 3600);
    QTest::newRow("3 days: weekday, 3 days") << qint64(3 * 86400) << qint64(4 * 86400) << qint64(86400);
    QTest::newRow("10 days: date of this year") << qint64(10 * 86400) << qint64(-2) << qint64(-1);
    QTest::newRow("last year") << qint64(100 * 86400) << qint64(-1) << qint64(-1);
}

void TestChatTimeLabels::nextChangeIsWhenTheLabelChanges()
{
    QFETCH(qint64, secondsAgo);
    QFETCH(qint64, listChangeIn);
    QFETCH(qint64, editChangeIn);
    ManualScheduler clock;
    clock.setNow(friday().toSchedulerTime());
    const Timestamp now = friday();
    const Timestamp then = now + std::chrono::seconds(-secondsAgo);
    const auto expected = [&](qint64 in) -> std::optional<Timestamp> {
        if (in == -1)
            return std::nullopt;
        if (in == -2) // the new year
            return Timestamp::fromLocal(CivilTime{2027, 1, 1, 0, 0, 0, 0});
        return now + std::chrono::seconds(in);
    };
    const std::optional<Timestamp> list = chat_time_labels::nextListLabelChange(then, now);
    const std::optional<Timestamp> edit = chat_time_labels::nextEditLabelChange(then, now);
    QCOMPARE(list, expected(listChangeIn));
    QCOMPARE(edit, expected(editChangeIn));
    // Each label reads the same just before its change and differs at it.
    for (const auto &[change, label] :
         {std::pair{list, std::function([&] { return chatAt("a", then).time(); })},
          std::pair{edit, std::function([&] { return chat_row_display::formatTime(then); })}}) {
        if (!change)
            continue;
        const QString before = label();
        clock.setNow((*change + std::chrono::microseconds(-1)).toSchedulerTime());
        QCOMPARE(label(), before);
        clock.setNow(change->toSchedulerTime());
        QVERIFY2(label() != before, qPrintable(before));
        clock.setNow(now.toSchedulerTime());
    }
    QCOMPARE(chat_time_labels::nextListLabelChange(std::nullopt, now), std::nullopt);
}

// The year's edges are local midnights: a date from the year's first instant on gains its year
// when the next one starts, one an instant earlier already shows it; year 1 is "no time".
void TestChatTimeLabels::listLabelYearBounds()
{
    const Timestamp now = friday();
    const int year = now.toLocal().year;
    const auto local = [](int y, int month, int day) { return *Timestamp::fromLocal(CivilTime{y, month, day, 0, 0, 0, 0}); };
    const Timestamp newYear = local(year + 1, 1, 1);
    const Timestamp yearStart = local(year, 1, 1);
    QCOMPARE(chat_time_labels::nextListLabelChange(yearStart, now), newYear);
    QCOMPARE(chat_time_labels::nextListLabelChange(yearStart + std::chrono::microseconds(-1), now), std::nullopt);
    QCOMPARE(chat_time_labels::nextListLabelChange(local(1, 6, 1), now), std::nullopt);
    QCOMPARE(chat_time_labels::nextListLabelChange(local(2, 1, 1), local(2, 6, 1)), local(3, 1, 1));
}

void TestChatTimeLabels::shownLabelsAdvanceWithTheClock()
{
    TimeFixture f;
    ChatListModel model(*f.list);
    f.setChats({chatAt("new", friday() - 30s), chatAt("old", friday() - 40h), chatAt("none", std::nullopt)});
    QCOMPARE(f.label(model, 0), QStringLiteral("刚刚"));
    const QString oldLabel = f.label(model, 1);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    f.clock.advance(29s);
    QCOMPARE(changes.size(), 0);
    f.clock.advance(1s);
    QCOMPARE(f.label(model, 0), QStringLiteral("1分钟前"));
    QCOMPARE(f.label(model, 0, "editTime"), QStringLiteral("1分钟前"));
    // One signal, for that row, naming only its time roles.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().at(0).value<QModelIndex>().row(), 0);
    const QHash<int, QByteArray> names = model.roleNames();
    QCOMPARE(TimeFixture::rolesOf(changes), (QSet<int>{names.key("timeLabel"), names.key("editTime")}));

    // Three minutes on it says three minutes; an hour on, the clock.
    f.clock.advance(2min);
    QCOMPARE(f.label(model, 0), QStringLiteral("3分钟前"));
    f.clock.advance(57min);
    QCOMPARE(f.label(model, 0), QStringLiteral("14:04"));
    QCOMPARE(changes.size(), 60);
    QCOMPARE(f.label(model, 1), oldLabel);
    // "昨天" turns into the weekday at two days, not a second before.
    f.clock.advance(7h);
    QCOMPARE(f.label(model, 1), oldLabel);
    f.clock.advance(30s);
    QCOMPARE(f.label(model, 1), QStringLiteral("周三 22:05"));
    QCOMPARE(f.label(model, 2), QString());
}

void TestChatTimeLabels::nothingArmedWithoutAChangingLabel()
{
    TimeFixture f;
    f.setChats({chatAt("dated", Timestamp::fromLocal(CivilTime{2025, 12, 30, 9, 0, 0, 0})), chatAt("none", std::nullopt)});
    const int before = f.clock.pendingCount();
    {
        ChatListModel model(*f.list);
        QCOMPARE(f.clock.pendingCount(), before);
        // A fresh message arms the one timer; its row leaving disarms it.
        f.setChats({chatAt("fresh", friday()), chatAt("dated", Timestamp::fromLocal(CivilTime{2025, 12, 30, 9, 0, 0, 0}))});
        QCOMPARE(f.clock.pendingCount(), before + 1);
        f.setChats({chatAt("dated", Timestamp::fromLocal(CivilTime{2025, 12, 30, 9, 0, 0, 0}))});
        QCOMPARE(f.clock.pendingCount(), before);
        f.setChats({chatAt("fresh", friday())});
        QCOMPARE(f.clock.pendingCount(), before + 1);
    }
    QCOMPARE(f.clock.pendingCount(), before);
}

void TestChatTimeLabels::hiddenWindowStopsTheClockAndCatchesUpOnReturn()
{
    TimeFixture f;
    ChatListModel model(*f.list);
    f.setChats({chatAt("new", friday() - 30s)});
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    f.screen.platform.appLifecycle.setState(AppLifecycle::State::Hidden);
    f.clock.advance(5min);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(f.label(model, 0), QStringLiteral("刚刚"));
    f.screen.platform.appLifecycle.setState(AppLifecycle::State::Resumed);
    QCOMPARE(f.label(model, 0), QStringLiteral("5分钟前"));
    QCOMPARE(changes.size(), 1);
    f.clock.advance(1min);
    QCOMPARE(f.label(model, 0), QStringLiteral("6分钟前"));
}

QTEST_MAIN(TestChatTimeLabels)
#include "tst_chat_time_labels.moc"

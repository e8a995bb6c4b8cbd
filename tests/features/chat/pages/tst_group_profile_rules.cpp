/*
 * Checks the group profile's rules as plain functions, without a page, a backend or a window.
 * Tables feed roles, loading states, counts and ages into the functions, and the results are
 * compared as flags or as the very texts the user reads. Time and zone are given by the test, so
 * the dated texts come out the same on any machine.
 */
#include <QtTest>

#include "features/chat/pages/group_profile_page/group_profile_rules.h"
#include "support/zone_scope.h"

using namespace lanmere;
using namespace lanmere::group_profile;
using namespace std::chrono_literals;

namespace {

// Sets only the two fields the gate is tested on, and returns an optional so that the value fits
// the table's column type beside the empty one.
std::optional<Chat> chatWithRole(int role, bool joinApproval = false)
{
    Chat chat;
    chat.myRole = role;
    chat.joinApproval = joinApproval;
    return chat;
}

// Turns the actions into their labels, so one comparison covers the choice, the order and the
// wording, and a failure prints readable texts.
QStringList labels(const QList<MemberAction> &actions)
{
    QStringList out;
    for (const MemberAction action : actions)
        out.append(memberActionLabel(action));
    return out;
}

} // namespace

// The group profile's rules: what the own role shows, which member actions an admin gets,
// the mute durations and their texts, the pending counts and a request's age.
class TestGroupProfileRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A chat that is there decides the gate, whether or not it is being reloaded. The loading flag
    // matters only without a chat: while loading there is no bottom action, and after a failure
    // the page offers to join.
    void roleGate_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<std::optional<Chat>>("chat");
        // more, requests, add row, member actions, edit, leave, dissolve
        QTest::addColumn<QList<bool>>("shown");
        QTest::addColumn<int>("bottom");
        const QList<bool> none{false, false, false, false, false, false, false};
        QTest::newRow("loading, no chat") << true << std::optional<Chat>() << none << int(BottomAction::None);
        QTest::newRow("failed, no chat") << false << std::optional<Chat>() << none << int(BottomAction::Join);
        QTest::newRow("not a member") << false << chatWithRole(0, true) << none << int(BottomAction::Join);
        // The chat known from before is enough to offer joining during a reload; compare the first
        // row, where nothing is known yet.
        QTest::newRow("reloading a cached non-member") << true << chatWithRole(0) << none << int(BottomAction::Join);
        QTest::newRow("member") << false << chatWithRole(1, true)
                                << QList<bool>{true, false, false, false, false, true, false} << int(BottomAction::Leave);
        QTest::newRow("admin without approval") << false << chatWithRole(2)
                                                << QList<bool>{true, false, true, true, true, true, false}
                                                << int(BottomAction::Leave);
        QTest::newRow("admin with approval") << false << chatWithRole(2, true)
                                             << QList<bool>{true, true, true, true, true, true, false}
                                             << int(BottomAction::Leave);
        // Leaving and dissolving exclude each other: the owner has the last flag set and the one
        // before it clear, the member and the admin the other way round.
        QTest::newRow("owner") << false << chatWithRole(3, true) << QList<bool>{true, true, true, true, true, false, true}
                               << int(BottomAction::Dissolve);
        QTest::newRow("owner while reloading") << true << chatWithRole(3)
                                               << QList<bool>{true, false, true, true, true, false, true}
                                               << int(BottomAction::Dissolve);
    }
    void roleGate()
    {
        QFETCH(bool, loading);
        QFETCH(std::optional<Chat>, chat);
        QFETCH(QList<bool>, shown);
        QFETCH(int, bottom);
        // Qualified because the slot has the same name and would hide the free function inside the
        // class.
        const RoleGate gate = group_profile::roleGate(loading, chat);
        // The order of these flags must match the column's comment in roleGate_data(), since a
        // failure names only an index.
        QCOMPARE((QList<bool>{gate.moreButton, gate.joinRequests, gate.addMemberRow, gate.memberActions, gate.menuEdit,
                              gate.menuLeave, gate.menuDissolve}),
                 shown);
        QCOMPARE(int(gate.bottom), bottom);
    }

    // Beyond viewing the profile, the actions need an own role above the member's: 3 acts on 2,
    // but 2 on 2 and 3 on 3 do not. Changing who is admin is left to the owner.
    void memberActions_data()
    {
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("member");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("owner on owner") << 3 << 3 << false << QStringList{"查看资料"};
        QTest::newRow("owner on admin") << 3 << 2 << false << QStringList{"查看资料", "取消管理员", "禁言", "移出群组"};
        QTest::newRow("owner on muted member") << 3 << 1 << true
                                               << QStringList{"查看资料", "设为管理员", "解除禁言", "移出群组"};
        // Role 0 in the member's place gets the same actions as an unmuted plain member.
        QTest::newRow("owner on non-member") << 3 << 0 << false
                                             << QStringList{"查看资料", "设为管理员", "禁言", "移出群组"};
        QTest::newRow("admin on admin") << 2 << 2 << false << QStringList{"查看资料"};
        // The mute is set here to show that it brings no action to lift it when the member stands
        // above the admin.
        QTest::newRow("admin on owner") << 2 << 3 << true << QStringList{"查看资料"};
        QTest::newRow("admin on member") << 2 << 1 << false << QStringList{"查看资料", "禁言", "移出群组"};
        QTest::newRow("admin on muted member") << 2 << 1 << true << QStringList{"查看资料", "解除禁言", "移出群组"};
    }
    void memberActions()
    {
        QFETCH(int, own);
        QFETCH(int, member);
        QFETCH(bool, muted);
        QFETCH(QStringList, items);
        QCOMPARE(labels(group_profile::memberActions(own, member, muted)), items);
    }

    void muteDurations()
    {
        // Minutes, with 1440 for a day and 10080 for seven days. The 0 at the end stands for a
        // mute without end and not for none.
        QCOMPARE(group_profile::muteDurations(), (QList<int>{10, 60, 1440, 10080, 0}));
        QStringList sheet;
        QStringList bar;
        for (const int minutes : group_profile::muteDurations()) {
            sheet.append(muteDurationLabel(minutes));
            bar.append(muteDurationText(minutes));
        }
        QCOMPARE(sheet, (QStringList{"10分钟", "1小时", "1天", "1周", "永久禁言"}));
        // The two texts differ for the last two durations: the sheet says "1周" and "永久禁言" where
        // the bar says "7天" and "永久".
        QCOMPARE(bar, (QStringList{"10分钟", "1小时", "1天", "7天", "永久"}));
        // Truncated as the server's own durations may come.
        QCOMPARE(muteDurationText(59), "59分钟");
        // 1439 minutes are one short of a day, and 1439 / 60 cut down gives 23 hours.
        QCOMPARE(muteDurationText(1439), "23小时");
    }

    void pendingCounts()
    {
        const QList<std::tuple<int, QString, QString>> table{
            {-1, "", ""}, {0, "", ""}, {1, "1", "（1）"}, {99, "99", "（99）"}, {100, "99+", "（99+）"}};
        for (const auto &[count, badge, menu] : table) {
            // The badge text is asked for only from 1 up, while the menu text has to be empty for
            // 0 and for a negative count too.
            if (count >= 1)
                QCOMPARE(badgeCountText(count), badge);
            QCOMPARE(menuCountText(count), menu);
        }
    }

    void requestAge_data()
    {
        QTest::addColumn<qint64>("agoSeconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("30 s") << qint64(30) << "刚刚";
        // A time ahead of now, as clocks that disagree can give, reads as just now and not as a
        // negative age.
        QTest::newRow("in the future") << qint64(-600) << "刚刚";
        QTest::newRow("5 min") << qint64(5 * 60) << "5分钟前";
        // Whole units only: 61 minutes are one hour, and the odd minute is dropped.
        QTest::newRow("61 min") << qint64(61 * 60) << "1小时前";
        QTest::newRow("6 d") << qint64(6 * 86400) << "6天前";
        // 2026-03-13 16:00 Shanghai, eight days back.
        QTest::newRow("8 d") << qint64(8 * 86400) << "3月5日";
    }
    void requestAge()
    {
        QFETCH(qint64, agoSeconds);
        QFETCH(QString, text);
        // Lives to the end of the case, because the calendar day in the "8 d" row depends on the
        // time zone in force during the call.
        testing::ZoneScope zone;
        const Timestamp now = *Timestamp::parseIso8601("2026-03-13T08:00:00Z");
        // The present moment is passed in as an argument, so the age does not depend on the real
        // clock.
        QCOMPARE(requestAgeText(now - std::chrono::seconds(agoSeconds), now), text);
    }
};

// The rules need no window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestGroupProfileRules)
#include "tst_group_profile_rules.moc"

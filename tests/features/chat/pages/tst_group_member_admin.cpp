/*
 * Plays member actions on a group profile screen against a fake backend and checks the request
 * sent, the bar shown and what is fetched afterwards. A test builds a GroupProfileScreen, sets the
 * backend's answer, opens the screen, taps a member and chooses from the sheet. Recorded requests
 * are cleared shortly before the deciding step, so the later counts cover that step and not the
 * opening of the screen. The number given to the constructor changes what the sheet offers: for
 * Cy, 2 gives no role change and 3 does.
 */
#include <QtTest>

#include "group_profile_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Bo's mute state lifted: the member rows with Cy muted for good.
boost::json::array withCyMuted()
{
    // Cy has to be row 2 of threeMembers(); removal() relies on the same order when it keeps rows
    // 0 and 1 as Ann and Bo. Changing the order there would mute or remove the wrong member here.
    boost::json::array list = threeMembers();
    list[2].as_object()["is_muted"] = true;
    return list;
}

} // namespace

// What an owner or admin does to a member from the action sheet: roles, mutes, removal; each
// answered by a bar, the rows fetched again only after the server agreed.
class TestGroupMemberAdmin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sheetOffersByRole()
    {
        GroupProfileScreen admin(2);
        QVERIFY(admin.open());
        QVERIFY(admin.tapMember(QStringLiteral("Ann")));
        QCOMPARE(admin.findObject("groupMemberActionSheet")->property("title").toString(), "Ann");
        QCOMPARE(admin.findObject("groupMemberActionSheet")->property("message").toString(), "群主");
        // For the group's owner this viewer gets the profile entry alone, with no role, mute or
        // removal item.
        QCOMPARE(admin.visibleLabels("groupMemberAction"), QStringList{"查看资料"});
        QVERIFY(admin.choose("groupMemberAction", QStringLiteral("查看资料")));
        QCOMPARE(admin.location(), QStringLiteral("/user/u-ann?name=Ann"));
        // Choosing an item must also close the sheet, not just navigate.
        QVERIFY(!admin.opened("groupMemberActionSheet"));
    }

    void roles_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("bar");
        // In the request body, role 0 makes a plain member and role 1 an admin.
        QTest::newRow("demote an admin") << "Bo" << "取消管理员" << R"({"role":0})" << "已设为普通成员";
        QTest::newRow("promote a member") << "Cy" << "设为管理员" << R"({"role":1})" << "已设为管理员";
    }
    void roles()
    {
        QFETCH(QString, member);
        QFETCH(QString, item);
        QFETCH(QString, body);
        QFETCH(QString, bar);
        GroupProfileScreen s(3);
        // The member's id is part of the path, so a request for the wrong member would not be
        // found under it.
        const QString path = QStringLiteral("/api/v1/chat/g1/members/") + (member == "Bo" ? "u-bo" : "u-cy")
                             + QStringLiteral("/role");
        s.backend.setRoute("PUT", path, FakeReply::envelope(0, "ok"));
        QVERIFY(s.open());
        QVERIFY(s.tapMember(member));
        // Opening the screen fetches the members too; without this the count of one GET below
        // would include that fetch.
        s.backend.clearRequests();
        QVERIFY(s.choose("groupMemberAction", item));
        s.advance(1s);
        // The body is compared as text, so key order and spacing matter as well as the values.
        QCOMPARE(bodyText(s.backend.requestsTo(path).constLast()), body);
        QCOMPARE(s.shown->texts, QStringList{bar});
        QCOMPARE(s.bars->state().constLast().colour, QColor::fromRgba(AppSnackBar::kSuccessColour));
        // After a role change the member rows are fetched once and the group itself is not, unlike
        // after a removal.
        QCOMPARE(s.requestsOf("GET", kMembersPath), 1);
        QVERIFY(s.backend.expectNoRequest(kGroupPath));
    }

    void mute_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("bar");
        // Durations travel in minutes: 7 × 24 × 60 = 10080. The bar words the week as seven days,
        // not as the option's label does.
        QTest::newRow("a week") << "1周" << 10080 << "已禁言 Cy 7天";
        // Zero minutes stands for a mute without an end, and the bar has its own wording for it.
        QTest::newRow("for good") << "永久禁言" << 0 << "已禁言 Cy 永久";
        QTest::newRow("ten minutes") << "10分钟" << 10 << "已禁言 Cy 10分钟";
    }
    void mute()
    {
        QFETCH(QString, option);
        QFETCH(int, minutes);
        QFETCH(QString, bar);
        GroupProfileScreen s(2);
        s.backend.setRoute("POST", kMuteMemberPath, FakeReply::envelope(0, "ok"));
        QVERIFY(s.open());
        QVERIFY(s.tapMember(QStringLiteral("Cy")));
        QCOMPARE(s.visibleLabels("groupMemberAction"), (QStringList{"查看资料", "禁言", "移出群组"}));
        QVERIFY(s.choose("groupMemberAction", QStringLiteral("禁言")));
        QCOMPARE(s.findObject("groupMuteSheet")->property("title").toString(), "禁言 Cy");
        QCOMPARE(s.visibleLabels("groupMuteOption"), (QStringList{"10分钟", "1小时", "1天", "1周", "永久禁言"}));
        s.backend.clearRequests();
        QVERIFY(s.choose("groupMuteOption", option));
        s.advance(1s);
        QCOMPARE(bodyText(s.backend.requestsTo(kMuteMemberPath).constLast()),
                 QStringLiteral(R"({"user_id":"u-cy","duration":%1})").arg(minutes));
        QCOMPARE(s.shown->texts, QStringList{bar});
        QCOMPARE(s.requestsOf("GET", kMembersPath), 1);
    }

    void unmute()
    {
        GroupProfileScreen s(3);
        s.serveMembers(withCyMuted());
        s.backend.setRoute("POST", kUnmuteMemberPath, FakeReply::envelope(0, "ok"));
        QVERIFY(s.open());
        QVERIFY(s.tapMember(QStringLiteral("Cy")));
        QCOMPARE(s.visibleLabels("groupMemberAction"), (QStringList{"查看资料", "设为管理员", "解除禁言", "移出群组"}));
        s.backend.clearRequests();
        // The rows are swapped after the sheet was built from the muted ones and before the
        // choice, so the fetch after the server's reply brings Cy back unmuted. If the screen kept
        // its old rows, the mute text checked at the end would remain.
        s.serveMembers(threeMembers());
        QVERIFY(s.choose("groupMemberAction", QStringLiteral("解除禁言")));
        s.advance(1s);
        QCOMPARE(bodyText(s.backend.requestsTo(kUnmuteMemberPath).constLast()), R"({"user_id":"u-cy"})");
        QCOMPARE(s.shown->texts, QStringList{"已解除 Cy 的禁言"});
        QVERIFY(s.visibleLabels("groupMemberMuteText", "text").isEmpty());
    }

    void refusalKeepsTheList()
    {
        GroupProfileScreen s(2);
        s.backend.setRoute("POST", kMuteMemberPath, FakeReply::envelope(403, "没有权限"));
        QVERIFY(s.open());
        QVERIFY(s.tapMember(QStringLiteral("Cy")));
        QVERIFY(s.choose("groupMemberAction", QStringLiteral("禁言")));
        s.backend.clearRequests();
        QVERIFY(s.choose("groupMuteOption", QStringLiteral("1小时")));
        s.advance(1s);
        // A refusal in a readable envelope shows the server's own message, without a prefix.
        QCOMPARE(s.shown->texts, QStringList{"没有权限"});
        QCOMPARE(s.bars->state().constLast().colour, QColor::fromRgba(AppSnackBar::kFailureColour));
        // Nothing changed on the server, so the rows must not be fetched again.
        QVERIFY(s.backend.expectNoRequest(kMembersPath));

        // A reply the client cannot read carries the screen's prefix.
        s.backend.setRoute("POST", kMuteMemberPath, FakeReply::raw("<html>", "text/html"));
        // Called directly, without the sheet. It takes only the minutes, so the member has to be
        // the one tapped earlier.
        s.vm()->muteMember(60);
        // This spans a plain bar's display and exit, giving the refusal's bar time to leave before
        // the newest text is read.
        s.advance(AppSnackBar::kPlainShownFor + AppSnackBar::kExitDuration);
        // Only the prefix is compared, since the rest depends on how the unreadable reply is
        // described; the joined texts are printed if it fails.
        QVERIFY2(s.shown->texts.constLast().startsWith(QStringLiteral("禁言失败: ")), qPrintable(s.shown->texts.join(u'|')));
    }

    void removal()
    {
        const QString path = QStringLiteral("/api/v1/chat/g1/members/u-cy");
        GroupProfileScreen s(2);
        s.backend.setRoute("DELETE", path, FakeReply::envelope(0, "ok"));
        QVERIFY(s.open());

        // "取消", then a dismissal (Esc): nothing is sent.
        for (const bool cancel : {true, false}) {
            QVERIFY(s.tapMember(QStringLiteral("Cy")));
            QVERIFY(s.choose("groupMemberAction", QStringLiteral("移出群组")));
            QCOMPARE(s.dialogs->state().size(), 1);
            QCOMPARE(s.dialogs->state().constLast().properties.value("message").toString(), "确定要将「Cy」移出群组吗？");
            if (cancel)
                QVERIFY(s.click("removeMemberCancel"));
            else
                s.key(Qt::Key_Escape);
            s.answer();
            QVERIFY(s.dialogs->state().isEmpty());
            QVERIFY(s.backend.expectNoRequest(path));
        }

        QVERIFY(s.tapMember(QStringLiteral("Cy")));
        QVERIFY(s.choose("groupMemberAction", QStringLiteral("移出群组")));
        // The menu item only opens the dialog; the DELETE belongs to the confirm click, so
        // counting starts between the two.
        s.backend.clearRequests();
        // The fake server must already list two members when the confirm click leads to a new
        // fetch, or Cy would still be among the names at the end.
        s.serveMembers({threeMembers()[0], threeMembers()[1]});
        QVERIFY(s.click("removeMemberConfirm"));
        s.advance(1s);
        QCOMPARE(s.requestsOf("DELETE", path), 1);
        QCOMPARE(s.shown->texts, QStringList{"已将「Cy」移出群组"});
        QCOMPARE(s.requestsOf("GET", kMembersPath), 1);
        // A removal fetches the group as well as the rows, once each.
        QCOMPARE(s.requestsOf("GET", kGroupPath), 1);
        QCOMPARE(s.memberNames(), (QStringList{"Ann", "Bo"}));
    }
};

// These tests click, press keys and read colours from a real screen, so they need the full main
// and not the guiless one.
QTEST_MAIN(TestGroupMemberAdmin)
#include "tst_group_member_admin.moc"

/*
 * Brings the group profile, its sheets and the join requests page into chosen states and grabs
 * each one in both themes under a fixed name. The data mixes long, empty and missing texts with
 * ordinary ones, so the pictures show wrapping and eliding. Replies and contacts are put in place
 * before a page loads, and the pointer is moved off the items before most grabs. roles() also
 * measures the layout at the end of the list, which a picture alone would not check.
 */
#include <QtTest>

#include "features/chat/pages/group_profile_page/add_member/add_member_sheet_view_model.h"
#include "group_profile_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// One size for the four cases, so their pictures can be compared with each other.
const QSize kWindow(520, 960);
const char *const kLongName = "一个名字非常非常长的读书会，长到一行放不下也要好好地显示出来才行";

// Members with long names, statuses, tags and mutes, for the screens.
boost::json::array showcaseMembers(const Timestamp &now)
{
    // Three more members follow the fixture's three, which makes the six rows that roles() counts.
    boost::json::array list = threeMembers();
    boost::json::object longOne = memberJson("u-long", "名字特别特别长的成员，长到要省略才放得下的那一种", 1);
    longOne["is_muted"] = true;
    // 26 hours left give a mute text in days, cut down to one; Dan below has no end time and so
    // shows a lasting mute.
    longOne["mute_end_time"] = (now + 26h).toIso8601Utc();
    longOne["emoji_avatar"] = "😀";
    list.push_back(longOne);
    boost::json::object dan = memberJson("u-dan", "Dan", 1);
    dan["is_muted"] = true;
    list.push_back(dan);
    // Only the id is given. The entry must still make a row of its own, or the count of six fails.
    list.push_back(boost::json::object{{"user_id", "u-empty"}});
    return list;
}

// Rows, list and bottom row have different parents, so their rectangles can be compared only after
// mapping to the scene.
QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

// The group profile's screens in both themes, saved for review: each role's view, the member
// search, the sheets, the add sheet and the join requests page, with long and empty texts.
class TestGroupProfileScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roles_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("bottomRow");
        QTest::newRow("owner") << 3 << "group_profile_owner" << "解散群组";
        QTest::newRow("admin") << 2 << "group_profile_admin" << "退出群组";
        QTest::newRow("member") << 1 << "group_profile_member" << "退出群组";
        QTest::newRow("not a member") << 0 << "group_profile_not_member" << "加入群组";
    }
    void roles()
    {
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, bottomRow);
        GroupProfileScreen s(role, true, kWindow);
        boost::json::object details = groupDetails(role, true, 2);
        // The outsider's description starts with 80 blanks before a long text, to show how the row
        // deals with leading space and with wrapping.
        if (role == 0)
            details["description"] = std::string(80, ' ') + "一段很长的简介，写满了这个读书会的来历、规矩和每周的安排，"
                                                              "看它换行之后是否整齐。";
        s.serveGroup(details);
        s.serveMembers(showcaseMembers(Timestamp::fromSchedulerTime(s.clock.now())));
        // 120 lies above the 99 up to which counts are shown in full, so the admin's and the
        // owner's pictures have the capped badge.
        s.serveRequests(role >= 2 ? 120 : 0);
        // Only the plain member's picture has the group muted, which gives the mute button's other
        // state a picture too.
        s.listGroup(role == 1);
        QVERIFY(s.open({{QStringLiteral("name"), role == 0 ? QString::fromUtf8(kLongName) : QStringLiteral("读书会")}}));
        QCOMPARE(s.memberNames().size() > 0, true);
        // A pointer resting on an item could tint it as hovered and change the picture.
        s.movePointerAway();
        s.grabBothThemes(name);
        QVERIFY(s.scrollToEnd());
        s.movePointerAway();
        s.grabBothThemes(name + QStringLiteral("_end"));

        // At the end the members card shows every row, one under the other, and the row of
        // the own role stands whole below the card.
        const QRectF view = sceneRect(s.find(QStringLiteral("groupProfileList")));
        const QList<QQuickItem *> rows = s.topToBottom("groupMemberCell");
        // All six must exist at once for the checks below, which holds only while the window is
        // tall enough for the whole card.
        QCOMPARE(rows.size(), 6);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QRectF row = sceneRect(rows[i]);
            QVERIFY2(view.contains(row), qPrintable(QStringLiteral("row %1 is cut").arg(i)));
            // Each row starts exactly where the one before it ends, so a gap and an overlap both
            // fail.
            if (i > 0)
                QCOMPARE(row.top(), sceneRect(rows[i - 1]).bottom());
        }
        for (const char *top : {"groupAddMemberRow", "groupJoinRequestsRow"}) {
            QQuickItem *row = s.find(QString::fromLatin1(top));
            // The rows for adding and for requests are hidden for some roles; where they show,
            // they must end above the first member.
            if (row->isVisible())
                QVERIFY(sceneRect(row).bottom() <= sceneRect(rows.constFirst()).top());
        }
        const QRectF bottom = sceneRect(s.find(QStringLiteral("groupBottomRow")));
        QVERIFY(bottom.top() > sceneRect(rows.constLast()).bottom());
        QVERIFY(view.contains(bottom));
        // The same row changes its text with the role, so this ties the picture to the role it is
        // named after.
        QCOMPARE(s.text("groupBottomRow"), bottomRow);
    }

    void sheetsAndSearch()
    {
        GroupProfileScreen s(3, true, kWindow);
        s.serveMembers(showcaseMembers(Timestamp::fromSchedulerTime(s.clock.now())));
        s.serveRequests(3);
        // Answers Bo for any keyword; it is replaced further down for the search without hits.
        s.backend.setRoute("GET", kMemberSearchPath,
                           FakeReply::envelope(0, "ok", boost::json::array{memberJson("u-bo", "Bo", 2)}));
        QVERIFY(s.open());
        QVERIFY(s.click("groupProfileMore"));
        s.answer();
        s.movePointerAway();
        s.grabBothThemes(QStringLiteral("group_profile_more_menu"));
        s.key(Qt::Key_Escape);
        s.answer();

        // Goes through the view model, so Bo's row need not be in view for the sheet to open.
        s.vm()->tapMember(QStringLiteral("u-bo"));
        s.answer();
        QVERIFY(s.opened("groupMemberActionSheet"));
        s.movePointerAway();
        s.grabBothThemes(QStringLiteral("group_profile_member_actions"));
        // Choosing to mute must lead from the action sheet to the sheet of durations, which the
        // next picture shows.
        QVERIFY(s.choose("groupMemberAction", QStringLiteral("禁言")));
        QVERIFY(s.opened("groupMuteSheet"));
        s.movePointerAway();
        s.grabBothThemes(QStringLiteral("group_profile_mute_sheet"));
        s.key(Qt::Key_Escape);
        s.answer();

        QQuickItem *list = s.find(QStringLiteral("groupProfileList"));
        list->setProperty("contentY", 640);
        QVERIFY(s.click("groupMemberSearchToggle"));
        s.answer();
        s.vm()->setMemberSearchText(QStringLiteral("bo"));
        s.advance(GroupProfileViewModel::kSearchPause);
        QCOMPARE(s.memberNames(), QStringList{"Bo"});
        s.movePointerAway();
        s.grabBothThemes(QStringLiteral("group_profile_member_search"));
        s.vm()->setMemberSearchText(QStringLiteral("zz"));
        // Setting the route after the text is still in time, because the search is sent only when
        // the pause has passed.
        s.backend.setRoute("GET", kMemberSearchPath, FakeReply::envelope(0, "ok", boost::json::array{}));
        s.advance(GroupProfileViewModel::kSearchPause);
        s.movePointerAway();
        s.grabBothThemes(QStringLiteral("group_profile_member_search_empty"));
    }

    void addSheet()
    {
        GroupProfileScreen s(2, false, kWindow);
        QList<ContactItem> contacts;
        // One name is too long for a line and one is empty, so the sheet has to cope with both
        // beside the ordinary ones.
        const QList<std::pair<const char *, const char *>> people{
            {"u-dee", "Dee"}, {"u-eve", "Eve"}, {"u-long", "一位名字很长很长很长的联系人，长到一行放不下"}, {"u-x", ""}};
        for (const auto &[uuid, name] : people) {
            ContactItem row;
            row.id = QString::fromLatin1(uuid);
            row.uuid = QString::fromLatin1(uuid);
            row.name = QString::fromUtf8(name);
            // Cuts off the leading "u-", so "u-dee" gives the username "dee".
            row.username = QString::fromLatin1(uuid).mid(2);
            contacts.append(row);
        }
        // The contacts are put straight into their provider before the page opens, so the sheet
        // finds them without a request.
        s.container.read(contactListProvider)->setState(contacts);
        QVERIFY(s.open());
        QVERIFY(s.click("groupAddMemberRow"));
        s.answer();
        QVERIFY(s.opened("addMemberSheet"));
        // The sheet makes its own view model, so it is looked up below the sheet's body; the
        // checks then toggle and filter through it.
        AddMemberSheetViewModel *sheet = s.findObject(QStringLiteral("addMemberBody"))->findChild<AddMemberSheetViewModel *>();
        QVERIFY(sheet);
        sheet->toggle(QStringLiteral("u-eve"));
        sheet->toggle(QStringLiteral("u-long"));
        s.answer();
        s.movePointerAway();
        s.grabBothThemes(QStringLiteral("group_add_member_sheet"));
        sheet->setQuery(QStringLiteral("nobody"));
        // The filter waits for a pause like the member search does; grabbed earlier, the picture
        // would still show the full list.
        s.advance(AddMemberSheetViewModel::kFilterPause);
        s.grabBothThemes(QStringLiteral("group_add_member_sheet_no_match"));
    }

    // Loads the requests page by itself and not through the profile. The ages of 30 seconds, 3
    // hours and 9 days cover the three kinds of text: just now, a number of hours, and a date.
    void joinRequests()
    {
        GroupProfileScreen s(3, true, kWindow);
        const Timestamp now = Timestamp::fromSchedulerTime(s.clock.now());
        boost::json::array list;
        list.push_back(boost::json::object{{"id", 1}, {"nickname", "Ann"}, {"username", "ann"},
                                           {"created_at", (now - 30s).toIso8601Utc()}});
        list.push_back(boost::json::object{{"id", 2}, {"nickname", "一个昵称很长很长的申请人，长到要省略"},
                                           {"username", "a_very_long_handle_for_the_card"},
                                           {"created_at", (now - 3h).toIso8601Utc()}});
        // The nickname is empty and the username is left out, yet the card must still show a name
        // label, as the count of 3 below demands.
        list.push_back(boost::json::object{{"id", 3}, {"nickname", ""}, {"created_at", (now - 9 * 24h).toIso8601Utc()}});
        s.backend.setRoute("GET", kRequestsPath, FakeReply::envelope(0, "ok", boost::json::object{{"list", list}}));
        QVERIFY(s.loadQml(pageUnderDialogsQml("Lanmere.Chat", "JoinRequestsPage", {"chatId", "isChannel"}),
                          {{QStringLiteral("chatId"), QStringLiteral("g1")}, {QStringLiteral("isChannel"), false}}));
        s.answer();
        QCOMPARE(s.visibleLabels("joinRequestName", "text").size(), 3);
        s.movePointerAway();
        s.grabBothThemes(QStringLiteral("group_join_requests"));
    }
};

QTEST_MAIN(TestGroupProfileScreens)
#include "tst_group_profile_screens.moc"

/*
 * Drives the group profile page through a GroupProfileScreen, which joins a fake backend, a
 * provider container, a test clock and the shown window. A case sets up the replies, opens the
 * page, then clicks items or calls the view model, and compares the visible texts, the router's
 * location and the recorded requests. Replies that the first load needs must be set before open();
 * later steps replace them for the next fetch. Delayed replies and typing pauses pass by
 * advance(), not by real waiting. The cases build their own screens, so no state passes from one
 * to the next.
 */
#include <QtTest>

#include "features/chat/providers/chat_detail_providers.h"
#include "group_profile_fixture.h"
#include "support/mouse_drag.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// The group profile as its users see it: the header lines, what each role shows, the mute
// button, the member search and rows, the pending count, leaving, dissolving and the panel.
class TestGroupProfilePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The roles run from 0 for an outsider over 1 for a member and 2 for an admin to 3 for the
    // owner. Approval is on for roles 0 and 1 to show that it does not open the requests row by
    // itself; only the admin is tried with it both on and off.
    void roleTable_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("approval");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("bottom");
        QTest::addColumn<bool>("addRow");
        QTest::addColumn<bool>("requestsRow");
        // The empty menu of this row is not compared, because roleTable() opens the menu only from
        // role 1 up.
        QTest::newRow("not a member") << 0 << true << QStringList() << "加入群组" << false << false;
        QTest::newRow("member") << 1 << true << QStringList{"退出群组"} << "退出群组" << false << false;
        // Without approval both the menu entry and the row for join requests go, while editing and
        // adding members stay.
        QTest::newRow("admin, approval off") << 2 << false << QStringList{"编辑群组", "退出群组"} << "退出群组" << true
                                             << false;
        QTest::newRow("admin, approval on") << 2 << true << QStringList{"编辑群组", "加入请求", "退出群组"}
                                            << "退出群组" << true << true;
        // The owner gets dissolving in place of leaving, in the menu as well as in the bottom row.
        QTest::newRow("owner") << 3 << true << QStringList{"编辑群组", "加入请求", "解散群组"} << "解散群组" << true
                               << true;
    }
    void roleTable()
    {
        QFETCH(int, role);
        QFETCH(bool, approval);
        QFETCH(QStringList, menu);
        QFETCH(QString, bottom);
        QFETCH(bool, addRow);
        QFETCH(bool, requestsRow);
        GroupProfileScreen s(role, approval);
        QVERIFY(s.open());
        QCOMPARE(s.shows("groupProfileMore"), role >= 1);
        // This case serves no pending requests, so the dot must stay hidden even for the roles
        // that see the requests row.
        QVERIFY(!s.shows("groupProfileMoreDot"));
        QCOMPARE(s.shows("groupAddMemberRow"), addRow);
        QCOMPARE(s.shows("groupJoinRequestsRow"), requestsRow);
        QCOMPARE(s.find("groupBottomRow")->property("title").toString(), bottom);
        if (role >= 1) {
            QVERIFY(s.click("groupProfileMore"));
            s.answer();
            // Compared as a whole list, so an entry too many or in the wrong order fails as much
            // as a missing one.
            QCOMPARE(s.visibleLabels("profileSheetItemLabel", "text"), menu);
            // The menu has to be closed before a member is tapped below, or the tap would meet the
            // menu and not the page.
            s.key(Qt::Key_Escape);
            s.answer();
        }
        // Plain members and outsiders open profiles; admins get the administration.
        QVERIFY(s.tapMember(QStringLiteral("Cy")));
        if (role >= 2) {
            QVERIFY(s.opened("groupMemberActionSheet"));
        } else {
            QCOMPARE(s.location(), QStringLiteral("/user/u-cy?name=Cy"));
        }
        // An item that takes the keyboard focus must have a name; the offenders are joined into
        // the failure text.
        QVERIFY2(s.unnamedFocusables().isEmpty(), qPrintable(s.unnamedFocusables().join(u',')));
        // The walk starts at the back button. A stop listed with "<unnamed" fails the case, and
        // the message prints the whole order so that the place can be found.
        const QStringList order = s.tabOrder(s.find(QStringLiteral("groupProfileBack")));
        QVERIFY2(!order.join(u',').contains(QStringLiteral("<unnamed")), qPrintable(order.join(u',')));
    }

    void headerLines()
    {
        GroupProfileScreen s(1);
        // The third argument feeds the online line: 3 here gives "3 人在线", while the quiet screen
        // below leaves it out and the line is hidden.
        s.serveGroup(groupDetails(1, false, 3));
        QVERIFY(s.open());
        QCOMPARE(s.text("groupProfileName"), "读书会");
        QCOMPARE(s.text("groupProfileSubtitle"), "3 位成员");
        QVERIFY(s.shows("groupProfileOnline"));
        QCOMPARE(s.text("groupProfileOnline"), "3 人在线");
        QCOMPARE(s.find("groupDescriptionRow")->property("value").toString(), "每周一本书");
        QCOMPARE(s.find("groupHandleRow")->property("value").toString(), "@books");
        // This row keeps its number in a child item and not in a value property as the rows above
        // do, hence the search below the row.
        QCOMPARE(s.find("groupMediaRow")->findChild<QQuickItem *>(QStringLiteral("profileCountText"))->property("text"),
                 QVariant("3"));
        QVERIFY(s.shows("groupQrRow"));
        QCOMPARE(s.text("groupMemberCount"), "3");

        GroupProfileScreen quiet(1);
        quiet.serveGroup(groupDetails(1));
        // A null name input makes the header fall back to "群组" although the details are served.
        // The leave and dissolve titles have a fallback of their own, "该群组", so the two texts must
        // not be merged.
        QVERIFY(quiet.open({{QStringLiteral("name"), QVariant()}}));
        QVERIFY(!quiet.shows("groupProfileOnline"));
        QCOMPARE(quiet.text("groupProfileName"), "群组");
        QCOMPARE(quiet.find("groupProfileAvatar")->property("name").toString(), "群组");
        QCOMPARE(quiet.vm()->leaveTitle(), "退出「该群组」？");
        QCOMPARE(quiet.vm()->dissolveTitle(), "解散「该群组」？");
        quiet.vm()->searchMessages();
        quiet.answer();
        // The fallback name must also travel with the route, so the input of the page just pushed
        // is read and not a text on this screen.
        QCOMPARE(quiet.container.read(appRouterProvider)->pages().constLast().route.inputs.value("chatName").toString(),
                 "群组");
    }

    void withoutDetails()
    {
        GroupProfileScreen s(1);
        s.serveGroup(groupDetails(3));
        // Replaces the quick reply of the line before by one that is five seconds late, so the
        // checks below run while the details are still on their way.
        s.backend.setRoute("GET", kGroupPath, FakeReply::envelope(0, "ok", groupDetails(3)).after(5s));
        QVERIFY(s.open());
        QCOMPARE(s.text("groupProfileSubtitle"), "加载中...");
        QCOMPARE(s.find("groupDescriptionRow")->property("value").toString(), "加载中...");
        // The awaited details name an owner, but until they are here no role is assumed: neither
        // the bottom section nor the menu button shows.
        QVERIFY(!s.shows("groupBottomSection"));
        QVERIFY(!s.shows("groupProfileMore"));

        GroupProfileScreen refused(1);
        // The refusal comes as a code inside the envelope. The page then stops loading and falls
        // back to its plain texts, and the bottom row offers joining, as for an outsider.
        refused.backend.setRoute("GET", kGroupPath, FakeReply::envelope(404, "群组不存在"));
        QVERIFY(refused.open());
        QCOMPARE(refused.text("groupProfileSubtitle"), "群组");
        QCOMPARE(refused.find("groupDescriptionRow")->property("value").toString(), "暂无简介");
        QVERIFY(!refused.shows("groupHandleRow"));
        QVERIFY(!refused.shows("groupQrRow"));
        QVERIFY(!refused.shows("groupProfileMore"));
        QCOMPARE(refused.find("groupBottomRow")->property("title").toString(), "加入群组");
        // Called on the view model because the QR row is hidden without details; the call must
        // then end in a snack bar message.
        refused.vm()->showGroupQrCode();
        QCOMPARE(barTexts(*refused.bars), QStringList{"群二维码暂不可用"});
    }

    void cachedChatKeepsTheRoleWhileReloading()
    {
        GroupProfileScreen s(3, true);
        QVERIFY(s.open());
        // Set only after open(), so that the first load was quick and left a chat to keep, while
        // the reload hangs for five seconds.
        s.backend.setRoute("GET", kGroupPath, FakeReply::envelope(0, "ok", groupDetails(3, true)).after(5s));
        // Starts the reload. Until the late reply lands, chat() must still hold the old value, and
        // with it the owner's buttons and rows; a gate that looked only at the loading state would
        // make them vanish for these seconds.
        s.container.invalidate(chatDetailProvider(QStringLiteral("g1")));
        s.answer();
        QVERIFY(s.vm()->chat().has_value());
        QVERIFY(s.shows("groupProfileMore"));
        QVERIFY(s.shows("groupAddMemberRow"));
        QVERIFY(s.shows("groupJoinRequestsRow"));
        QCOMPARE(s.find("groupBottomRow")->property("title").toString(), "解散群组");
        // Lets the delayed reply fall due before the screen is destroyed.
        s.advance(5s);
    }

    void muteFollowsTheChatList()
    {
        GroupProfileScreen s(1);
        // With nullopt the list gives no mute state to toggle, so the click below may neither
        // change the label nor send a request.
        s.listGroup(std::nullopt);
        QVERIFY(s.open());
        const QString mutePath = QStringLiteral("/api/v1/chat/g1/mute-chat");
        QCOMPARE(s.find("groupMuteButton")->property("label").toString(), "静音");
        QVERIFY(s.click("groupMuteButton"));
        s.answer();
        QCOMPARE(s.find("groupMuteButton")->property("label").toString(), "静音");
        QVERIFY(s.backend.expectNoRequest(mutePath));

        s.backend.setRoute("POST", mutePath, FakeReply::envelope(0, "ok", boost::json::object{{"is_muted", true}}));
        s.listGroup(false);
        QVERIFY(s.click("groupMuteButton"));
        // Checked before answer(), so the label must turn at the click itself and not wait for the
        // server's reply.
        QCOMPARE(s.find("groupMuteButton")->property("label").toString(), "取消静音");
        s.answer();
        QCOMPARE(s.requestsOf("POST", mutePath), 1);
        // Listing the group as unmuted again turns the label back, although the server has just
        // confirmed the mute: the button takes its state from the chat list.
        s.listGroup(false);
        QCOMPARE(s.find("groupMuteButton")->property("label").toString(), "静音");
    }

    void memberSearch()
    {
        GroupProfileScreen s(1);
        QVERIFY(s.open());
        // Gives a hit for exactly "bo" and an empty list for anything else. A keyword sent with
        // its blanks, or "zz", would therefore find nobody.
        s.backend.setRoute("GET", kMemberSearchPath, [](const RecordedRequest &request) {
            boost::json::array hits;
            if (request.queryValue(QStringLiteral("keyword")) == QLatin1String("bo"))
                hits.push_back(memberJson("u-bo", "Bo", 2));
            return FakeReply::envelope(0, "ok", hits);
        });
        QVERIFY(s.click("groupMemberSearchToggle"));
        s.answer();
        QVERIFY(s.shows("groupMemberSearchField"));

        // Blank: the full list, yet the clear button once the pause has passed.
        QVERIFY(s.type("groupMemberSearchField", QStringLiteral("  ")));
        s.advance(GroupProfileViewModel::kSearchPause);
        QCOMPARE(s.memberNames(), (QStringList{"Ann", "Bo", "Cy"}));
        QVERIFY(s.shows("groupMemberSearchClear"));
        // Two blanks trim to an empty query, which is no search: the three members stay and the
        // server is not asked.
        QVERIFY(s.backend.expectNoRequest(kMemberSearchPath));

        // The same trimmed query twice: one request.
        s.vm()->setMemberSearchText(QStringLiteral("bo"));
        s.advance(GroupProfileViewModel::kSearchPause);
        // After trimming this equals the query already shown, so the pause passes without a second
        // request; the count of 1 below covers both entries.
        s.vm()->setMemberSearchText(QStringLiteral(" bo "));
        s.advance(GroupProfileViewModel::kSearchPause);
        QCOMPARE(s.memberNames(), QStringList{"Bo"});
        // The count follows the hits while a search is on, so it drops from the three members to
        // 1.
        QCOMPARE(s.text("groupMemberCount"), "1");
        QCOMPARE(s.requestsOf("GET", kMemberSearchPath), 1);

        s.vm()->setMemberSearchText(QStringLiteral("zz"));
        s.advance(GroupProfileViewModel::kSearchPause);
        // A search that succeeds with no hits has its own text, different from the one for an
        // empty group in memberCells().
        QCOMPARE(s.text("groupMemberStateText"), "未找到成员");
        QCOMPARE(s.text("groupMemberCount"), "0");

        QVERIFY(s.click("groupMemberSearchClear"));
        s.answer();
        QCOMPARE(s.memberNames(), (QStringList{"Ann", "Bo", "Cy"}));
        // The clear button must empty the typed text too and not only bring back the full list.
        QCOMPARE(s.vm()->memberSearchText(), QString());

        // Typed and closed within the pause: nothing is searched.
        s.backend.clearRequests();
        s.vm()->setMemberSearchText(QStringLiteral("ann"));
        s.advance(100ms);
        QVERIFY(s.click("groupMemberSearchToggle"));
        // The whole pause runs after the field was closed, so a timer left running by the typed
        // text would fire here and show up as a query or a request.
        s.advance(GroupProfileViewModel::kSearchPause);
        QCOMPARE(s.vm()->memberSearchQuery(), QString());
        QCOMPARE(s.memberNames(), (QStringList{"Ann", "Bo", "Cy"}));
        QVERIFY(s.backend.expectNoRequest(kMemberSearchPath));
    }

    void memberCells()
    {
        GroupProfileScreen s(1);
        // The end times are reckoned from the screen's own clock, so the remaining time does not
        // depend on how fast the test runs.
        const Timestamp now = Timestamp::fromSchedulerTime(s.clock.now());
        const auto endsIn = [&](std::chrono::microseconds left) {
            return (now + left).toIso8601Utc();
        };
        boost::json::array list;
        // The time left is cut down to whole units: 24h gives 1 day, 23h 59min gives 23 hours,
        // 59min 59s gives 59 minutes and 30s gives 0 minutes. No end time means a lasting mute.
        // The last one ended a minute ago and shows no text although its flag is still set, so six
        // mutes give five labels.
        const QList<std::pair<std::optional<std::chrono::microseconds>, bool>> mutes{
            {24h, true}, {23h + 59min, true}, {59min + 59s, true}, {30s, true}, {std::nullopt, true}, {-1min, true}};
        int i = 0;
        for (const auto &[left, muted] : mutes) {
            // The first row is the owner and the second an admin; the other four are plain members
            // and must carry no tag.
            boost::json::object row = memberJson(("u" + std::to_string(i)).c_str(), ("M" + std::to_string(i)).c_str(),
                                                 i == 0 ? 3 : i == 1 ? 2 : 1);
            row["is_muted"] = muted;
            // The field is left out and not sent as null when the mute has no end.
            if (left)
                row["mute_end_time"] = endsIn(*left);
            list.push_back(row);
            ++i;
        }
        s.serveMembers(list);
        QVERIFY(s.open());
        QCOMPARE(s.visibleLabels("groupMemberMuteText", "text"),
                 (QStringList{"禁言 1 天", "禁言 23 小时", "禁言 59 分钟", "禁言 0 分钟", "永久禁言"}));
        QCOMPARE(s.visibleLabels("groupMemberTag", "visible").size(), 2);
        QStringList tags;
        for (QQuickItem *tag : s.everywhere("groupMemberTag")) {
            // Hidden tags are skipped, as a plain member's cell may hold one too. The text is read
            // from the tag's last child item.
            if (tag->isVisible())
                tags.append(tag->childItems().constLast()->property("text").toString());
        }
        QCOMPARE(tags, (QStringList{"创建者", "管理员"}));

        GroupProfileScreen broken(1);
        // The role is sent as a string where a number is due. One such row makes the whole list
        // fail, with the failure text and no count.
        broken.serveMembers({boost::json::object{{"user_id", "u1"}, {"role", "2"}}});
        QVERIFY(broken.open());
        QCOMPARE(broken.text("groupMemberStateText"), "加载失败");
        QVERIFY(!broken.shows("groupMemberCount"));

        GroupProfileScreen refused(1);
        // A refusal by the server reads differently from a broken reply: the list counts as empty,
        // with its text and a count of 0.
        refused.backend.setRoute("GET", kMembersPath, FakeReply::envelope(403, "无权查看"));
        QVERIFY(refused.open());
        QCOMPARE(refused.text("groupMemberStateText"), "暂无成员");
        QCOMPARE(refused.text("groupMemberCount"), "0");
    }

    // The top is held while the header fills in, only until the reader scrolls: a scroll
    // without a drag of the list (here the scroll bar) must not be undone when the group's
    // details arrive late and the header grows above the rows.
    void scrollingAwayFromTheTopHolds()
    {
        GroupProfileScreen s(1, false, QSize(520, 600));
        boost::json::array list;
        // Enough rows that dragging the bar by 200 pixels moves the content by well over 1000.
        for (int i = 0; i < 300; ++i)
            list.push_back(memberJson(("u" + std::to_string(i)).c_str(), ("M" + std::to_string(i)).c_str()));
        s.serveMembers(list);
        boost::json::object details = groupDetails(1);
        // A long description makes the header taller once the details arrive, which is the change
        // above the rows that the case needs.
        details["description"] = std::string(400, 'x');
        s.backend.setRoute("GET", kGroupPath, FakeReply::envelope(0, "ok", details).after(std::chrono::seconds(5)));
        QVERIFY(s.open());
        QQuickItem *view = s.find(QStringLiteral("groupProfileList"));
        QVERIFY(view);
        QQuickItem *bar = nullptr;
        // The bar is looked for among the list's direct children by a part of its class name,
        // because QML types get a generated suffix there.
        for (QQuickItem *child : view->childItems()) {
            if (QByteArray(child->metaObject()->className()).contains("ScrollBar"))
                bar = child;
        }
        QVERIFY(bar);
        // Pressed at half the bar's width and 4 pixels below its top, where the handle stands
        // while the list is at its start.
        MouseDrag drag(s.window(), bar->mapToScene(QPointF(bar->width() / 2, 4)).toPoint());
        drag.by(QPoint(0, 200));
        s.answer();
        // A ListView may move its origin when its size estimates change, so contentY alone does
        // not tell the distance from the top; the difference to originY does.
        const qreal scrolled = view->property("contentY").toReal() - view->property("originY").toReal();
        QVERIFY(scrolled > 1000);
        const qreal originBefore = view->property("originY").toReal();
        s.advance(std::chrono::seconds(5));
        // Grabbing the window renders a frame, so the new header height is laid out before the
        // positions are read.
        s.window().grabWindow();
        // Proves that the header's growth did move the origin. Without this the last check could
        // pass with nothing having happened above the rows.
        QVERIFY(view->property("originY").toReal() != originBefore);
        QVERIFY2(view->property("contentY").toReal() - view->property("originY").toReal() > 1000,
                 "thrown back to the top");
    }

    // Rows that scrolled away and back, or that a search replaced, show (and act on) the
    // member of their own row, never one the row showed before.
    void rowsShowTheirOwnMemberAfterTheListChanges()
    {
        GroupProfileScreen s(3);
        boost::json::array list;
        for (int i = 0; i < 120; ++i)
            list.push_back(memberJson(("u" + std::to_string(i)).c_str(), ("M" + std::to_string(i)).c_str(), i == 0 ? 3 : 1));
        s.serveMembers(list);
        s.backend.setRoute("GET", kMemberSearchPath,
                           FakeReply::envelope(0, "ok", boost::json::array{memberJson("u-bo", "Bo", 2)}));
        QVERIFY(s.open());
        QVERIFY(s.scrollToEnd());
        // The last row made while scrolling must show the last member: 120 members from M0 end at
        // M119.
        QCOMPARE(s.textsTopToBottom("groupMemberCell").constLast(), "M119");

        // The toggle is far above now: as its click does.
        s.vm()->toggleMemberSearch();
        s.answer();
        s.vm()->setMemberSearchText(QStringLiteral("bo"));
        s.advance(GroupProfileViewModel::kSearchPause);
        // From 120 rows the list shrinks to one, so a row that kept its former member would show a
        // name such as M119 here.
        QCOMPARE(s.textsTopToBottom("groupMemberCell"), QStringList{"Bo"});
        QVERIFY(s.tapMember(QStringLiteral("Bo")));
        // The sheet's title tells whom the tap acted on, which could differ from the name the cell
        // paints.
        QCOMPARE(s.vm()->sheetTitle(), "Bo");
        s.key(Qt::Key_Escape);
        s.answer();

        QVERIFY(s.click("groupMemberSearchClear"));
        s.answer();
        const QStringList top = s.textsTopToBottom("groupMemberCell");
        // Only rows near the view need exist, so the number of cells is not fixed; three are
        // enough for the comparison below.
        QVERIFY(top.size() >= 3);
        QCOMPARE(top.mid(0, 3), (QStringList{"M0", "M1", "M2"}));
    }

    // 99 is the last count shown in full and 100 the first that is capped. For 0 the badge text is
    // not compared, since its pill must be hidden.
    void pendingCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("menu");
        QTest::newRow("none") << 0 << "" << "";
        QTest::newRow("one") << 1 << "1" << "（1）";
        QTest::newRow("99") << 99 << "99" << "（99）";
        QTest::newRow("100") << 100 << "99+" << "（99+）";
    }
    void pendingCount()
    {
        QFETCH(int, count);
        QFETCH(QString, badge);
        QFETCH(QString, menu);
        GroupProfileScreen s(2, true);
        s.serveRequests(count);
        QVERIFY(s.open());
        QCOMPARE(s.shows("groupProfileMoreDot"), count > 0);
        QCOMPARE(s.shows("joinRequestCountPill"), count > 0);
        if (count > 0)
            QCOMPARE(s.text("joinRequestCountText"), badge);
        s.advance(1s);
        QVERIFY(s.click("groupProfileMore"));
        s.answer();
        QCOMPARE(s.text("groupMenuRequestsCount"), menu);
        // By the time the menu is open, a second after the page, the requests have been fetched
        // twice in all.
        QCOMPARE(s.requestsOf("GET", kRequestsPath), 2);
    }

    void failedCountShowsThePlainChevron()
    {
        GroupProfileScreen s(3, true);
        // The envelope reports success, but the nickname is a number, so the entry cannot be read.
        // An unknown count must then show neither pill nor dot.
        s.backend.setRoute("GET", kRequestsPath,
                           FakeReply::envelope(0, "ok", boost::json::object{{"list", boost::json::array{
                                                                                          boost::json::object{{"nickname", 5}}}}}));
        QVERIFY(s.open());
        QVERIFY(!s.shows("joinRequestCountPill"));
        QVERIFY(!s.shows("groupProfileMoreDot"));
    }

    void returningFromTheRequestsRefetchesOnce()
    {
        GroupProfileScreen s(3, true);
        s.serveRequests(2);
        QVERIFY(s.open());
        s.advance(1s);
        // Drops the requests of the first load, so the counts below cover only the visit to the
        // requests page and the return.
        s.backend.clearRequests();
        QVERIFY(s.click("groupJoinRequestsRow"));
        s.answer();
        QCOMPARE(s.container.read(appRouterProvider)->pages().constLast().route.page, QStringLiteral("JoinRequestsPage"));
        // The count falls from 2 to 1 while the profile is covered; the new number can reach the
        // badge only by a fetch made afterwards.
        s.serveRequests(1);
        s.advance(1s);
        s.container.read(appRouterProvider)->pop();
        s.answer();
        s.advance(1s);
        // Coming back may fetch the details and the requests once each, even after another second
        // has passed.
        QCOMPARE(s.requestsOf("GET", kGroupPath), 1);
        QCOMPARE(s.requestsOf("GET", kRequestsPath), 1);
        QCOMPARE(s.text("joinRequestCountText"), "1");
        for (const RecordedRequest &request : s.backend.requestsTo(kRequestsPath))
            QVERIFY(request.method == "GET");
    }

    void leaveAndDissolve()
    {
        const QString leavePath = QStringLiteral("/api/v1/chat/g1/leave");
        GroupProfileScreen member(1);
        member.backend.setRoute("POST", leavePath, FakeReply::envelope(0, "ok"));
        QVERIFY(member.open());
        QVERIFY(member.click("groupBottomRow"));
        member.answer();
        QCOMPARE(member.findObject("groupLeaveSheet")->property("title").toString(), "退出「读书会」？");
        QVERIFY(member.click("groupLeaveConfirm"));
        member.answer();
        QCOMPARE(member.requestsOf("POST", leavePath), 1);
        QCOMPARE(member.location(), QStringLiteral("/home"));

        GroupProfileScreen owner(3);
        owner.listGroup(false);
        // The replies are used in order: the first attempt to dissolve is refused and the second
        // accepted.
        owner.backend.setRoute("DELETE", kGroupPath,
                               QList<FakeReply>{FakeReply::envelope(403, "只有群主可以解散"), FakeReply::envelope(0, "ok")});
        owner.backend.setRoute("POST", QStringLiteral("/api/v1/chat/g1/hide"), FakeReply::envelope(0, "ok"));
        QVERIFY(owner.open());
        const QString before = owner.location();
        QVERIFY(owner.click("groupBottomRow"));
        owner.answer();
        QVERIFY(owner.click("groupDissolveConfirm"));
        owner.answer();
        // After the refusal the server's own message is shown in the failure colour, and both the
        // location and the chat list stay as they were.
        QCOMPARE(owner.shown->texts, QStringList{"只有群主可以解散"});
        QCOMPARE(owner.bars->state().constLast().colour, QColor::fromRgba(AppSnackBar::kFailureColour));
        QCOMPARE(owner.location(), before);
        QCOMPARE(owner.container.read(chatListProvider)->state().allChats().size(), 1);

        // The second attempt goes straight to the view model without the sheet. Accepted, it leads
        // home and takes the group out of the chat list.
        owner.vm()->dissolveGroup();
        owner.answer();
        QCOMPARE(owner.location(), QStringLiteral("/home"));
        QVERIFY(owner.container.read(chatListProvider)->state().allChats().isEmpty());
    }

    void embeddedPanel()
    {
        GroupProfileScreen s(2);
        auto panel = s.container.read(desktopProfileProvider);
        // As an embedded panel the page has no route of its own: editing switches the panel's type
        // for the same group id, and the back button closes the panel.
        QVERIFY(s.open({{QStringLiteral("embedded"), true}}));
        QVERIFY(s.click("groupProfileMore"));
        s.answer();
        QVERIFY(s.click("groupMenuEdit"));
        s.answer();
        QCOMPARE(panel->state()->desktopPanelType, DesktopPanelType::groupEdit);
        QCOMPARE(panel->state()->id, QStringLiteral("g1"));
        QVERIFY(s.location() != QStringLiteral("/home"));
        QVERIFY(s.click("groupProfileBack"));
        QVERIFY(!panel->state()->isOpen());

        GroupProfileScreen routed(2);
        QVERIFY(routed.open());
        routed.vm()->editGroup();
        routed.answer();
        QCOMPARE(routed.container.read(desktopProfileProvider)->state()->desktopPanelType, DesktopPanelType::groupEdit);
        // Opened by a route, editing sets the same panel but also leaves for the home page; the
        // embedded page above must not do that.
        QCOMPARE(routed.location(), QStringLiteral("/home"));
    }
};

// The class with Q_OBJECT stands in this source file, so the moc output has to be included after
// it.
QTEST_MAIN(TestGroupProfilePage)
#include "tst_group_profile_page.moc"

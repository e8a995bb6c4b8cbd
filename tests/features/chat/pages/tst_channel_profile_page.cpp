/*
 * Runs the channel profile page against a fake backend and reads the outcome from its texts, the
 * messages shown, the router's location and the recorded requests. A test builds a
 * ChannelProfileScreen for a role, sets the replies, calls open() and then clicks or calls the
 * view model. Replies needed by the first load must be set before open(), while those changed
 * afterwards shape the next reload. The view model is called directly where a row is disabled or
 * where the way through menu and sheet is not the point.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include "channel_profile_fixture.h"
#include "core/router/app_locations.h"
#include "features/chat/providers/chat_detail_providers.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// The channel profile as its users see it: what each role and each state of the details
// shows, the pending count, sharing, reporting, subscribing, leaving, disbanding, the inputs'
// fallbacks and what the rows open.
class TestChannelProfilePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Roles run from 0 for a visitor through 1 for a subscriber and 2 for an administrator to 3
    // for the owner. The menu column is empty for the visitor, who has no menu button, and
    // roleTable() does not read the menu there.
    void roleTable_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("approval");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<bool>("adminSection");
        QTest::addColumn<bool>("requestsRow");
        // Approval is on here and for the subscriber, so the missing requests row comes from the
        // role and not from the channel's setting.
        QTest::newRow("visitor") << 0 << true << QStringList() << false << false;
        QTest::newRow("subscriber") << 1 << true << QStringList{"取消订阅"} << false << false;
        QTest::newRow("admin, approval off") << 2 << false << QStringList{"取消订阅"} << true << false;
        QTest::newRow("admin, approval on") << 2 << true << QStringList{"订阅请求", "取消订阅"} << true << true;
        // The owner gets "解散频道" in place of "取消订阅": an owner can disband the channel but is not
        // offered leaving it.
        QTest::newRow("owner") << 3 << true << QStringList{"订阅请求", "解散频道"} << true << true;
        QTest::newRow("owner, approval off") << 3 << false << QStringList{"解散频道"} << true << false;
    }
    void roleTable()
    {
        QFETCH(int, role);
        QFETCH(bool, approval);
        QFETCH(QStringList, menu);
        QFETCH(bool, adminSection);
        QFETCH(bool, requestsRow);
        ChannelProfileScreen s(role, approval);
        // A pending request waits, yet only an administrator of an approving channel sees it.
        s.serveRequests(3);
        QVERIFY(s.open());
        QCOMPARE(s.text("channelProfileSubtitle"), "1.2万");
        QCOMPARE(s.shows("channelProfileMore"), role >= 1);
        // Three requests wait in each case, so the dot depends only on whether this role may see
        // them.
        QCOMPARE(s.shows("channelProfileMoreDot"), requestsRow);
        QCOMPARE(s.shows("channelAdminSection"), adminSection);
        QCOMPARE(s.shows("channelJoinRequestsRow"), requestsRow);
        QCOMPARE(s.shows("channelSubscribeSection"), role == 0);
        if (role >= 1) {
            s.advance(1s);
            QCOMPARE(s.menuItems(), menu);
        }
        // Hiding the row is not enough: where role or setting rules the requests out, the page
        // must not ask the server for them either.
        if (!requestsRow)
            QVERIFY(s.backend.expectNoRequest(kChannelRequestsPath));
        QVERIFY2(s.unnamedFocusables().isEmpty(), qPrintable(s.unnamedFocusables().join(u',')));
        // Walks the Tab order from the back button. A stop without a name fails the check, and the
        // message lists the whole order.
        const QStringList order = s.tabOrder(s.find(QStringLiteral("channelProfileBack")));
        QVERIFY2(!order.join(u',').contains(QStringLiteral("<unnamed")), qPrintable(order.join(u',')));
    }

    // Loading, refused and failed details must stay distinct, because only a refusal offers
    // subscribing.
    void detailsStates()
    {
        ChannelProfileScreen loading(3, true);
        // The reply is held back for five seconds, so open() returns while the details are still
        // loading. Even the owner sees no role-dependent section until it arrives.
        loading.backend.setRoute("GET", kChannelPath, FakeReply::envelope(0, "ok", channelDetails(3, true)).after(5s));
        QVERIFY(loading.open());
        QCOMPARE(loading.text("channelProfileSubtitle"), "加载中...");
        QCOMPARE(loading.value("channelDescriptionRow"), "加载中...");
        QVERIFY(!loading.shows("channelProfileMore"));
        QVERIFY(!loading.shows("channelAdminSection"));
        QVERIFY(!loading.shows("channelSubscribeSection"));
        loading.advance(5s);
        QVERIFY(loading.shows("channelAdminSection"));

        // Refused: no chat, which offers subscribing.
        ChannelProfileScreen refused(3);
        // A well-formed refusal counts as an answer without a chat. The page then looks as it does
        // to a visitor, with "0" subscribers, and sharing is disabled because there is no link.
        refused.backend.setRoute("GET", kChannelPath, FakeReply::envelope(404, "频道不存在"));
        QVERIFY(refused.open());
        QCOMPARE(refused.text("channelProfileSubtitle"), "0");
        QCOMPARE(refused.value("channelDescriptionRow"), "暂无简介");
        QVERIFY(!refused.shows("channelHandleRow"));
        QVERIFY(!refused.shows("channelProfileMore"));
        QVERIFY(refused.shows("channelSubscribeSection"));
        QVERIFY(!refused.find("channelShareRow")->isEnabled());

        // An unreadable reply: the details failed, which offers nothing.
        ChannelProfileScreen failed(3);
        // The JSON breaks off before its braces close, so it cannot be parsed. The subtitle
        // becomes "频道" rather than "0", and no section is offered because the role is unknown.
        failed.backend.setRoute("GET", kChannelPath, FakeReply::jsonText("{\"code\":0,\"data\":{\"my_role\":\"x\""));
        QVERIFY(failed.open());
        QCOMPARE(failed.text("channelProfileSubtitle"), "频道");
        QCOMPARE(failed.value("channelDescriptionRow"), "暂无简介");
        QVERIFY(!failed.shows("channelHandleRow"));
        QVERIFY(!failed.shows("channelProfileMore"));
        QVERIFY(!failed.shows("channelAdminSection"));
        QVERIFY(!failed.shows("channelSubscribeSection"));
    }

    void headerInformationAndMedia()
    {
        ChannelProfileScreen s(1);
        QVERIFY(s.open());
        QCOMPARE(s.text("channelProfileName"), "晨报");
        QCOMPARE(s.value("channelDescriptionRow"), "每日要闻");
        QCOMPARE(s.value("channelHandleRow"), "@morning");
        QVERIFY(s.click("channelHandleRow"));
        s.answer();
        // The handle is copied with its "@", just as the row shows it.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("@morning"));
        QCOMPARE(s.shown->texts, QStringList{"频道号已复制"});
        s.advance(1s);
        // The bar has gone by now, while shown->texts still holds the message. The first tells
        // what is on screen, the second what has ever been shown.
        QCOMPARE(barTexts(*s.bars, false), QStringList());
        QCOMPARE(s.find("channelMediaRow")->findChild<QQuickItem *>(QStringLiteral("profileCountText"))->property("text"),
                 QVariant("5"));
        QVERIFY(s.click("channelLinksRow"));
        s.answer();
        // The newest page is last in the router's list, so constLast() is the one the click
        // opened.
        const auto media = s.container.read(appRouterProvider)->pages().constLast().route;
        QCOMPARE(media.page, QStringLiteral("MediaListPage"));
        QCOMPARE(media.inputs.value("chatId").toString(), QStringLiteral("c1"));
        QCOMPARE(media.inputs.value("type").toString(), QStringLiteral("link"));
        // The counts are fetched once for the page, and opening the media list does not fetch them
        // again.
        QCOMPARE(s.requestsOf("GET", kChannelCountsPath), 1);
    }

    void withoutAName()
    {
        ChannelProfileScreen s(3);
        // Neither the chat list nor the page's inputs supply a name. The header falls back to
        // "频道", while the titles of the two sheets say "该频道".
        s.listChannel(std::nullopt);
        QVERIFY(s.open({{QStringLiteral("name"), QVariant()}}));
        QCOMPARE(s.text("channelProfileName"), "频道");
        QCOMPARE(s.find("channelProfileAvatar")->property("name").toString(), "频道");
        QCOMPARE(s.vm()->leaveTitle(), "取消订阅「该频道」？");
        QCOMPARE(s.vm()->disbandTitle(), "解散「该频道」？");
        QVERIFY(s.click("channelSearchButton"));
        s.answer();
        // The search page receives the fallback name too, so its chatName is not empty.
        const auto search = s.container.read(appRouterProvider)->pages().constLast().route;
        QCOMPARE(search.page, QStringLiteral("SearchMessagesPage"));
        QCOMPARE(search.inputs.value("chatId").toString(), QStringLiteral("c1"));
        QCOMPARE(search.inputs.value("chatName").toString(), QStringLiteral("频道"));
        QCOMPARE(search.inputs.value("kind").toString(), QStringLiteral("channel"));

        // Not in the chat list: "静音", and a click asks nothing.
        const QString mutePath = QStringLiteral("/api/v1/chat/c1/mute-chat");
        QCOMPARE(s.find("channelMuteButton")->property("label").toString(), "静音");
        QVERIFY(s.click("channelMuteButton"));
        s.answer();
        QCOMPARE(s.find("channelMuteButton")->property("label").toString(), "静音");
        QVERIFY(s.backend.expectNoRequest(mutePath));
    }

    // Covers both ends: with nothing waiting the count text is empty, and 100 is past the limit
    // and shows as "99+".
    void pendingCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("menu");
        QTest::newRow("none") << 0 << "";
        QTest::newRow("100") << 100 << "（99+）";
    }
    void pendingCount()
    {
        QFETCH(int, count);
        QFETCH(QString, menu);
        // An administrator of an approving channel has the requests entry in the menu even at
        // zero, so its count text can be read in both cases.
        ChannelProfileScreen s(2, true);
        s.serveRequests(count);
        QVERIFY(s.open());
        QCOMPARE(s.shows("channelProfileMoreDot"), count > 0);
        s.advance(1s);
        QVERIFY(s.click("channelProfileMore"));
        s.answer();
        QCOMPARE(s.text("channelMenuRequestsCount"), menu);
    }

    void requestsReviewReloads()
    {
        ChannelProfileScreen s(3, true);
        s.serveRequests(2);
        QVERIFY(s.open());
        s.advance(1s);
        // Drops the first load, so the one GET of the channel counted at the end is the reload
        // after coming back.
        s.backend.clearRequests();
        QVERIFY(s.click("channelJoinRequestsRow"));
        s.answer();
        const auto review = s.container.read(appRouterProvider)->pages().constLast().route;
        QCOMPARE(review.page, QStringLiteral("JoinRequestsPage"));
        QCOMPARE(review.inputs.value("isChannel").toBool(), true);
        // Changed while the review page is on top, as if both requests had been dealt with there.
        // The dot can only vanish if the profile asks again after the pop.
        s.serveRequests(0);
        s.advance(1s);
        s.container.read(appRouterProvider)->pop();
        s.answer();
        s.advance(1s);
        QCOMPARE(s.requestsOf("GET", kChannelPath), 1);
        QVERIFY(!s.shows("channelProfileMoreDot"));
    }

    void share_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("handle");
        QTest::addColumn<QString>("invite");
        QTest::addColumn<QString>("copied"); // empty: the row is disabled
        QTest::newRow("handle and prefix") << "https://t.test/c/" << "morning" << "https://t.test/j/1" << "https://t.test/c/morning";
        QTest::newRow("no handle") << "https://t.test/c/" << "" << "https://t.test/j/1" << "https://t.test/j/1";
        QTest::newRow("neither") << "https://t.test/c/" << "" << "" << "";
    }
    void share()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, handle);
        QFETCH(QString, invite);
        QFETCH(QString, copied);
        ChannelProfileScreen s(1);
        boost::json::object details = channelDetails(1);
        // Missing values are served as empty strings, which the page must treat like no handle and
        // no link.
        details["username"] = handle.toStdString();
        details["invite_link"] = invite.toStdString();
        s.serveChannel(details);
        QVERIFY(s.open());
        // The prefix arrives after the page has opened, so the row has to work out its link again.
        s.vm()->setLinkPrefix(prefix);
        s.answer();
        // The clipboard is shared by the whole process and may hold text from an earlier test. A
        // known text makes "nothing was copied" something that can be checked.
        QGuiApplication::clipboard()->setText(QStringLiteral("what the user had"));
        QCOMPARE(s.find("channelShareRow")->isEnabled(), !copied.isEmpty());
        // A disabled row takes no click; the action itself still copies nothing.
        if (copied.isEmpty())
            s.vm()->share();
        else
            QVERIFY(s.click("channelShareRow"));
        s.answer();
        if (copied.isEmpty()) {
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("what the user had"));
            QVERIFY(s.shown->texts.isEmpty());
        } else {
            QCOMPARE(QGuiApplication::clipboard()->text(), copied);
            QVERIFY(s.shown->texts.contains(QStringLiteral("链接已复制，可以分享给好友")));
        }
    }

    // Sound behaviour kept instead of saying "submitted" with nothing sent: the report is posted.
    void report()
    {
        const QString reportPath = QStringLiteral("/api/v1/report");
        ChannelProfileScreen s(1);
        // The replies are used in turn: the first report succeeds and the second is refused.
        s.backend.setRoute("POST", reportPath,
                           QList<FakeReply>{FakeReply::envelope(0, "ok"), FakeReply::envelope(1, "举报过于频繁")});
        QVERIFY(s.open());
        QVERIFY(s.click("channelReportRow"));
        s.answer();
        QVERIFY(s.opened("channelReportSheet"));
        QCOMPARE(s.visibleLabels("channelReportReason"),
                 (QStringList{"垃圾信息", "虚假信息", "暴力内容", "色情内容", "其他"}));
        // Choosing a reason sends the report and closes the sheet, with no separate confirm step.
        QVERIFY(s.choose("channelReportReason", QStringLiteral("暴力内容")));
        QVERIFY(!s.opened("channelReportSheet"));
        // The reason is sent twice, as the id "violence" and as the label the user saw.
        QCOMPARE(s.lastBody("POST", reportPath),
                 QStringLiteral(R"({"target_id":"c1","target_type":"channel","reason":"violence","description":"暴力内容"})"));
        QCOMPARE(s.shown->texts, QStringList{"举报已提交"});

        s.vm()->report(QStringLiteral("其他"));
        s.answer();
        // The refusal shows at once and sends the confirmation away.
        QCOMPARE(s.shown->texts, (QStringList{"举报已提交", "举报过于频繁"}));
        // Only the refusal is still on screen, although shown->texts above holds both messages.
        QCOMPARE(barTexts(*s.bars, false), QStringList{"举报过于频繁"});
        QCOMPARE(s.bars->state().constLast().colour, QColor::fromRgba(AppSnackBar::kFailureColour));
        // Only the sheet's reasons are sent.
        s.vm()->report(QStringLiteral("anything"));
        s.answer();
        // Still two: a label that is not among the sheet's reasons is dropped before a request is
        // made.
        QCOMPARE(s.requestsOf("POST", reportPath), 2);
    }

    // An empty bar column means the subscription took effect at once. Otherwise it holds the
    // message expected while approval is pending.
    void subscribe_data()
    {
        QTest::addColumn<QString>("answer"); // the reply's data as JSON
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<QString>("bar");
        QTest::newRow("approval with a message") << R"({"requires_approval":true,"message":"等待管理员"})" << false
                                                 << "等待管理员";
        // Without a message from the server the page uses its own wording; the row above shows
        // that the server's message comes first.
        QTest::newRow("approval") << R"({"requires_approval":true})" << false << "已提交订阅申请，请等待审批";
        QTest::newRow("subscribed") << "{}" << false << "";
        QTest::newRow("subscribed, embedded") << "{}" << true << "";
    }
    void subscribe()
    {
        QFETCH(QString, answer);
        QFETCH(bool, embedded);
        QFETCH(QString, bar);
        const QString joinPath = QStringLiteral("/api/v1/chat/c1/join");
        ChannelProfileScreen s(0);
        s.backend.setRoute("POST", joinPath, FakeReply::envelope(0, "ok", boost::json::parse(answer.toStdString())));
        const QString avatar = s.servePicture(QStringLiteral("/media/a.png"));
        QVERIFY(s.open({{QStringLiteral("name"), QStringLiteral("晨报 & 晚报")},
                        {QStringLiteral("avatar"), avatar},
                        {QStringLiteral("embedded"), embedded}}));
        // Kept to show that a subscription awaiting approval leaves the user on the same page.
        const QString before = s.location();
        // Switched after the page has loaded as a visitor and before the click, so the
        // subscriber's view below can only come from a new fetch.
        s.serveChannel(channelDetails(1));
        QVERIFY(s.click("channelSubscribeRow"));
        s.advance(1s);
        QCOMPARE(s.requestsOf("POST", joinPath), 1);
        // Pending approval ends here: the message shows and no page opens. The checks after this
        // block hold only for an immediate subscription.
        if (!bar.isEmpty()) {
            QCOMPARE(s.shown->texts, QStringList{bar});
            QCOMPARE(s.location(), before);
            return;
        }
        QVERIFY(s.shown->texts.isEmpty());
        // The details were fetched again: the page now knows the subscriber.
        QVERIFY(s.shows("channelProfileMore"));
        QVERIFY(!s.shows("channelSubscribeSection"));
        // The name holds spaces and an "&", which would split the query if it were not escaped.
        // Building the expected location with AppLocations::chat() covers the escaping as well as
        // the name, avatar and type.
        AppLocations::ChatQuery query;
        query.name = QStringLiteral("晨报 & 晚报");
        query.avatar = avatar;
        query.type = ChatType::Channel;
        QCOMPARE(s.location(), AppLocations::chat(QStringLiteral("c1"), query));
        QVERIFY(s.location().contains(QStringLiteral("type=channel")));
    }

    // Both actions fail silently: no message appears and the location stays the same, even though
    // the server sent a text.
    void refusedSubscribeOrLeaveShowsNothing()
    {
        ChannelProfileScreen visitor(0);
        visitor.backend.setRoute("POST", QStringLiteral("/api/v1/chat/c1/join"), FakeReply::envelope(403, "不可订阅"));
        QVERIFY(visitor.open());
        const QString before = visitor.location();
        QVERIFY(visitor.click("channelSubscribeRow"));
        visitor.answer();
        QVERIFY(visitor.shown->texts.isEmpty());
        QCOMPARE(visitor.location(), before);

        ChannelProfileScreen subscriber(1);
        subscriber.backend.setRoute("POST", QStringLiteral("/api/v1/chat/c1/leave"), FakeReply::envelope(500, "失败"));
        QVERIFY(subscriber.open());
        subscriber.vm()->leave();
        subscriber.answer();
        QVERIFY(subscriber.shown->texts.isEmpty());
        // The location was taken from the visitor's screen. The comparison works because both
        // screens open the same channel's page.
        QCOMPARE(subscriber.location(), before);
    }

    // Leaving and disbanding both go from the menu to a sheet, and its confirm button sends the
    // request. Success ends at "/home".
    void leaveAndDisband()
    {
        const QString leavePath = QStringLiteral("/api/v1/chat/c1/leave");
        ChannelProfileScreen subscriber(1);
        subscriber.backend.setRoute("POST", leavePath, FakeReply::envelope(0, "ok"));
        QVERIFY(subscriber.open());
        subscriber.advance(1s);
        QVERIFY(subscriber.click("channelProfileMore"));
        subscriber.answer();
        QVERIFY(subscriber.click("channelMenuLeave"));
        subscriber.answer();
        QVERIFY(subscriber.opened("channelLeaveSheet"));
        QCOMPARE(subscriber.findObject("channelLeaveSheet")->property("title").toString(), "取消订阅「晨报」？");
        QVERIFY(subscriber.click("channelLeaveConfirm"));
        subscriber.answer();
        QCOMPARE(subscriber.requestsOf("POST", leavePath), 1);
        QCOMPARE(subscriber.location(), QStringLiteral("/home"));

        // Lists the channel first, so that its removal from the chat list can be seen at the end.
        ChannelProfileScreen owner(3);
        owner.listChannel(false);
        // Used in turn by the three attempts below: a refusal, a reply that cannot be read and a
        // success.
        owner.backend.setRoute("DELETE", kChannelPath,
                               QList<FakeReply>{FakeReply::envelope(403, "只有创建者可以解散"),
                                                FakeReply::jsonText("{not json"), FakeReply::envelope(0, "ok")});
        owner.backend.setRoute("POST", QStringLiteral("/api/v1/chat/c1/hide"), FakeReply::envelope(0, "ok"));
        QVERIFY(owner.open());
        const QString before = owner.location();
        // The server's own text is shown for a refusal, and the owner stays on the page.
        owner.vm()->disband();
        owner.answer();
        QCOMPARE(owner.shown->texts, QStringList{"只有创建者可以解散"});
        QCOMPARE(owner.location(), before);
        // An unreadable reply shows the page's own prefix "解散失败: " instead. The channel must stay
        // in the chat list, since nothing confirmed that it was disbanded.
        owner.vm()->disband();
        owner.advance(5s);
        QVERIFY2(owner.shown->texts.constLast().startsWith(QStringLiteral("解散失败: ")),
                 qPrintable(owner.shown->texts.join(u'|')));
        QCOMPARE(owner.container.read(chatListProvider)->state().allChats().size(), 1);

        owner.advance(1s);
        QVERIFY(owner.click("channelProfileMore"));
        owner.answer();
        QVERIFY(owner.click("channelMenuDisband"));
        owner.answer();
        QCOMPARE(owner.findObject("channelDisbandSheet")->property("title").toString(), "解散「晨报」？");
        // The third reply is the success, so only now may the channel leave the list and the page
        // go home.
        QVERIFY(owner.click("channelDisbandConfirm"));
        owner.advance(5s);
        QCOMPARE(owner.location(), QStringLiteral("/home"));
        QCOMPARE(owner.shown->texts.constLast(), QStringLiteral("频道已解散"));
        QVERIFY(owner.container.read(chatListProvider)->state().allChats().isEmpty());
    }

    void embeddedBackClosesThePanel()
    {
        ChannelProfileScreen s(1);
        // The panel has to be open on this channel beforehand, otherwise the final check would
        // pass without the click doing anything.
        auto panel = s.container.read(desktopProfileProvider);
        DesktopProfileInfo info;
        info.desktopPanelType = DesktopPanelType::channel;
        info.id = QStringLiteral("c1");
        panel->setState(DesktopProfileInfo::make(info));
        QVERIFY(s.open({{QStringLiteral("embedded"), true}}));
        // In the embedded page the back button closes the desktop panel that holds it.
        QVERIFY(s.click("channelProfileBack"));
        QVERIFY(!panel->state()->isOpen());
    }
};

QTEST_MAIN(TestChannelProfilePage)
#include "tst_channel_profile_page.moc"

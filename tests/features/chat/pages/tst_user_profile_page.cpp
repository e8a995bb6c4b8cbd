/*
 * Opens profiles on a test screen with a fake backend and socket, and checks what is requested,
 * when, and what the page then shows. Tests that care about timing use open() and move the clock
 * themselves, while the others use openFully(), after which the delayed requests have been made
 * too. Profile replies, contacts and chat rows are normally set before opening; later changes
 * arrive as socket frames, a new contact list or a language switch, and the open page must follow
 * them. Some tests also take pictures in both themes through grabBothThemes.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/i18n/language_notifier.h"
#include "core/i18n/language_provider.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "features/chat/pages/user_profile_fixture.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "support/png_bytes.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// Opening a person's profile, keeping it current, and what it shows.
class TestUserProfilePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Slots ending in _data supply the rows for the test of the same name; Qt Test runs that test
    // once per row.
    void openingAsksForProfileAndBlockStateAtOnceThenTheTimers();
    void closingBeforeTheTimersSendsNeither();
    void countsNeedAPrivateChatOrTheOpenersChat_data();
    void countsNeedAPrivateChatOrTheOpenersChat();
    void framesForEitherIdApplyAndClosingRemovesOnlyOurHandlers();
    void badFramesChangeNothing_data();
    void badFramesChangeNothing();
    void aReplyOfTheWrongKindKeepsTheOpenersName();
    void theRemarkComesFromTheContactRow();
    void ownProfileHidesActionsBlockAndReport_data();
    void ownProfileHidesActionsBlockAndReport();
    void tierDecidesRingAndCardTitle_data();
    void tierDecidesRingAndCardTitle();
    void commonGroupsCountLeadsTheRow_data();
    void commonGroupsCountLeadsTheRow();
    void englishSwitchesTheKeysAtRunTime();
    void anIdWithSlashesTravelsAsOneSegment();
    void everyControlIsNamedAndReachable();
    void nothingScrollsUnderTheBar();
    void screensOfAProfile();
};

void TestUserProfilePage::openingAsksForProfileAndBlockStateAtOnceThenTheTimers()
{
    UserProfileScreen s;
    // The third argument marks the row as muted, and isMuted() at the end of this test must have
    // taken that over.
    s.setChats({privateRow(QStringLiteral("c-7"), QStringLiteral("u-7"), true)});
    QVERIFY(s.open(QStringLiteral("u-7")));

    QCOMPARE(s.screen.backend.requestCount(userPath("u-7")), 1);
    const QList<RecordedRequest> checks = s.screen.backend.requestsTo(kBlockCheckPath);
    QCOMPARE(checks.size(), 1);
    QCOMPARE(checks[0].queryValue(QStringLiteral("user_id")), "u-7"); // the profile had not loaded yet
    QCOMPARE(s.text("profileStatus"), "很久没上线");

    // The clock stops one millisecond short of 600 ms to pin the moment: nothing at 599, the
    // common groups at 600. The 300 ms that follow bring it to 900, when the counts are asked for.
    // Keeping the two apart also shows that they do not go out together.
    s.advance(599ms);
    QVERIFY(s.screen.backend.expectNoRequest(userPath("u-7/common-groups")));
    QVERIFY(s.screen.backend.expectNoRequest(kCountsPath));
    s.advance(1ms);
    QCOMPARE(s.screen.backend.requestCount(userPath("u-7/common-groups")), 1);
    QVERIFY(s.screen.backend.expectNoRequest(kCountsPath));
    s.advance(300ms);
    const QList<RecordedRequest> counts = s.screen.backend.requestsTo(kCountsPath);
    QCOMPARE(counts.size(), 1);
    // The chat asked about is the one in the private row, found through its peer id "u-7".
    QCOMPARE(counts[0].queryValue(QStringLiteral("chat_id")), "c-7");
    QVERIFY(s.model->isMuted()); // the private row's state
    QCOMPARE(s.model->mediaCount(), 3);
    QCOMPARE(s.model->voiceCount(), 4);
    QVERIFY(!s.model->isLoadingBlockStatus());
}

void TestUserProfilePage::closingBeforeTheTimersSendsNeither()
{
    UserProfileScreen s;
    s.setChats({privateRow(QStringLiteral("c-7"), QStringLiteral("u-7"))});
    QVERIFY(s.open(QStringLiteral("u-7")));
    s.advance(500ms);
    // Unloading at 500 ms comes before both timers. One more second brings the clock to 1500 ms,
    // past 600 and 900, so a timer that outlived the page would show up as a request.
    s.screen.unload();
    s.advance(1s);
    QVERIFY(s.screen.backend.expectNoRequest(userPath("u-7/common-groups")));
    QVERIFY(s.screen.backend.expectNoRequest(kCountsPath));
}

void TestUserProfilePage::countsNeedAPrivateChatOrTheOpenersChat_data()
{
    QTest::addColumn<QString>("rowPeer");  // the private row's peerUserId; empty: no row
    QTest::addColumn<QString>("openerChat"); // empty: none
    QTest::addColumn<QString>("asked");     // the chat counted; empty: none

    // The row's chat is always "c-7", so "asked" tells where the id came from: "c-7" from the
    // list, "c-open" from the opener. A row for another peer must not be used, and with no chat at
    // all nothing is sent.
    QTest::newRow("a row by peer id") << "u-7" << "" << "c-7";
    QTest::newRow("no row, no chat") << "" << "" << "";
    QTest::newRow("another peer") << "u-8" << "" << "";
    QTest::newRow("the opener's chat wins") << "u-7" << "c-open" << "c-open";
}

void TestUserProfilePage::countsNeedAPrivateChatOrTheOpenersChat()
{
    QFETCH(QString, rowPeer);
    QFETCH(QString, openerChat);
    QFETCH(QString, asked);
    UserProfileScreen s;
    if (!rowPeer.isEmpty())
        s.setChats({privateRow(QStringLiteral("c-7"), rowPeer)});
    QVariantMap extra;
    if (!openerChat.isEmpty())
        extra.insert(QStringLiteral("chatId"), openerChat);
    s.openFully(QStringLiteral("u-7"), extra);
    const QList<RecordedRequest> counts = s.screen.backend.requestsTo(kCountsPath);
    // The emptiness test keeps counts[0] from being read when no request was made, and turns that
    // case into the empty string the table uses for none.
    QCOMPARE(counts.isEmpty() ? QString() : counts[0].queryValue(QStringLiteral("chat_id")), asked);
    QCOMPARE(counts.size(), asked.isEmpty() ? 0 : 1);
}

void TestUserProfilePage::framesForEitherIdApplyAndClosingRemovesOnlyOurHandlers()
{
    UserProfileScreen s;
    // Other listeners may already be registered for these frame types, so the counts are taken
    // before opening and the later checks are relative to them.
    const int statusHandlers = s.socket->handlerCount(QStringLiteral("user_status"));
    const int profileHandlers = s.socket->handlerCount(QStringLiteral("user_profile"));
    s.openFully(QStringLiteral("u-7")); // the reply names Amy's numeric id 7
    QCOMPARE(s.socket->handlerCount(QStringLiteral("user_status")), statusHandlers + 1);

    // The page was opened as "u-7", yet a frame with the numeric 7 must apply as well, because the
    // loaded profile links the two ids. The next frame uses the other id.
    QVERIFY(s.deliver("user_status", {{"user_id", 7}, {"is_online", true}}));
    QCOMPARE(s.text("profileStatus"), "在线");
    QVERIFY(s.deliver("user_status", {{"user_id", "u-7"}, {"is_online", false}}));
    // Going offline right after being online reads as just seen, not as the plain offline text.
    QCOMPARE(s.text("profileStatus"), "刚刚在线");
    QVERIFY(s.deliver("user_profile", {{"user_id", 7}, {"nickname", "Amelia"}, {"bio", "新简介"}}));
    QCOMPARE(s.model->displayName(), "Amelia");
    QCOMPARE(s.text("profileCardBio"), "新简介");
    // A frame for user 8 is someone else's, so the name from the frame before it must stay.
    QVERIFY(s.deliver("user_profile", {{"user_id", 8}, {"nickname", "Bob"}}));
    QCOMPARE(s.model->displayName(), "Amelia");

    s.screen.unload();
    // Back to exactly the first counts: a higher number would mean that our handler stayed behind,
    // a lower one that somebody else's was removed.
    QCOMPARE(s.socket->handlerCount(QStringLiteral("user_status")), statusHandlers);
    QCOMPARE(s.socket->handlerCount(QStringLiteral("user_profile")), profileHandlers);
}

void TestUserProfilePage::badFramesChangeNothing_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("frame");

    // Each frame lacks something a handler relies on: the user it is about, or a real boolean. The
    // number 1 must not be read as online.
    QTest::newRow("status without user_id") << "user_status" << R"({"is_online":true})";
    QTest::newRow("status with a numeric state") << "user_status" << R"({"user_id":7,"is_online":1})";
    QTest::newRow("profile without user_id") << "user_profile" << R"({"nickname":"X","bio":"Y"})";
}

void TestUserProfilePage::badFramesChangeNothing()
{
    QFETCH(QString, type);
    QFETCH(QString, frame);
    UserProfileScreen s;
    s.openFully(QStringLiteral("u-7"));
    // The shown values are kept before the frame arrives, so the test does not depend on which
    // texts the default profile produces.
    const QString status = s.text("profileStatus");
    const QString name = s.model->displayName();
    const QString bio = s.text("profileCardBio");
    // The frame is parsed from text, which lets the table hold malformed shapes directly.
    QVERIFY(s.deliver(type.toLatin1().constData(), boost::json::parse(frame.toStdString()).as_object()));
    // A frame that is not an object at all reaches no handler.
    s.screen.backend.sendTextToAll(QStringLiteral("[\"user_status\"]"));
    s.screen.settle();
    QCOMPARE(s.text("profileStatus"), status);
    QCOMPARE(s.model->displayName(), name);
    QCOMPARE(s.text("profileCardBio"), bio);
}

void TestUserProfilePage::aReplyOfTheWrongKindKeepsTheOpenersName()
{
    UserProfileScreen s;
    boost::json::object odd = amy();
    // A number where a string belongs makes the reply unusable as a profile, so the name and
    // picture given by the opener have to stay.
    odd["nickname"] = 5;
    s.serveProfile("u-7", odd);
    // The picture is served by the fake backend, so the avatar's address leads to a real image and
    // needs no outside network.
    s.screen.backend.setRoute("GET", QStringLiteral("/a.png"), FakeReply::raw(pngBytes(Qt::red, QSize(64, 64)), "image/png"));
    const QString avatar = s.screen.backend.baseUrl() + QStringLiteral("/a.png");
    QVERIFY(s.open(QStringLiteral("u-7"), {{QStringLiteral("avatar"), avatar}}));
    QCOMPARE(s.model->displayName(), "阿美");
    QCOMPARE(s.model->avatarUrl(), avatar);
    QCOMPARE(s.text("profileStatus"), "离线"); // loading has ended
}

void TestUserProfilePage::theRemarkComesFromTheContactRow()
{
    UserProfileScreen s;
    // The name comes from the contact row and must win over the nickname Amy in the loaded
    // profile.
    s.listAmy(QStringLiteral("爬山的阿美"));
    s.openFully(QStringLiteral("u-7"));
    QVERIFY(s.model->isContact());
    QCOMPARE(s.model->displayName(), "爬山的阿美");

    // The list drops the row: no contact any more.
    s.setContacts({});
    // The page is not opened again in between, so the model has to follow the contact list while
    // it is open.
    QVERIFY(!s.model->isContact());
}

void TestUserProfilePage::ownProfileHidesActionsBlockAndReport_data()
{
    // Both ids belong to the signed-in user. Recognising only one of them would offer chat, block
    // and report on one's own profile.
    QTest::addColumn<QString>("userId");
    QTest::newRow("by uuid") << "uuid-1";
    QTest::newRow("by numeric id") << "1";
}

void TestUserProfilePage::ownProfileHidesActionsBlockAndReport()
{
    QFETCH(QString, userId);
    UserProfileScreen s;
    s.openFully(userId);
    // Editing takes the place of the actions meant for other people; the three checks that follow
    // make sure none of those remain.
    QVERIFY(s.shows("userProfileEdit"));
    QVERIFY(!s.shows("userProfileMore"));
    QVERIFY(!s.shows("profileActions"));
    QVERIFY(!s.shows("profileSafetySection"));
    s.screen.grabBothThemes(QStringLiteral("user_profile_own"));
}

void TestUserProfilePage::tierDecidesRingAndCardTitle_data()
{
    QTest::addColumn<QString>("premium");
    QTest::addColumn<bool>("ring");
    QTest::addColumn<QString>("title");

    // Two separate rules meet here. Only "yearly" and "quarterly" get the premium title, while the
    // ring appears only when there is no tier at all. "monthly" therefore has neither the ring nor
    // the premium title.
    QTest::newRow("yearly") << "yearly" << false << "Premium Profile";
    QTest::newRow("quarterly") << "quarterly" << false << "Premium Profile";
    QTest::newRow("another tier") << "monthly" << false << "Profile Snapshot";
    QTest::newRow("none") << "" << true << "Profile Snapshot";
}

void TestUserProfilePage::tierDecidesRingAndCardTitle()
{
    QFETCH(QString, premium);
    QFETCH(bool, ring);
    QFETCH(QString, title);
    UserProfileScreen s;
    boost::json::object profile = amy();
    profile["premium_type"] = premium.toStdString();
    s.serveProfile("u-7", profile);
    s.openFully(QStringLiteral("u-7"));
    QCOMPARE(s.model->avatarRing(), ring);
    QCOMPARE(s.text("profileCardTitle"), title);
    // Whether a tier is set decides the gradient, not which tier: "monthly" gets three colours
    // like "yearly", and an empty type gets two.
    QCOMPARE(s.model->gradient().size(), premium.isEmpty() ? 2 : 3);
}

void TestUserProfilePage::commonGroupsCountLeadsTheRow_data()
{
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tapped");

    // The second group has no name and still counts. An empty "tapped" means that the tap opens
    // the groups page; otherwise it is the bar expected in its place.
    QTest::newRow("two") << R"([{"id":"g1","name":"读书会"},{"id":"g2"}])" << "2 个 共同群组" << "";
    QTest::newRow("none") << "[]" << "0 个 共同群组" << "暂无共同群组";
    // A single object in place of the list counts as no groups, even though it looks like one
    // group.
    QTest::newRow("not a list") << R"({"id":"g1"})" << "0 个 共同群组" << "暂无共同群组";
}

void TestUserProfilePage::commonGroupsCountLeadsTheRow()
{
    QFETCH(QString, groups);
    QFETCH(QString, title);
    QFETCH(QString, tapped);
    UserProfileScreen s;
    s.screen.backend.setRoute("GET", userPath("u-7/common-groups"),
                              FakeReply::envelope(0, "ok", boost::json::object{{"groups", boost::json::parse(groups.toStdString())}}));
    s.openFully(QStringLiteral("u-7"));
    QQuickItem *row = s.screen.find(QStringLiteral("profileGroupsRow"));
    QVERIFY(row);
    QCOMPARE(row->property("shownTitle").toString(), title);
    s.model->showCommonGroups();
    s.screen.settle();
    // With 2 groups the groups page must be on top. With 0 there is nothing to list, so the tap
    // answers with a bar.
    if (tapped.isEmpty())
        QCOMPARE(s.screen.container.read(appRouterProvider)->pages().constLast().route.page, "CommonGroupsPage");
    else
        QCOMPARE(s.shownBars(), QStringList{tapped});
}

void TestUserProfilePage::englishSwitchesTheKeysAtRunTime()
{
    UserProfileScreen s;
    s.openFully(QStringLiteral("u-7"));
    QCOMPARE(s.screen.find(QStringLiteral("profileMessageButton"))->property("label").toString(), "消息");
    QCOMPARE(s.screen.find(QStringLiteral("profileBlockRow"))->property("title").toString(), "屏蔽用户");
    // The language changes while the page is open, so the labels must update without loading the
    // profile again.
    s.screen.container.read(languageProvider)->setLanguage(AppLanguage::en);
    s.screen.settle();
    QCOMPARE(s.screen.find(QStringLiteral("profileMessageButton"))->property("label").toString(), "Message");
    QCOMPARE(s.screen.find(QStringLiteral("profileBlockRow"))->property("title").toString(), "Block User");
    // The number comes first in this language too, so the row's title is rebuilt as a whole on the
    // switch.
    QCOMPARE(s.screen.find(QStringLiteral("profileGroupsRow"))->property("shownTitle").toString(), "0 Groups in Common");
}

void TestUserProfilePage::anIdWithSlashesTravelsAsOneSegment()
{
    UserProfileScreen s;
    // The slash and the question mark must be escaped as %2F and %3F. Left as they are, the path
    // would gain a segment and everything after the question mark would become a query.
    QVERIFY(s.open(QStringLiteral("a/b?c")));
    QCOMPARE(s.screen.backend.requestCount(userPath("a%2Fb%3Fc")), 1);
    // The same id as a query value comes back decoded, so it must equal the original text.
    QCOMPARE(s.screen.backend.requestsTo(kBlockCheckPath).constLast().queryValue(QStringLiteral("user_id")), "a/b?c");
}

void TestUserProfilePage::everyControlIsNamedAndReachable()
{
    UserProfileScreen s;
    s.openFully(QStringLiteral("u-7"));
    // The names of the offending items are passed as the failure message, so a failing run says
    // which control needs a name.
    QVERIFY2(s.screen.unnamedFocusables().isEmpty(), qPrintable(s.screen.unnamedFocusables().join(u',')));
    // Follows the Tab key from the back button. The more button must be reached on the way, and no
    // stop may lack a name.
    const QStringList order = s.screen.tabOrder(s.screen.find(QStringLiteral("userProfileBack")));
    QVERIFY2(order.contains(QStringLiteral("userProfileMore")), qPrintable(order.join(u',')));
    QVERIFY2(!order.join(u',').contains(QStringLiteral("<unnamed")), qPrintable(order.join(u',')));
}

// The bar stays see-through, but the profile scrolls below it: what leaves the top is cut at
// the bar's lower edge instead of passing under the back arrow.
void TestUserProfilePage::nothingScrollsUnderTheBar()
{
    UserProfileScreen s;
    // A low window makes the profile taller than the view; without that there would be nothing to
    // scroll.
    s.screen.window().resize(QSize(480, 640));
    s.openFully(QStringLiteral("u-7"));
    // Maps the box into scene coordinates, so items with different parents can be compared with
    // one another.
    const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // Where the item shows: its box cut by every clipping item above it.
    const auto drawn = [&](QQuickItem *item) {
        QRectF shown = sceneRect(item);
        // Each clipping ancestor can only make the box smaller. A box from y 40 to 60 below a clip
        // that starts at 50 is left with 50 to 60; one that ends above the clip becomes empty.
        for (QQuickItem *above = item->parentItem(); above; above = above->parentItem()) {
            if (above->clip())
                shown = shown.intersected(sceneRect(above));
        }
        return shown;
    };
    const QRectF bar = sceneRect(s.screen.find(QStringLiteral("userProfileBar")));
    QQuickItem *status = s.screen.find(QStringLiteral("profileStatus"));
    QVERIFY(status->isVisible());
    QVERIFY(sceneRect(status).top() >= bar.bottom());
    // Before scrolling, the status line must lie wholly below the bar with nothing cut off.
    QCOMPARE(drawn(status), sceneRect(status));

    QQuickItem *scroller = s.screen.find(QStringLiteral("userProfileScroller"));
    // Scrolls one wheel step at a time until the content has moved by twice the height of the
    // status line. The limit of 20 steps ends the loop if the content stops moving.
    for (int step = 0; step < 20 && scroller->property("contentY").toReal() < sceneRect(status).height() * 2; ++step)
        QVERIFY(s.screen.wheel(QStringLiteral("userProfileScroller"), -1));
    // Without real movement the checks below would pass for an untouched page.
    QVERIFY(scroller->property("contentY").toReal() > 0);
    for (const char *name : {"profileAvatar", "profileName", "profileStatus", "profileActions"}) {
        const QRectF shown = drawn(s.screen.find(QString::fromLatin1(name)));
        // An item is fine when it has scrolled out completely, which leaves an empty rectangle, or
        // when its visible part starts at or below the bar's lower edge.
        QVERIFY2(shown.isEmpty() || shown.top() >= bar.bottom(), name);
    }
    s.screen.grabBothThemes(QStringLiteral("user_profile_scrolled"));
}

void TestUserProfilePage::screensOfAProfile()
{
    // A premium contact with a remark, an emoji status and a handle.
    {
        // Each block has its own screen, so the profile, the open sheet and the window size of one
        // picture do not affect the next.
        UserProfileScreen s;
        s.listAmy(QStringLiteral("老同学"), QStringLiteral("老同学"));
        boost::json::object profile = amy();
        profile["premium_type"] = "yearly";
        profile["emoji_avatar"] = "😀";
        profile["status"] = 1;
        s.serveProfile("u-7", profile);
        s.screen.backend.setRoute("GET", userPath("u-7/common-groups"),
                                  FakeReply::envelope(0, "ok", boost::json::object{{"groups", boost::json::parse(R"([{"id":"g1"},{"id":"g2"}])")}}));
        s.setChats({privateRow(QStringLiteral("c-7"), QStringLiteral("u-7"))});
        s.openFully(QStringLiteral("u-7"));
        // Moves the pointer off the controls so that no hover effect gets into the pictures.
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("user_profile_contact_premium"));
        QVERIFY(s.screen.click(QStringLiteral("userProfileMore")));
        s.screen.settle();
        s.screen.grabBothThemes(QStringLiteral("user_profile_more_sheet"));
    }
    // A plain stranger with long texts and a background picked by the nickname colour.
    {
        UserProfileScreen s;
        boost::json::object profile = amy();
        profile["nickname"] = "一个名字非常非常长的用户，长到一行放不下也要好好地显示出来";
        profile["username"] = "a_really_long_handle_that_keeps_going_and_going";
        // The bio begins with six spaces and is long enough to wrap, so the picture shows how
        // leading blanks and line breaks are laid out.
        profile["bio"] = std::string(6, ' ') + "这段简介写得很长很长，用来看换行之后卡片和资料行是否仍然整齐，"
                         "不会压住别的内容，也不会被截断得看不懂。";
        profile["nickname_color"] = "#FFFFFF,bg:4";
        s.serveProfile("u-7", profile);
        s.openFully(QStringLiteral("u-7"));
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("user_profile_plain_long"));
        QVERIFY(s.screen.click(QStringLiteral("profileBlockRow")));
        s.screen.settle();
        s.screen.grabBothThemes(QStringLiteral("user_profile_block_sheet"));
    }
    // Nothing known but the id, in the shell's narrow right panel; then the share sheet.
    {
        UserProfileScreen s;
        // The reply holds the id alone, and the null "name" given at opening takes away the
        // opener's name as well. With no source left, the model falls back to 用户.
        s.serveProfile("u-7", {{"id", 7}});
        s.screen.window().resize(QSize(360, 1500));
        s.openFully(QStringLiteral("u-7"), {{QStringLiteral("embedded"), true}, {QStringLiteral("name"), QVariant()}});
        QCOMPARE(s.model->displayName(), "用户");
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("user_profile_embedded_empty"));
        QVERIFY(s.screen.click(QStringLiteral("userProfileMore")));
        s.screen.settle();
        // The share sheet is reached through the more sheet, so that one has to be open and
        // settled first.
        QVERIFY(s.screen.click(QStringLiteral("moreShare")));
        s.screen.settle();
        s.screen.grabBothThemes(QStringLiteral("user_profile_share_sheet"));
    }
}

// Supplies main() for this test program; the moc include after it is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestUserProfilePage)
#include "tst_user_profile_page.moc"

/*
 * Drives the real contacts page through its QML items and checks what the user sees, what lands in
 * the providers, which route is open and which requests reach the fake backend. Each test builds
 * its own ContactsScreen, signs in where the case calls for it, loads the page as an embedded pane
 * or as a route, and then writes contacts straight into the provider. The order matters: whether
 * anything is fetched is settled by the sign-in state at load time, and the row helpers need the
 * view model that load() finds. Time moves on the fixture's clock, so minute ticks and timeouts
 * are stepped exactly.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <boost/json.hpp>

#include <chrono>

#include "core/router/app_router.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/contacts/pages/contacts_page/alphabet_index_bar_model.h"
#include "features/contacts/pages/contacts_page/contacts_view_model.h"
#include "features/contacts/providers/contact_provider.h"
#include "features/contacts/providers/friend_request_provider.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "shared/utils/snackbar_utils.h"
#include "support/mouse_drag.h"
#include "support/screen_fixture.h"
#include "support/signed_in.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kListPath = QStringLiteral("/api/v1/contact/list");
const QString kRequestsPath = QStringLiteral("/api/v1/contact/requests");
const QString kCreateChatPath = QStringLiteral("/api/v1/chat/create");

// Without a uuid the row is keyed by id, so a test finds it as "contact_" plus the id; with one,
// the uuid takes the id's place in that name.
ContactItem contact(const QString &name, const QString &id, std::optional<QString> uuid = std::nullopt)
{
    ContactItem c;
    c.id = id;
    c.uuid = std::move(uuid);
    c.name = name;
    return c;
}

// The number becomes the id, so requests built in a loop stay distinct. The parties are left empty
// because the badge test looks only at direction and status.
FriendRequestItem incomingPending(int n)
{
    FriendRequestItem item;
    item.id = QString::number(n);
    item.direction = QStringLiteral("incoming");
    item.status = QStringLiteral("pending");
    return item;
}

// The contacts screen against a signed-in user (unless asked otherwise) whose contact list the
// test sets.
struct ContactsScreen
{
    ScreenFixture screen;
    ContactsViewModel *model = nullptr;

    ContactsScreen() { screen.waitForStartup(); }

    // The qualification is needed: inside the struct the member's own name hides the free
    // function, so an unqualified call would not find it. Call this before load() when the page is
    // meant to fetch its data.
    void signIn() { testing::signIn(screen.container); }

    // Returns false if the page fails to load or its view model can't be found, so callers wrap it
    // in QVERIFY and stop before model is dereferenced. The flag picks the mode: true for the pane
    // beside a conversation, false for a page reached by route.
    bool load(bool embedded)
    {
        if (!screen.load(QStringLiteral("Lanmere.Contacts"), QStringLiteral("ContactsPage"),
                         {{QStringLiteral("embedded"), embedded}}))
            return false;
        model = screen.find<ContactsViewModel>(QStringLiteral("contactsViewModel"));
        screen.settle();
        return model != nullptr;
    }

    // Replaces the whole list in the provider without going through the backend. The tests call it
    // after load(), so the list fetched at startup is already dealt with, and settling lets the
    // rows be rebuilt before anything is looked up.
    void setContacts(QList<ContactItem> contacts)
    {
        screen.container.read(contactListProvider)->setState(std::move(contacts));
        screen.settle();
    }

    // "section:name" per row, "|" after a section's last row.
    QStringList rows() const
    {
        QStringList lines;
        for (const ContactRowView &view : model->rowList())
            lines.append(view.row.section + u':' + view.row.contact.name + (view.row.lastInSection ? "|" : ""));
        return lines;
    }

    // The key is the uuid if the contact has one, otherwise the id. A missing row or status item
    // gives a marker text instead of a null dereference, so a comparison fails with a readable
    // message. Only rows the list view has built can be found this way.
    QString statusOf(const QString &contactKey) const
    {
        QQuickItem *row = screen.find(QStringLiteral("contact_") + contactKey);
        QQuickItem *status = row ? row->findChild<QQuickItem *>(QStringLiteral("contactStatus")) : nullptr;
        return status ? status->property("text").toString() : QStringLiteral("<no row>");
    }

    QString location() { return screen.container.read(appRouterProvider)->location(); }

    // Mouse events are sent in window coordinates, so the item's own centre has to be mapped to
    // the scene first.
    QPoint centreOf(QQuickItem *item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
};

} // namespace

class TestContactsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void contactsShowGroupedWithTheirStatus();
    void searchFiltersAndTheEmptyStateSaysWhy();
    void badgeCountsIncomingPendingRequests();
    void addAndRequestRowsOpenThePanelOrARoute_data();
    void addAndRequestRowsOpenThePanelOrARoute();
    void aRowOpensTheChat_data();
    void aRowOpensTheChat();
    void aRefusedChatSaysSoForFourSeconds();
    void theAvatarOpensTheProfileInBothModes_data();
    void theAvatarOpensTheProfileInBothModes();
    void loadsAfterTheFirstFrameOnlyWhenSignedIn();
    void lastSeenTextsMoveOnWithTheMinute();
    void draggingOverTheIndexSelectsEachLetterOnce();
    void twoQuickTapsHideTheOverlayAfterTheFirst();
    void theIndexReachesASectionNotBuiltYet();
};

// Covers the grouping rules along with what a row shows: presence, bio, official badge and
// divider.
void TestContactsPage::contactsShowGroupedWithTheirStatus()
{
    ContactsScreen s;
    s.signIn();
    QVERIFY(s.load(true));
    // Attached before the contacts arrive so that it watches the model's change signals as the
    // rows are filled in; a broken row count or index then fails this test.
    QAbstractItemModelTester tester(s.model->rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    ContactItem bob = contact("Bob", "2", QStringLiteral("u-bob"));
    // Bob has both an online flag and a bio, which shows further down that presence wins over the
    // bio in the status line.
    bob.isOnline = true;
    bob.bio = QStringLiteral("busy");
    ContactItem alice = contact("alice", "3");
    alice.bio = QStringLiteral("这是一段很长很长的个性签名，用来看看一行放不下时会不会好好地省略掉结尾");
    s.setContacts({bob, contact("3D", "4"), alice, contact("张三", "5"), contact("", "6"), contact("Amy", "7"),
                   contact("Adam", "8")});
    // Official users are matched by uuid. The list is set after the rows exist, so the badge has
    // to follow a change in this provider on its own.
    s.screen.container.read(officialUsersProvider)->setState(QStringList{QStringLiteral("u-bob")});
    s.screen.settle();

    // Letters come first and "#" last. Lower-case "alice" files under A, 张三 under Z by its
    // pronunciation, and both the name starting with a digit and the empty name under "#". Inside
    // a section the given order stays: alice, Amy, Adam is how they were passed in, not
    // alphabetical.
    QCOMPARE(s.rows(), (QStringList{"A:alice", "A:Amy", "A:Adam|", "B:Bob|", "Z:张三|", "#:3D", "#:|"}));
    QCOMPARE(s.model->letters(), (QStringList{"A", "B", "Z", "#"}));
    QCOMPARE(s.statusOf("u-bob"), QStringLiteral("在线"));
    // The property holds the full bio even though the row is too narrow for it, since eliding
    // changes only what is painted.
    QCOMPARE(s.statusOf("3"), alice.bio.value());
    QQuickItem *bobRow = s.screen.find(QStringLiteral("contact_u-bob"));
    QVERIFY(bobRow->findChild<QQuickItem *>(QStringLiteral("onlineDot"))->isVisible());
    QVERIFY(bobRow->findChild<QQuickItem *>(QStringLiteral("officialBadge"))->isVisible());
    QVERIFY(!s.screen.find(QStringLiteral("contact_3"))->findChild<QQuickItem *>(QStringLiteral("officialBadge"))->isVisible());
    // No divider under a section's last row.
    QVERIFY(s.screen.find(QStringLiteral("contact_3"))->findChild<QQuickItem *>(QStringLiteral("contactDivider"))->isVisible());
    QVERIFY(!s.screen.find(QStringLiteral("contact_8"))->findChild<QQuickItem *>(QStringLiteral("contactDivider"))->isVisible());
    QVERIFY(!s.screen.find(QStringLiteral("contactsEmpty"))->isVisible());
    QVERIFY(s.screen.find(QStringLiteral("alphabetIndexBar"))->isVisible());
    s.screen.grabBothThemes(QStringLiteral("contacts_grouped_embedded"));
    // The joined list must be empty: an item that takes focus without an accessible name would
    // appear here by name.
    QCOMPARE(s.screen.unnamedFocusables().join(u','), QString());
    QCOMPARE(s.screen.tabOrder(s.screen.find(QStringLiteral("addPersonButton"))).mid(0, 5),
             (QStringList{"addPersonButton", "contactsSearch", "friendRequestRow", "createGroupTile", "createChannelTile"}));
}

// Runs in routed mode and tells two empty states apart: no contacts at all, which shows a hint on
// adding friends, and a search without a match, which has its own title and no hint.
void TestContactsPage::searchFiltersAndTheEmptyStateSaysWhy()
{
    ContactsScreen s;
    s.signIn();
    QVERIFY(s.load(false));
    QVERIFY(s.screen.findText(QStringLiteral("还没有联系人")));
    QVERIFY(s.screen.findText(QStringLiteral("点击右上角添加新朋友")));
    QVERIFY(!s.screen.find(QStringLiteral("alphabetIndexBar"))->isVisible());
    s.screen.grabBothThemes(QStringLiteral("contacts_empty_route"));

    ContactItem ann = contact("Ann Lee", "1");
    ContactItem bo = contact("Bo", "2");
    bo.remark = QStringLiteral("secret");
    bo.phone = QStringLiteral("555");
    s.setContacts({ann, bo});
    s.screen.grab(QStringLiteral("contacts_grouped_route_light"));
    // A lone space is a real query and is not trimmed away: it matches "Ann Lee", which contains
    // one, and leaves out "Bo".
    QVERIFY(s.screen.type(QStringLiteral("contactsSearch"), QStringLiteral(" ")));
    s.screen.settle();
    QCOMPARE(s.rows(), QStringList{"A:Ann Lee|"});
    s.screen.grab(QStringLiteral("contacts_searching_light"));

    // Setting the property replaces the space typed above instead of adding to it. The word is
    // Bo's remark, and finding nothing shows that remarks are not searched.
    QVERIFY(s.screen.find(QStringLiteral("contactsSearch"))->setProperty("text", QStringLiteral("secret")));
    s.screen.settle();
    QVERIFY(s.model->empty());
    QCOMPARE(s.screen.find(QStringLiteral("contactsEmptyTitle"))->property("text").toString(), QStringLiteral("未找到联系人"));
    QVERIFY(!s.screen.find(QStringLiteral("contactsEmptyHint"))->isVisible());
    s.screen.grab(QStringLiteral("contacts_nothing_found_light"));

    // The clear icon brings every contact back.
    QVERIFY(s.screen.click(QStringLiteral("clearButton")));
    s.screen.settle();
    QCOMPARE(s.rows(), (QStringList{"A:Ann Lee|", "B:Bo|"}));
}

// The badge and the chevron take turns in the same row: with nothing pending the chevron shows,
// and with requests waiting the badge replaces it.
void TestContactsPage::badgeCountsIncomingPendingRequests()
{
    ContactsScreen s;
    s.signIn();
    QVERIFY(s.load(true));
    QVERIFY(s.screen.find(QStringLiteral("friendRequestChevron"))->isVisible());
    QVERIFY(!s.screen.find(QStringLiteral("friendRequestBadge"))->isVisible());

    QList<FriendRequestItem> requests;
    // One hundred is the first count past the two-digit limit, so the text becomes "99+" and not
    // the number itself.
    for (int n = 0; n < 100; ++n)
        requests.append(incomingPending(n));
    FriendRequestItem outgoing = incomingPending(100);
    outgoing.direction = QStringLiteral("outgoing");
    requests.append(outgoing);
    s.screen.container.read(friendRequestProvider)->setState({requests, false, std::nullopt});
    s.screen.settle();
    QVERIFY(s.screen.find(QStringLiteral("friendRequestBadge"))->isVisible());
    QCOMPARE(s.screen.find(QStringLiteral("friendRequestBadgeText"))->property("text").toString(), QStringLiteral("99+"));
    QVERIFY(!s.screen.find(QStringLiteral("friendRequestChevron"))->isVisible());
    s.screen.grab(QStringLiteral("contacts_badge_light"));
}

// A panel of -1 means that no panel may open and the location column is compared. In the embedded
// rows the location is left empty and never read, because there the route must simply stay as it
// was.
void TestContactsPage::addAndRequestRowsOpenThePanelOrARoute_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("location");
    QTest::newRow("add, embedded") << "addPersonButton" << true << int(DesktopPanelType::searchUsers) << "";
    QTest::newRow("add, routed") << "addPersonButton" << false << -1 << "/search-users";
    QTest::newRow("requests, embedded") << "friendRequestRow" << true << int(DesktopPanelType::friendRequests) << "";
    QTest::newRow("requests, routed") << "friendRequestRow" << false << -1 << "/contacts/friend-requests";
}

void TestContactsPage::addAndRequestRowsOpenThePanelOrARoute()
{
    QFETCH(QString, control);
    QFETCH(bool, embedded);
    QFETCH(int, panel);
    QFETCH(QString, location);
    ContactsScreen s;
    s.signIn();
    QVERIFY(s.load(embedded));
    // Taken after loading, so the embedded case compares against the route the app really stands
    // on and not an assumed start page.
    const QString before = s.location();
    QVERIFY(s.screen.click(control));
    s.screen.settle();
    const DesktopProfileRef shown = s.screen.container.read(desktopProfileProvider)->state();
    if (panel >= 0) {
        QCOMPARE(shown, DesktopProfileInfo::shared(DesktopPanelType(panel)));
        QCOMPARE(s.location(), before);
    } else {
        // Both outcomes are checked in each mode: a routed page must leave the desktop panel
        // closed, just as an embedded one must leave the route alone.
        QCOMPARE(shown, DesktopProfileInfo::closed());
        QCOMPARE(s.location(), location);
    }
}

void TestContactsPage::aRowOpensTheChat_data()
{
    QTest::addColumn<bool>("embedded");
    QTest::newRow("embedded") << true;
    QTest::newRow("routed") << false;
}

// Tapping a row asks the backend to create the chat and then opens whatever chat comes back.
// Embedded, the result goes into the selection providers; routed, it becomes a pushed URL. The
// name, avatar address and chat uuid hold characters that would break a URL if they were not
// encoded.
void TestContactsPage::aRowOpensTheChat()
{
    QFETCH(bool, embedded);
    ContactsScreen s;
    s.signIn();
    QVERIFY(s.load(embedded));
    ContactItem amy = contact("Amy & Co", "42", QStringLiteral("u-amy"));
    amy.avatar = QStringLiteral("https://cdn.example.com/a b.png");
    // Has to be registered before the contacts are set, since the row tries to load the picture as
    // soon as it is built. Qt Test also fails the test if the expected warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no avatar picture"));
    s.setContacts({amy});
    // The reply carries both a numeric id and a uuid; the checks below show that the uuid "c/1"
    // identifies the chat, not 77. It has no name or avatar, so those must come from the contact.
    s.screen.backend.setRoute("POST", kCreateChatPath,
                              FakeReply::envelope(0, "ok", boost::json::object{{"id", 77}, {"uuid", "c/1"}, {"type", 1},
                                                                              {"created_at", "2026-02-01T00:00:00Z"}}));
    // A panel open beside the conversation stays.
    const DesktopProfileRef panel = DesktopProfileInfo::shared(DesktopPanelType::search);
    s.screen.container.read(desktopProfileProvider)->setState(panel);
    const QString before = s.location();

    QVERIFY(s.screen.click(QStringLiteral("contact_u-amy")));
    s.screen.settle();

    const boost::json::object body = s.screen.backend.requestsTo(kCreateChatPath).constLast().json->as_object();
    // The member is sent by the contact's id, as a string, even though the row itself is keyed by
    // the uuid.
    QCOMPARE(body.at("member_ids").as_array(), (boost::json::array{"42"}));
    if (embedded) {
        QCOMPARE(s.screen.container.read(selectedChatIdProvider)->state(), std::optional<QString>(QStringLiteral("c/1")));
        const SelectedChatInfoRef info = s.screen.container.read(selectedChatInfoProvider)->state();
        QVERIFY(info);
        QCOMPARE(info->id, QStringLiteral("c/1"));
        QCOMPARE(info->chatName, QStringLiteral("Amy & Co"));
        QCOMPARE(info->chatAvatar, amy.avatar);
        QCOMPARE(info->chatType, ChatType::Private);
        QCOMPARE(s.screen.container.read(desktopProfileProvider)->state(), panel);
        QCOMPARE(s.location(), before);
    } else {
        // In routed mode the desktop selection stays untouched, so a later switch to the embedded
        // layout finds no chat picked from here.
        QCOMPARE(s.screen.container.read(selectedChatIdProvider)->state(), std::nullopt);
        const QUrl pushed(s.location());
        // Read fully encoded on purpose: the slash inside the uuid must travel as %2F, or "c/1"
        // would split into two path segments.
        QCOMPARE(pushed.path(QUrl::FullyEncoded), QStringLiteral("/chat/c%2F1"));
        const QUrlQuery query(pushed);
        // An unencoded "&" would end the value at "Amy ", so getting the whole name back proves
        // that it was escaped.
        QCOMPARE(query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded), QStringLiteral("Amy & Co"));
        QCOMPARE(query.queryItemValue(QStringLiteral("type")), QStringLiteral("private"));
        QCOMPARE(query.queryItemValue(QStringLiteral("avatar"), QUrl::FullyDecoded), amy.avatar.value());
    }
}

// A refused request must leave the user where they were and show one plain message, not the
// server's own text.
void TestContactsPage::aRefusedChatSaysSoForFourSeconds()
{
    ContactsScreen s;
    s.signIn();
    QVERIFY(s.load(false));
    const auto bars = s.screen.container.read(appSnackBarProvider);
    bars->addHost();
    s.setContacts({contact("Amy", "42")});
    s.screen.backend.setRoute("POST", kCreateChatPath, FakeReply::envelope(403, "不是好友"));
    const QString before = s.location();
    QVERIFY(s.screen.click(QStringLiteral("contact_42")));
    s.screen.settle();
    QCOMPARE(bars->state().size(), 1);
    QCOMPARE(bars->state().constFirst().message, QStringLiteral("无法打开聊天"));
    QVERIFY(bars->state().constFirst().plain);
    QCOMPARE(s.location(), before);
    // The two steps bracket the four seconds: at 3.9 s the message still stands, and at 4.1 s it
    // is on its way out or already gone. Both end states are accepted because the leaving
    // animation may have finished by then.
    s.screen.clock.advance(3900ms);
    QVERIFY(!bars->state().constFirst().leaving);
    s.screen.clock.advance(200ms);
    s.screen.settle();
    QVERIFY(bars->state().isEmpty() || bars->state().constFirst().leaving);
}

// The encoded row shows why the key can't be pasted into the path: its slashes and dots would
// climb to another route and its question mark would start a query.
void TestContactsPage::theAvatarOpensTheProfileInBothModes_data()
{
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<QString>("uuid"); // empty: none
    QTest::addColumn<QString>("location");
    QTest::newRow("embedded, by uuid") << true << "u-7" << "/user/u-7";
    QTest::newRow("routed, by uuid") << false << "u-7" << "/user/u-7";
    QTest::newRow("no uuid: the id") << true << "" << "/user/7";
    QTest::newRow("encoded") << false << "a/../b?x" << "/user/a%2F..%2Fb%3Fx";
}

void TestContactsPage::theAvatarOpensTheProfileInBothModes()
{
    QFETCH(bool, embedded);
    QFETCH(QString, uuid);
    ContactsScreen s;
    s.signIn();
    QVERIFY(s.load(embedded));
    // An empty column value is turned into no uuid at all, which is what makes the page fall back
    // to the id.
    s.setContacts({contact("Amy", "7", uuid.isEmpty() ? std::nullopt : std::optional(uuid))});
    QQuickItem *row = s.screen.find(QStringLiteral("contact_") + (uuid.isEmpty() ? QStringLiteral("7") : uuid));
    QVERIFY(row);
    QVERIFY(s.screen.clickItem(row->findChild<QQuickItem *>(QStringLiteral("contactAvatar"))));
    s.screen.settle();
    // QTEST compares with the row's "location" column directly. The location is read encoded so
    // that %2F and %3F are not decoded before the comparison.
    QTEST(QUrl(s.location()).toString(QUrl::FullyEncoded), "location");
    // The avatar lies inside the row, so its tap must not also count as a tap on the row, which
    // would create a chat.
    QCOMPARE(s.screen.backend.requestCount(kCreateChatPath), 0);
}

// The inner block ends the signed-in screen before the signed-out one is built, so their request
// counts can't mix.
void TestContactsPage::loadsAfterTheFirstFrameOnlyWhenSignedIn()
{
    {
        ContactsScreen s;
        s.signIn();
        QVERIFY(s.load(true));
        // The list may be fetched more than once during startup, so only its presence is checked,
        // while the requests must be fetched exactly once.
        QVERIFY(s.screen.backend.requestCount(kListPath) > 0);
        QCOMPARE(s.screen.backend.requestCount(kRequestsPath), 1);
    }
    ContactsScreen s;
    QVERIFY(s.load(true));
    QVERIFY(s.screen.backend.expectNoRequest(kListPath));
    QVERIFY(s.screen.backend.expectNoRequest(kRequestsPath));
    // Signing in later changes nothing for this screen.
    s.signIn();
    s.screen.settle();
    // Just over a minute, so the page's minute tick also passes without starting a fetch.
    s.screen.clock.advance(61s);
    s.screen.settle();
    QVERIFY(s.screen.backend.expectNoRequest(kListPath));
    QVERIFY(s.screen.backend.expectNoRequest(kRequestsPath));
}

// Last-seen texts are refreshed by a one-minute tick, not continuously.
void TestContactsPage::lastSeenTextsMoveOnWithTheMinute()
{
    ContactsScreen s;
    s.signIn();
    QVERIFY(s.load(true));
    ContactItem amy = contact("Amy", "1");
    // Starts 59 min 30 s back. After 59 s the contact is 60 min 29 s old, yet the text still says
    // 59 minutes because no tick has come. One second later the tick recomputes it at 60 min 30 s
    // and it turns to one hour.
    amy.lastSeen = Timestamp::fromSchedulerTime(s.screen.clock.now()) - 59min - 30s;
    s.setContacts({amy});
    QCOMPARE(s.statusOf("1"), QStringLiteral("最近在线 59分钟前"));
    s.screen.clock.advance(59s);
    s.screen.settle();
    QCOMPARE(s.statusOf("1"), QStringLiteral("最近在线 59分钟前"));
    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(s.statusOf("1"), QStringLiteral("最近在线 1小时前"));
}

// A drag sends many moves within the same letter, and the list should jump only when the letter
// changes.
void TestContactsPage::draggingOverTheIndexSelectsEachLetterOnce()
{
    ContactsScreen s;
    s.signIn();
    QVERIFY(s.load(true));
    s.setContacts({contact("Amy", "1"), contact("Bob", "2"), contact("Cy", "3")});
    auto *bar = s.screen.find<AlphabetIndexBarModel>(QStringLiteral("alphabetIndexBarModel"));
    // Must be connected before the drag starts, or the selection of A made by the press would be
    // missed.
    QSignalSpy selected(bar, &AlphabetIndexBarModel::letterSelected);
    QQuickItem *a = s.screen.find(QStringLiteral("indexLetter_A"));
    QQuickItem *c = s.screen.find(QStringLiteral("indexLetter_C"));
    QQuickItem *overlay = s.screen.find(QStringLiteral("letterOverlay"));
    {
        // The drag lasts as long as this object: leaving the block ends it, and that clears the
        // active letter and hides the overlay, as checked afterwards.
        MouseDrag drag(s.screen.window(), s.centreOf(a));
        // Sixteen steps over three letters put several moves on each, so a signal per move would
        // give a longer list than A, B, C.
        drag.by(s.centreOf(c) - s.centreOf(a), 16);
        QCOMPARE(bar->activeLetter(), QStringLiteral("C"));
        QVERIFY(overlay->isVisible());
        QCOMPARE(s.screen.find(QStringLiteral("letterOverlayText"))->property("text").toString(), QStringLiteral("C"));
        s.screen.grab(QStringLiteral("contacts_index_overlay_light"));
        // Below the last letter: still C, nothing selected again.
        drag.by(QPoint(0, 60), 4);
        QCOMPARE(bar->activeLetter(), QStringLiteral("C"));
        QVERIFY(overlay->isVisible());
    }
    QStringList letters;
    for (const QList<QVariant> &call : selected)
        letters.append(call.first().toString());
    QCOMPARE(letters, (QStringList{"A", "B", "C"}));
    QCOMPARE(bar->activeLetter(), QString());
    QVERIFY(!overlay->isVisible());
}

// The overlay's timeout runs from the first tap and a second tap does not restart it. Tap A at 0
// ms and B at 300 ms: B shows at once, but by 500 ms the overlay is gone, only 200 ms after B.
void TestContactsPage::twoQuickTapsHideTheOverlayAfterTheFirst()
{
    ContactsScreen s;
    s.signIn();
    QVERIFY(s.load(true));
    s.setContacts({contact("Amy", "1"), contact("Bob", "2")});
    QQuickItem *overlay = s.screen.find(QStringLiteral("letterOverlay"));
    QVERIFY(s.screen.click(QStringLiteral("indexLetter_A")));
    s.screen.clock.advance(300ms);
    QVERIFY(s.screen.click(QStringLiteral("indexLetter_B")));
    QCOMPARE(s.model->dragLetter(), QStringLiteral("B"));
    QVERIFY(overlay->isVisible());
    s.screen.clock.advance(200ms);
    s.screen.settle();
    QVERIFY(!overlay->isVisible());
    // A tap leaves no letter active.
    QCOMPARE(s.screen.find<AlphabetIndexBarModel>(QStringLiteral("alphabetIndexBarModel"))->activeLetter(), QString());
}

// The list view builds rows only near the visible part, so a jump to a distant section can't rely
// on that section's items existing.
void TestContactsPage::theIndexReachesASectionNotBuiltYet()
{
    ContactsScreen s;
    s.signIn();
    QVERIFY(s.load(true));
    QList<ContactItem> many;
    // Twenty contacts for each of 26 letters, 520 in all, put Z far beyond the rows built at
    // first. The name doubles as the id, which keeps the row keys unique.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        for (int n = 0; n < 20; ++n)
            many.append(contact(QString(QChar(letter)) + QString::number(n), QString(QChar(letter)) + QString::number(n)));
    }
    s.setContacts(many);
    auto *list = qobject_cast<QQuickItem *>(s.screen.find(QStringLiteral("contactList")));
    const int zRow = s.model->firstRowOf(QStringLiteral("Z"));
    QVERIFY(zRow > 0);
    const auto builtRow = [list](int row) {
        QQuickItem *item = nullptr;
        // Called by name because the list view's C++ class is not public API. It gives null for a
        // row that has no item yet, which is the precondition checked next.
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
        return item;
    };
    QVERIFY(!builtRow(zRow));

    QQuickItem *a = s.screen.find(QStringLiteral("indexLetter_A"));
    QQuickItem *z = s.screen.find(QStringLiteral("indexLetter_Z"));
    {
        MouseDrag drag(s.screen.window(), s.centreOf(a));
        // The drag crosses all the letters between, so the list is sent through many jumps and the
        // last one has to win.
        drag.by(s.centreOf(z) - s.centreOf(a), 50);
        s.screen.settle();
    }
    s.screen.settle();
    QQuickItem *zItem = builtRow(zRow);
    QVERIFY(zItem);
    // The section's header stands at the list's top, unless the list's end stops it short.
    const qreal contentY = list->property("contentY").toReal();
    // The first row of a section sits directly beneath its header, so the header's top is one
    // section height above it.
    const qreal headerTop = zItem->y() - list->property("sectionHeight").toReal();
    // The largest contentY the list can scroll to. originY is included because a list view may
    // shift its origin while it estimates the heights of rows not built yet. If Z's rows are
    // shorter than the view, the list stops here and the header can't reach the top.
    const qreal end = list->property("contentHeight").toReal() - list->height() + list->property("originY").toReal();
    QVERIFY2(qAbs(headerTop - contentY) < 1 || qAbs(end - contentY) < 1,
             qPrintable(QStringLiteral("%1 %2 %3").arg(headerTop).arg(contentY).arg(end)));
    // Whichever of the two positions applied, Z's first row must start inside the visible area.
    const qreal shownAt = zItem->mapToItem(list, QPointF(0, 0)).y();
    QVERIFY(shownAt >= 0 && shownAt < list->height());
}

// Creates a GUI application, which the QML window needs. The moc include below is required because
// the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestContactsPage)
#include "tst_contacts_page.moc"

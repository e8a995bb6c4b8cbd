/*
 * Tests how a requested location becomes a stack of pages. A location passes through the redirect,
 * which depends on session and settings, and is then matched against the route table to give pages
 * with inputs and a transition kind. Most cases use a fixture whose session and settings are plain
 * fields, so a change there shows once the router is refreshed or sent somewhere. Others swap the
 * redirect for one of their own. The last case builds the router from its provider and checks that
 * session and settings changes reach it without a manual refresh.
 */
#include <QSignalSpy>
#include <QtTest>

#include <optional>

#include "core/router/app_location.h"
#include "core/router/app_locations.h"
#include "core/router/app_redirect.h"
#include "core/router/app_router.h"
#include "core/services/api/auth_state.h"
#include "core/services/api/auth_test_fixture.h"
#include "core/services/api/system_settings.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/system_settings_service.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

// Needed for the data table's status column, which stores its values in the meta-type system.
Q_DECLARE_METATYPE(lanmere::AuthStatus)

namespace {

// A router over a session and settings the test sets directly, through the real redirect.
struct RouterFixture
{
    // Member order matters: the router's callbacks read auth, settings and redirect, so the router
    // is declared last. It is then built after them and destroyed before them.
    AuthState auth;
    std::optional<SystemSettings> settings;
    // Tests may assign another function here at any time. The lambda captures this, so the fixture
    // must stay where it was built and not be copied or moved.
    std::function<std::optional<QString>(const AppLocation &)> redirect = [this](const AppLocation &location) {
        return appRedirect(auth, settings, location.path());
    };
    // The router gets a wrapper that looks up redirect on each call, not a copy of it, so a later
    // assignment takes effect. The second callback supplies the user id that ends up in view keys,
    // empty when there is no user.
    AppRouter router{{[this](const AppLocation &location) { return redirect(location); },
                      [this] { return auth.user ? auth.user->uuid : QString(); }}};

    // Replaces the whole session, leaving the phone unset, and keeps the settings as they are.
    // From "/" or "/login" the refresh leads to "/home" as long as no phone is required.
    void signIn(const QString &uuid)
    {
        User user;
        user.uuid = uuid;
        auth = {AuthStatus::Authenticated, user, QStringLiteral("token"), std::nullopt};
        // The router does not watch these plain fields, so it has to be told to run the redirect
        // again.
        router.refresh();
    }
    QStringList pageTypes() const
    {
        QStringList types;
        for (const PageEntry &entry : router.pages())
            types.append(entry.route.page);
        return types;
    }
    const RoutePage &top() const { return router.pages().constLast().route; }
};

QString heapText(const char *text)
{
    return QString::fromUtf8(QByteArray(text)); // built at run time, so sanitizers see its life
}

} // namespace

class TestAppRouter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void redirect_data();
    void redirect();
    void matching_data();
    void matching();
    void builtLocationsKeepOutsideIdsInOneSegment_data();
    void builtLocationsKeepOutsideIdsInOneSegment();
    void pushedPagesCompleteWithTheirResult();
    void replaceTakesTheTopPlaceAndEndsItsPushWithoutResult();
    void replacePageKeepsItsNameAndKind();
    void goFollowsTheRedirectAndKeepsPagesThatStay();
    void redirectsThatDoNotSettleEndOnTheErrorPage();
    void viewKeysCarryTheSignedInUser();
    void providerFollowsTheSessionAndTheSettings();
};

// Rows are grouped by session state. An empty target means that the redirect leaves the path
// alone.
void TestAppRouter::redirect_data()
{
    QTest::addColumn<AuthStatus>("status");
    QTest::addColumn<int>("settings"); // 0 none in memory, 1 no phone required, 2 phone required
    QTest::addColumn<QString>("phone"); // "-" no user
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("target"); // empty: stays

    using enum AuthStatus;
    // Serves two columns: as a phone it means a user without one, as a target it means no
    // redirect.
    const QString none;
    QTest::newRow("initial /") << Initial << 0 << none << "/" << none;
    // Before the session is known, any path other than "/" goes back to "/".
    QTest::newRow("initial /login") << Initial << 0 << none << "/login" << "/";
    QTest::newRow("initial /home") << Initial << 2 << none << "/home" << "/";
    QTest::newRow("loading /") << Loading << 0 << none << "/" << none;
    // While loading, the password and registration pages may stay open; "/home" and "/bind-phone"
    // still go to "/".
    QTest::newRow("loading /forgot-password") << Loading << 0 << none << "/forgot-password" << none;
    QTest::newRow("loading /register") << Loading << 0 << none << "/register" << none;
    QTest::newRow("loading /home") << Loading << 0 << none << "/home" << "/";
    QTest::newRow("loading /bind-phone") << Loading << 2 << none << "/bind-phone" << "/";
    QTest::newRow("in, no settings, /") << Authenticated << 0 << none << "/" << "/home";
    // Settings that are not in memory count as no phone required, so the binding page has nothing
    // to do and gives way to "/home".
    QTest::newRow("in, no settings, /bind-phone") << Authenticated << 0 << none << "/bind-phone" << "/home";
    QTest::newRow("in, no settings, /wallet") << Authenticated << 0 << none << "/wallet" << none;
    QTest::newRow("in, not required, /login") << Authenticated << 1 << none << "/login" << "/home";
    QTest::newRow("in, not required, /register") << Authenticated << 1 << none << "/register" << "/home";
    QTest::newRow("in, not required, /home") << Authenticated << 1 << none << "/home" << none;
    QTest::newRow("in, required, no phone, /home") << Authenticated << 2 << none << "/home" << "/bind-phone";
    // A phone of nothing but white space counts as missing, whereas " 138 " further down counts as
    // set.
    QTest::newRow("in, required, blank phone, /") << Authenticated << 2 << " \t" << "/" << "/bind-phone";
    // Signed in without a user record is treated like a user without a phone.
    QTest::newRow("in, required, no user, /wallet") << Authenticated << 2 << "-" << "/wallet" << "/bind-phone";
    QTest::newRow("in, required, no phone, /login") << Authenticated << 2 << none << "/login" << "/bind-phone";
    // The target of a redirect must itself be left alone, or the router would go round in circles.
    QTest::newRow("in, required, no phone, /bind-phone") << Authenticated << 2 << none << "/bind-phone" << none;
    QTest::newRow("in, required, phone set, /bind-phone") << Authenticated << 2 << " 138 " << "/bind-phone" << "/home";
    QTest::newRow("in, required, phone set, /wallet") << Authenticated << 2 << "138" << "/wallet" << none;
    QTest::newRow("out /") << Unauthenticated << 0 << none << "/" << "/login";
    QTest::newRow("out /register") << Unauthenticated << 1 << none << "/register" << none;
    QTest::newRow("out /login") << Unauthenticated << 0 << none << "/login" << none;
    QTest::newRow("out /wallet") << Unauthenticated << 0 << none << "/wallet" << "/login";
    // Being signed out comes before the phone demand: the path leads to "/login" although the
    // settings ask for a phone.
    QTest::newRow("out /bind-phone") << Unauthenticated << 2 << none << "/bind-phone" << "/login";
    QTest::newRow("out /home") << Unauthenticated << 0 << none << "/home" << "/login";
}

void TestAppRouter::redirect()
{
    QFETCH(AuthStatus, status);
    QFETCH(int, settings);
    QFETCH(QString, phone);
    QFETCH(QString, path);
    QFETCH(QString, target);

    AuthState auth{status, std::nullopt, std::nullopt, std::nullopt};
    // "-" leaves the user out altogether, and an empty string creates a user whose phone is not
    // touched.
    if (phone != QLatin1String("-")) {
        auth.user = User{};
        if (!phone.isEmpty())
            auth.user->phone = phone;
    }
    std::optional<SystemSettings> inMemory;
    // 0 leaves the settings out, 1 loads them with the demand off, and 2 loads them with it on.
    if (settings > 0) {
        inMemory = SystemSettings{};
        inMemory->requirePhoneBind = settings == 2;
    }
    // No redirect and the table's empty target both become an empty string here, so one comparison
    // serves both.
    QCOMPARE(appRedirect(auth, inMemory, path).value_or(QString()), target);
}

// Inputs are compared as a whole map, so a row has to list each input of its top page, including
// those the location does not carry, which appear as invalid values.
void TestAppRouter::matching_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QVariantMap>("inputs"); // of the top page
    QTest::addColumn<int>("kind");

    const auto kind = [](PageKind k) { return int(k); };
    const QVariantMap noInputs;
    const QVariantMap notEmbedded{{"embedded", false}};
    const QVariant none; // an input the location does not carry
    QTest::newRow("splash") << "/" << QStringList{"SplashPage"} << noInputs << kind(PageKind::FadeTransition);
    // This path fits both the editor with the id "profile" and the profile of a group called
    // "edit". The editor has to win, which depends on the order of the route table or an equal
    // rule.
    QTest::newRow("group editor even for the id profile")
        << "/group/edit/profile" << QStringList{"GroupEditPage"}
        << QVariantMap{{"chatId", "profile"}, {"embedded", false}} << kind(PageKind::IOSPage);
    QTest::newRow("group profile") << "/group/g1/profile?name=G" << QStringList{"GroupProfilePage"}
                                   << QVariantMap{{"groupId", "g1"}, {"name", "G"}, {"avatar", none}, {"embedded", false}}
                                   << kind(PageKind::IOSPage);
    QTest::newRow("channel profile, not the channel")
        << "/channel/x/profile" << QStringList{"ChannelProfilePage"}
        << QVariantMap{{"channelId", "x"}, {"name", none}, {"avatar", none}, {"embedded", false}}
        << kind(PageKind::IOSPage);
    // A missing name becomes an empty string here, while on the channel profile above it stays an
    // invalid value.
    QTest::newRow("channel") << "/channel/x" << QStringList{"OfficialAnnouncementPage"}
                             << QVariantMap{{"channelId", "x"}, {"name", ""}} << kind(PageKind::IOSPage);
    // The path is split before it is decoded: "a%2Fb%20c" stays one segment and becomes "a/b c".
    // In the query, "+" becomes a space, which gives "小组 1".
    QTest::newRow("conversation: encoded id, group, name, no avatar")
        << "/chat/a%2Fb%20c?type=group&name=%E5%B0%8F%E7%BB%84+1" << QStringList{"ChatDetailPage"}
        << QVariantMap{{"chatId", "a/b c"}, {"name", "小组 1"}, {"chatType", "group"}, {"avatar", none},
                       {"action", none}, {"embedded", false}}
        << kind(PageKind::IOSPage);
    // The type is compared with case, so "Group" is not "group" and falls back to "private".
    QTest::newRow("conversation: unknown type is private, avatar and action kept")
        << "/chat/c1?type=Group&avatar=a.png&action=call" << QStringList{"ChatDetailPage"}
        << QVariantMap{{"chatId", "c1"}, {"name", ""}, {"chatType", "private"}, {"avatar", "a.png"},
                       {"action", "call"}, {"embedded", false}}
        << kind(PageKind::IOSPage);
    QTest::newRow("conversation: no type is private")
        << "/chat/c1" << QStringList{"ChatDetailPage"}
        << QVariantMap{{"chatId", "c1"}, {"name", ""}, {"chatType", "private"}, {"avatar", none}, {"action", none},
                       {"embedded", false}}
        << kind(PageKind::IOSPage);
    QTest::newRow("user profile") << "/user/u1?chat_id=c9" << QStringList{"UserProfilePage"}
                                  << QVariantMap{{"userId", "u1"}, {"name", none}, {"avatar", none}, {"chatId", "c9"},
                                                 {"embedded", false}}
                                  << kind(PageKind::IOSPage);
    QTest::newRow("meeting") << "/meeting/m1?chat_id=c1&name=N" << QStringList{"MeetingPage"}
                             << QVariantMap{{"meetingId", "m1"}, {"chatId", "c1"}, {"name", "N"}}
                             << kind(PageKind::IOSPage);
    QTest::newRow("search users as a full-screen dialog")
        << "/search-users" << QStringList{"NewContactPage"} << notEmbedded << kind(PageKind::IOSModalPage);
    QTest::newRow("call") << "/call" << QStringList{"CallPage"} << noInputs << kind(PageKind::CallTransition);
    QTest::newRow("login fades") << "/login" << QStringList{"LoginPage"} << noInputs
                                 << kind(PageKind::FadeTransition);
    // A child of the wallet brings its parent along, so there is a page to go back to.
    QTest::newRow("set pay password, update") << "/wallet/set-password?update=true"
                                              << QStringList{"WalletPage", "SetPayPasswordPage"}
                                              << QVariantMap{{"hasPayPassword", true}} << kind(PageKind::IOSPage);
    // Only the exact text "true" switches the flag on; "TRUE" and a missing value both give false.
    QTest::newRow("set pay password, other value") << "/wallet/set-password?update=TRUE"
                                                   << QStringList{"WalletPage", "SetPayPasswordPage"}
                                                   << QVariantMap{{"hasPayPassword", false}}
                                                   << kind(PageKind::IOSPage);
    QTest::newRow("set pay password, no value") << "/wallet/set-password" << QStringList{"WalletPage", "SetPayPasswordPage"}
                                                << QVariantMap{{"hasPayPassword", false}} << kind(PageKind::IOSPage);
    // The locations inside the shell share one HomePage; they differ in their transition kind.
    QTest::newRow("home") << "/home" << QStringList{"HomePage"} << noInputs << kind(PageKind::NoTransition);
    QTest::newRow("contacts") << "/contacts" << QStringList{"HomePage"} << noInputs << kind(PageKind::NoTransition);
    QTest::newRow("settings profile") << "/settings/profile" << QStringList{"HomePage"} << noInputs
                                      << kind(PageKind::IOSPage);
    QTest::newRow("discover square") << "/discover/square" << QStringList{"HomePage"} << noInputs
                                     << kind(PageKind::IOSPage);
    QTest::newRow("new contact") << "/contacts/new" << QStringList{"HomePage"} << noInputs
                                 << kind(PageKind::IOSModalPage);
    // The message repeats the requested location in full, with its query.
    const QVariantMap unknown{{"message", QStringLiteral("页面不存在: /nowhere/x?y=1")}};
    QTest::newRow("unknown") << "/nowhere/x?y=1" << QStringList{"ErrorPage"} << unknown << kind(PageKind::IOSPage);
    // A location must match a route over its whole length: neither the beginning of a route nor a
    // route with extra segments is enough.
    QTest::newRow("partial path") << "/group/edit" << QStringList{"ErrorPage"}
                                  << QVariantMap{{"message", QStringLiteral("页面不存在: /group/edit")}}
                                  << kind(PageKind::IOSPage);
    QTest::newRow("longer path") << "/home/more" << QStringList{"ErrorPage"}
                                 << QVariantMap{{"message", QStringLiteral("页面不存在: /home/more")}}
                                 << kind(PageKind::IOSPage);
}

void TestAppRouter::matching()
{
    QFETCH(QString, location);
    QFETCH(QStringList, pages);
    QFETCH(QVariantMap, inputs);
    QFETCH(int, kind);

    RouterFixture f;
    // The fixture's session is still in its initial state, in which the real redirect would send
    // these locations to "/".
    f.redirect = [](const AppLocation &) { return std::optional<QString>(); }; // the table alone
    f.router.go(location);
    QCOMPARE(f.pageTypes(), pages);
    QCOMPARE(f.top().inputs, inputs);
    QCOMPARE(int(f.top().kind), kind);
    // The location is kept as it was requested, still encoded and with its query.
    QCOMPARE(f.router.location(), location);
}

// Each id holds characters that have a meaning in a location. Left unencoded, "/" would add a
// segment, "#" and "?" would end the path, "&type=group" would add a query value, "%41" would
// decode to "A", and dot segments could be resolved away.
void TestAppRouter::builtLocationsKeepOutsideIdsInOneSegment_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("path escape") << heapText("../../user/1?x=");
    QTest::newRow("dot dot") << heapText("..");
    QTest::newRow("dot") << heapText(".");
    QTest::newRow("slashes and hash") << heapText("a/b#c");
    QTest::newRow("query characters") << heapText("x&type=group+y=%41");
    QTest::newRow("chinese and spaces") << heapText(" 群 聊 ");
}

void TestAppRouter::builtLocationsKeepOutsideIdsInOneSegment()
{
    QFETCH(QString, id);
    RouterFixture f;
    // The real redirect is active here, and without a signed-in user it would lead to the splash
    // page instead.
    f.signIn(QStringLiteral("me"));

    // The name tries to smuggle in an avatar. The checks below expect it back unchanged as the
    // name, with the avatar still unset and the type still "channel".
    const QString name = id + heapText("&avatar=evil");
    // The id also as the message to jump to: it cannot add or replace another query value.
    f.router.go(AppLocations::chat(id, {name, std::nullopt, ChatType::Channel, std::nullopt, id}));
    QCOMPARE(f.pageTypes(), QStringList{"ChatDetailPage"});
    QCOMPARE(f.top().inputs.value("chatId").toString(), id);
    QCOMPARE(f.top().inputs.value("name").toString(), name);
    QCOMPARE(f.top().inputs.value("chatType").toString(), QStringLiteral("channel"));
    QVERIFY(f.top().inputs.contains("avatar") && !f.top().inputs.value("avatar").isValid());

    // Pairs each built location with the page it must open and the input that must return the id
    // unchanged.
    const struct
    {
        QString location;
        const char *page;
        const char *input;
    } built[] = {
        {AppLocations::channel(id, name), "OfficialAnnouncementPage", "channelId"},
        {AppLocations::groupEdit(id), "GroupEditPage", "chatId"},
        {AppLocations::userProfile(id, name, name, id), "UserProfilePage", "userId"},
        {AppLocations::groupProfile(id, name), "GroupProfilePage", "groupId"},
        {AppLocations::channelProfile(id, name), "ChannelProfilePage", "channelId"},
        {AppLocations::meeting(id, id, name), "MeetingPage", "meetingId"},
    };
    for (const auto &entry : built) {
        f.router.go(entry.location);
        QCOMPARE(f.top().page, QString::fromLatin1(entry.page));
        QCOMPARE(f.top().inputs.value(QString::fromLatin1(entry.input)).toString(), id);
    }
    // These two lines look at the page the loop opened last, the meeting. Another entry at the end
    // of the table would change what they check.
    QCOMPARE(f.top().inputs.value("chatId").toString(), id);
    QCOMPARE(f.top().inputs.value("name").toString(), name);

    f.router.go(AppLocations::paymentResult(id));
    QCOMPARE(f.pageTypes(), (QStringList{"WalletPage", "PaymentResultPage"}));
    // The location names the value "out_trade_no", the page input "outTradeNo"; the id must
    // survive under both.
    QCOMPARE(AppLocation(f.router.location()).query("out_trade_no"), id);
    QCOMPARE(f.top().inputs.value("outTradeNo").toString(), id);
    f.router.go(QStringLiteral("/wallet/payment-result"));
    // Without the query value the input is an empty string, not an invalid value.
    QCOMPARE(f.top().inputs.value("outTradeNo"), QVariant(QString()));
}

// A started push has three states here: no value while its page is open, a valid value once the
// page was popped with a result, and an invalid one when the page went away without a result.
void TestAppRouter::pushedPagesCompleteWithTheirResult()
{
    RouterFixture f;
    f.signIn(QStringLiteral("me"));
    QCOMPARE(f.router.location(), QStringLiteral("/home"));
    QSignalSpy changes(&f.router, &AppRouter::stackChanged);

    // pop on the first page does nothing.
    QVERIFY(!f.router.canPop());
    f.router.pop(QStringLiteral("ignored"));
    QCOMPARE(f.pageTypes(), QStringList{"HomePage"});
    QCOMPARE(changes.count(), 0);

    auto fromTable = started(f.router.push(AppLocations::userProfile(heapText("u2"))));
    auto outside = started(f.router.pushPage(heapText("MemberListPage"), {{"chatId", heapText("c1")}}));
    QCOMPARE(f.pageTypes(), (QStringList{"HomePage", "UserProfilePage", "MemberListPage"}));
    QVERIFY(f.router.canPop());
    // A page outside the table stands at the location below it.
    QCOMPARE(f.router.location(), QStringLiteral("/user/u2"));
    QCOMPARE(changes.count(), 2);
    // The second push found two pages in place, and both stay.
    QCOMPARE(changes.at(1).at(0).value<StackChange>().kept, 2);

    f.router.pop(QVariantMap{{"picked", heapText("u9")}});
    QVERIFY(outside->has_value());
    QCOMPARE((*outside)->toMap().value("picked").toString(), QStringLiteral("u9"));
    // A pop completes the push of the top page alone; the one below stays pending.
    QVERIFY(!fromTable->has_value());
    const StackChange popped = changes.last().at(0).value<StackChange>();
    QCOMPARE(popped.kept, 2);
    QCOMPARE(popped.removed, 1);

    f.router.pop(42);
    // The first star follows the shared pointer, the second reads the optional.
    QCOMPARE(**fromTable, QVariant(42));
    QCOMPARE(f.pageTypes(), QStringList{"HomePage"});

    // A push the stack loses to a "go" completes without a result.
    auto dropped = started(f.router.push(QStringLiteral("/wallet")));
    QVERIFY(!dropped->has_value());
    f.router.go(QStringLiteral("/contacts"));
    QVERIFY(dropped->has_value());
    QVERIFY(!(*dropped)->isValid());

    // So does one still open when the router ends.
    std::shared_ptr<std::optional<QVariant>> open;
    {
        // The inner scope ends the router while the shared result lives on, so it can be checked
        // afterwards.
        RouterFixture other;
        other.signIn(QStringLiteral("me"));
        open = started(other.router.push(QStringLiteral("/search")));
    }
    QVERIFY(open->has_value() && !(*open)->isValid());
}

void TestAppRouter::replaceTakesTheTopPlaceAndEndsItsPushWithoutResult()
{
    RouterFixture f;
    f.signIn(QStringLiteral("me"));
    auto profile = started(f.router.push(AppLocations::userProfile(heapText("u2"))));
    // Handed over with the push and expected back unchanged on the route.
    const SeeThrough dimmed{0.5, false, Qt::BottomEdge};
    auto ringing = started(f.router.pushPage(heapText("IncomingCallPage"), {{"callId", 9}}, PageKind::SeeThroughFade,
                                             heapText("/incoming-call"), dimmed));
    QCOMPARE(f.top().seeThrough, dimmed);
    // Page 1 is the profile under the ringing page. An unchanged id later proves that it was kept,
    // not built again.
    const quint64 below = f.router.pages().at(1).id;
    QSignalSpy changes(&f.router, &AppRouter::stackChanged);

    auto call = started(f.router.replace(heapText("/call")));
    // The replaced page's push ends at once, with no result; the pages below stay.
    QVERIFY(ringing->has_value());
    QVERIFY(!(*ringing)->isValid());
    QVERIFY(!profile->has_value());
    QCOMPARE(f.pageTypes(), (QStringList{"HomePage", "UserProfilePage", "CallPage"}));
    QCOMPARE(f.router.pages().at(1).id, below);
    QCOMPARE(f.router.location(), QStringLiteral("/call"));
    // Removing the old page and adding the new one is a single change, so a view never sees the
    // stack in between.
    QCOMPARE(changes.count(), 1);
    const StackChange change = changes.last().at(0).value<StackChange>();
    QCOMPARE(change.kept, 2);
    QCOMPARE(change.removed, 1);
    // The kind reported is that of the page that leaves, the ringing one, not that of the call
    // page.
    QCOMPARE(change.leavingKind, PageKind::SeeThroughFade);

    // The new page's push completes as any push does.
    f.router.pop(7);
    QCOMPARE(**call, QVariant(7));
    QCOMPARE(f.router.location(), QStringLiteral("/user/u2"));

    // A replacement goes through the redirect too, and may replace the first page.
    f.router.pop();
    QVERIFY(profile->has_value());
    // With a signed-in user "/login" is redirected to "/home", so the first page is replaced by
    // another HomePage. Its push stays open because that page is still on the stack.
    auto home = started(f.router.replace(heapText("/login")));
    QCOMPARE(f.pageTypes(), QStringList{"HomePage"});
    QCOMPARE(f.router.location(), QStringLiteral("/home"));
    QVERIFY(!f.router.canPop());
    QVERIFY(!home->has_value());
}

// A page outside the table takes the top place in one change, under the name and with the
// motion its caller gives, and stands for the location below it.
void TestAppRouter::replacePageKeepsItsNameAndKind()
{
    RouterFixture f;
    f.signIn(QStringLiteral("me"));
    auto ringing = started(f.router.pushPage(heapText("IncomingCallPage"), {{"callId", 9}}, PageKind::SeeThroughFade,
                                             heapText("/incoming-call"), SeeThrough{}));
    QSignalSpy changes(&f.router, &AppRouter::stackChanged);
    // The page name, its inputs, the transition kind and the route name are given by the caller
    // and do not come from the table. The location therefore stays "/home", although the route is
    // named "/call".
    auto call = started(f.router.replacePage(heapText("CallPage"), {}, PageKind::NoTransition, heapText("/call")));
    QVERIFY(ringing->has_value() && !(*ringing)->isValid());
    QCOMPARE(f.pageTypes(), (QStringList{"HomePage", "CallPage"}));
    QCOMPARE(f.top().name, QStringLiteral("/call"));
    QCOMPARE(f.top().kind, PageKind::NoTransition);
    QCOMPARE(f.router.location(), QStringLiteral("/home"));
    QCOMPARE(changes.count(), 1);
    const StackChange change = changes.last().at(0).value<StackChange>();
    QCOMPARE(change.kept, 1);
    QCOMPARE(change.removed, 1);
    QCOMPARE(change.leavingKind, PageKind::SeeThroughFade);
    f.router.pop();
    QVERIFY(call->has_value());
    QCOMPARE(f.pageTypes(), QStringList{"HomePage"});
}

// Walks one router through a whole session: splash, signed out, signed in, and finally a phone
// demand. Each part starts from the stack the part before it left.
void TestAppRouter::goFollowsTheRedirectAndKeepsPagesThatStay()
{
    RouterFixture f;
    QCOMPARE(f.pageTypes(), QStringList{"SplashPage"});
    QCOMPARE(f.router.location(), QStringLiteral("/"));
    f.router.go(QStringLiteral("/home"));
    QCOMPARE(f.router.location(), QStringLiteral("/")); // initial: only the splash
    QSignalSpy changes(&f.router, &AppRouter::stackChanged);

    f.auth.status = AuthStatus::Unauthenticated;
    f.router.refresh();
    QCOMPARE(f.pageTypes(), QStringList{"LoginPage"});
    QCOMPARE(changes.count(), 1);
    const StackChange toLogin = changes.last().at(0).value<StackChange>();
    // The splash and login pages have nothing in common, so no page is kept and one is removed.
    QCOMPARE(toLogin.kept, 0);
    QCOMPARE(toLogin.removed, 1);
    QCOMPARE(toLogin.leavingKind, PageKind::FadeTransition);
    f.router.refresh();
    QCOMPARE(changes.count(), 1); // nothing to do

    f.router.go(QStringLiteral("/register"));
    QCOMPARE(f.pageTypes(), QStringList{"RegisterPage"});
    // Signed out, the wallet is out of reach and the redirect leads to the login page.
    f.router.go(QStringLiteral("/wallet"));
    QCOMPARE(f.pageTypes(), QStringList{"LoginPage"});

    // Moving within the shell keeps its page; a wallet child keeps the wallet page.
    f.signIn(QStringLiteral("me"));
    QCOMPARE(f.pageTypes(), QStringList{"HomePage"});
    const quint64 shell = f.router.pages().constFirst().id;
    // Cleared so that the counts below cover the move within the shell alone.
    changes.clear();
    QSignalSpy moves(&f.router, &AppRouter::locationChanged);
    f.router.go(QStringLiteral("/settings/profile"));
    QCOMPARE(f.router.pages().constFirst().id, shell);
    QCOMPARE(f.router.location(), QStringLiteral("/settings/profile"));
    // A move within the shell changes the location but not the stack, so views that follow the
    // stack are left undisturbed.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(moves.count(), 1);
    f.router.go(QStringLiteral("/wallet"));
    const quint64 wallet = f.router.pages().constFirst().id;
    f.router.go(QStringLiteral("/wallet/recharge"));
    QCOMPARE(f.router.pages().constFirst().id, wallet);
    const StackChange child = changes.last().at(0).value<StackChange>();
    // The recharge page is put on top of the existing wallet page: one kept, none removed. A page
    // reached by go can therefore be popped like a pushed one.
    QCOMPARE(child.kept, 1);
    QCOMPARE(child.removed, 0);
    QVERIFY(f.router.canPop());
    f.router.pop();
    QCOMPARE(f.router.location(), QStringLiteral("/wallet"));

    // A phone demand that appears while signed in takes over on the next refresh.
    f.settings = SystemSettings{};
    // signIn left the phone unset, so this demand applies to the current user.
    f.settings->requirePhoneBind = true;
    f.router.refresh();
    QCOMPARE(f.pageTypes(), QStringList{"BindPhonePage"});
}

void TestAppRouter::redirectsThatDoNotSettleEndOnTheErrorPage()
{
    RouterFixture f;
    // "/a" <-> "/b" forever.
    f.redirect = [](const AppLocation &location) -> std::optional<QString> {
        if (location.path() == QLatin1String("/a"))
            return QStringLiteral("/b");
        if (location.path() == QLatin1String("/b"))
            return QStringLiteral("/a");
        return std::nullopt;
    };
    f.router.go(QStringLiteral("/a"));
    QCOMPARE(f.pageTypes(), QStringList{"ErrorPage"});
    // The error names the location that was asked for, not the one where the redirects were cut
    // off.
    QCOMPARE(f.top().inputs.value("message").toString(), QStringLiteral("页面不存在: /a"));

    // "/n" goes to "/n-1" down to "/0", which is the login page: five steps pass, six do not.
    f.redirect = [](const AppLocation &location) -> std::optional<QString> {
        // Text that is not a number gives 0, so "/login" falls through to the end and counts as
        // settled. "/0" gives 0 as well, which is why it is tested by its path.
        const int n = location.path().mid(1).toInt();
        if (location.path() == QLatin1String("/0"))
            return QStringLiteral("/login");
        if (n > 0)
            return u'/' + QString::number(n - 1);
        return std::nullopt;
    };
    // From "/4" the steps are 3, 2, 1, 0 and "/login", five in all. "/5" needs a sixth and ends on
    // the error page.
    f.router.go(QStringLiteral("/4"));
    QCOMPARE(f.pageTypes(), QStringList{"LoginPage"});
    f.router.go(QStringLiteral("/5"));
    QCOMPARE(f.pageTypes(), QStringList{"ErrorPage"});
    QCOMPARE(f.top().inputs.value("message").toString(), QStringLiteral("页面不存在: /5"));
}

void TestAppRouter::viewKeysCarryTheSignedInUser()
{
    RouterFixture f;
    f.signIn(heapText("uuid-1"));
    f.router.go(AppLocations::chat(heapText("c 1")));
    // The key joins a prefix, the decoded id and the user's uuid. A view held under this key thus
    // belongs to one conversation of one user.
    QCOMPARE(f.top().viewKey, QStringLiteral("chatDetail_c 1_uuid-1"));
    const quint64 first = f.router.pages().constLast().id;

    // The same location for another user is a new page, never the old one's view.
    f.signIn(heapText("uuid-2"));
    f.router.go(AppLocations::chat(heapText("c 1")));
    QCOMPARE(f.top().viewKey, QStringLiteral("chatDetail_c 1_uuid-2"));
    QVERIFY(f.router.pages().constLast().id != first);

    f.router.go(AppLocations::channel(heapText("ch")));
    QCOMPARE(f.top().viewKey, QStringLiteral("channel_ch_uuid-2"));
    f.router.go(AppLocations::channelProfile(heapText("ch")));
    // The channel profile has no view key.
    QVERIFY(f.top().viewKey.isEmpty());

    // The status stays Authenticated, so the chat still opens. Without a user the last part of the
    // key is empty and the key ends in an underscore.
    f.auth.user.reset();
    f.router.go(AppLocations::chat(heapText("c2")));
    QCOMPARE(f.top().viewKey, QStringLiteral("chatDetail_c2_"));
}

void TestAppRouter::providerFollowsTheSessionAndTheSettings()
{
    AuthFixture f;
    const QString uuid = heapText("router-user");
    f.rememberSession(uuid);
    f.replyUser(uuid);
    f.start();
    // The override has to come before the router provider is read, so that the router is built on
    // this fixture's session.
    f.container.overrideWithValue(authServiceProvider, f.auth);

    const std::shared_ptr<AppRouter> router = f.container.read(appRouterProvider);
    // Checked before the test reads the settings provider itself, as that read could create it and
    // hide whether the router had done so.
    QVERIFY(f.container.contains(systemSettingsProvider)); // its first load has started
    QVERIFY(f.settle([&] { return router->location() == QLatin1String("/home"); }));
    QCOMPARE(router->pages().constLast().route.page, QStringLiteral("HomePage"));
    const auto settings = f.container.read(systemSettingsProvider);
    // The first load must be finished before the server's answer is changed, or its result could
    // arrive in the middle of the steps below.
    QVERIFY(f.settle([&] { return settings->state().settings.has_value(); })); // its first load is over

    // The server starts demanding a phone: fetching alone changes nothing on screen ...
    f.api.backend.setRoute("GET", kSettingsPath,
                           FakeReply::envelope(0, "ok", boost::json::object{{"require_phone_bind", true}}));
    f.later();
    const auto service = f.container.read(systemSettingsServiceProvider);
    auto fetched = started(service->getSettings(true));
    QVERIFY(f.settle([&] { return fetched->has_value(); }));
    QVERIFY(service->settingsInMemory()->requirePhoneBind);
    // The demand is already in the service's memory, but the router follows the provider's state,
    // which has not changed yet.
    QCOMPARE(router->location(), QStringLiteral("/home"));

    // ... a change of the settings provider alone runs the redirect again.
    settings->setState({**fetched, false});
    // There is no waiting here: the redirect has to run within setState itself.
    QCOMPARE(router->location(), QStringLiteral("/bind-phone"));

    // Signing out is a session state: off to the sign-in page.
    auto out = started(f.auth->logout());
    QVERIFY(f.settle([&] { return out->has_value(); }));
    // Signing out wins over the phone demand that is still in force, and no refresh is called by
    // hand.
    QCOMPARE(router->location(), QStringLiteral("/login"));
}

QTEST_GUILESS_MAIN(TestAppRouter)
#include "tst_app_router.moc"

/*
 * Runs the search page for users, groups and channels against a scripted backend, with a router,
 * the snack bars and a manual clock at hand. A search is sent after a pause in typing or at once
 * on submit, and its reply sets the rows and the body the page shows. From a row the tests open a
 * chat or send a friend request, then check the location, the bar and the recorded requests.
 * SearchScreen keeps the order this needs: router before startup, host and home location before
 * load. Routes must be set before the search that uses them.
 */
#include <QAbstractItemModelTester>
#include <QtTest>

#include <boost/json.hpp>

#include <chrono>

#include "core/router/app_router.h"
#include "features/contacts/pages/new_contact_page/new_contact_view_model.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "shared/utils/snackbar_utils.h"
#include "support/screen_fixture.h"
#include "support/snack_bar_texts.h"
#include "support/table_only_router.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

const QString kSearch = QStringLiteral("/api/v1/user/search-all");
const QString kAdd = QStringLiteral("/api/v1/contact/add");
const QString kCreate = QStringLiteral("/api/v1/chat/create");
const QString kContacts = QStringLiteral("/api/v1/contact/list");
const QString kChats = QStringLiteral("/api/v1/chat/list");

// A row as the server sends it: "id:type:name", users with "+contact" or "+pending" after.
bj::object row(const QString &notation)
{
    // u1:user:Ann Lee+contact gives id u1, type user, is_contact true and the name Ann Lee; 8 is
    // the length of +contact. Without that ending is_contact is left out of the row and not sent
    // as false. The parts are read by index, so a name cannot contain a colon.
    const QStringList parts = notation.split(u':');
    bj::object r{{"id", parts[0].toStdString()}, {"type", parts[1].toStdString()}};
    QString name = parts[2];
    if (name.endsWith(u"+contact")) {
        r["is_contact"] = true;
        name.chop(8);
    }
    r["name"] = name.toStdString();
    return r;
}

FakeReply rows(const QStringList &notations)
{
    bj::array list;
    for (const QString &notation : notations)
        list.push_back(row(notation));
    return FakeReply::envelope(0, "ok", bj::object{{"list", list}});
}

// The search page shown as the router's top page: routed ("/search-users") or embedded.
struct SearchScreen
{
    ScreenFixture screen;
    NewContactViewModel *model = nullptr;
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<std::optional<QVariant>> pushed;

    SearchScreen()
    {
        // Must come before startup and before the read of appRouterProvider, so that this router
        // is the one the app and the tests get.
        useTableOnlyRouter(screen.container);
        screen.waitForStartup();
        router = screen.container.read(appRouterProvider);
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
        // Gives the page a location to return to: closing a routed page is checked by the router
        // being back at /home.
        router->go(QStringLiteral("/home"));
    }
    ~SearchScreen()
    {
        // The page goes first, while the bars still have the host that the constructor added;
        // removeHost then pairs with that addHost.
        screen.unload();
        bars->removeHost();
    }

    bool load(bool embedded = false)
    {
        // The push sets the router's location while the page itself is loaded into the screen
        // below. pushed gets its value when the route is popped; in embedded mode nothing is
        // pushed and the pointer stays null.
        if (!embedded)
            pushed = started(router->push(QStringLiteral("/search-users")));
        if (!screen.load(QStringLiteral("Lanmere.Contacts"), QStringLiteral("NewContactPage"),
                         {{QStringLiteral("embedded"), embedded}}))
            return false;
        model = screen.find<NewContactViewModel>(QStringLiteral("newContactViewModel"));
        screen.settle();
        return model != nullptr;
    }

    // Types into the field as a user does, then lets the searches that are due run.
    void typeText(const QString &text)
    {
        // Sets the query on the model without key events; tests that need real keystrokes use
        // screen.type. The search due after the typing pause is still to come when this returns,
        // until wait moves the clock far enough.
        model->setQuery(text);
        screen.settle();
    }
    void wait(std::chrono::milliseconds time)
    {
        screen.clock.advance(time);
        screen.settle();
    }
    // Searches `text` at once, as Enter does, and lets the reply land.
    void searchNow(const QString &text)
    {
        // submit leaves the pause timer running, so a later wait of 500ms or more sends the same
        // keyword once more. Tests that hand out replies in order therefore call no wait between
        // their searches.
        typeText(text);
        model->submit();
        screen.settle();
    }

    QStringList keywords() const
    {
        QStringList sent;
        for (const RecordedRequest &request : screen.backend.requestsTo(kSearch))
            sent.append(request.queryValue(QStringLiteral("keyword")) + u'/' + request.queryValue(QStringLiteral("type")));
        return sent;
    }
    // "id" of each row, with "+contact" / "+pending" as it is marked.
    QStringList shownRows() const
    {
        // Reads the model and not the screen, so rows kept behind an error view are listed too.
        QStringList shown;
        for (const SearchResult &r : model->resultList())
            shown.append(r.id + (r.isContact ? QStringLiteral("+contact") : QString())
                         + (r.hasPendingRequest ? QStringLiteral("+pending") : QString()));
        return shown;
    }
    bool visible(const QString &objectName) const
    {
        QQuickItem *item = screen.find(objectName);
        return item && item->isVisible();
    }
    // The lines of a notice, joined by "|".
    QString notice(const QString &objectName) const
    {
        // The first lines are collected before the second ones, so a notice with two lines reads
        // title|hint and one with a single line has no separator in it.
        QStringList lines;
        for (QQuickItem *line : screen.findAll(QStringLiteral("searchNoticeLine0"), screen.find(objectName))
                                    + screen.findAll(QStringLiteral("searchNoticeLine1"), screen.find(objectName)))
            lines.append(line->property("text").toString());
        return lines.join(u'|');
    }
    // The bar showing now and its colour, as "text #argb".
    QString bar() const
    {
        // An entry on its way out is skipped, so a new bar is found even while the earlier one is
        // still leaving.
        for (const SnackBarEntry &entry : bars->state())
            if (!entry.leaving)
                return entry.message + u' ' + entry.colour.name(QColor::HexArgb);
        return QStringLiteral("<none>");
    }
};

const QString kRed = QColor::fromRgba(AppSnackBar::kFailureColour).name(QColor::HexArgb);
const QString kGreen = QColor::fromRgba(AppSnackBar::kSuccessColour).name(QColor::HexArgb);

} // namespace

class TestNewContactPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keywords_data();
    void keywords();
    void typingWaitsForAPauseAndSearchesTheNewestText();
    void blankOrAtAloneClearsWithoutARequest();
    void onlyTheNewestSearchIsApplied();
    void repliesAndTheirBodies_data();
    void repliesAndTheirBodies();
    void aRefusalHidesTheEarlierResults();
    void openingAUser_data();
    void openingAUser();
    void groupsAndChannelsOpenWithoutARequest();
    void addingMarksTheRowsOfThatUser_data();
    void addingMarksTheRowsOfThatUser();
    void routedPageClosesByItsControlAndEsc_data();
    void routedPageClosesByItsControlAndEsc();
    void embeddedArrowClosesThePanel();
    void keyboardAndGrabs();
};

void TestNewContactPage::keywords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keyword");
    QTest::newRow("plain") << "alice" << "alice";
    QTest::newRow("spaces round it") << "  alice " << "alice";
    // The text is trimmed, one leading at-sign is dropped and the rest is trimmed again: "@ alice
    // " becomes "@ alice", then " alice", then "alice". Of "@@bob" just the first sign goes, and "
    // @ " leaves nothing, which in a search means no request.
    QTest::newRow("at-sign and spaces") << "@ alice " << "alice";
    QTest::newRow("only one at-sign dropped") << "@@bob" << "@bob";
    QTest::newRow("at-sign inside kept") << "a@b" << "a@b";
    QTest::newRow("at-sign alone") << " @ " << "";
    QTest::newRow("blanks") << "   " << "";
}

void TestNewContactPage::keywords()
{
    QFETCH(QString, typed);
    QFETCH(QString, keyword);
    QCOMPARE(NewContactViewModel::keywordOf(typed), keyword);
}

void TestNewContactPage::typingWaitsForAPauseAndSearchesTheNewestText()
{
    SearchScreen s;
    s.screen.backend.setRoute("GET", kSearch, rows({"1:user:Ann"}));
    QVERIFY(s.load());
    QAbstractItemModelTester tester(s.model->results());
    QCOMPARE(s.model->body(), NewContactViewModel::Body::Intro);
    QVERIFY(s.screen.type(QStringLiteral("newContactSearchField"), QStringLiteral("a")));
    // The second key restarts the pause. With 200ms before the b and 499ms after it, 699ms have
    // passed since the a was typed without a search; 1ms more completes 500ms since the b and
    // sends one search, for ab.
    s.wait(200ms);
    QVERIFY(s.screen.type(QStringLiteral("newContactSearchField"), QStringLiteral("b")));
    // Between a keystroke and its check, a field without results shows the empty state.
    QCOMPARE(s.model->body(), NewContactViewModel::Body::Empty);
    QVERIFY(s.visible(QStringLiteral("newContactEmpty")));
    s.wait(499ms);
    QVERIFY(s.screen.backend.expectNoRequest(kSearch));
    s.wait(1ms);
    QCOMPARE(s.keywords(), QStringList{"ab/all"});
    QCOMPARE(s.shownRows(), QStringList{"1"});
    QVERIFY(s.visible(QStringLiteral("searchResult_1")));

    // Enter searches at once; the wait that follows finds its text searched again.
    QVERIFY(s.screen.type(QStringLiteral("newContactSearchField"), QStringLiteral("c")));
    s.screen.key(Qt::Key_Return);
    s.screen.settle();
    QCOMPARE(s.keywords(), (QStringList{"ab/all", "abc/all"}));
}

void TestNewContactPage::blankOrAtAloneClearsWithoutARequest()
{
    SearchScreen s;
    s.screen.backend.setRoute("GET", kSearch, rows({"1:user:Ann"}));
    QVERIFY(s.load());
    s.searchNow(QStringLiteral("ann"));
    QCOMPARE(s.shownRows(), QStringList{"1"});
    const int sent = s.screen.backend.requestCount(kSearch);

    s.searchNow(QStringLiteral("@"));
    QCOMPARE(s.shownRows(), QStringList());
    // Empty and not Intro: the field still holds text, though no keyword comes out of it.
    QCOMPARE(s.model->body(), NewContactViewModel::Body::Empty);
    s.searchNow(QStringLiteral("   "));
    // Longer than the 500ms pause, so the search due from typing has had its turn as well and must
    // have sent nothing.
    s.wait(600ms);
    QCOMPARE(s.screen.backend.requestCount(kSearch), sent);

    // The clear button empties the field and the list: the introduction again.
    s.searchNow(QStringLiteral("ann"));
    QVERIFY(s.screen.click(QStringLiteral("clearButton")));
    s.screen.settle();
    QCOMPARE(s.model->query(), QString());
    QCOMPARE(s.shownRows(), QStringList());
    QVERIFY(s.visible(QStringLiteral("newContactIntro")));
}

void TestNewContactPage::onlyTheNewestSearchIsApplied()
{
    SearchScreen s;
    // The reply depends on the keyword: the one for a takes 1s, the one for any other text comes
    // at once, so the older search is answered after the newer.
    s.screen.backend.setRoute("GET", kSearch, [](const RecordedRequest &request) {
        if (request.queryValue(QStringLiteral("keyword")) == u"a")
            return rows({"old:user:Old"}).after(1s);
        return rows({"new:user:New"});
    });
    QVERIFY(s.load());
    s.searchNow(QStringLiteral("a"));
    QCOMPARE(s.model->body(), NewContactViewModel::Body::Loading);
    QVERIFY(s.visible(QStringLiteral("newContactLoading")));
    s.searchNow(QStringLiteral("ab"));
    QCOMPARE(s.shownRows(), QStringList{"new"});
    s.wait(1s);
    // The field's own wait searched "ab" once more; the reply for "a" landed last, unused.
    QCOMPARE(s.keywords(), (QStringList{"a/all", "ab/all", "ab/all"}));
    QCOMPARE(s.shownRows(), QStringList{"new"});
    QCOMPARE(s.model->body(), NewContactViewModel::Body::Results);

    // A search still on its way when the field is cleared leaves nothing loading.
    s.searchNow(QStringLiteral("a"));
    s.searchNow(QString());
    s.wait(1s);
    QCOMPARE(s.shownRows(), QStringList());
    QCOMPARE(s.model->body(), NewContactViewModel::Body::Intro);
}

void TestNewContactPage::repliesAndTheirBodies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("body");
    QTest::addColumn<QString>("shown");
    using B = NewContactViewModel::Body;
    // A missing or malformed list counts as no results, while data of the wrong shape counts as a
    // failure.
    QTest::newRow("no list") << QByteArray(R"({"code":0,"message":"ok","data":{}})") << int(B::Empty)
                             << "未找到用户|尝试其他关键词";
    QTest::newRow("list not a list") << QByteArray(R"({"code":0,"data":{"list":"x"}})") << int(B::Empty)
                                     << "未找到用户|尝试其他关键词";
    // One row with a numeric id fails the whole reply, although the row before it is well formed.
    QTest::newRow("numeric id") << QByteArray(R"({"code":0,"data":{"list":[{"id":"1","name":"A"},{"id":2}]}})")
                                << int(B::Failed) << "搜索失败，请重试";
    QTest::newRow("data not an object") << QByteArray(R"({"code":0,"data":[1]})") << int(B::Failed)
                                        << "搜索失败，请重试";
    QTest::newRow("refused") << QByteArray(R"({"code":400,"message":"关键词太短"})") << int(B::Failed)
                             << "关键词太短";
    QTest::newRow("code 0 without data") << QByteArray(R"({"code":0,"message":"无数据"})") << int(B::Failed)
                                         << "无数据";
    // The empty text means the wording is not compared; the test then asks just for some error
    // text.
    QTest::newRow("not JSON") << QByteArray("<html>") << int(B::Failed) << "";
}

void TestNewContactPage::repliesAndTheirBodies()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, body);
    QFETCH(QString, shown);
    SearchScreen s;
    s.screen.backend.setRoute("GET", kSearch, FakeReply::jsonText(reply.toStdString()));
    QVERIFY(s.load());
    s.searchNow(QStringLiteral("zed"));
    QCOMPARE(int(s.model->body()), body);
    if (body == int(NewContactViewModel::Body::Empty)) {
        QCOMPARE(s.notice(QStringLiteral("newContactEmpty")), shown);
    } else {
        QVERIFY(s.visible(QStringLiteral("newContactError")));
        QVERIFY(!s.model->error().isEmpty());
        if (!shown.isEmpty())
            QCOMPARE(s.notice(QStringLiteral("newContactError")), shown);
    }
    // None of the rows in the table expects Results, so the list must be hidden in each of them.
    QVERIFY(!s.visible(QStringLiteral("newContactResults")) || body == int(NewContactViewModel::Body::Results));
}

void TestNewContactPage::aRefusalHidesTheEarlierResults()
{
    SearchScreen s;
    // One reply for each search, in order. No wait() is called, as the search sent after the pause
    // would use up a reply and shift the rest.
    s.screen.backend.setRoute("GET", kSearch,
                              QList<FakeReply>{rows({"1:user:Ann"}), FakeReply::envelope(500, "服务繁忙"),
                                               rows({"2:user:Bo"})});
    QVERIFY(s.load());
    s.searchNow(QStringLiteral("ann"));
    s.searchNow(QStringLiteral("anna"));
    QCOMPARE(s.model->error(), QStringLiteral("服务繁忙"));
    QVERIFY(!s.visible(QStringLiteral("newContactResults")));
    QCOMPARE(s.shownRows(), QStringList{"1"}); // kept, not shown
    s.searchNow(QStringLiteral("bo"));
    QCOMPARE(s.model->error(), QString());
    QCOMPARE(s.shownRows(), QStringList{"2"});
    QVERIFY(s.visible(QStringLiteral("searchResult_2")));
}

void TestNewContactPage::openingAUser_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QByteArray>("reply"); // to "/chat/create"; empty: none expected
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("bar");
    // A user who is not a contact is answered with a hint to send a request first, and no chat is
    // created. A contact's chat opens at the uuid from the reply, with c/1 encoded as c%2F1 and
    // the space in Ann Lee as %20. The failing rows stay on the search page with a red bar.
    QTest::newRow("not a contact") << "u1:user:Ann" << QByteArray() << "/search-users"
                                   << "请先发送好友申请，等待对方通过后再聊天 " + kRed;
    QTest::newRow("contact") << "u1:user:Ann Lee+contact" << QByteArray(R"({"code":0,"data":{"uuid":"c/1"}})")
                             << "/chat/c%2F1?name=Ann%20Lee&type=private" << "<none>";
    QTest::newRow("refused") << "u1:user:Ann+contact" << QByteArray(R"({"code":403,"message":"对方已拉黑你"})")
                             << "/search-users" << "对方已拉黑你 " + kRed;
    // A uuid that is not text gives the page's own message, since this reply has none to show.
    QTest::newRow("uuid not text") << "u1:user:Ann+contact" << QByteArray(R"({"code":0,"data":{"uuid":5}})")
                                   << "/search-users" << "打开聊天失败，请重试 " + kRed;
}

void TestNewContactPage::openingAUser()
{
    QFETCH(QString, result);
    QFETCH(QByteArray, reply);
    QFETCH(QString, location);
    QFETCH(QString, bar);
    SearchScreen s;
    s.screen.backend.setRoute("GET", kSearch, rows({result}));
    if (!reply.isEmpty())
        s.screen.backend.setRoute("POST", kCreate, FakeReply::jsonText(reply.toStdString()));
    QVERIFY(s.load());
    s.searchNow(QStringLiteral("ann"));
    QVERIFY(s.screen.click(QStringLiteral("resultChat")));
    s.screen.settle();
    QCOMPARE(s.bar(), bar);
    QVERIFY2(s.router->location().startsWith(location), qPrintable(s.router->location()));
    if (reply.isEmpty()) {
        QVERIFY(s.screen.backend.expectNoRequest(kCreate));
        return;
    }
    QCOMPARE(s.screen.backend.requestsTo(kCreate).size(), 1);
    const bj::value body = *s.screen.backend.requestsTo(kCreate).constFirst().json;
    // The text comparison works because Boost.JSON keeps the members in the order in which they
    // were sent.
    QCOMPARE(QString::fromStdString(bj::serialize(body)), QStringLiteral(R"({"type":1,"member_ids":["u1"]})"));
    // A successful opening also fetches the chat list; the check asks for at least one GET and
    // leaves the exact number open.
    if (location.startsWith(u"/chat/")) {
        QVERIFY(s.router->location().endsWith(QStringLiteral("&type=private")));
        QVERIFY(s.screen.backend.requestCount(kChats) >= 1);
    }
}

void TestNewContactPage::groupsAndChannelsOpenWithoutARequest()
{
    SearchScreen s;
    // board is neither group nor channel and is opened as a channel; the id g 1 checks that a
    // space in the path is encoded.
    s.screen.backend.setRoute("GET", kSearch, rows({"g 1:group:Tea", "c1:channel:News", "x1:board:Odd"}));
    QVERIFY(s.load());
    s.searchNow(QStringLiteral("t"));
    const QStringList expected{"/chat/g%201?name=Tea", "/chat/c1?name=News", "/chat/x1?name=Odd"};
    const QStringList types{"group", "channel", "channel"};
    for (int i = 0; i < 3; ++i) {
        s.model->openResult(i);
        s.screen.settle();
        QVERIFY2(s.router->location().startsWith(expected[i]), qPrintable(s.router->location()));
        QVERIFY(s.router->location().endsWith(QStringLiteral("&type=") + types[i]));
        s.router->pop();
        s.screen.settle();
    }
    QVERIFY(s.screen.backend.expectNoRequest(kCreate));
    // The add control is for users: with groups and channels it either was not created or is
    // hidden.
    QVERIFY(s.screen.findAll(QStringLiteral("resultAdd")).isEmpty()
            || !s.screen.findAll(QStringLiteral("resultAdd")).constFirst()->isVisible());
}

void TestNewContactPage::addingMarksTheRowsOfThatUser_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<bool>("reloadsContacts");
    QTest::newRow("request sent") << QByteArray(R"({"code":0,"message":"ok"})")
                                  << QStringList{"u1+pending", "u2", "u1+pending"} << "已向 Ann 发送好友申请，等待对方通过 " + kGreen
                                  << false;
    // The refusal for an existing contact is treated as a success: green bar, rows marked as
    // contacts, and the contact list is fetched again. The other refusal leaves the rows as they
    // were and shows the server's text on red.
    QTest::newRow("already a contact") << QByteArray(R"({"code":409,"message":"已经是联系人"})")
                                       << QStringList{"u1+contact", "u2", "u1+contact"} << "Ann 已在联系人中 " + kGreen << true;
    QTest::newRow("refused") << QByteArray(R"({"code":429,"message":"申请太频繁"})") << QStringList{"u1", "u2", "u1"}
                             << "申请太频繁 " + kRed << false;
}

void TestNewContactPage::addingMarksTheRowsOfThatUser()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, marked);
    QFETCH(QString, bar);
    QFETCH(bool, reloadsContacts);
    SearchScreen s;
    // Every row with that id is marked, a group's among them (which shows no marker).
    s.screen.backend.setRoute("GET", kSearch, rows({"u1:user:Ann", "u2:user:Bo", "u1:group:Ann's"}));
    s.screen.backend.setRoute("POST", kAdd, FakeReply::jsonText(reply.toStdString()));
    s.screen.backend.setRoute("GET", kContacts, FakeReply::envelope(0, "ok", bj::object{{"list", bj::array{}}}));
    QVERIFY(s.load());
    s.searchNow(QStringLiteral("a"));
    // The contact list may have been fetched before the click, so the check compares with this
    // count instead of with 0.
    const int contactLoads = s.screen.backend.requestCount(kContacts);
    QVERIFY(s.screen.click(QStringLiteral("resultAdd")));
    s.screen.settle();
    QCOMPARE(s.screen.backend.requestsTo(kAdd).size(), 1);
    QCOMPARE(QString::fromStdString(bj::serialize(*s.screen.backend.requestsTo(kAdd).constFirst().json)),
             QStringLiteral(R"({"user_id":"u1"})"));
    QCOMPARE(s.shownRows(), marked);
    QCOMPARE(s.bar(), bar);
    QCOMPARE(s.screen.backend.requestCount(kContacts) > contactLoads, reloadsContacts);
    if (marked.constFirst().endsWith(u"+pending"))
        QVERIFY(s.visible(QStringLiteral("resultPending")));
}

void TestNewContactPage::routedPageClosesByItsControlAndEsc_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("close control") << false;
    QTest::newRow("Esc") << true;
}

void TestNewContactPage::routedPageClosesByItsControlAndEsc()
{
    QFETCH(bool, byEsc);
    SearchScreen s;
    QVERIFY(s.load());
    QVERIFY(!s.visible(QStringLiteral("newContactClose")));
    QCOMPARE(s.router->location(), QStringLiteral("/search-users"));
    if (byEsc) {
        // The search field takes the focus when the page opens. Moving it to the page checks that
        // Esc works there without the field's help.
        s.screen.page()->forceActiveFocus();
        s.screen.key(Qt::Key_Escape);
    } else {
        QVERIFY(s.screen.click(QStringLiteral("pageBack")));
    }
    s.screen.settle();
    QCOMPARE(s.router->location(), QStringLiteral("/home"));
    QVERIFY(s.pushed->has_value());
}

void TestNewContactPage::embeddedArrowClosesThePanel()
{
    SearchScreen s;
    auto panel = s.screen.container.read(desktopProfileProvider);
    // The panel has to be open first, or ending in the closed state would prove nothing. Closing
    // goes through this provider and not the router, whose location stays at /home.
    panel->setState(DesktopProfileInfo::shared(DesktopPanelType::searchUsers));
    QVERIFY(s.load(true));
    QVERIFY(!s.visible(QStringLiteral("pageBack")));
    QVERIFY(s.screen.click(QStringLiteral("newContactClose")));
    s.screen.settle();
    QVERIFY(panel->state() == DesktopProfileInfo::closed());
    QCOMPARE(s.router->location(), QStringLiteral("/home"));
}

void TestNewContactPage::keyboardAndGrabs()
{
    SearchScreen s;
    // The name of 60 wide characters puts a long text into the grabs. The second reply answers the
    // search for b; the route is replaced before the third search.
    s.screen.backend.setRoute("GET", kSearch,
                              QList<FakeReply>{rows({"u1:user:Ann+contact", "u2:user:" + QString(60, u'長'),
                                                     "g1:group:Tea Club", "c1:channel:News"}),
                                               FakeReply::envelope(500, "服务繁忙，请稍后再试")});
    QVERIFY(s.load());
    // The field takes the focus after the first frame.
    QVERIFY(s.screen.find(QStringLiteral("newContactSearchField"))->hasActiveFocus());
    // Keeps hover effects under the pointer out of the grabs.
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("new_contact_intro"));
    s.searchNow(QStringLiteral("a"));
    QCOMPARE(s.screen.unnamedFocusables().join(u','), QString());
    const QStringList order = s.screen.tabOrder(s.screen.find(QStringLiteral("newContactSearchField")));
    // Ann is a contact, so her row offers the chat control alone; the row of the second user has
    // chat and add. The stops after these six are left open.
    QVERIFY2(order.mid(0, 6) == (QStringList{"newContactSearchField", "searchResult_u1", "resultChat", "searchResult_u2",
                                             "resultChat", "resultAdd"}),
             qPrintable(order.join(u',')));
    s.screen.grabBothThemes(QStringLiteral("new_contact_results"));
    s.searchNow(QStringLiteral("b"));
    s.screen.grabBothThemes(QStringLiteral("new_contact_error"));
    s.screen.backend.setRoute("GET", kSearch, rows({}));
    s.searchNow(QStringLiteral("nobody"));
    s.screen.grabBothThemes(QStringLiteral("new_contact_empty"));

    SearchScreen embedded;
    QVERIFY(embedded.load(true));
    embedded.screen.grab(QStringLiteral("new_contact_embedded"));
}

QTEST_MAIN(TestNewContactPage)
#include "tst_new_contact_page.moc"

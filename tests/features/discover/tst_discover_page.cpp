/*
 * Runs the discover page as a real QML screen against a fake backend and checks its spinner, entry
 * cards, links, icons and the square card. Each test builds a DiscoverScreen, registers its
 * replies and then calls load(), because loading the page is what sends the request. Replies reach
 * the cards through discoverEntriesProvider, and the checks read items back by object name.
 * Delayed replies arrive only when a test advances the screen's clock, and settle() comes before
 * the comparisons that follow. The container belongs to the screen, so the provider's state
 * survives when the page is unloaded and loaded again.
 */
#include <QtTest>

#include "core/router/app_router.h"
#include "features/discover/pages/discover_page/discover_view_model.h"
#include "features/discover/providers/discover_entries_provider.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "support/png_bytes.h"
#include "support/screen_fixture.h"
#include "support/signed_in.h"
#include "support/table_only_router.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kPath = QStringLiteral("/api/v1/app/discovery");

// Puts `entries` into a success envelope as it stands, so it has to be a complete JSON value: "[]"
// becomes {"code":0,"data":[]}.
FakeReply entriesReply(std::string_view entries)
{
    // The view is turned into a std::string first, because std::string has no operator+ for a
    // string_view before C++26.
    return FakeReply::jsonText(std::string(R"({"code":0,"data":)") + std::string(entries) + "}");
}

// The discover tab on a screen of its own, signed in, the router following its table only.
struct DiscoverScreen
{
    ScreenFixture screen;
    // Null until load() has found it; each load() looks it up again, since an unloaded page takes
    // its items with it.
    DiscoverViewModel *model = nullptr;

    // The router is replaced before startup is awaited, and the sign-in follows once startup is
    // done, so every page loaded later meets a signed-in container.
    DiscoverScreen()
    {
        useTableOnlyRouter(screen.container);
        screen.waitForStartup();
        signIn(screen.container);
    }

    // Gives false when the page does not load and also when it holds no view model of that name.
    // The settle() at the end lets an undelayed reply reach the cards, so a test can compare them
    // right after this call.
    bool load(bool isDesktop)
    {
        if (!screen.load(QStringLiteral("Lanmere.Discover"), QStringLiteral("DiscoverPage"),
                         {{QStringLiteral("isDesktop"), isDesktop}}))
            return false;
        model = screen.find<DiscoverViewModel>(QStringLiteral("discoverViewModel"));
        screen.settle();
        return model != nullptr;
    }

    // A missing item and a hidden one both give false, so !shows() holds for either and does not
    // tell them apart.
    bool shows(const QString &objectName) const
    {
        QQuickItem *item = screen.find(objectName);
        return item && item->isVisible();
    }

    // The titles of the cards shown, in order.
    QStringList cards() const
    {
        QStringList titles;
        // Hidden cards are skipped here but counted by card(), so an index into this list matches
        // card(index) only while no card is hidden.
        for (QQuickItem *card : screen.findAll(QStringLiteral("discoverCard"))) {
            if (card->isVisible())
                titles.append(card->property("text").toString());
        }
        return titles;
    }

    // Null past the end of the list instead of an assertion. The index must not be negative.
    QQuickItem *card(int index) const
    {
        const QList<QQuickItem *> all = screen.findAll(QStringLiteral("discoverCard"));
        return index < all.size() ? all[index] : nullptr;
    }

    // Null when either the card or the named child is absent. The icon test dereferences the
    // result directly, so it may only ask for cards its reply contains.
    QQuickItem *inCard(int index, const char *objectName) const
    {
        QQuickItem *shown = card(index);
        return shown ? shown->findChild<QQuickItem *>(QString::fromLatin1(objectName)) : nullptr;
    }

    // Every control is named and Tab walks from the square card to the entries.
    void checkKeyboard()
    {
        // Comparing with an empty list prints the object names on failure. A failing check returns
        // from this helper only: the test is marked as failed, but its function runs on.
        QCOMPARE(screen.unnamedFocusables(), QStringList());
        const QStringList order = screen.tabOrder(screen.find(QStringLiteral("squareHeaderCard")));
        // value(0) yields an empty string for an empty tab order, so that case fails the
        // comparison rather than asserting. A card is required in the order only when the page
        // shows one.
        QVERIFY2(order.value(0) == u"squareHeaderCard"
                     && (cards().isEmpty() || order.contains(QStringLiteral("discoverCard"))),
                 qPrintable(order.join(u',')));
    }
};

} // namespace

// Qt Test finds the private slots through the meta-object and runs a slot once per row of its
// partner ending in _data, or just once when it has no partner.
class TestDiscoverPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstFetchShowsTheSpinnerThenTheEntries_data();
    void firstFetchShowsTheSpinnerThenTheEntries();
    void refreshKeepsTheCardsUntilTheNewList_data();
    void refreshKeepsTheCardsUntilTheNewList();
    void opensOnlyWebLinks();
    void iconsAndTheCompass();
    void squareCard_data();
    void squareCard();
};

// The rows cover a filled list and an empty one in both layouts, then three kinds of failed reply.
// The failures expect no cards, just as an empty list does.
void TestDiscoverPage::firstFetchShowsTheSpinnerThenTheEntries_data()
{
    QTest::addColumn<bool>("isDesktop");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("grab"); // empty: none

    // The long title is expected in full, because the comparison reads the card's text property
    // and not what fits on the line. The third title is only spaces, and its card is expected to
    // show "发现入口" instead.
    const char *entries = R"([{"id":1,"title":"文档中心","url":"https://docs.a.cn"},
        {"id":2,"title":"A title long enough that it can never fit on one line of the card, however wide the window","url":"https://b.cn"},
        {"id":3,"title":"  ","url":"https://c.cn"}])";
    const QStringList shown{"文档中心", "A title long enough that it can never fit on one line of the card, however wide the window",
                            "发现入口"};
    QTest::newRow("entries, desktop") << true << entriesReply(entries) << shown << "discover_entries_desktop";
    QTest::newRow("entries, routed") << false << entriesReply(entries) << shown << "discover_entries";
    QTest::newRow("empty, desktop") << true << entriesReply("[]") << QStringList() << "discover_empty_desktop";
    QTest::newRow("empty, routed") << false << entriesReply("[]") << QStringList() << "discover_empty";
    // The message "no" is the text the test later searches the page for, to prove that a refusal's
    // message is not shown.
    QTest::newRow("refused") << true << FakeReply::envelope(1, "no") << QStringList() << "";
    // Written out by hand because entriesReply() would close the object; here the array and the
    // envelope stay open, so the body does not parse.
    QTest::newRow("malformed") << false << FakeReply::jsonText(R"({"code":0,"data":[)") << QStringList() << "";
    QTest::newRow("dropped") << true << FakeReply::dropped() << QStringList() << "";
}

void TestDiscoverPage::firstFetchShowsTheSpinnerThenTheEntries()
{
    QFETCH(bool, isDesktop);
    QFETCH(FakeReply, reply);
    QFETCH(QStringList, titles);
    QFETCH(QString, grab);
    DiscoverScreen s;
    // The one-second delay keeps the reply outstanding, so the checks up to the clock advance see
    // the page while it is still waiting.
    s.screen.backend.setRoute("GET", kPath, reply.after(1s));
    QVERIFY(s.load(isDesktop));
    QVERIFY(s.screen.backend.waitForRequests(kPath));
    QCOMPARE(s.screen.find(QStringLiteral("pageTitle"))->property("text").toString(), QStringLiteral("发现"));
    QVERIFY(s.shows(QStringLiteral("squareHeaderCard")));
    QVERIFY(s.shows(QStringLiteral("discoverSpinner")));
    QVERIFY(s.cards().isEmpty());
    // Only rows with "entries" in the picture name get a loading picture:
    // "discover_entries_desktop" gives "discover_loading_desktop". QString::replace edits in
    // place, hence the copy, as `grab` is needed unchanged below.
    if (grab.contains(QLatin1String("entries")))
        s.screen.grabBothThemes(QString(grab).replace(QLatin1String("entries"), QLatin1String("loading")));

    // A dropped connection is tried again after a pause: time runs until the fetch ended.
    const auto entries = s.screen.container.read(discoverEntriesProvider);
    // hasLoaded has to turn true for refused, malformed and dropped replies as well, so one
    // condition ends the wait for every row.
    QVERIFY(s.screen.clock.advanceUntil([&] { return entries->state().hasLoaded; }, 250ms));
    s.screen.settle();
    // A failure shows no entries and no message; the square card stays.
    QVERIFY(!s.shows(QStringLiteral("discoverSpinner")));
    QVERIFY(s.shows(QStringLiteral("squareHeaderCard")));
    QCOMPARE(s.cards(), titles);
    QVERIFY(!s.screen.findText(QStringLiteral("no")));
    if (!grab.isEmpty()) {
        // Keeps a hover look out of the pictures.
        s.screen.movePointerAway();
        s.screen.grabBothThemes(grab);
    }
    s.checkKeyboard();

    // Back on the tab later, the entries are not fetched again.
    s.screen.unload();
    // Forgets the first load's request, so the last check counts only what the second load sends.
    // The failure rows pass through here too: a failed fetch is not repeated by coming back
    // either.
    s.screen.backend.clearRequests();
    QVERIFY(s.load(isDesktop));
    QCOMPARE(s.cards(), titles);
    QVERIFY(!s.shows(QStringLiteral("discoverSpinner")));
    QVERIFY(s.screen.backend.expectNoRequest(kPath));
}

void TestDiscoverPage::refreshKeepsTheCardsUntilTheNewList_data()
{
    QTest::addColumn<QString>("next");
    QTest::addColumn<QStringList>("titles");
    // Neither row contains entry 1, so card "A" must be gone afterwards: the new list replaces the
    // old one and is not merged into it.
    QTest::newRow("new list") << R"([{"id":2,"title":"B","url":"https://b.cn"},{"id":3,"title":"C","url":"https://c.cn"}])"
                              << QStringList{"B", "C"};
    QTest::newRow("empty list") << "[]" << QStringList();
}

void TestDiscoverPage::refreshKeepsTheCardsUntilTheNewList()
{
    QFETCH(QString, next);
    QFETCH(QStringList, titles);
    DiscoverScreen s;
    s.screen.backend.setRoute("GET", kPath, entriesReply(R"([{"id":1,"title":"A","url":"https://a.cn"}])"));
    QVERIFY(s.load(true));
    QCOMPARE(s.cards(), QStringList{"A"});

    // Replaces the route used by the first load. The two seconds open a gap in which the refresh
    // is under way and the old card can be checked. The temporary from toStdString() lives until
    // the end of the statement, and entriesReply() has copied it by then.
    s.screen.backend.setRoute("GET", kPath, entriesReply(next.toStdString()).after(2s));
    // The refresh is started without waiting for it; the result gains a value once the task is
    // done, which the second clock advance polls for. The request count to wait for is 2: one from
    // load() and one from this refresh.
    const auto refreshed = started(refreshDiscoverEntries(s.screen.container));
    // The refresh first waits out the client's window for repeated requests.
    QVERIFY(s.screen.clock.advanceUntil([&] { return s.screen.backend.requestCount(kPath) == 2; }, 100ms));
    s.screen.settle();
    // Loading and no spinner together are the point: isLoading alone must not bring the spinner up
    // while earlier entries are on show.
    QVERIFY(s.screen.container.read(discoverEntriesProvider)->state().isLoading);
    QVERIFY(!s.shows(QStringLiteral("discoverSpinner")));
    QCOMPARE(s.cards(), QStringList{"A"});

    QVERIFY(s.screen.clock.advanceUntil([&] { return refreshed->has_value(); }, 250ms));
    s.screen.settle();
    QCOMPARE(s.cards(), titles);
    QVERIFY(!s.shows(QStringLiteral("discoverSpinner")));
}

void TestDiscoverPage::opensOnlyWebLinks()
{
    DiscoverScreen s;
    s.screen.backend.setRoute("GET", kPath, entriesReply(R"([
        {"id":1,"title":"web","url":"https://a.cn/x"}, {"id":2,"title":"ftp","url":"ftp://a"},
        {"id":3,"title":"file","url":"file:///etc/passwd"}, {"id":4,"title":"script","url":"javascript:x"},
        {"id":5,"title":"bare","url":"abc"}, {"id":6,"title":"space","url":"http://a b.cn"},
        {"id":7,"title":"no host","url":"https://"}])"));
    QVERIFY(s.load(false));
    // Entries with unusable links still get a card; the link is judged when the card is activated,
    // not when the list is built.
    QCOMPARE(s.cards().size(), 7);
    for (int i = 0; i < 7; ++i)
        QVERIFY(s.screen.clickItem(s.card(i)));
    s.screen.settle();
    // Compares the whole list, so it proves both that the web link was launched once and that the
    // other six clicks launched nothing.
    QCOMPARE(s.screen.platform.urlLauncher.launched, QList<QUrl>{QUrl(QStringLiteral("https://a.cn/x"))});
    // Nothing is shown either way, and the page stays.
    QCOMPARE(s.screen.container.read(appRouterProvider)->pages().size(), 1);

    // The keyboard opens a card too.
    s.card(0)->forceActiveFocus(Qt::TabFocusReason);
    // The clicks left one launched address, so a size of 2 means the key press added its own.
    s.screen.key(Qt::Key_Return);
    QCOMPARE(s.screen.platform.urlLauncher.launched.size(), 2);
}

void TestDiscoverPage::iconsAndTheCompass()
{
    DiscoverScreen s;
    s.screen.backend.setRoute("GET", QStringLiteral("/uploads/ok.png"), FakeReply::raw(pngBytes(Qt::red, QSize(64, 64)), "image/png"));
    s.screen.backend.setRoute("GET", QStringLiteral("/uploads/bad.png"), FakeReply::envelope(404, "gone", 404));
    // The ids are strings here and numbers in the other tests, so the parser has to accept both.
    // The cards keep the order of this list, which the indexes 0 to 3 below rely on.
    s.screen.backend.setRoute("GET", kPath, entriesReply(R"([
        {"id":"ok","title":"icon","url":"https://a.cn","icon_url":"/uploads/ok.png"},
        {"id":"bad","title":"broken icon","url":"https://b.cn","icon_url":"/uploads/bad.png"},
        {"id":"none","title":"no icon","url":"https://c.cn"},
        {"id":"local","title":"local icon","url":"https://d.cn","icon_url":"file:///etc/passwd"}])"));
    // The broken icon and the one the server does not have.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no picture")));
    // One call covers one message, so two warnings need two calls. They must be registered before
    // load(), and the test fails if an announced warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no picture")));
    QVERIFY(s.load(true));
    // Pictures load asynchronously, so the status is polled. It is compared as a number because it
    // is read through the generic property interface.
    QTRY_COMPARE(s.inCard(0, "discoverCardIcon")->property("status").toInt(), 1); // Image.Ready
    QTRY_COMPARE(s.inCard(1, "discoverCardIcon")->property("status").toInt(), 3); // Image.Error
    QTRY_COMPARE(s.inCard(3, "discoverCardIcon")->property("status").toInt(), 3);
    s.screen.settle();
    // Pairs of card index and whether the compass stands in for the icon. Card 2 has no icon
    // address, so there was no picture to wait for above. Exactly one of the two items is visible
    // per card.
    const QList<std::pair<int, bool>> expected{{0, false}, {1, true}, {2, true}, {3, true}};
    for (const auto &[index, compass] : expected) {
        QCOMPARE(s.inCard(index, "discoverCardCompass")->isVisible(), compass);
        QCOMPARE(s.inCard(index, "discoverCardIcon")->isVisible(), !compass);
        const QColor colour = s.card(index)->property("tileColor").value<QColor>();
        QCOMPARE(s.inCard(index, "discoverCardCompass")->property("color").value<QColor>(), colour);
    }
    // A "file:" icon is a path on the server, asked for through the web image cache only.
    QVERIFY(s.inCard(3, "discoverCardIcon")->property("source").toUrl().toString().startsWith(QLatin1String("image://media/http")));
}

void TestDiscoverPage::squareCard_data()
{
    QTest::addColumn<bool>("isDesktop");
    QTest::newRow("desktop") << true;
    QTest::newRow("routed") << false;
}

void TestDiscoverPage::squareCard()
{
    QFETCH(bool, isDesktop);
    DiscoverScreen s;
    // With no entries the square card is the only card, and checkKeyboard() then asks only that it
    // comes first in the tab order.
    s.screen.backend.setRoute("GET", kPath, entriesReply("[]"));
    const auto router = s.screen.container.read(appRouterProvider);
    // Sets the location before the page loads, so the click starts from "/discover" in both rows.
    router->go(QStringLiteral("/discover"));
    QVERIFY(s.load(isDesktop));
    QCOMPARE(s.screen.find(QStringLiteral("squareHeaderCard"))->property("text").toString(), QStringLiteral("广场"));
    // The moments tab icon is drawn, not the missing-picture look.
    QTRY_COMPARE(s.screen.find(QStringLiteral("squareHeaderIcon"))->property("status").toInt(), 1);
    s.checkKeyboard();

    const qsizetype pagesBefore = router->pages().size();
    QVERIFY(s.screen.click(QStringLiteral("squareHeaderCard")));
    s.screen.settle();
    const int navIndex = s.screen.container.read(desktopNavIndexProvider)->state();
    // On desktop the click selects navigation index 4 and leaves the router alone. In the routed
    // layout the index stays at its initial 0 and one page is pushed, so the page count grows by
    // one and the location becomes "/discover/square".
    if (isDesktop) {
        QCOMPARE(navIndex, 4);
        QCOMPARE(router->pages().size(), pagesBefore);
        QCOMPARE(router->location(), QStringLiteral("/discover"));
    } else {
        QCOMPARE(navIndex, 0);
        QCOMPARE(router->pages().size(), pagesBefore + 1);
        QCOMPARE(router->location(), QStringLiteral("/discover/square"));
    }
}

// The page is drawn, so the test needs more than the guiless main. The moc file has to be included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDiscoverPage)
#include "tst_discover_page.moc"

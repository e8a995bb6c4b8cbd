/*
 * Runs the moment search page against a fake backend and a clock that moves only when told, then
 * compares the recorded requests with what the view model holds and the screen shows. A test
 * builds its own SearchScreen, sets a reply where a search is expected, loads the page and then
 * types, clicks or presses keys. Input is followed by settling, and timers by advancing the clock,
 * so the debounce and late replies can be stepped to the millisecond. The model can be used only
 * after a successful load.
 */
#include <QtTest>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "features/home/models/desktop_profile_info.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "features/moments/moment_pages_screen.h"
#include "features/moments/pages/moments_page/moment_search/moment_search_view_model.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Used both to set the route and to look up requests, so a check that nothing was sent cannot pass
// merely because the two paths differ.
const QString kSearchPath = QStringLiteral("/api/v1/moment/search");

// Wraps `data` in a success envelope with code 0. An array serves as a result list; the like test
// passes an object for a single moment.
FakeReply searchReply(boost::json::value data)
{
    return FakeReply::json(boost::json::object{{"code", 0}, {"message", "ok"}, {"data", std::move(data)}});
}

// The search page on its own, answering every search with `reply` until told otherwise.
struct SearchScreen : MomentPagesScreen
{
    // Null until load() has found it by object name, so tests check load() before they touch it.
    MomentSearchViewModel *model = nullptr;

    // False when the page does not load or carries no view model under that name. The flag is
    // handed to the page as its `isDesktop` input.
    bool load(bool isDesktop = false)
    {
        if (!loadPage("MomentSearchPage", {{QStringLiteral("isDesktop"), isDesktop}}))
            return false;
        model = screen.find<MomentSearchViewModel>(QStringLiteral("momentSearchViewModel"));
        return model != nullptr;
    }

    void answer(FakeReply reply) { screen.backend.setRoute("GET", kSearchPath, std::move(reply)); }

    // Types into the search field, one key at a time, as a user does.
    bool typeText(const QString &text)
    {
        // The outcome is kept while the page settles, so the caller gets both a settled page and
        // the word on whether the keys arrived. Settling leaves the clock alone, which the 499 ms
        // and 1 ms steps below depend on.
        const bool typed = screen.type(QStringLiteral("momentSearchField"), text);
        screen.settle();
        return typed;
    }

    // Advancing comes first because it fires the timers that are due; settling then lets the
    // requests and replies they started run through.
    void wait(std::chrono::milliseconds step)
    {
        screen.clock.advance(step);
        screen.settle();
    }

    // Keeps the order and any repeats, so comparing with a one-item list proves the keyword and
    // that it was sent once.
    QStringList keywordsSent() const
    {
        QStringList sent;
        for (const RecordedRequest &request : screen.backend.requestsTo(kSearchPath))
            sent.append(request.queryValue(QStringLiteral("keyword")));
        return sent;
    }

    // Reads the model's rows, not the items on screen, so rows scrolled out of view count too.
    QStringList shownIds() const
    {
        QStringList ids;
        const auto &rows = model->resultRows();
        for (int row = 0; row < rows.rowCount(); ++row)
            ids.append(rows.items().at(row).id);
        return ids;
    }
};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus `_data`. The screens are locals, so no page state passes from one test to the next.
class TestMomentSearchPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheHotKeywordsFirst();
    void aBlankKeywordNeverReachesTheServer_data();
    void aBlankKeywordNeverReachesTheServer();
    void typingWithinTheDebounceSendsOneRequestForTheWholeText();
    void clearWithASearchPendingSendsNothingAndShowsTheKeywords();
    void readsTheResultsFromEitherReplyShape_data();
    void readsTheResultsFromEitherReplyShape();
    void aChipSearchesItsKeywordWithoutTheHash();
    void aFailedSearchKeepsThePreviousResultsSilently_data();
    void aFailedSearchKeepsThePreviousResultsSilently();
    void anOlderReplyArrivingLateIsDropped();
    void aResultsLikeGoesThroughTheMomentsState();
    void backEmptiesTheDesktopPanel();
    void grabs();
};

void TestMomentSearchPage::showsTheHotKeywordsFirst()
{
    SearchScreen s;
    QVERIFY(s.load());
    QCOMPARE(s.model->body(), QStringLiteral("keywords"));
    // The narrow literals are UTF-8 and need converting before the lookup; the raw text is the
    // failure message, which tells which one is missing.
    for (const char *shown : {"热门搜索", "#科技", "#生活", "#音乐", "#旅行", "#美食", "#摄影", "搜索历史", "暂无搜索历史"})
        QVERIFY2(s.screen.findText(QString::fromUtf8(shown)), shown);
    // The clear and search buttons wait for text; the field has the focus once shown.
    QVERIFY(!s.screen.find(QStringLiteral("momentSearchGo"))->isVisible());
    QVERIFY(s.screen.find(QStringLiteral("momentSearchField"))->hasActiveFocus());
    s.checkKeyboardReach(QStringLiteral("momentSearchBack"),
                         {QStringLiteral("momentSearchField"), QStringLiteral("momentSearchChip_摄影")});
    QVERIFY(s.screen.backend.expectNoRequest(kSearchPath));
}

void TestMomentSearchPage::aBlankKeywordNeverReachesTheServer_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("typed") << "typed";
    QTest::newRow("submitted") << "submitted";
    QTest::newRow("search button") << "button";
}

// With no reply set, the recorded requests are the evidence: neither the debounce, the Return key
// nor the button may send a keyword of blanks.
void TestMomentSearchPage::aBlankKeywordNeverReachesTheServer()
{
    QFETCH(QString, how);
    SearchScreen s;
    QVERIFY(s.load());
    // Three blanks are still text to the field, so the search button can be clicked, but they make
    // no keyword.
    QVERIFY(s.typeText(QStringLiteral("   ")));
    if (how == QLatin1String("submitted"))
        s.screen.key(Qt::Key_Return);
    else if (how == QLatin1String("button"))
        QVERIFY(s.screen.click(QStringLiteral("momentSearchGo")));
    // Four times the 500 ms debounce, so a search that was merely delayed would have gone out by
    // now.
    s.wait(2s);
    QVERIFY(s.screen.backend.expectNoRequest(kSearchPath));
    QCOMPARE(s.model->body(), QStringLiteral("keywords"));
}

// Each key restarts the 500 ms wait. The keys fall at 0, 200 and 400 ms, so the request is due at
// 900 ms, not at 500 or 700; the test looks at 899 ms and again at 900.
void TestMomentSearchPage::typingWithinTheDebounceSendsOneRequestForTheWholeText()
{
    SearchScreen s;
    s.answer(searchReply(boost::json::array{momentJson(1)}));
    QVERIFY(s.load());
    QVERIFY(s.typeText(QStringLiteral("猫")));
    s.wait(200ms);
    QVERIFY(s.typeText(QStringLiteral("咪")));
    s.wait(200ms);
    QVERIFY(s.typeText(QStringLiteral(" ")));
    s.wait(499ms);
    QVERIFY(s.screen.backend.expectNoRequest(kSearchPath));
    s.wait(1ms);
    // As typed: the blank at the end goes with it.
    QCOMPARE(s.keywordsSent(), QStringList{QStringLiteral("猫咪 ")});
    QCOMPARE(s.shownIds(), QStringList{QStringLiteral("m1")});
    QCOMPARE(s.model->body(), QStringLiteral("results"));
    QVERIFY(s.screen.find(QStringLiteral("momentSearchCard_m1")));
}

void TestMomentSearchPage::clearWithASearchPendingSendsNothingAndShowsTheKeywords()
{
    SearchScreen s;
    // A working reply is set although none should be needed: a stray search would then bring up
    // results and not go unnoticed as a failure.
    s.answer(searchReply(boost::json::array{momentJson(1)}));
    QVERIFY(s.load());
    QVERIFY(s.typeText(QStringLiteral("abc")));
    // Leaves 200 ms of the debounce, so the clear button has a pending search to cancel.
    s.wait(300ms);
    QVERIFY(s.screen.click(QStringLiteral("momentSearchClear")));
    s.wait(2s);
    QVERIFY(s.screen.backend.expectNoRequest(kSearchPath));
    QCOMPARE(s.model->text(), QString());
    QCOMPARE(s.model->body(), QStringLiteral("keywords"));
    QVERIFY(s.screen.findText(QStringLiteral("热门搜索")));
}

void TestMomentSearchPage::readsTheResultsFromEitherReplyShape_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("ids");
    // The first column is JSON text put into the envelope as it stands; the second is the ids
    // expected from it, in order.
    QTest::newRow("a list") << R"([{"id":"m1","user_id":"u1"},{"id":"m2","user_id":"u1"}])"
                            << QStringList{QStringLiteral("m1"), QStringLiteral("m2")};
    QTest::newRow("an object with its list") << R"({"list":[{"id":"m3","user_id":"u1"}],"total":1})"
                                             << QStringList{QStringLiteral("m3")};
    // A missing list is a successful search without hits, not a failure.
    QTest::newRow("an object without a list") << R"({"total":0})" << QStringList{};
    QTest::newRow("an empty list") << R"([])" << QStringList{};
}

void TestMomentSearchPage::readsTheResultsFromEitherReplyShape()
{
    QFETCH(QString, data);
    QFETCH(QStringList, ids);
    SearchScreen s;
    s.answer(FakeReply::jsonText(QStringLiteral(R"({"code":0,"message":"ok","data":%1})").arg(data).toStdString()));
    QVERIFY(s.load());
    QVERIFY(s.typeText(QStringLiteral("x")));
    // Return searches at once: no clock step follows, so results that waited for the debounce
    // would be absent below.
    s.screen.key(Qt::Key_Return);
    s.screen.settle();
    QCOMPARE(s.shownIds(), ids);
    if (ids.isEmpty()) {
        QCOMPARE(s.model->body(), QStringLiteral("empty"));
        QVERIFY(s.screen.findText(QStringLiteral("未找到相关动态")));
        QVERIFY(s.screen.findText(QStringLiteral("换个关键词试试吧")));
    } else {
        QCOMPARE(s.model->body(), QStringLiteral("results"));
    }
}

void TestMomentSearchPage::aChipSearchesItsKeywordWithoutTheHash()
{
    SearchScreen s;
    s.answer(searchReply(boost::json::array{momentJson(4)}));
    QVERIFY(s.load());
    // Chips are named by the bare keyword, while their label carries the hash.
    QVERIFY(s.screen.click(QStringLiteral("momentSearchChip_美食")));
    s.screen.settle();
    // At once, and only once: the debounce of the filled field does not follow.
    s.wait(1s);
    QCOMPARE(s.keywordsSent(), QStringList{QStringLiteral("美食")});
    QCOMPARE(s.model->text(), QStringLiteral("美食"));
    QCOMPARE(s.shownIds(), QStringList{QStringLiteral("m4")});
}

void TestMomentSearchPage::aFailedSearchKeepsThePreviousResultsSilently_data()
{
    QTest::addColumn<FakeReply>("failure");
    QTest::newRow("error code") << FakeReply::envelope(500, "内部错误");
    // A success code without `data` counts as a failure, unlike an empty list, which clears the
    // results.
    QTest::newRow("no data") << FakeReply::jsonText(R"({"code":0,"message":"ok"})");
    QTest::newRow("http error") << FakeReply::jsonText("{}", 502);
    QTest::newRow("dropped") << FakeReply::dropped();
    QTest::newRow("malformed") << FakeReply::raw("<html>", "text/html");
}

void TestMomentSearchPage::aFailedSearchKeepsThePreviousResultsSilently()
{
    QFETCH(FakeReply, failure);
    SearchScreen s;
    s.answer(searchReply(boost::json::array{momentJson(1), momentJson(2)}));
    QVERIFY(s.load());
    QVERIFY(s.screen.click(QStringLiteral("momentSearchChip_科技")));
    s.screen.settle();
    QCOMPARE(s.shownIds(), (QStringList{QStringLiteral("m1"), QStringLiteral("m2")}));
    s.answer(failure);
    // The chip left its keyword in the field, so the button repeats that search, now against the
    // failing route.
    QVERIFY(s.screen.click(QStringLiteral("momentSearchGo")));
    // A dropped connection is tried again by the client, after its pauses.
    QVERIFY(s.screen.clock.advanceUntil(
        [&] {
            // Settling inside the condition delivers whatever the last clock step released before
            // the loading flag is read.
            s.screen.settle();
            return !s.model->isLoading();
        },
        500ms));
    // One good search and at least one failed one; retries of a dropped connection may add more,
    // so the count is not exact.
    QVERIFY(s.keywordsSent().size() >= 2);
    QCOMPARE(s.shownIds(), (QStringList{QStringLiteral("m1"), QStringLiteral("m2")}));
    QCOMPARE(s.model->body(), QStringLiteral("results"));
    QCOMPARE(barTexts(*s.screen.container.read(appSnackBarProvider)), QStringList());
}

void TestMomentSearchPage::anOlderReplyArrivingLateIsDropped()
{
    SearchScreen s;
    // The reply depends on the keyword: "old" is held back for two seconds, anything else is
    // answered at once.
    s.screen.backend.setRoute("GET", kSearchPath, [](const RecordedRequest &request) {
        if (request.queryValue(QStringLiteral("keyword")) == QLatin1String("old"))
            return searchReply(boost::json::array{momentJson(1)}).after(2s);
        return searchReply(boost::json::array{momentJson(2)});
    });
    QVERIFY(s.load());
    QVERIFY(s.typeText(QStringLiteral("old")));
    s.screen.key(Qt::Key_Return);
    s.screen.settle();
    QVERIFY(s.model->isLoading());
    // The newer search starts while the first is still under way. It must end the loading state
    // itself, without waiting for the old reply.
    s.model->setText(QString());
    s.model->chooseKeyword(QStringLiteral("new"));
    s.screen.settle();
    QCOMPARE(s.shownIds(), QStringList{QStringLiteral("m2")});
    QVERIFY(!s.model->isLoading());
    // Passes the two seconds of the old reply, which would put m1 in place of m2 if it were still
    // accepted.
    s.wait(3s);
    QCOMPARE(s.keywordsSent(), (QStringList{QStringLiteral("old"), QStringLiteral("new")}));
    QCOMPARE(s.shownIds(), QStringList{QStringLiteral("m2")});
}

void TestMomentSearchPage::aResultsLikeGoesThroughTheMomentsState()
{
    SearchScreen s;
    s.answer(searchReply(boost::json::array{momentJson(7)}));
    s.screen.backend.setRoute("GET", QStringLiteral("/api/v1/moment/m7"),
                              searchReply(boost::json::object{{"id", "m7"}, {"user_id", "u1"}, {"is_liked", false}}));
    s.screen.backend.setRoute("POST", QStringLiteral("/api/v1/moment/m7/like"), FakeReply::envelope(0, "ok"));
    QVERIFY(s.load());
    QVERIFY(s.screen.click(QStringLiteral("momentSearchChip_音乐")));
    s.screen.settle();
    QQuickItem *card = s.screen.find(QStringLiteral("momentSearchCard_m7"));
    QVERIFY(card);
    // Cards share the name of their like button, so the search is limited to this card.
    QList<QQuickItem *> likes = s.screen.findAll(QStringLiteral("momentCardLike"), card);
    QCOMPARE(likes.size(), 1);
    QVERIFY(s.screen.clickItem(likes.constFirst()));
    s.screen.settle();
    QCOMPARE(s.screen.backend.requestCount(QStringLiteral("/api/v1/moment/m7/like")), 1);
    // The card's menu does nothing here.
    QVERIFY(!s.screen.findAll(QStringLiteral("momentCardMore"), card).constFirst()->isEnabled());
}

void TestMomentSearchPage::backEmptiesTheDesktopPanel()
{
    SearchScreen s;
    // The panel is filled before the page loads, so there is a search request for the back button
    // to remove.
    s.screen.container.read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::momentSearch));
    QVERIFY(s.load(true));
    QVERIFY(s.screen.click(QStringLiteral("momentSearchBack")));
    s.screen.settle();
    const DesktopProfileRef request = s.screen.container.read(desktopProfileProvider)->state();
    // A null request and one of type none both stand for an empty panel.
    QVERIFY(!request || request->desktopPanelType == DesktopPanelType::none);
}

void TestMomentSearchPage::grabs()
{
    SearchScreen s;
    QVERIFY(s.load());
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moment_search_keywords"));

    // The long name and the run of 30 letters without a break put wrapping and eliding to the
    // test.
    boost::json::array found{
        momentJson(1, 1, {{"content", "周末去山里拍了一组照片，光线特别好 #摄影"}}),
        momentJson(2, 2,
                   {{"user_name", "一个名字特别特别特别特别特别特别长的用户"},
                    {"content", std::string(30, 'w') + " 很长很长的一段文字，看看换行和省略是否正常，"
                                                      "再多写几句，让这张卡片足够高，占满一屏的大部分。"}}),
    };
    s.answer(searchReply(found));
    QVERIFY(s.typeText(QStringLiteral("一个很长很长很长很长很长很长很长很长很长很长很长的关键词")));
    // Just past the 500 ms debounce, so the results are in before the picture is taken.
    s.wait(600ms);
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moment_search_results"));

    s.answer(searchReply(boost::json::array{}));
    // The text is unchanged, so typing would not start a search; the button repeats it and now
    // gets an empty list.
    QVERIFY(s.screen.click(QStringLiteral("momentSearchGo")));
    s.wait(1s);
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moment_search_empty"));
}

QTEST_MAIN(TestMomentSearchPage)
#include "tst_moment_search_page.moc"

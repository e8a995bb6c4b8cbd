/*
 * Runs the message search page on a fixture with a scripted backend and a clock moved by hand, for
 * the three kinds of chat it serves: group, user and channel. SearchScreen registers one handler
 * for the three search paths, which looks up the reply by keyword, so a test fills answers, opens
 * the page, types and moves the clock. Group and channel searches wait 300 ms after the last
 * change, while the user search first needs its private chat from the create call and then asks at
 * once. Checks read the recorded requests, the model's rows and the visible empty text, after
 * settling.
 */
#include <QAbstractItemModelTester>
#include <QtTest>

#include <boost/json.hpp>

#include "core/router/app_router.h"
#include "features/chat/pages/search_messages_page/search_messages_page_opener.h"
#include "features/chat/pages/search_messages_page/search_messages_view_model.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The chat id is one path segment, so the slash in "g/1" must be sent as %2F. The ids in these
// tests contain a slash to prove that the page encodes them.
const QString kSearchPath = QStringLiteral("/api/v1/chat/g%2F1/search");
// The private chat with user "u/7", as "/chat/create" finds it, and a channel.
const QString kCreatePath = QStringLiteral("/api/v1/chat/create");
const QString kPrivateSearchPath = QStringLiteral("/api/v1/chat/c%2F7/search");
const QString kChannelSearchPath = QStringLiteral("/api/v1/chat/ch%2F1/search");

// A null text or sender leaves its key out altogether, which is how a hit without content or
// without a sender name is made.
boost::json::object hit(const char *id, const char *text, const char *sender, const char *createdAt)
{
    boost::json::object item{{"id", id}, {"created_at", createdAt}};
    if (text)
        item["content"] = boost::json::object{{"text", text}};
    if (sender)
        item["sender_name"] = sender;
    return item;
}

FakeReply hits(boost::json::array list)
{
    // Taken before the list is moved into the envelope; read afterwards, the size would be that of
    // the emptied array.
    const std::size_t total = list.size();
    return FakeReply::envelope(0, "ok", boost::json::object{{"list", std::move(list)}, {"total", total}});
}

// The search of the group "g/1" named "读书会", its answers scripted per keyword.
struct SearchScreen
{
    ScreenFixture screen{QSize(420, 720)};
    // Replies by keyword, looked up when a request arrives, so a test may add one after the page
    // is open. A keyword with no entry gets an empty list of hits.
    QMap<QString, FakeReply> answers;

    SearchScreen()
    {
        useTableOnlyRouter(screen.container);
        for (const QString &path : {kSearchPath, kPrivateSearchPath, kChannelSearchPath}) {
            // The handler keeps a pointer to this object, so a SearchScreen must stay where it was
            // built and must not be copied or moved.
            screen.backend.setRoute("GET", path, [this](const RecordedRequest &request) {
                return answers.value(request.queryValue(QStringLiteral("keyword")), hits({}));
            });
        }
        // The reply carries two ids. The private search path is built from the uuid "c/7", not
        // from 77.
        screen.backend.setRoute("POST", kCreatePath,
                                FakeReply::envelope(0, "ok", boost::json::object{{"id", 77}, {"uuid", "c/7"}}));
    }

    bool open(const QString &name = QStringLiteral("读书会"), const QString &kind = {},
              const QString &chatId = QStringLiteral("g/1"))
    {
        QVariantMap inputs{{QStringLiteral("chatId"), chatId}, {QStringLiteral("chatName"), name}};
        // Left out when empty, so that group tests run on the page's own default kind.
        if (!kind.isEmpty())
            inputs.insert(QStringLiteral("kind"), kind);
        if (!screen.load(QStringLiteral("Lanmere.Chat"), QStringLiteral("SearchMessagesPage"), inputs))
            return false;
        screen.settle();
        return true;
    }
    QString hint() const { return screen.find("searchMessagesField")->property("placeholderText").toString(); }
    SearchMessagesViewModel *model() const { return screen.page()->findChild<SearchMessagesViewModel *>(); }
    void typeQuery(const QString &text)
    {
        // Sets the whole text in one change, so a call counts as one edit however long the text
        // is. It does not move the clock.
        screen.find("searchMessagesField")->setProperty("text", text);
        screen.settle();
    }
    void wait(std::chrono::milliseconds time)
    {
        // Moves the clock first and settles second, so that timers and delayed replies that fall
        // due are handled before the test looks.
        screen.clock.advance(time);
        screen.settle();
    }
    // Lists the keywords in the order asked, repeats included, so comparing it also proves how
    // many searches went out.
    QStringList keywords(const QString &path = kSearchPath) const
    {
        QStringList asked;
        for (const RecordedRequest &request : screen.backend.requestsTo(path))
            asked.append(request.queryValue(QStringLiteral("keyword")));
        return asked;
    }
    bool ringShown() const { return screen.find("searchMessagesBusy")->isVisible(); }
    QString emptyShown() const
    {
        QQuickItem *empty = screen.find("searchMessagesEmpty");
        // Returns an empty string while the empty state is hidden, so a match with a prompt proves
        // that it is visible as well.
        return empty->isVisible() ? screen.find("searchMessagesEmptyText")->property("text").toString() : QString();
    }
    QStringList names() const
    {
        QStringList shown;
        // Joins title, text and time with bars. Group and channel rows put the sender in the
        // title; user rows put the message there and the time in the second place, which leaves
        // the last one empty.
        for (const SearchHitRow &row : model()->shownHits())
            shown.append(row.title + u'|' + row.text + u'|' + row.time);
        return shown;
    }
};

} // namespace

// The search in a group's messages: the 300 ms wait, the newest query winning, clearing,
// failures, and the hit cards' texts and dates.
class TestSearchMessagesPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typingWaitsThenAsksForTheNewestQuery();
    void anOlderAnswerIsDropped();
    void clearingWhileASearchRunsShowsThePromptAtOnce();
    void aFailedSearchFindsNothing_data();
    void aFailedSearchFindsNothing();
    void hitCardsShowSenderTextAndDate();
    void openedOnThePageRoute();
    void userSearchFindsItsChatOnceAndSearchesWhatWasTyped();
    void userSearchShowsTheNewestQuerysAnswer();
    void userSearchWithoutAChatNeverAsks();
    void userRowsReadTheEntryShape();
    void channelSearchWaitsLikeTheGroups();
};

void TestSearchMessagesPage::typingWaitsThenAsksForTheNewestQuery()
{
    SearchScreen s;
    s.answers["ab"] = hits({hit("m1", "ab 在这里", "Amy", "2026-03-01T07:05:00")});
    QVERIFY(s.open());
    QCOMPARE(s.screen.find("searchMessagesField")->property("placeholderText").toString(), "在 读书会 中搜索");
    QCOMPARE(s.emptyShown(), "输入关键词搜索消息");
    QVERIFY(!s.screen.find("searchMessagesField")->hasActiveFocus());
    s.screen.grabBothThemes(QStringLiteral("search_messages_prompt"));

    s.typeQuery("a");
    // Each change restarts the wait. 299 ms after "a" and another 299 ms after "ab" make 598 ms
    // with no request; one more millisecond completes 300 ms for "ab", and "a" is never asked.
    s.wait(299ms);
    s.typeQuery("ab");
    s.wait(299ms);
    QVERIFY(s.screen.backend.expectNoRequest(kSearchPath));
    QVERIFY(!s.ringShown());
    s.wait(1ms);
    QCOMPARE(s.keywords(), QStringList{"ab"});
    QCOMPARE(s.names(), QStringList{"Amy|ab 在这里|07:05"});
    QVERIFY(!s.ringShown());
    QVERIFY(s.screen.find("searchMessagesHits")->isVisible());
    // Checks the model's consistency now and on its later signals, and reports a breach as a test
    // failure.
    QAbstractItemModelTester tester(s.model()->hits(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Every control is named; Tab reaches the field and the hits.
    const QStringList unnamed = s.screen.unnamedFocusables();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
    const QStringList order = s.screen.tabOrder(s.screen.find("searchMessagesField"));
    QVERIFY2(order.contains("searchHit_0") && order.contains("pageBack"), qPrintable(order.join(u',')));

    // A tap on a hit goes nowhere.
    const int pages = s.screen.container.read(appRouterProvider)->pages().size();
    QVERIFY(s.screen.click("searchHit_0"));
    s.screen.settle();
    QCOMPARE(s.screen.container.read(appRouterProvider)->pages().size(), pages);
}

void TestSearchMessagesPage::anOlderAnswerIsDropped()
{
    SearchScreen s;
    // On the clock, "old" is asked at 300 ms and due at 1300, while "new" is asked at 600 and due
    // at 700. The newer answer is therefore shown first, and the older one falls due during the
    // last second and must change nothing.
    s.answers["old"] = hits({hit("m1", "old hit", "Amy", "2026-03-01T07:05:00")}).after(1s);
    s.answers["new"] = hits({hit("m2", "new hit", "Bob", "2026-03-01T07:06:00")}).after(100ms);
    QVERIFY(s.open());
    s.typeQuery("old");
    s.wait(300ms);
    QVERIFY(s.ringShown());
    s.typeQuery("new");
    // The ring stays through the wait for the newer query.
    s.wait(300ms);
    QVERIFY(s.ringShown());
    s.wait(100ms);
    QCOMPARE(s.names(), QStringList{"Bob|new hit|07:06"});
    s.wait(1s);
    QCOMPARE(s.keywords(), (QStringList{"old", "new"}));
    QCOMPARE(s.names(), QStringList{"Bob|new hit|07:06"});
    QVERIFY(!s.ringShown());

    // Typing again keeps the hits shown until the newer query's search starts.
    s.typeQuery("newer");
    // 200 ms is short of the 300 ms wait, so no search for "newer" has begun and the earlier hits
    // stay.
    s.wait(200ms);
    QVERIFY(!s.ringShown());
    QCOMPARE(s.names(), QStringList{"Bob|new hit|07:06"});
}

void TestSearchMessagesPage::clearingWhileASearchRunsShowsThePromptAtOnce()
{
    SearchScreen s;
    s.answers["late"] = hits({hit("m1", "late", "Amy", "2026-03-01T07:05:00")}).after(1s);
    QVERIFY(s.open());
    s.typeQuery("late");
    s.wait(300ms);
    QVERIFY(s.ringShown());
    // The field's clear button empties it.
    QVERIFY(s.screen.click("clearButton"));
    s.screen.settle();
    QCOMPARE(s.screen.find("searchMessagesField")->property("text").toString(), QString());
    QVERIFY(!s.ringShown());
    QCOMPARE(s.emptyShown(), "输入关键词搜索消息");
    // Reaches the moment when the answer to "late" is due; it must not fill the list again after
    // the clearing.
    s.wait(1s);
    QVERIFY(s.names().isEmpty());
    QCOMPARE(s.emptyShown(), "输入关键词搜索消息");

    // Typed and cleared within the wait: nothing is asked.
    s.screen.backend.clearRequests();
    s.typeQuery("x");
    s.typeQuery("");
    s.wait(400ms);
    QVERIFY(s.screen.backend.expectNoRequest(kSearchPath));
}

void TestSearchMessagesPage::aFailedSearchFindsNothing_data()
{
    // Four ways to get no usable hits: a refusal code, success without data, a date that cannot be
    // read, and a body that is not JSON. The page treats them alike and shows the nothing-found
    // text, with no separate error.
    QTest::addColumn<FakeReply>("answer");
    QTest::newRow("refused") << FakeReply::envelope(403, "not a member");
    QTest::newRow("no data") << FakeReply::envelope(0, "ok");
    QTest::newRow("a hit breaking the reader")
        << FakeReply::envelope(0, "ok", boost::json::parse(R"({"list":[{"id":"m1","created_at":"soon"}]})"));
    QTest::newRow("not JSON") << FakeReply::raw("oops", "text/plain");
}

void TestSearchMessagesPage::aFailedSearchFindsNothing()
{
    QFETCH(FakeReply, answer);
    SearchScreen s;
    s.answers["ok"] = hits({hit("m1", "ok", "Amy", "2026-03-01T07:05:00")});
    s.answers["bad"] = answer;
    QVERIFY(s.open());
    // Starts with a search that succeeds, so the failed one has to remove a hit already shown and
    // not just leave an empty list empty.
    s.typeQuery("ok");
    s.wait(300ms);
    QCOMPARE(s.names().size(), 1);
    s.typeQuery("bad");
    s.wait(300ms);
    QVERIFY(!s.ringShown());
    QVERIFY(s.names().isEmpty());
    QCOMPARE(s.emptyShown(), "未找到相关消息");
    // One row is enough for the images, since the four end in the same look.
    if (QByteArray(QTest::currentDataTag()) == "refused")
        s.screen.grabBothThemes(QStringLiteral("search_messages_none_found"));
}

void TestSearchMessagesPage::hitCardsShowSenderTextAndDate()
{
    SearchScreen s;
    s.screen.backend.setRoute("GET", "/uploads/amy.png", FakeReply::raw(QByteArray(), "image/png", 404));
    const QString longText = QStringLiteral("一段很长很长的消息，长到两行也放不下，所以后面的部分会被省略号截断，"
                                            "用户一眼就能看出这里还有更多的内容没有显示出来，再多写一些也没关系。");
    boost::json::array list{
        hit("m1", "今天早上的消息", "Amy", "2026-03-01T07:05:00"),
        hit("m2", longText.toUtf8().constData(), "一位名字非常非常非常非常非常长的群成员", "2026-01-02T03:04:00"),
        hit("m3", nullptr, nullptr, "2024-12-31T23:59:00"),
        hit("m3", "same id, another hit", "Dan", "2025-06-07T08:09:00"),
    };
    s.answers["消息"] = hits(list);
    QVERIFY(s.open(QString()));
    QCOMPARE(s.screen.find("searchMessagesField")->property("placeholderText").toString(), "在 群组 中搜索");
    s.typeQuery("消息");
    s.wait(300ms);
    // The date shortens by age: 2026-03-01 shows only 07:05, an earlier day of 2026 shows 01-02
    // 03:04, and days in 2024 and 2025 show the date without a time. A hit without sender or
    // content gets the unknown-user title and an empty text.
    QCOMPARE(s.names(), (QStringList{"Amy|今天早上的消息|07:05",
                                    "一位名字非常非常非常非常非常长的群成员|" + longText + "|01-02 03:04",
                                    "未知用户||2024-12-31", "Dan|same id, another hit|2025-06-07"}));
    // names() reads the model; this looks for the fallback title on the screen itself.
    QVERIFY(s.screen.findText("未知用户"));
    s.screen.grabBothThemes(QStringLiteral("search_messages_results"));
}

void TestSearchMessagesPage::openedOnThePageRoute()
{
    SearchScreen s;
    std::shared_ptr<AppRouter> router = s.screen.container.read(appRouterProvider);
    // The task runs up to its first suspension at once, so the entry can be checked without
    // running the event loop.
    QCoro::Task<QVariant> opening = openSearchMessagesPage(*router, QStringLiteral("g1"), QStringLiteral("读书会"));
    const PageEntry &entry = router->pages().constLast();
    QCOMPARE(entry.route.page, "SearchMessagesPage");
    QCOMPARE(entry.route.kind, PageKind::IOSPage);
    // The opener passes no kind for a group, which matches the default that open() relies on.
    QCOMPARE(entry.route.inputs, (QVariantMap{{"chatId", "g1"}, {"chatName", "读书会"}}));
}

// The user search: the private chat asked for once; text typed before it is known is searched
// once it is; every change searches at once.
void TestSearchMessagesPage::userSearchFindsItsChatOnceAndSearchesWhatWasTyped()
{
    SearchScreen s;
    // Replaces the constructor's reply with one delayed by a second, which opens a gap for typing
    // before the chat is known.
    s.screen.backend.setRoute("POST", kCreatePath,
                              FakeReply::envelope(0, "ok", boost::json::object{{"id", 77}, {"uuid", "c/7"}}).after(1s));
    QVERIFY(s.open(QStringLiteral("阿美"), QStringLiteral("user"), QStringLiteral("u/7")));
    QCOMPARE(s.hint(), "在与 阿美 的对话中搜索");
    QVERIFY(s.screen.find("searchMessagesField")->hasActiveFocus());
    s.typeQuery("爬山");
    QVERIFY(s.screen.backend.expectNoRequest(kPrivateSearchPath));
    // Exactly the delay of the create reply. The held text must be searched as soon as the chat
    // arrives, with no further 300 ms.
    s.wait(1s);
    QCOMPARE(s.keywords(kPrivateSearchPath), QStringList{"爬山"});
    QCOMPARE(s.screen.backend.requestCount(kCreatePath), 1);
    // In the JSON body the user id keeps its plain slash; the encoding belongs to the path alone.
    QCOMPARE(QString::fromStdString(boost::json::serialize(*s.screen.backend.requestsTo(kCreatePath)[0].json)),
             R"({"type":1,"member_ids":["u/7"]})");
    // No wait() follows, so the search must go out while typeQuery() settles. The chat found
    // earlier is used again, and the create count stays at one.
    s.typeQuery("爬山啊");
    QCOMPARE(s.keywords(kPrivateSearchPath), (QStringList{"爬山", "爬山啊"}));
    QCOMPARE(s.screen.backend.requestCount(kCreatePath), 1);
}

void TestSearchMessagesPage::userSearchShowsTheNewestQuerysAnswer()
{
    SearchScreen s;
    // Both queries are asked, but "a" is answered a second later than "ab". Its answer falls due
    // in the wait below and must not replace the newer hits.
    s.answers["a"] = hits({hit("m1", "a hit", nullptr, "2026-03-01T07:05:00")}).after(1s);
    s.answers["ab"] = hits({hit("m2", "ab hit", nullptr, "2026-03-01T07:06:00")});
    QVERIFY(s.open(QStringLiteral("阿美"), QStringLiteral("user"), QStringLiteral("u/7")));
    s.typeQuery("a");
    s.typeQuery("ab");
    QCOMPARE(s.names(), QStringList{"ab hit|07:06|"});
    s.wait(1s);
    QCOMPARE(s.keywords(kPrivateSearchPath), (QStringList{"a", "ab"}));
    QCOMPARE(s.names(), QStringList{"ab hit|07:06|"});

    // A refused search finds nothing; emptying the field shows the prompt.
    s.answers["abc"] = FakeReply::envelope(500, "服务器错误");
    s.typeQuery("abc");
    QCOMPARE(s.emptyShown(), "未找到相关消息");
    s.typeQuery("");
    QCOMPARE(s.emptyShown(), "输入关键词搜索消息");
}

void TestSearchMessagesPage::userSearchWithoutAChatNeverAsks()
{
    SearchScreen s;
    // The refusal leaves the page without a chat id to search in, so typed text ends in the
    // nothing-found text.
    s.screen.backend.setRoute("POST", kCreatePath, FakeReply::envelope(403, "不是好友"));
    QVERIFY(s.open(QString(), QStringLiteral("user"), QStringLiteral("u/7")));
    QCOMPARE(s.hint(), "在与 用户 的对话中搜索");
    s.typeQuery("hello");
    // Well past 300 ms, so a search that was only delayed would be caught too.
    s.wait(1s);
    QVERIFY(s.screen.backend.expectNoRequest(kPrivateSearchPath));
    QCOMPARE(s.emptyShown(), "未找到相关消息");
}

void TestSearchMessagesPage::userRowsReadTheEntryShape()
{
    SearchScreen s;
    boost::json::array list;
    // The user search reads loose entries. Text may sit inside a content object or be the content
    // itself; a "time" string is shown as it stands, while "created_at" is formatted. Numbers in
    // those places give a blank row, and an entry that is no object is skipped, so four entries
    // make three rows.
    list.push_back(boost::json::object{{"content", boost::json::object{{"text", "对象里的文字"}}}, {"time", "昨天 08:00"}});
    list.push_back(boost::json::object{{"content", "直接的文字"}, {"created_at", "2026-03-01T07:05:00"}});
    list.push_back(boost::json::object{{"content", 5}, {"time", 7}});
    list.push_back(boost::json::value(3));
    s.answers["x"] = hits(std::move(list));
    QVERIFY(s.open(QStringLiteral("阿美"), QStringLiteral("user"), QStringLiteral("u/7")));
    s.typeQuery("x");
    QCOMPARE(s.names(), (QStringList{"对象里的文字|昨天 08:00|", "直接的文字|07:05|", "||"}));
    QVERIFY2(s.screen.unnamedFocusables().isEmpty(), qPrintable(s.screen.unnamedFocusables().join(u',')));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("search_messages_user"));
}

void TestSearchMessagesPage::channelSearchWaitsLikeTheGroups()
{
    SearchScreen s;
    s.answers["新闻"] = hits({hit("m1", "今日新闻", "频道主", "2026-03-01T07:05:00")});
    QVERIFY(s.open(QString(), QStringLiteral("channel"), QStringLiteral("ch/1")));
    QCOMPARE(s.hint(), "在 频道 中搜索");
    // The field takes focus on opening only in the user search; groups and channels leave it to
    // the user.
    QVERIFY(!s.screen.find("searchMessagesField")->hasActiveFocus());
    s.typeQuery("新闻");
    // The same boundary as for groups: nothing at 299 ms, the request at 300.
    s.wait(299ms);
    QVERIFY(s.screen.backend.expectNoRequest(kChannelSearchPath));
    s.wait(1ms);
    QCOMPARE(s.keywords(kChannelSearchPath), QStringList{"新闻"});
    // Channel rows are laid out like group rows, with the sender as the title.
    QCOMPARE(s.names(), QStringList{"频道主|今日新闻|07:05"});
}

QTEST_MAIN(TestSearchMessagesPage)
#include "tst_search_messages_page.moc"

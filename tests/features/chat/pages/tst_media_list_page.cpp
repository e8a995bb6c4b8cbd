/*
 * Checks how the media browser pages through a conversation's items: when a page is asked for,
 * when the asking stops, and what a failure leaves on the screen. A test puts numbered replies in
 * s.pages, opens the page, scrolls or moves the clock, then compares s.asked(), the list of page
 * numbers requested so far, with the model's rows. Replies held back with after() keep a request
 * in flight, so that states lasting only a moment can be checked. The last test uses the opener
 * and looks at the router alone.
 */
#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include "features/chat/pages/media_list_page/media_list_page_opener.h"
#include "features/chat/pages/media_list_page/media_list_view_model.h"
#include "media_list_screen.h"
#include "support/png_bytes.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// No picture to load: the grid shows its grey tiles.
const char *const kPicture = R"({"text":"照片"})";
// Asked for as a link, this gives a row of no height, so even 20 of them leave the view unfilled.
const char *const kNoLink = R"({"text":"没有链接"})";

} // namespace

// The shared media of one conversation, paged from the server as the view nears its end: what
// is asked when, what ends the paging, failures that keep what shows, and replies after close.
class TestMediaListPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstPageThenOnePageAtATimeNearTheEnd();
    void pagingEnds_data();
    void pagingEnds();
    void aViewLeftUnfilledLoadsTheNextPage_data();
    void aViewLeftUnfilledLoadsTheNextPage();
    void aFailedFirstPageShowsTheEmptyStateOfItsKind_data();
    void aFailedFirstPageShowsTheEmptyStateOfItsKind();
    void aFailedNextPageKeepsTheRowsAndIsAskedAgain_data();
    void aFailedNextPageKeepsTheRowsAndIsAskedAgain();
    void aReplyAfterThePageClosedIsDropped();
    void openedOnThePageRoute();
};

void TestMediaListPage::firstPageThenOnePageAtATimeNearTheEnd()
{
    MediaScreen s;
    s.pages[1] = mediaPage(mediaItems(1, 20, 1, kPicture), 45);
    // Held back for 500 ms so that page 2 is still on its way during the scrolling below; a second
    // request for it would show up in asked().
    s.pages[2] = mediaPage(mediaItems(2, 20, 1, kPicture), 45).after(500ms);
    s.pages[3] = mediaPage(mediaItems(3, 5, 1, kPicture), 45);
    QVERIFY(s.open(QStringLiteral("media")));
    // Watches the item model from here to the end of the test and reports a failure if its signals
    // and its rows disagree while pages 2 and 3 are added.
    QAbstractItemModelTester tester(s.model()->items(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const RecordedRequest first = s.screen.backend.requestsTo(kMediaPath).constFirst();
    // The slash in the chat id must come through the query unchanged.
    QCOMPARE(first.queryValue("chat_id"), "c/1");
    QCOMPARE(first.queryValue("type"), "media");
    QCOMPARE(first.queryValue("limit"), "20");
    // Counts items and not pages: one reply has come, with 20 of them.
    QCOMPARE(s.model()->pages().rowCount(), 20);
    QVERIFY(s.moreShown());
    QCOMPARE(s.asked(), (QList<int>{1}));

    // 201 px before the end asks nothing; 200 px asks for page 2, once, however the view moves.
    s.scrollToEnd(201);
    QCOMPARE(s.asked(), (QList<int>{1}));
    s.scrollToEnd(200);
    QCOMPARE(s.asked(), (QList<int>{1, 2}));
    s.scrollToEnd(100);
    s.scrollToEnd(0);
    QCOMPARE(s.asked(), (QList<int>{1, 2}));
    s.advance(500ms);
    QCOMPARE(s.model()->pages().rowCount(), 40);
    // Places 19 and 20 are the last item of page 1 and the first of page 2; numbering starts again
    // on each page.
    QCOMPARE(s.keys().mid(19, 2), (QStringList{"1/19", "2/0"}));

    // The third page brings the rows to the server's total: the ring goes, nothing more is asked.
    s.scrollToEnd(0);
    // 20 + 20 + 5 reach the total of 45.
    QCOMPARE(s.asked(), (QList<int>{1, 2, 3}));
    QCOMPARE(s.model()->pages().rowCount(), 45);
    QVERIFY(!s.moreShown());
    s.screen.backend.clearRequests();
    s.scrollToEnd(0);
    QVERIFY(s.screen.backend.expectNoRequest(kMediaPath));
}

void TestMediaListPage::pagingEnds_data()
{
    QTest::addColumn<int>("firstCount");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("secondCount"); // -1: not asked
    QTest::addColumn<int>("rows");
    QTest::newRow("the total equals the first page") << 20 << 20 << -1 << 20;
    // The total is smaller than the rows received: the rows stay and the paging ends.
    QTest::newRow("a total below what came") << 20 << 3 << -1 << 20;
    // 20 of 100 would call for more, but a page without items ends the paging, or the same end
    // would be asked for again and again.
    QTest::newRow("an empty page under a larger total") << 20 << 100 << 0 << 20;
}

void TestMediaListPage::pagingEnds()
{
    QFETCH(int, firstCount);
    QFETCH(int, total);
    QFETCH(int, secondCount);
    QFETCH(int, rows);
    MediaScreen s;
    s.pages[1] = mediaPage(mediaItems(1, firstCount, 1, kPicture), total);
    // With -1 page 2 gets no reply at all, and a request for it would still be counted below.
    if (secondCount >= 0)
        s.pages[2] = mediaPage(mediaItems(2, secondCount, 1, kPicture), total);
    QVERIFY(s.open(QStringLiteral("media")));
    s.scrollToEnd(0);
    QCOMPARE(s.asked().size(), secondCount >= 0 ? 2 : 1);
    QCOMPARE(s.model()->pages().rowCount(), rows);
    QVERIFY(!s.moreShown());
    // The end stays the end: scrolling there again asks nothing.
    s.screen.backend.clearRequests();
    s.scrollToEnd(50);
    s.scrollToEnd(0);
    QVERIFY(s.screen.backend.expectNoRequest(kMediaPath));
}

void TestMediaListPage::aViewLeftUnfilledLoadsTheNextPage_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("count");
    // Three pictures fill one row of the grid, which leaves the view short.
    QTest::newRow("a row of pictures") << "media" << QByteArray(kPicture) << 3;
    QTest::newRow("links without a link take no room") << "link" << QByteArray(kNoLink) << 20;
}

void TestMediaListPage::aViewLeftUnfilledLoadsTheNextPage()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, content);
    QFETCH(int, count);
    MediaScreen s;
    // The total of 100 is never reached here, so only the failed third page can stop the chain.
    s.pages[1] = mediaPage(mediaItems(1, count, 1, content.constData()), 100);
    s.pages[2] = mediaPage(mediaItems(2, count, 1, content.constData()), 100);
    s.pages[3] = FakeReply::envelope(500, "busy");
    QVERIFY(s.open(type));
    // Pages follow by themselves up to the failed third; after it nothing more without a scroll.
    QCOMPARE(s.asked(), (QList<int>{1, 2, 3}));
    // The two pages that came make 6 pictures or 40 links; the failed one adds nothing and takes
    // nothing away.
    QCOMPARE(s.model()->pages().rowCount(), 2 * count);
    QVERIFY(s.moreShown());
    s.screen.backend.clearRequests();
    s.advance(1s);
    // Neither time nor a new layout may ask for the failed page again.
    s.screen.window().resize(420, 900);
    s.settle();
    QVERIFY(s.screen.backend.expectNoRequest(kMediaPath));
}

void TestMediaListPage::aFailedFirstPageShowsTheEmptyStateOfItsKind_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<FakeReply>("reply");
    const FakeReply refused = FakeReply::envelope(403, "no access");
    const FakeReply malformed
        = FakeReply::envelope(0, "ok", boost::json::parse(R"({"list":[{"id":"m1","sender_id":7}],"total":1})"));
    QTest::newRow("media, refused") << "media" << "照片和视频" << "photo_library" << refused;
    QTest::newRow("links, malformed") << "link" << "链接" << "link" << malformed;
    QTest::newRow("files, not JSON") << "file" << "文件" << "folder_open" << FakeReply::raw("<html>", "text/html");
    QTest::newRow("voice, nothing shared") << "voice" << "语音消息" << "mic" << mediaPage({}, 0);
    // A type outside the known four still opens, with the folder icon and the title it was given.
    QTest::newRow("another kind: files' folder") << "poll" << "投票" << "folder_open" << refused;
}

void TestMediaListPage::aFailedFirstPageShowsTheEmptyStateOfItsKind()
{
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    QFETCH(FakeReply, reply);
    MediaScreen s;
    // The delay leaves time to see the loading state first and to check that the empty state does
    // not show too early.
    s.pages[1] = reply.after(300ms);
    QVERIFY(s.open(type, title));
    QVERIFY(s.screen.find("mediaListLoading")->isVisible());
    QVERIFY(!s.screen.find("mediaListEmpty")->isVisible());
    s.advance(300ms);
    QVERIFY(!s.screen.find("mediaListLoading")->isVisible());
    QVERIFY(s.screen.find("mediaListEmpty")->isVisible());
    QVERIFY(s.screen.findText("暂无" + title));
    QCOMPARE(s.model()->emptyIcon(), icon);
    // With nothing to list there is no list view at all, not just an empty one.
    QVERIFY(!s.view());
    if (type != u"poll")
        s.screen.grabBothThemes(QStringLiteral("media_list_empty_") + type);
}

void TestMediaListPage::aFailedNextPageKeepsTheRowsAndIsAskedAgain_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("refused") << FakeReply::envelope(1, "later");
    // The total is a string here. Read leniently, the empty list would end the paging; taken as
    // malformed, it leaves the page to be asked for again.
    QTest::newRow("malformed") << FakeReply::envelope(0, "ok", boost::json::parse(R"({"list":[],"total":"40"})"));
    QTest::newRow("not JSON") << FakeReply::raw("<html>", "text/html");
}

void TestMediaListPage::aFailedNextPageKeepsTheRowsAndIsAskedAgain()
{
    QFETCH(FakeReply, reply);
    MediaScreen s;
    s.pages[1] = mediaPage(mediaItems(1, 20, 2, R"({"voice":{"url":"https://cdn.example/v.mp3"}})"), 40);
    s.pages[2] = reply;
    QVERIFY(s.open(QStringLiteral("voice"), QStringLiteral("语音消息")));
    s.scrollToEnd(0);
    QCOMPARE(s.asked(), (QList<int>{1, 2}));
    QCOMPARE(s.model()->pages().rowCount(), 20);
    QVERIFY(s.moreShown());
    // The same page on the next scroll near the end (once the client's 300 ms guard against
    // repeated GETs has passed), and the rows follow on.
    s.pages[2] = mediaPage(mediaItems(2, 20, 2, R"({"voice":{}})"), 40);
    s.advance(300ms);
    s.scrollToEnd(10);
    // A failure does not move the page number on: page 2 is asked for twice and page 3 is not
    // skipped to.
    QCOMPARE(s.asked(), (QList<int>{1, 2, 2}));
    QCOMPARE(s.model()->pages().rowCount(), 40);
    // Now 20 + 20 rows match the total of 40, so the ring goes.
    QVERIFY(!s.moreShown());
}

void TestMediaListPage::aReplyAfterThePageClosedIsDropped()
{
    MediaScreen s;
    s.pages[1] = mediaPage(mediaItems(1, 20, 1, kPicture), 40);
    s.pages[2] = mediaPage(mediaItems(2, 20, 1, kPicture), 40).after(1s);
    QVERIFY(s.open(QStringLiteral("media")));
    s.scrollToEnd(0);
    QCOMPARE(s.asked(), (QList<int>{1, 2}));
    // A QPointer turns null when its object is destroyed, which is how the test sees that closing
    // the page ends its model.
    QPointer<MediaListViewModel> model = s.model();
    s.screen.unload();
    QVERIFY(!model);
    // The reply for page 2 falls due now, with no model left to take it; it must neither crash nor
    // start another request.
    s.advance(1s);
    QCOMPARE(s.asked(), (QList<int>{1, 2}));
}

void TestMediaListPage::openedOnThePageRoute()
{
    MediaScreen s;
    // The coroutine runs at once up to its first wait, so the page is on the router by the next
    // line. The task is kept but not awaited, since nothing closes the page here.
    QCoro::Task<QVariant> opening = openMediaListPage(*s.router, QStringLiteral("c1"), QStringLiteral("文件"),
                                                      QStringLiteral("file"));
    const PageEntry &entry = s.router->pages().constLast();
    QCOMPARE(entry.route.page, "MediaListPage");
    QCOMPARE(entry.route.kind, PageKind::IOSPage);
    // The whole map is compared, so a renamed, missing or added input fails.
    QCOMPARE(entry.route.inputs,
             (QVariantMap{{"chatId", "c1"}, {"title", "文件"}, {"type", "file"}}));
}

QTEST_MAIN(TestMediaListPage)
#include "tst_media_list_page.moc"

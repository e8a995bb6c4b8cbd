/*
 * Checks how a chat's message list gets its items: first from the store, then from the server's
 * newest page, later from older pages and from catch-ups after a lost connection. Tests set a
 * route on the fake backend, start or await a call, move the clock by hand and compare the list,
 * the store and the requests received. Delayed replies, the read mark, the write to the store and
 * the thumbnail fetches all wait for that clock, so their order can be checked to the millisecond.
 * Some tests skip the requests and call the merge and thumbnail functions directly.
 */
#include <QtTest>

#include "features/chat/message_list_fixture.h"
#include "features/chat/providers/message_list_merge.h"
#include "features/chat/providers/message_thumbnail_url.h"
#include "support/idle_probe.h"
#include "support/recording_image_cache.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

class TestMessageListLoading : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storedCopyThenServerPageMerge();
    void hasMoreCountsThePageAfterDeletedIds_data();
    void hasMoreCountsThePageAfterDeletedIds();
    void pageIsWrittenLaterAndReadMarkOnlyWhileActive();
    void pagingMovesTheCursorAndStopsOnFailure();
    void failedFirstRequestLeavesAnEmptyListAndPagingAsksForTheNewestPage();
    void catchUpAddsOnlyNewItemsInFront();
    void disposedListTakesNoLateReply();
    void requestUnderWayEndsWithTheFixture();
    void thumbnailsArePrefetchedLaterAndApart();
    void thumbnailUrls_data();
    void thumbnailUrls();
    void oneOlderPageAndOneCatchUpAtATime();
    void storedWalletLikeTextStaysText();
    void walletCopiesCollapse();
    void olderPageJoinsWhereItBelongs();
    void badPreferenceValuesReadAsEmpty();
};

// Follows one load through both stages: the stored rows appear while the request is under way,
// then the server's page is merged into them. The five rows differ in age, seq and status so that
// each merge rule has its own case.
void TestMessageListLoading::storedCopyThenServerPageMerge()
{
    MessageListFixture f;
    persistMessageItemsToIsarCache({f.stored("m5", 5, 10min), f.stored("old", 1, 900min),
                                    f.stored("pending", 0, 90s, MessageStatus::Sending),
                                    f.stored("stale", 0, 120s, MessageStatus::Sending),
                                    f.stored("lost", 0, 950min, MessageStatus::Failed)});
    boost::json::array page{f.message("m6", 6, 1), f.message("m5", 5, 3)};
    // Holding the reply back for 50 ms of the fake clock leaves time to look at the stored copy on
    // its own.
    f.backend.setRoute("GET", kListPath, FakeReply::envelope(0, "ok", page).after(50ms));

    // started() returns at once with a shared optional that gets its value when the load ends, so
    // the test can look on in between.
    const auto running = started(f.list->loadMessages());
    // The stored copy shows while the request runs.
    QCOMPARE(f.ids(), (QStringList{"pending", "stale", "m5", "old", "lost"}));
    // The limit for a message still being sent lies between these two: at 90 s it is shown as
    // Sending, at 120 s as Failed.
    QCOMPARE(f.list->state().at(0).status, MessageStatus::Sending);
    QCOMPARE(f.list->state().at(1).status, MessageStatus::Failed);
    // The request has to reach the server before the clock moves, so that the 50 ms run for a
    // reply already under way.
    QTRY_COMPARE(f.backend.requestsTo(kListPath).size(), 1);
    f.clock.advance(50ms);
    QTRY_VERIFY(running->has_value());

    // The held server item older than the page's newest and missing from it leaves; sending
    // and failed items stay; m5 keeps the stored time.
    QCOMPARE(f.ids(), (QStringList{"m6", "pending", "stale", "m5", "lost"}));
    // The page dates m5 three minutes back, the store ten. The stored time wins.
    QCOMPARE(f.list->state().at(3).createdAt, MessageListFixture::fixedNow() - 10min);
    // The stale row itself keeps its status.
    const auto row = IsarService::instance().tryIsar()->messageModels().filter().idEqualTo(heap("stale")).findFirst();
    QCOMPARE(MessageItem::fromMessageModel(*row).status, MessageStatus::Sending);
}

// A page of 30 counts as full and promises more. One deleted id brings 30 down to 29, which ends
// paging just as a short page does.
void TestMessageListLoading::hasMoreCountsThePageAfterDeletedIds_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("deleteOne");
    QTest::addColumn<bool>("hasMore");
    QTest::newRow("29") << 29 << false << false;
    QTest::newRow("30") << 30 << false << true;
    QTest::newRow("30, one deleted") << 30 << true << false;
}

// Loads one page and checks the item count, hasMore and the cursor together, because a deleted id
// affects the first two but not the third.
void TestMessageListLoading::hasMoreCountsThePageAfterDeletedIds()
{
    QFETCH(int, count);
    QFETCH(bool, deleteOne);
    QFETCH(bool, hasMore);
    MessageListFixture f;
    if (deleteOne)
        f.platform.preferences.setStringList(heap("deleted_messages_c1"), {heap("m90")});
    f.answerList(f.page(count, 100));
    f.load();
    QCOMPARE(f.list->hasMore(), hasMore);
    QCOMPARE(f.list->state().size(), deleteOne ? count - 1 : count);
    QVERIFY(!f.ids().contains("m90") || !deleteOne);
    // The page runs down from seq 100, so 30 messages end at 71 and 29 at 72. The deleted m90 lies
    // in the middle and does not move the cursor.
    QCOMPARE(f.list->oldestSeq(), std::optional<std::int64_t>(100 - count + 1));
}

// Runs once with the list on screen and once without, each time with a fresh fixture. Reading is
// marked 100 ms after the load and the page is in the store by 200 ms, so opening a chat does not
// wait for either.
void TestMessageListLoading::pageIsWrittenLaterAndReadMarkOnlyWhileActive()
{
    for (const bool active : {true, false}) {
        MessageListFixture f;
        f.answerList(f.page(3, 9));
        if (active)
            f.await(f.list->initialize());
        else
            f.load();
        // One millisecond before the first deferred step, nothing is stored and nothing is marked
        // read.
        f.clock.advance(99ms);
        QCOMPARE(f.storedCount(), 0);
        QVERIFY(!f.list->state().first().isRead);
        f.clock.advance(1ms);
        // One condition serves both passes: all items are read when the list is active, and none
        // is when it is not.
        for (const MessageItem &item : f.list->state())
            QCOMPARE(item.isRead && item.status == MessageStatus::Read, active);
        if (active) {
            QTRY_COMPARE(f.backend.requestsTo(kReadPath).size(), 1);
            // A single request covers the page by naming its newest seq.
            QCOMPARE(f.body(kReadPath).at("msg_seq").as_int64(), 9);
        }
        f.clock.advance(100ms);
        QCOMPARE(f.storedCount(), 3);
    }
}

// Follows the cursor, the oldest seq loaded, through several pages, back to the newest one and
// into a failure. Each page of 30 moves it down by 30: 71, then 41.
void TestMessageListLoading::pagingMovesTheCursorAndStopsOnFailure()
{
    MessageListFixture f;
    f.answerList(f.page(30, 100));
    f.load();
    QCOMPARE(f.list->oldestSeq(), std::optional<std::int64_t>(71));

    f.answerList(f.page(30, 70));
    f.await(f.list->loadMoreMessages());
    // The cursor goes out as before_seq, so the server answers with what lies below 71.
    QCOMPARE(f.backend.requestsTo(kListPath).last().queryValue("before_seq"), QStringLiteral("71"));
    QCOMPARE(f.list->state().size(), 60);
    QCOMPARE(f.list->oldestSeq(), std::optional<std::int64_t>(41));
    QCOMPARE(f.list->state().last().id, QStringLiteral("m41"));

    f.answerList(f.page(30, 40));
    f.await(f.list->loadMoreMessages());
    QCOMPARE(f.list->state().size(), 90);

    // Back at the newest page: only the first page stays, with the cursor on its oldest.
    f.answerList(f.page(30, 100));
    f.clock.advance(300ms); // past the client's window for a repeated GET
    f.load();
    QCOMPARE(f.list->state().size(), 30);
    QCOMPARE(f.list->oldestSeq(), std::optional<std::int64_t>(71));

    // A failed older page switches hasMore off, unlike a failed first request, which leaves it on.
    f.backend.setRoute("GET", kListPath, FakeReply::envelope(500, "boom"));
    f.await(f.list->loadMoreMessages());
    QVERIFY(!f.list->hasMore());
    const int asked = int(f.backend.requestsTo(kListPath).size());
    f.await(f.list->loadMoreMessages());
    // The second call must end without a request, so the count taken after the failure stays the
    // same.
    QCOMPARE(f.backend.requestsTo(kListPath).size(), asked);
}

// When the first load fails there is no cursor, yet hasMore stays true. Paging then acts as a
// retry, asking without before_seq and so getting the newest page.
void TestMessageListLoading::failedFirstRequestLeavesAnEmptyListAndPagingAsksForTheNewestPage()
{
    MessageListFixture f;
    f.backend.setRoute("GET", kListPath, FakeReply::envelope(1, "busy"));
    f.load();
    QVERIFY(f.list->state().isEmpty());
    QVERIFY(f.list->hasMore());
    f.answerList(f.page(2, 5));
    f.clock.advance(300ms); // past the client's window for a repeated GET
    f.await(f.list->loadMoreMessages());
    QVERIFY(!f.backend.requestsTo(kListPath).last().query.hasQueryItem("before_seq"));
    QCOMPARE(f.ids(), (QStringList{"m5", "m4"}));
}

// A catch-up sends the greatest seq held and adds what is new in front. Messages already held and
// ids that the user deleted are dropped from the reply.
void TestMessageListLoading::catchUpAddsOnlyNewItemsInFront()
{
    MessageListFixture f;
    f.answerList(f.page(2, 5));
    f.load();
    // Lets the deferred write of the first page finish, so the stored count of 3 below is made up
    // of m4, m5 and the newly caught up m6.
    f.clock.advance(200ms);
    f.platform.preferences.setStringList(heap("deleted_messages_c1"), {heap("m7")});
    // The deleted ids have been read and kept by now. Without this call the change to the
    // preference would go unseen and m7 would show up.
    f.list->preferences().forgetDeletedMessageIds();
    f.backend.setRoute("POST", kSyncPath,
                       FakeReply::envelope(0, "ok", boost::json::array{f.message("m5", 5, 0), f.message("m6", 6, 0),
                                                                       f.message("m7", 7, 0)}));
    f.await(f.list->deltaSyncAfterReconnect());
    QCOMPARE(f.body(kSyncPath).at("last_seq").as_int64(), 5);
    QCOMPARE(f.ids(), (QStringList{"m6", "m5", "m4"}));
    QTRY_COMPARE(f.storedCount(), 3);

    // Nothing new: nothing changes.
    f.backend.setRoute("POST", kSyncPath, FakeReply::envelope(0, "ok", boost::json::array{f.message("m6", 6, 0)}));
    const QList<MessageItem> before = f.list->state();
    f.await(f.list->deltaSyncAfterReconnect());
    QCOMPARE(f.list->state(), before);

    // Activation with items starts a catch-up on the next pass; an active list does not.
    f.list->setActive(true);
    // Two requests came from the awaited catch-ups, and activation adds the third.
    QTRY_COMPARE(f.backend.requestsTo(kSyncPath).size(), 3);
    f.list->setActive(true);
    // A whole load passes here, time enough for a catch-up to go out if the repeated activation
    // had started one.
    f.load();
    QCOMPARE(f.backend.requestsTo(kSyncPath).size(), 3);
}

// Disposing the list does not stop a request that is under way. Its coroutine still runs to the
// end, but the reply must reach neither the list nor the store.
void TestMessageListLoading::disposedListTakesNoLateReply()
{
    MessageListFixture f;
    f.backend.setRoute("GET", kListPath, FakeReply::envelope(0, "ok", f.page(3, 9)).after(50ms));
    const auto running = started(f.list->loadMessages());
    f.list->dispose();
    QTRY_COMPARE(f.backend.requestsTo(kListPath).size(), 1);
    f.clock.advance(50ms);
    QTRY_VERIFY(running->has_value());
    QVERIFY(f.list->state().isEmpty());
    // Far longer than the delay before a page is written, so a write left pending would have run
    // by now.
    f.clock.advance(1s);
    QCOMPARE(f.storedCount(), 0);
}

// The catch-up's coroutine holds the chat service, and through it the client, until its reply:
// a fixture torn down with the request still under way must end it while its clock stands.
void TestMessageListLoading::requestUnderWayEndsWithTheFixture()
{
    // Declared outside the block, because it has to tell how the coroutine ended after the fixture
    // is gone.
    std::shared_ptr<std::optional<bool>> running;
    {
        MessageListFixture f;
        f.answerList(f.page(2, 5));
        f.load();
        // The clock is not advanced in this test, so the reply is not due and the teardown itself
        // has to end the request.
        f.backend.setRoute("POST", kSyncPath, FakeReply::envelope(0, "ok", boost::json::array{}).after(1s));
        running = started(f.list->deltaSyncAfterReconnect());
        QTRY_COMPARE(f.backend.requestsTo(kSyncPath).size(), 1);
    }
    // Taken before the wait below, since a coroutine that ends during that wait did not end with
    // the fixture.
    const bool endedWithFixture = running->has_value();
    // The server is gone: a connection left open sees its close now, with the clock gone too.
    QVERIFY(IdleProbe::waitIdle(IdleProbe::patience));
    // Checked last because a failing QVERIFY leaves the function, and the wait for idle should
    // come first.
    QVERIFY(endedWithFixture);
}

// Image previews are fetched 500 ms after the load, one by one from the newest down, so that they
// do not compete with the list itself. Of the six images five are fetched.
void TestMessageListLoading::thumbnailsArePrefetchedLaterAndApart()
{
    MessageListFixture f;
    RecordingImageCache cache;
    boost::json::array page;
    for (int i = 0; i < 6; ++i) {
        boost::json::object m = f.message(("i" + std::to_string(i)).c_str(), 20 - i, i);
        m["type"] = 2;
        m["content"] = {{"media", {{"url", "/uploads/p" + std::to_string(i) + ".png"}}}};
        page.push_back(m);
    }
    f.answerList(page);
    f.load();
    f.clock.advance(499ms);
    QVERIFY(cache.prefetched.isEmpty());
    f.clock.advance(1ms);
    QCOMPARE(cache.prefetched.size(), 1);
    // The message carries a path, while the cache is handed a full address on the server.
    QVERIFY(cache.prefetched.first().endsWith("/uploads/p0.png"));
    QVERIFY(cache.prefetched.first().startsWith("http"));
    f.clock.advance(49ms);
    // At 549 ms there is still one fetch, so the second does not follow at once.
    QCOMPARE(cache.prefetched.size(), 1);
    f.clock.advance(1s);
    QCOMPARE(cache.prefetched.size(), 5);
}

// Gives a type, a source and the address expected from it. The "@" is filled in at run time
// because the server URL comes from the configuration.
void TestMessageListLoading::thumbnailUrls_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("url"); // "@" stands for the server URL; empty: nothing fetched
    const int image = int(MessageItemType::Image);
    const int video = int(MessageItemType::Video);
    QTest::newRow("image on the server") << image << "/uploads/a.png" << "@/uploads/a.png";
    QTest::newRow("image elsewhere") << image << "https://cdn.example/a.png" << "https://cdn.example/a.png";
    // A path without a leading slash gets one when it is joined to the server URL.
    QTest::newRow("relative image") << image << "media/a.png" << "@/media/a.png";
    QTest::newRow("video thumbnail") << video << "/uploads/v.jpg" << "@/uploads/v.jpg";
    // A video's thumbnail can be a file on this device. It starts with a slash like a server path
    // but must not be turned into an address.
    QTest::newRow("local video thumbnail") << video << "/home/alice/.cache/lanmere/v.jpg" << "";
    QTest::newRow("empty") << image << "" << "";
    QTest::newRow("voice") << int(MessageItemType::Voice) << "/uploads/a.m4a" << "";
}

// Calls thumbnailPrefetchUrl directly with an item made from the row; no request is involved.
void TestMessageListLoading::thumbnailUrls()
{
    QFETCH(int, type);
    QFETCH(QString, source);
    QFETCH(QString, url);
    MessageListFixture f;
    MessageItem item = MessageListFixture::stored("v", 1, 1min);
    // The type decides which field takes the source: a video is previewed by its thumbnail, the
    // others by their mediaUrl.
    item.type = MessageItemType(type);
    (item.type == MessageItemType::Video ? item.thumbnail : item.mediaUrl) = heap(source.toUtf8().constData());
    // An empty server URL would turn "@/uploads/a.png" into a bare path and make the comparison
    // meaningless.
    QVERIFY(!ApiConfig::serverUrl().isEmpty());
    const std::optional<QString> expected
        = url.isEmpty() ? std::nullopt : std::optional<QString>(url.replace(QLatin1Char('@'), ApiConfig::serverUrl()));
    QCOMPARE(message_list::thumbnailPrefetchUrl(item), expected);
}

// While an older page or a catch-up is under way, a second call of the same kind returns without a
// request of its own. The two kinds do not block each other.
void TestMessageListLoading::oneOlderPageAndOneCatchUpAtATime()
{
    MessageListFixture f;
    // Only local items: the catch-up is a full load, not "/message/sync".
    persistMessageItemsToIsarCache({MessageListFixture::stored("local", 0, 30s, MessageStatus::Sending)});
    f.answerList(f.page(30, 100));
    f.await(f.list->deltaSyncAfterReconnect());
    QVERIFY(f.backend.requestsTo(kSyncPath).isEmpty());
    // The local item has seq 0, so there is no point to sync from. The 30 messages of the full
    // load join it.
    QCOMPARE(f.list->state().size(), 31);

    f.backend.setRoute("GET", kListPath, FakeReply::envelope(0, "ok", f.page(30, 70)).after(50ms));
    f.backend.setRoute("POST", kSyncPath, FakeReply::envelope(0, "ok", boost::json::array{}).after(50ms));
    const auto paging = started(f.list->loadMoreMessages());
    const auto catchUp = started(f.list->deltaSyncAfterReconnect());
    // The clock stands still, so the first replies cannot have arrived. These two calls return
    // because the same work is already running.
    f.await(f.list->loadMoreMessages());
    f.await(f.list->deltaSyncAfterReconnect());
    QTRY_COMPARE(f.backend.requestsTo(kSyncPath).size(), 1);
    // One GET is the full load from before, the other the single older page.
    QTRY_COMPARE(f.backend.requestsTo(kListPath).size(), 2);
    f.clock.advance(50ms);
    QTRY_VERIFY(paging->has_value() && catchUp->has_value());
    // 31 items were held and the page adds 30. The empty catch-up adds none.
    QCOMPARE(f.list->state().size(), 61);
}

// Text that merely looks like a red packet's JSON must keep its type when it is read back from the
// store.
void TestMessageListLoading::storedWalletLikeTextStaysText()
{
    MessageListFixture f;
    MessageItem typed = MessageListFixture::stored("t", 3, 1min);
    typed.content = heap(R"({"red_packet_id":"rp1","total_amount":"888"})");
    persistMessageItemsToIsarCache({typed});
    // An empty page removes nothing, so the stored item, seq and all, stays in the list.
    f.answerList({});
    f.load();
    QCOMPARE(f.list->state().size(), 1);
    QCOMPARE(f.list->state().first().type, MessageItemType::Text);
}

// Copies of one wallet message share the id inside their JSON, and a single copy per id remains.
// Other messages pass through in their places.
void TestMessageListLoading::walletCopiesCollapse()
{
    const auto wallet = [](const char *id, std::int64_t seq, const char *body) {
        MessageItem item = MessageListFixture::stored(id, seq, 1min);
        item.type = MessageItemType::RedPacket;
        item.content = QString::fromUtf8(body);
        return item;
    };
    const MessageItem text = MessageListFixture::stored("t", 3, 1min);
    // The server's copy takes the local item's place; between server copies the greater seq wins.
    const QList<MessageItem> collapsed = message_list::dedupeWalletMessages(
        {wallet("local_rp_1700000000000", 0, R"({"id":"rp1"})"), text, wallet("s1", 4, R"({"id":" rp1"})"),
         wallet("s2", 2, R"({"id":"rp2"})"), wallet("s3", 5, R"({"id":"rp2"})"), wallet("s4", 1, R"({"id":"rp2"})")});
    QStringList ids;
    for (const MessageItem &item : collapsed)
        ids.append(item.id);
    // s1 matches the local item once the blank in " rp1" is ignored, and takes its place at the
    // front. For rp2 the seqs are 2, 5 and 1, so s3 stays.
    QCOMPARE(ids, (QStringList{"s1", "t", "s3"}));
}

// Joins an older page to the held items in two steps: first drop what is held already, then slot
// in the rest by time. Every item apart from the changed wallet ids has seq 1, so the order rests
// on time.
void TestMessageListLoading::olderPageJoinsWhereItBelongs()
{
    const auto item = [](const char *id, int minutesAgo) {
        return MessageListFixture::stored(id, 1, std::chrono::minutes(minutesAgo));
    };
    const auto idsOf = [](const QList<MessageItem> &items) {
        QStringList ids;
        for (const MessageItem &entry : items)
            ids.append(entry.id);
        return ids;
    };
    MessageItem heldWallet = item("w1", 7);
    heldWallet.type = MessageItemType::RedPacket;
    heldWallet.content = heap(R"({"id":"rp1"})");
    MessageItem pageWallet = heldWallet;
    // Another message id with the same wallet id: it can be recognised by the key inside the
    // content, not by its own id.
    pageWallet.id = heap("w2");
    const QList<MessageItem> held{item("m5", 5), heldWallet, item("m8", 8), item("m10", 10)}; // newest first

    // Held by id or by wallet key: left out; the rest newest first, slotted in between.
    const QList<MessageItem> fresh
        = message_list::olderPageItemsNotHeld(held, {item("m4", 4), item("m8", 8), pageWallet, item("m9", 9)});
    // m8 is dropped for its id and w2 for its wallet key. m4 stays although it is newer than all
    // held items.
    QCOMPARE(idsOf(fresh), (QStringList{"m4", "m9"}));
    QList<MessageItem> merged = held;
    message_list::insertNewestFirst(merged, fresh);
    QCOMPARE(idsOf(merged), (QStringList{"m4", "m5", "w1", "m8", "m9", "m10"}));

    // All older: appended; an equal time keeps the held item first.
    QList<MessageItem> appended = held;
    // "same" is as old as m10 and lands behind it, so held items do not shift when times are
    // equal.
    message_list::insertNewestFirst(appended, {item("same", 10), item("m11", 11)});
    QCOMPARE(idsOf(appended), (QStringList{"m5", "w1", "m8", "m10", "same", "m11"}));
}

// Preferences can hold text that does not parse or a value of another type. Both read as empty,
// and the list goes on loading.
void TestMessageListLoading::badPreferenceValuesReadAsEmpty()
{
    MessageListFixture f;
    f.platform.preferences.setString(heap("burn_state_c1"), heap("not json"));
    // A single string where a list of strings belongs. Were it taken as an id, m5 would be missing
    // from the load below.
    f.platform.preferences.setString(heap("deleted_messages_c1"), heap("m5"));
    QVERIFY(f.list->preferences().burnStateMap().isEmpty());
    QVERIFY(f.list->preferences().deletedMessageIds().isEmpty());
    // Flushing an empty map removes the key, and the unreadable text goes with it.
    f.list->preferences().flushBurnStateMap();
    QVERIFY(!f.platform.preferences.contains(heap("burn_state_c1")));
    // The ids of another type do not hide the message.
    f.answerList(boost::json::array{f.message("m5", 5, 1)});
    f.load();
    QCOMPARE(f.ids(), QStringList{"m5"});
}

// No GUI application is created; the core event loop is enough for these tests.
QTEST_GUILESS_MAIN(TestMessageListLoading)
#include "tst_message_list_loading.moc"

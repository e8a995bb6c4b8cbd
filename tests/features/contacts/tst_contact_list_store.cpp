/*
 * Runs the contact list store against a fake HTTP backend, a fake socket and a clock that the
 * tests move by hand. A test builds its own ContactsFixture, sets the replies, reads the store
 * from the container, wraps a store call in started() and waits until the returned holder has a
 * value. It then compares the list state, the rows in the local database and the requests the
 * backend recorded. A reply has to be registered before the call that needs it, and throttling,
 * freshness and delayed replies depend on the fixture's clock, so the order of clock steps and
 * calls is part of each test.
 */
#include <QSignalSpy>
#include <QtTest>

#include "core/services/api/api_client_provider.h"
#include "core/services/storage/isar.h"
#include "features/contacts/contact_test_support.h"
#include "features/contacts/contacts_store_fixture.h"
#include "features/contacts/providers/contact_cache.h"
#include "features/contacts/providers/contact_provider.h"
#include "support/heap_text.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kListPath = QStringLiteral("/api/v1/contact/list");
// The two queries differ only in the page number. A page of 500 rows counts as full, and a shorter
// one ends the paging.
const QString kPage1 = QStringLiteral("page=1&page_size=500");
const QString kPage2 = QStringLiteral("page=2&page_size=500");

// Parses with an explicit length, so the text needs no terminator. Bodies are compared as parsed
// values because spacing and key order then make no difference. Malformed text throws.
boost::json::value parsed(const QByteArray &text)
{
    return boost::json::parse(std::string_view(text.constData(), std::size_t(text.size())));
}

// "first..last (n)" for long lists, the ids themselves for short ones.
QString summary(const QList<ContactItem> &contacts)
{
    const QStringList ids = idsOf(contacts);
    // An empty list takes this branch too and gives an empty string, so first() and last() below
    // run only on lists of six ids or more. Ids 1 to 600 become "1..600 (600)"; the long form
    // shows just the ends and the count.
    if (ids.size() <= 5)
        return ids.join(QLatin1Char(','));
    return ids.first() + QStringLiteral("..") + ids.last() + QStringLiteral(" (%1)").arg(ids.size());
}

// Queries the database directly instead of going through ContactCache, so the tests can check raw
// columns such as createdAt and updatedAt. It is used only in tests whose fixture has a store.
QList<UserModel> cachedRows()
{
    return IsarService::instance().isar().userModels().filter().isContactEqualTo().findAll();
}

// Finds a row by id because the database order need not be the list order. Callers check the
// optional before they use the row.
std::optional<UserModel> cachedRow(const QString &id)
{
    for (const UserModel &row : cachedRows()) {
        if (row.id == id)
            return row;
    }
    return std::nullopt;
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot once per row of its
// _data twin. No state passes between tests, since each builds a new fixture.
class TestContactListStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cacheFirstThenServer();
    void withoutStoreTheServerStillFills();
    void paging_data();
    void paging();
    void emptyOrUnreadableReplyChangesNothing_data();
    void emptyOrUnreadableReplyChangesNothing();
    void throttleAndFreshness();
    void twoInitializeCallsShareOneFetch();
    void olderFetchNeverOverwritesANewerOne();
    void resetDropsFetchesUnderWay();
    void silentRefresh();
    void socketFramesPatchRows();
    void rebuiltClientDisposesTheStore();
    void repliesAfterDisposalAreDropped();
    void removeContact();
    void updateRemark_data();
    void updateRemark();
    void updateRemarkFailureChangesNothing();
    void shouldRefresh();
    void addContact();
};

// The cache starts with contact 1 and the server answers with 2 and 3, so a leftover cached row
// would show up in the final state or in the database.
void TestContactListStore::cacheFirstThenServer()
{
    ContactsFixture f;
    ContactItem cached;
    cached.id = QStringLiteral("1");
    cached.uuid = QStringLiteral("uuid-1");
    cached.name = QStringLiteral("Cached");
    cached.remark = QStringLiteral("备注");
    cached.username = QStringLiteral("cached");
    // Written with time zero, so the later timestamps checked below can only come from the server
    // load.
    QVERIFY(ContactCache::write({cached}, Timestamp::fromMsSinceEpoch(0)));

    boost::json::array rows = contactRows(2, 2);
    rows[0].as_object()["avatar"] = "avatars/2.png";
    rows[0].as_object()["remark"] = "同事";
    // The delay leaves a gap between the cache fill and the server's answer in which the first
    // state can be inspected.
    f.backend.setRoute("GET", kListPath, listReply(rows).after(1s));
    f.backend.setRoute("GET", QStringLiteral("/avatars/2.png"), FakeReply::raw("png", "image/png"));

    const auto contacts = f.container->read(contactListProvider);
    const auto done = started(contacts->loadFromServer());
    // Rebuilt from the cache at once: uuid = id, no remark.
    QCOMPARE(describe(contacts->state()), QStringList{"id=1 uuid=1 name=Cached username=cached"});
    QVERIFY(contacts->isLoaded());

    // The request has to be at the backend before the clock moves, so that the one-second step
    // covers the reply's delay.
    QVERIFY(f.backend.waitForRequests(kListPath));
    f.clock.advance(1s);
    QTRY_VERIFY(done->has_value());
    // The server sent the relative path "avatars/2.png"; the store shows it joined to the base
    // URL.
    const QString avatar = f.backend.baseUrl() + QStringLiteral("/avatars/2.png");
    QCOMPARE(describe(contacts->state()),
             (QStringList{"id=2 uuid=u2 name=User 2 remark=同事 avatar=" + avatar, "id=3 uuid=u3 name=User 3"}));

    // The cache holds the new list only, written with one time, without uuid and remark.
    const QList<UserModel> written = cachedRows();
    // Two rows, not three: the new list replaces cached contact 1 instead of being merged with it.
    QCOMPARE(written.size(), 2);
    for (const UserModel &row : written) {
        QCOMPARE(row.createdAt, Timestamp::fromSchedulerTime(f.clock.now()));
        QCOMPARE(row.updatedAt, row.createdAt);
        QVERIFY(row.isContact);
    }
    QStringList readBack = describe(*ContactCache::read()); // in the store's order
    readBack.sort();
    // The round trip through the cache loses detail: uuid u2 comes back as the id 2, the remark is
    // gone, and a username that was unset comes back as an empty one.
    QCOMPARE(readBack, (QStringList{"id=2 uuid=2 name=User 2 username= avatar=" + avatar, "id=3 uuid=3 name=User 3 username="}));

    // The avatars are fetched into the avatar cache.
    QVERIFY(f.backend.waitForRequests(QStringLiteral("/avatars/2.png")));
}

// Without a database the list still loads, but no avatar is fetched ahead. The row has an avatar
// so that a prefetch would have something to request.
void TestContactListStore::withoutStoreTheServerStillFills()
{
    ContactsFixture f(ContactsFixture::Store::None);
    boost::json::array rows = contactRows(1, 1);
    rows[0].as_object()["avatar"] = "avatars/1.png";
    f.backend.setRoute("GET", kListPath, listReply(rows));

    const auto contacts = f.container->read(contactListProvider);
    const auto done = started(contacts->loadFromServer());
    QVERIFY(f.runUntil([&] { return done->has_value(); }));
    QCOMPARE(idsOf(contacts->state()), QStringList{"1"});
    QVERIFY(contacts->isLoaded());
    QCOMPARE(AvatarCacheManager::prefetchesInFlight(), 0);
    QVERIFY(f.backend.expectNoRequest(QStringLiteral("/avatars/1.png")));
}

// Each row gives the raw bodies for the numbered pages, the body for a request without a page
// number, the queries expected in order and the resulting list in summary() form.
void TestContactListStore::paging_data()
{
    QTest::addColumn<QList<QByteArray>>("pages"); // replies to page 1, 2, …
    QTest::addColumn<QByteArray>("unpaged");
    QTest::addColumn<QStringList>("queries");
    QTest::addColumn<QString>("result");

    // Keeps only the body of a reply; paging() wraps it in a new reply when the request arrives.
    const auto body = [](const FakeReply &reply) { return reply.body; };
    const QByteArray empty = body(listReply({}));
    const QByteArray failed = body(FakeReply::envelope(500, "忙"));

    // 500 rows plus 100 reach the total of 600, so page 3 is not requested.
    QTest::newRow("two pages up to the total")
        << QList<QByteArray>{body(listReply(contactRows(1, 500), 600)), body(listReply(contactRows(501, 100), 600))}
        << empty << QStringList{kPage1, kPage2} << "1..600 (600)";
    // Page 2 repeats ids 1 to 500, so nothing new is added and paging ends at 500, although the
    // total says 1000 and a third page is ready.
    QTest::newRow("a page that adds nothing stops")
        << QList<QByteArray>{body(listReply(contactRows(1, 500), 1000)), body(listReply(contactRows(1, 500), 1000)),
                             body(listReply(contactRows(501, 10)))}
        << empty << QStringList{kPage1, kPage2} << "1..500 (500)";
    // With no total to go by, a full page means there may be more, so page 2 is requested and its
    // empty list ends the paging.
    QTest::newRow("a full page without total, then an empty one")
        << QList<QByteArray>{body(listReply(contactRows(1, 500))), empty} << empty << QStringList{kPage1, kPage2}
        << "1..500 (500)";
    // Three rows are fewer than 500, which ends the paging even though the total claims 99.
    QTest::newRow("a short page stops") << QList<QByteArray>{body(listReply(contactRows(1, 3), 99))} << empty
                                        << QStringList{kPage1} << "1,2,3";
    // " a" and "a  " both trim to "a", so contact 2 is dropped as a duplicate. Contact 3 has no
    // uuid and stays.
    QTest::newRow("uuids equal after trimming keep the first")
        << QList<QByteArray>{R"({"code":0,"data":{"list":[{"id":1,"uuid":" a"},{"id":2,"uuid":"a  "},{"id":3}]}})"}
        << empty << QStringList{kPage1} << "1,3";
    // The first row gets the key "5" from its id. The second has uuid "5" and the third a blank
    // uuid with id 5, so both collide with it and are dropped; 7 is new.
    QTest::newRow("a row without uuid is keyed by its id")
        << QList<QByteArray>{R"({"code":0,"data":{"list":[{"id":5},{"id":6,"uuid":"5"},{"id":5,"uuid":" "},{"id":7}]}})"}
        << empty << QStringList{kPage1} << "5,7";
    // The unpaged reply is taken as it stands: both rows have uuid "a" and both stay, unlike rows
    // collected from pages.
    QTest::newRow("an error on page 1 falls back to one unpaged GET, duplicates kept")
        << QList<QByteArray>{failed} << QByteArray(R"({"code":0,"data":{"list":[{"id":1,"uuid":"a"},{"id":1,"uuid":"a"}]}})")
        << QStringList{kPage1, QString()} << "1,1";
    QTest::newRow("page 1 without data falls back too")
        << QList<QByteArray>{R"({"code":0,"data":null})"} << QByteArray(R"({"code":0,"data":{"list":[{"id":9}]}})")
        << QStringList{kPage1, QString()} << "9";
    // Both requests fail, so the state stays empty, yet the load still completes.
    QTest::newRow("a failing fallback gives nothing") << QList<QByteArray>{failed} << failed
                                                      << QStringList{kPage1, QString()} << "";
    // An error reply on a later page ends the paging but keeps the 500 rows already collected, and
    // there is no unpaged fallback.
    QTest::newRow("an error on page 2 keeps page 1")
        << QList<QByteArray>{body(listReply(contactRows(1, 500), 600)), failed} << empty
        << QStringList{kPage1, kPage2} << "1..500 (500)";
    // Here page 2 arrives but a field has the wrong type. Unlike the error reply above, this
    // discards the 500 rows of page 1 as well.
    QTest::newRow("an unreadable page 2 fails the whole fetch")
        << QList<QByteArray>{body(listReply(contactRows(1, 500), 600)),
                             R"({"code":0,"data":{"list":[{"id":501,"is_online":"yes"}]}})"}
        << empty << QStringList{kPage1, kPage2} << "";
    // 500.9 counts as 500, so the full first page already meets the total. Without a total the
    // same page would lead to a request for page 2.
    QTest::newRow("a real total counts as whole")
        << QList<QByteArray>{body(listReply(contactRows(1, 500))).replace("\"list\"", "\"total\":500.9,\"list\"")}
        << empty << QStringList{kPage1} << "1..500 (500)";
}

void TestContactListStore::paging()
{
    QFETCH(QList<QByteArray>, pages);
    QFETCH(QByteArray, unpaged);
    QFETCH(QStringList, queries);
    QFETCH(QString, result);

    ContactsFixture f(ContactsFixture::Store::None);
    // Page 1 is index 0 of the list. A page beyond the prepared ones gets "{}", and the request
    // for it would still show up in the recorded queries.
    f.backend.setRoute("GET", kListPath, [pages, unpaged](const RecordedRequest &request) {
        const QString page = request.queryValue(QStringLiteral("page"));
        if (page.isEmpty())
            return FakeReply::jsonText(unpaged.toStdString());
        return FakeReply::jsonText(pages.value(page.toInt() - 1, "{}").toStdString());
    });
    const auto contacts = f.container->read(contactListProvider);
    const auto done = started(contacts->loadFromServer());
    QVERIFY(f.runUntil([&] { return done->has_value(); }));
    // Comparing the queries as well as the rows catches a request too many even when it adds no
    // contact.
    QCOMPARE(f.listQueries(), queries);
    QCOMPARE(summary(contacts->state()), result);
}

void TestContactListStore::emptyOrUnreadableReplyChangesNothing_data()
{
    // There is no column for the expected result, because every one of these replies has to leave
    // the list and the cache as they were.
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("empty list") << QByteArray(R"({"code":0,"data":{"list":[],"total":0}})");
    QTest::newRow("no list") << QByteArray(R"({"code":0,"data":{}})");
    QTest::newRow("is_online as text") << QByteArray(R"({"code":0,"data":{"list":[{"id":1,"is_online":"yes"}]}})");
    QTest::newRow("last_seen unparsable") << QByteArray(R"({"code":0,"data":{"list":[{"id":1,"last_seen":"soon"}]}})");
    QTest::newRow("list not a list") << QByteArray(R"({"code":0,"data":{"list":"1,2"}})");
    QTest::newRow("data not an object") << QByteArray(R"({"code":0,"data":[{"id":1}]})");
    QTest::newRow("not JSON") << QByteArray("<html>");
}

void TestContactListStore::emptyOrUnreadableReplyChangesNothing()
{
    QFETCH(QByteArray, reply);
    ContactsFixture f;
    f.backend.setRoute("GET", kListPath, listReply(contactRows(1, 3)));
    const auto contacts = f.container->read(contactListProvider);
    auto done = started(contacts->loadFromServer());
    QVERIFY(f.runUntil([&] { return done->has_value(); }));
    // Remembers the write time of the first load; a rewrite of the cache with the same rows would
    // change it.
    const Timestamp written = cachedRows().value(0).updatedAt;

    // 31 s is past the 30 s of freshness. Any sooner, the second plain load would be skipped and
    // the bad reply would never be read.
    f.clock.advance(31s);
    f.backend.setRoute("GET", kListPath, FakeReply::jsonText(reply.toStdString()));
    // Created after the first load, so it counts only changes made by the second one.
    QSignalSpy changes(contacts.get(), &NotifierBase::stateChanged);
    done = started(contacts->loadFromServer());
    QVERIFY(f.runUntil([&] { return done->has_value(); }));
    QVERIFY(f.listQueries().size() >= 2); // the not-JSON page 1 also tries the unpaged list
    QCOMPARE(changes.count(), 0);
    QCOMPARE(idsOf(contacts->state()), (QStringList{"1", "2", "3"}));
    const QList<UserModel> stored = cachedRows();
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored.value(0).updatedAt, written);
}

void TestContactListStore::throttleAndFreshness()
{
    ContactsFixture f(ContactsFixture::Store::None);
    f.backend.setRoute("GET", kListPath, listReply(contactRows(1, 2)));
    const auto contacts = f.container->read(contactListProvider);
    auto done = started(contacts->initialize());
    // A step of 0ms leaves the clock where it is while waiting, so the 200 ms below count from the
    // start of this fetch.
    QVERIFY(f.runUntil([&] { return done->has_value(); }, 0ms));
    QCOMPARE(f.listQueries().size(), 1);

    // Loaded: initialize does nothing; 200 ms after the start a plain load does nothing.
    QVERIFY(started(contacts->initialize())->has_value());
    f.clock.advance(200ms);
    QVERIFY(started(contacts->loadFromServer())->has_value());
    QCOMPARE(f.listQueries().size(), 1);

    // A forced one fetches: it waits out the client's repeat window instead of being
    // refused and taken for a failed first page.
    done = started(contacts->loadFromServer(true));
    // The 10ms steps move the clock on until the client's repeat window is over and the held-back
    // request can go out.
    QVERIFY(f.runUntil([&] { return done->has_value(); }, 10ms));
    QCOMPARE(f.listQueries(), (QStringList{kPage1, kPage1}));
    // Read when the forced fetch ends, shortly after its start. A check 31 s after this moment is
    // therefore also more than 30 s after the start.
    const auto forcedAt = f.clock.now();

    // Fresh for 30 s after that start (measured from the forced start).
    f.clock.setNow(forcedAt + 20s);
    QVERIFY(started(contacts->loadFromServer())->has_value());
    QCOMPARE(f.listQueries().size(), 2);
    f.clock.setNow(forcedAt + 31s);
    done = started(contacts->loadFromServer());
    QVERIFY(f.runUntil([&] { return done->has_value(); }, 0ms));
    QCOMPARE(f.listQueries().size(), 3);
}

void TestContactListStore::twoInitializeCallsShareOneFetch()
{
    ContactsFixture f(ContactsFixture::Store::None);
    // The delayed reply keeps the first fetch open while the second initialize() is called.
    f.backend.setRoute("GET", kListPath, listReply(contactRows(1, 2)).after(100ms));
    const auto contacts = f.container->read(contactListProvider);
    const auto first = started(contacts->initialize());
    const auto second = started(contacts->initialize());
    // Both calls have to complete, although only one request is recorded below.
    QVERIFY(f.runUntil([&] { return first->has_value() && second->has_value(); }));
    QCOMPARE(f.listQueries(), QStringList{kPage1});
    QCOMPARE(idsOf(contacts->state()), (QStringList{"1", "2"}));
}

void TestContactListStore::olderFetchNeverOverwritesANewerOne()
{
    ContactsFixture f;
    // The first fetch: a full page 1 at once, its page 2 only after 5 s. The second fetch's
    // page 1 is short and answers at once.
    int firstPages = 0;
    // The counter tells the two fetches apart, since both ask for the same page 1. The first gets
    // 500 rows of 600 and goes on to page 2; the next gets three rows and is finished.
    f.backend.setRoute("GET", kListPath, [&firstPages](const RecordedRequest &request) {
        if (request.queryValue(QStringLiteral("page")) == QLatin1String("2"))
            return listReply(contactRows(501, 100), 600).after(5s);
        return ++firstPages == 1 ? listReply(contactRows(1, 500), 600) : listReply(contactRows(1000, 3));
    });
    const auto contacts = f.container->read(contactListProvider);
    const auto older = started(contacts->loadFromServer(true));
    // Two requests mean that the older fetch has its page 1 and is now waiting for the slow page
    // 2.
    QVERIFY(f.backend.waitForRequests(kListPath, 2));

    // After one second, page 2 is still about four seconds away, so the newer fetch overtakes the
    // older one.
    f.clock.advance(1s);
    const auto newer = started(contacts->loadFromServer(true));
    QTRY_VERIFY(newer->has_value());
    QCOMPARE(idsOf(contacts->state()), (QStringList{"1000", "1001", "1002"}));

    // Six seconds in all release the late page 2. The older call completes, but its 600 rows are
    // dropped.
    f.clock.advance(5s);
    QTRY_VERIFY(older->has_value());
    QCOMPARE(f.listQueries(), (QStringList{kPage1, kPage2, kPage1}));
    QCOMPARE(idsOf(contacts->state()), (QStringList{"1000", "1001", "1002"}));
    // The cache follows the same rule as the state: it holds the three newer rows, not the 600
    // older ones.
    QCOMPARE(cachedRows().size(), 3);
}

void TestContactListStore::resetDropsFetchesUnderWay()
{
    ContactsFixture f;
    f.backend.setRoute("GET", kListPath, listReply(contactRows(1, 2)).after(1s));
    const auto contacts = f.container->read(contactListProvider);
    const auto done = started(contacts->loadFromServer());
    // The reset has to come after the request has left, otherwise there would be no late reply to
    // drop.
    QVERIFY(f.backend.waitForRequests(kListPath));

    // Signing out while the previous account's list is under way: it must not come back.
    contacts->reset();
    f.clock.advance(1s);
    QTRY_VERIFY(done->has_value());
    QVERIFY(contacts->state().isEmpty());
    // The dropped reply must not mark the store as loaded, because initialize() does nothing on a
    // loaded store.
    QVERIFY(!contacts->isLoaded());
    QVERIFY(cachedRows().isEmpty());

    // The next initialize loads again.
    f.backend.setRoute("GET", kListPath, listReply(contactRows(7, 1)));
    // The last fetch started about a second ago, but the 30 s of freshness do not hold back
    // initialize() after a reset.
    const auto again = started(contacts->initialize());
    QVERIFY(f.runUntil([&] { return again->has_value(); }));
    QCOMPARE(idsOf(contacts->state()), QStringList{"7"});
}

void TestContactListStore::silentRefresh()
{
    ContactsFixture f;
    const auto contacts = f.container->read(contactListProvider);

    // Nothing loaded yet: a forced load.
    f.backend.setRoute("GET", kListPath, FakeReply::jsonText(R"({"code":0,"data":{"list":[
        {"id":1,"uuid":"a","name":"Amy","bio":"old","username":"amy","phone":"1"},{"id":2,"name":"Bob"}]}})"));
    auto done = started(contacts->silentRefresh());
    QVERIFY(f.runUntil([&] { return done->has_value(); }, 0ms));
    QCOMPARE(idsOf(contacts->state()), (QStringList{"1", "2"}));

    // Within 500 ms of that start: nothing.
    f.clock.advance(400ms);
    // The call completes at once without a request: 400 ms is inside the 500 ms limit.
    QVERIFY(started(contacts->silentRefresh())->has_value());
    QCOMPARE(f.listQueries().size(), 1);

    // Only bio, last seen, uuid, username and phone differ: no state change, cache rewritten.
    f.clock.advance(1s);
    f.backend.setRoute("GET", kListPath, FakeReply::jsonText(R"({"code":0,"data":{"list":[
        {"id":1,"uuid":"b","name":"Amy","bio":"new","username":"amy2","phone":"2","last_seen":"2026-01-01T00:00:00Z"},
        {"id":2,"name":"Bob"}]}})"));
    // Set up after the first load and kept to the end, so its count runs across both of the
    // refreshes below.
    QSignalSpy changes(contacts.get(), &NotifierBase::stateChanged);
    done = started(contacts->silentRefresh());
    QVERIFY(f.runUntil([&] { return done->has_value(); }, 0ms));
    QCOMPARE(changes.count(), 0);
    // State and cache part here: the list keeps the old bio, while the database row already has
    // the new one.
    QCOMPARE(contacts->state().at(0).bio, std::optional<QString>(QStringLiteral("old")));
    const std::optional<UserModel> amy = cachedRow(QStringLiteral("1"));
    QVERIFY(amy);
    QCOMPARE(amy->bio, std::optional<QString>(QStringLiteral("new")));
    QCOMPARE(amy->updatedAt, Timestamp::fromSchedulerTime(f.clock.now()));

    // The same rows in another order count as a change.
    f.clock.advance(1s);
    f.backend.setRoute("GET", kListPath, FakeReply::jsonText(R"({"code":0,"data":{"list":[
        {"id":2,"name":"Bob"},{"id":1,"uuid":"b","name":"Amy"}]}})"));
    done = started(contacts->silentRefresh());
    QVERIFY(f.runUntil([&] { return done->has_value(); }, 0ms));
    // One change in total, caused by the new order; the refresh before it added none.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(idsOf(contacts->state()), (QStringList{"2", "1"}));
    // Four calls but three requests, since the one within 500 ms sent nothing.
    QCOMPARE(f.listQueries().size(), 3);
}

void TestContactListStore::socketFramesPatchRows()
{
    ContactsFixture f(ContactsFixture::Store::None);
    QVERIFY(f.connectSocket());
    // Contact 42 has a uuid and a name equal to its remark; contact 7 has neither uuid nor remark.
    // The frames below reach them in different ways.
    f.backend.setRoute("GET", kListPath, FakeReply::jsonText(R"({"code":0,"data":{"list":[
        {"id":42,"uuid":"u-42","name":"老王","remark":"老王","is_online":true,"last_seen":"2026-01-01T00:00:00Z"},
        {"id":7,"name":"Amy","avatar":"http://x/a.png"}]}})"));
    const auto contacts = f.container->read(contactListProvider);
    const auto done = started(contacts->loadFromServer());
    QVERIFY(f.runUntil([&] { return done->has_value(); }, 0ms));

    f.clock.advance(5s);
    // The numeric user_id 42 matches the row's id "42". Going offline sets the last-seen time to
    // the current clock time, replacing the one from the list.
    QVERIFY(f.deliver(QStringLiteral("user_status"), {{"user_id", 42}, {"is_online", false}}));
    QCOMPARE(contacts->state().at(0).isOnline, false);
    QCOMPARE(contacts->state().at(0).lastSeen, std::optional(Timestamp::fromSchedulerTime(f.clock.now())));

    // This frame finds the row by uuid. The nickname does not replace the name because the contact
    // has a remark, but the avatar and the bio are taken over.
    QVERIFY(f.deliver(QStringLiteral("user_profile"),
                      {{"user_id", "u-42"}, {"nickname", "Wang"}, {"avatar", "n.png"}, {"bio", "新签名"}}));
    // An empty nickname leaves "Amy" in place, whereas an empty avatar does replace the old one.
    QVERIFY(f.deliver(QStringLiteral("user_profile"), {{"user_id", "7"}, {"nickname", ""}, {"avatar", ""}}));
    // A frame without user_id matches no row and changes nothing.
    QVERIFY(f.deliver(QStringLiteral("user_profile"), {{"nickname", "nobody"}}));
    QCOMPARE(describe(contacts->state()),
             (QStringList{"id=42 uuid=u-42 name=老王 remark=老王 avatar=" + f.backend.baseUrl()
                              + "/n.png bio=新签名 lastSeen=2026-03-01T08:00:05.000Z",
                          "id=7 name=Amy avatar="}));
}

void TestContactListStore::rebuiltClientDisposesTheStore()
{
    ContactsFixture f(ContactsFixture::Store::None);
    // Holding this handle keeps the old store alive after the container lets go of it, so it can
    // still be examined.
    const auto old = f.container->read(contactListProvider);
    QCOMPARE(f.socket->handlerCount(QStringLiteral("user_status")), 1);
    QCOMPARE(f.socket->handlerCount(QStringLiteral("user_profile")), 1);

    // Only the client is invalidated; the store goes with it because it depends on that provider.
    // Its socket handlers must go too, or frames would still reach the old store.
    f.container->invalidate(apiClientProvider);
    QVERIFY(old->isDisposed());
    QCOMPARE(f.socket->handlerCount(QStringLiteral("user_status")), 0);
    QCOMPARE(f.socket->handlerCount(QStringLiteral("user_profile")), 0);

    const auto rebuilt = f.container->read(contactListProvider);
    QVERIFY(rebuilt != old);
    QCOMPARE(f.socket->handlerCount(QStringLiteral("user_status")), 1);
    // A disposed store does nothing at all.
    QVERIFY(started(old->loadFromServer(true))->has_value());
    // No requests at all, which also shows that reading the provider does not start a load by
    // itself.
    QVERIFY(f.backend.requests().isEmpty());
}

void TestContactListStore::repliesAfterDisposalAreDropped()
{
    ContactsFixture f;
    boost::json::array rows = contactRows(1, 1);
    rows[0].as_object()["avatar"] = "avatars/1.png";
    f.backend.setRoute("GET", kListPath, listReply(rows).after(1s));
    const auto contacts = f.container->read(contactListProvider);
    const auto done = started(contacts->loadFromServer());
    QVERIFY(f.backend.waitForRequests(kListPath));

    // The store is disposed while its request is open, so the reply arrives for a store that is no
    // longer in use.
    f.container->invalidate(contactListProvider);
    f.clock.advance(1s);
    // The waiting caller still gets its completion, while state, cache and avatar prefetch stay
    // untouched.
    QTRY_VERIFY(done->has_value());
    QVERIFY(contacts->state().isEmpty());
    QVERIFY(cachedRows().isEmpty());
    QCOMPARE(AvatarCacheManager::prefetchesInFlight(), 0);
}

void TestContactListStore::removeContact()
{
    ContactsFixture f;
    // The text "b" is the uuid of contact 2 and the id of the third row, so a single removal has
    // to match both fields.
    f.backend.setRoute("GET", kListPath, FakeReply::jsonText(R"({"code":0,"data":{"list":[
        {"id":1,"uuid":"a"},{"id":2,"uuid":"b"},{"id":"b","uuid":"c"},{"id":3}]}})"));
    const auto contacts = f.container->read(contactListProvider);
    const auto loaded = started(contacts->loadFromServer());
    QVERIFY(f.runUntil([&] { return loaded->has_value(); }, 0ms));
    const QString userId = heapText("b");
    // The replies are used up in order: the first DELETE succeeds, the second is refused.
    f.backend.setRoute("DELETE", QStringLiteral("/api/v1/contact/b"),
                       QList<FakeReply>{FakeReply::envelope(0, "ok"), FakeReply::envelope(404, "不是好友")});

    auto removed = started(contacts->removeContact(userId));
    QVERIFY(f.runUntil([&] { return removed->has_value(); }, 0ms));
    // The first star reaches the optional that says the call has finished, the second the bool it
    // returned.
    QCOMPARE(**removed, true);
    QCOMPARE(idsOf(contacts->state()), (QStringList{"1", "3"})); // by uuid and by id
    QCOMPARE(cachedRows().size(), 4); // the cache is left to the next load

    // Again: the request still goes out and the server's answer decides.
    removed = started(contacts->removeContact(userId));
    QVERIFY(f.runUntil([&] { return removed->has_value(); }, 0ms));
    QCOMPARE(**removed, false);
    QCOMPARE(f.backend.requestCount(QStringLiteral("/api/v1/contact/b")), 2);
    QCOMPARE(idsOf(contacts->state()), (QStringList{"1", "3"}));

    // Ids from outside stay one segment; a blank id sends nothing.
    f.backend.setRoute("DELETE", QStringLiteral("/api/v1/contact/..%2Fuser%3Fx"), FakeReply::envelope(0, "ok"));
    // The slash is sent as %2F and the question mark as %3F, so the id can neither add a path
    // segment nor start a query.
    removed = started(contacts->removeContact(heapText("../user?x")));
    QVERIFY(f.runUntil([&] { return removed->has_value(); }, 0ms));
    QCOMPARE(**removed, true);
    // Counts requests to all paths, so a blank id that went to some other route would be noticed
    // too.
    const int before = int(f.backend.requests().size());
    for (const QString &blank : {QString(), heapText("  ")}) {
        removed = started(contacts->removeContact(blank));
        QVERIFY(f.runUntil([&] { return removed->has_value(); }, 0ms));
        QCOMPARE(**removed, false);
    }
    QCOMPARE(int(f.backend.requests().size()), before);
}

// Each row gives the contact as the server first lists it, the remark as typed, the text expected
// in the PUT body and the row shown before the reload.
void TestContactListStore::updateRemark_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("shown"); // the row until the reload answers

    QTest::newRow("trimmed into remark and name") << QByteArray(R"({"id":5,"uuid":"u5","name":"Amy","username":"amy"})")
                                                  << "  小A  " << "小A" << "id=5 uuid=u5 name=小A remark=小A username=amy";
    // The blank trims to an empty remark. The name equals the old remark, so it is replaced by the
    // username.
    QTest::newRow("cleared shows the username") << QByteArray(R"({"id":5,"uuid":"u5","name":"小A","remark":"小A","username":"amy"})")
                                                << " " << "" << "id=5 uuid=u5 name=amy remark= username=amy";
    // The name equals the old remark here too, but with no username to fall back on it stays.
    QTest::newRow("cleared without username keeps the name")
        << QByteArray(R"({"id":5,"uuid":"u5","name":"小A","remark":"小A"})") << "" << "" << "id=5 uuid=u5 name=小A remark=";
    // With no old remark, "Amy" is the contact's own name and stays, although there is a username.
    QTest::newRow("cleared without an old remark keeps the name")
        << QByteArray(R"({"id":5,"uuid":"u5","name":"Amy","username":"amy"})") << "" << ""
        << "id=5 uuid=u5 name=Amy remark= username=amy";
}

void TestContactListStore::updateRemark()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, remark);
    QFETCH(QString, sent);
    QFETCH(QString, shown);

    ContactsFixture f;
    // The second list has no contact 6 and gives contact 5 another name, so the reloaded state
    // cannot be mistaken for the local edit.
    f.backend.setRoute("GET", kListPath,
                       QList<FakeReply>{FakeReply::jsonText("{\"code\":0,\"data\":{\"list\":[" + row.toStdString()
                                                            + R"(,{"id":6,"name":"Bob"}]}})"),
                                        FakeReply::jsonText(R"({"code":0,"data":{"list":[{"id":5,"name":"服务器"}]}})")});
    f.backend.setRoute("PUT", QStringLiteral("/api/v1/contact/u5/remark"), FakeReply::envelope(0, "ok"));
    const auto contacts = f.container->read(contactListProvider);
    const auto loaded = started(contacts->loadFromServer());
    QVERIFY(f.runUntil([&] { return loaded->has_value(); }, 0ms));

    // Right after the load: the reload waits out the client's repeat window.
    const auto updated = started(contacts->updateRemark(heapText("u5"), remark));
    // Waits without moving the fixture's clock. The reload is thus still held back, and the
    // locally edited row can be seen before the server's list replaces it.
    QVERIFY(QTest::qWaitFor([&] { return f.backend.requestCount(QStringLiteral("/api/v1/contact/u5/remark")) == 1; }));
    QTRY_COMPARE(describe(contacts->state()).value(0), shown);
    QCOMPARE(describe(contacts->state()).value(1), QStringLiteral("id=6 name=Bob"));
    const RecordedRequest put = f.backend.requestsTo(QStringLiteral("/api/v1/contact/u5/remark")).first();
    QCOMPARE(*put.json, parsed("{\"remark\":\"" + sent.toUtf8() + "\"}"));

    // Now the clock moves in 100ms steps, which lets the reload pass the repeat window.
    // updateRemark() completes only after that reload.
    QVERIFY(f.runUntil([&] { return updated->has_value(); }, 100ms));
    QCOMPARE(**updated, true);
    QCOMPARE(f.listQueries(), (QStringList{kPage1, kPage1}));
    QCOMPARE(describe(contacts->state()), QStringList{"id=5 name=服务器"});
}

void TestContactListStore::updateRemarkFailureChangesNothing()
{
    ContactsFixture f;
    f.backend.setRoute("GET", kListPath, FakeReply::jsonText(R"({"code":0,"data":{"list":[{"id":5,"name":"Amy"}]}})"));
    f.backend.setRoute("PUT", QStringLiteral("/api/v1/contact/5/remark"), FakeReply::envelope(403, "不是好友"));
    const auto contacts = f.container->read(contactListProvider);
    const auto loaded = started(contacts->loadFromServer());
    QVERIFY(f.runUntil([&] { return loaded->has_value(); }, 0ms));

    auto updated = started(contacts->updateRemark(heapText("5"), heapText("x")));
    QVERIFY(f.runUntil([&] { return updated->has_value(); }));
    QCOMPARE(**updated, false);
    // A refused remark leaves the row alone and starts no reload: the row is edited only once the
    // server has agreed.
    QCOMPARE(describe(contacts->state()), QStringList{"id=5 name=Amy"});
    QCOMPARE(f.listQueries().size(), 1);

    updated = started(contacts->updateRemark(heapText(" "), heapText("x")));
    QVERIFY(f.runUntil([&] { return updated->has_value(); }, 0ms));
    QCOMPARE(**updated, false);
    // One GET and one PUT; the blank id was turned down before any request went out.
    QCOMPARE(f.backend.requests().size(), 2);
}

void TestContactListStore::shouldRefresh()
{
    ContactsFixture f(ContactsFixture::Store::None);
    f.backend.setRoute("GET", kListPath, listReply(contactRows(1, 1)));
    const auto contacts = f.container->read(contactListProvider);
    // Nothing has been fetched yet, so a refresh is due.
    QVERIFY(contacts->shouldRefresh());

    const auto start = f.clock.now();
    const auto done = started(contacts->loadFromServer());
    // Already false while the request is open: the fetch time is set when the load starts, not
    // when the reply arrives.
    QVERIFY(!contacts->shouldRefresh());
    QVERIFY(f.runUntil([&] { return done->has_value(); }, 0ms));

    f.clock.setNow(start + 10s);
    // Empties the list but leaves the fetch time alone, so a reset does not make a refresh due.
    contacts->reset();
    QVERIFY(contacts->state().isEmpty());
    QVERIFY(!contacts->shouldRefresh()); // still the old fetch time
    // The limit is exclusive: at exactly 30 s the list still counts as fresh, and one microsecond
    // later it does not.
    f.clock.setNow(start + 30s);
    QVERIFY(!contacts->shouldRefresh());
    f.clock.setNow(start + 30s + 1us);
    QVERIFY(contacts->shouldRefresh());
}

void TestContactListStore::addContact()
{
    ContactsFixture f(ContactsFixture::Store::None);
    // The second list has one contact more, so a successful reload can be seen in the state.
    f.backend.setRoute("GET", kListPath,
                       QList<FakeReply>{listReply(contactRows(1, 1)), listReply(contactRows(1, 2))});
    f.backend.setRoute("POST", QStringLiteral("/api/v1/contact/add"),
                       QList<FakeReply>{FakeReply::envelope(0, "ok"), FakeReply::envelope(409, "已发送")});
    const auto contacts = f.container->read(contactListProvider);
    const auto loaded = started(contacts->loadFromServer());
    QVERIFY(f.runUntil([&] { return loaded->has_value(); }, 0ms));

    const QString userId = heapText("u-2");
    auto added = started(contacts->addContact(userId));
    // Steps of 100ms carry the clock over the repeat window, since the reload sends the same GET
    // as the load just before.
    QVERIFY(f.runUntil([&] { return added->has_value(); }, 100ms));
    QCOMPARE(**added, true);
    QCOMPARE(*f.backend.requestsTo(QStringLiteral("/api/v1/contact/add")).first().json, parsed(R"({"user_id":"u-2"})"));
    QCOMPARE(f.listQueries(), (QStringList{kPage1, kPage1}));
    // Contact 2 comes from the reloaded list; the POST reply carries no row.
    QCOMPARE(idsOf(contacts->state()), (QStringList{"1", "2"}));

    // Refused: false, nothing reloaded.
    added = started(contacts->addContact(userId));
    QVERIFY(f.runUntil([&] { return added->has_value(); }, 100ms));
    QCOMPARE(**added, false);
    QCOMPARE(f.listQueries().size(), 2);
}

// Starts a QCoreApplication without a GUI. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestContactListStore)
#include "tst_contact_list_store.moc"

/*
 * Runs the emoji store service against a fake backend, with preferences and a home folder of its
 * own for each test. Most tests set the server's replies, store local collections, run one or more
 * service tasks to their end, and then compare the returned data, the preferences and the requests
 * the backend recorded. They cover merging server and local data, the stamp that goes with a
 * write, the single retry after a conflict, the pack catalogue, and custom emoji pictures from
 * copy and upload to deletion. Virtual time stands still unless a test moves it, which makes file
 * names and times predictable.
 */
#include <QFile>
#include <QUuid>
#include <QtTest>

#include "features/chat/services/built_in_sticker_packs.h"
#include "features/chat/services/custom_emoji_folder.h"
#include "features/chat/services/emoji_store_local.h"
#include "features/chat/services/emoji_store_service.h"
#include "features/chat/services/emoji_store_fixture.h"
#include "support/heap_text.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The value is copied out of the temporary parse result. The text must be valid JSON, as the
// result is dereferenced straight away.
boost::json::value parsed(const char *text)
{
    return *json::parse(text);
}

// Works on lists of strings: as_array and as_string throw on another kind, which ends the test
// instead of hiding a wrong element.
QStringList texts(const boost::json::value &list)
{
    QStringList result;
    for (const boost::json::value &element : list.as_array())
        result.append(QString::fromStdString(std::string(element.as_string())));
    return result;
}

// Keeps the order of the items, so comparing the result checks their sorting as well as their
// presence.
QStringList ids(const QList<CustomEmojiItem> &items)
{
    QStringList result;
    for (const CustomEmojiItem &item : items)
        result.append(item.id);
    return result;
}

// A Boost.JSON object iterates in the order its members were inserted, so this shows the order of
// the keys in the body that was sent.
QStringList keysOf(const boost::json::object &object)
{
    QStringList keys;
    for (const auto &member : object)
        keys.append(QString::fromStdString(std::string(member.key())));
    return keys;
}

// A short write counts as a failure. The file is closed by its destructor on return, so the bytes
// are on hand for the code under test.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The local collections the tests start from.
void storeLocal(Preferences &prefs)
{
    // "bad-code" below has no known prefix and would not pass the limits. Where it is still in the
    // preferences later, the stored favourites were not rewritten.
    prefs.setStringList(QStringLiteral("installed_sticker_packs"), {"local_pack"});
    prefs.setStringList(QStringLiteral("favorite_emoji_codes"), {"emoji:🙂", "bad-code"});
    prefs.setString(QStringLiteral("custom_emoji_items"),
                    QString::fromUtf8(R"([{"id":"c1","path":"https://h/c1.png","created_at":"2024-01-01T00:00:00.000Z"}])"));
    prefs.setStringList(QStringLiteral("recent_emojis"), {"😀", "😁"});
    // The stamp is set too, so a write from this state carries a "base_updated_at". Tests that
    // skip these collections start without one.
    prefs.setString(QStringLiteral("emoji_store_cloud_updated_at"), QStringLiteral("2024-01-01T00:00:00.000Z"));
}

} // namespace

// Each test function builds its fixture as a local variable, so a data row starts with fresh
// preferences, a fresh backend and a reset catalogue, and nothing carries over from the row
// before.
class TestEmojiStoreService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadAllTakesTheServerCollections();
    void loadAllFallsBackToLocal_data();
    void loadAllFallsBackToLocal();
    void writeCarriesTheStampItKnows();
    void syncSignsAsTheSessionWithoutAKeyring();
    void conflictIsMergedAndSentOnce_data();
    void conflictIsMergedAndSentOnce();
    void conflictWithoutRecordEndsTheWrite_data();
    void conflictWithoutRecordEndsTheWrite();
    void packsAndFavorites();
    void recentEmojis();
    void catalogue();
    void catalogueWithoutUsablePacksIsBuiltInForTheRun_data();
    void catalogueWithoutUsablePacksIsBuiltInForTheRun();
    void addCustomEmojiFromPicture();
    void addCustomEmojiWhenTheUploadFails();
    void addCustomEmojiFromMissingFile();
    void pictureAddedWhileALoadIsOutStays();
    void deleteCustomEmojis();
    void pathOutsideTheFolderIsNeverALocalFile_data();
    void pathOutsideTheFolderIsNeverALocalFile();
    void pictureOfACustomEmoji_data();
    void pictureOfACustomEmoji();
};

void TestEmojiStoreService::loadAllTakesTheServerCollections()
{
    EmojiStoreFixture f;
    storeLocal(f.prefs());
    // The reply mixes good entries with ones to be dropped. " animated_faces " is a repeat once
    // trimmed, 7 becomes the text "7", null goes, "nope" has no prefix, "junk" is not an object,
    // and the item "empty" has nothing to show.
    f.backend.setRoute("GET", f.storePath, FakeReply::envelope(0, "ok", parsed(R"({
        "installed_pack_ids": ["animated_faces", " animated_faces ", 7, null],
        "favorite_codes": ["emoji:😂", "nope", "custom:c2"],
        "custom_emojis": [{"id":"c2","path":"https://h/c2.png","created_at":"2024-02-01T00:00:00Z"}, "junk",
                          {"id":"c1","path":"","remote_url":"https://h/server-c1.png","created_at":"2023-06-01T00:00:00Z"},
                          {"id":"empty","path":""}],
        "updated_at": "2024-03-01T18:00:00+08:00"})")));

    const std::optional<EmojiStoreData> data = f.run(EmojiStoreService::loadAll());
    QVERIFY(data);
    QCOMPARE(data->installedPackIds, (QStringList{"animated_faces", "7"}));
    QCOMPARE(data->favoriteCodes, (QStringList{"emoji:😂", "custom:c2"}));
    // The local c1 over the server's: the local path, the server's remote URL and time.
    QCOMPARE(ids(data->customEmojis), (QStringList{"c2", "c1"}));
    QCOMPARE(data->customEmojis[1].path, QStringLiteral("https://h/c1.png"));
    QCOMPARE(data->customEmojis[1].remoteUrl, std::optional<QString>(QStringLiteral("https://h/server-c1.png")));
    QCOMPARE(QString::fromStdString(data->customEmojis[1].createdAt.toIso8601Utc()), QStringLiteral("2023-06-01T00:00:00.000Z"));
    // The server's record has no recent emojis, so these come from the preferences even when the
    // load succeeds.
    QCOMPARE(data->recentEmojis, (QStringList{"😀", "😁"}));
    // 18:00 at +08:00 is stored as 10:00 UTC, so later writes send the stamp in one fixed form.
    QCOMPARE(data->cloudUpdatedAt, std::optional<QString>(QStringLiteral("2024-03-01T10:00:00.000Z")));

    // Stored locally, without a server write.
    QCOMPARE(f.prefs().getStringList(QStringLiteral("installed_sticker_packs")), data->installedPackIds);
    QCOMPARE(f.prefs().getStringList(QStringLiteral("favorite_emoji_codes")), data->favoriteCodes);
    QCOMPARE(f.prefs().getString(QStringLiteral("emoji_store_cloud_updated_at")), data->cloudUpdatedAt);
    // Reading the list back gives items equal to the returned ones, including c1's merged remote
    // URL and time.
    QCOMPARE(EmojiStoreService::loadCustomEmojis(), data->customEmojis);
    // The merged list differs from the server's, yet a load does not send it. It goes out with the
    // next write.
    QVERIFY(f.puts().isEmpty());
    const RecordedRequest get = f.backend.requestsTo(QString::fromLatin1(f.storePath)).value(0);
    QCOMPARE(get.header("Authorization"), QByteArray("Bearer emoji-token-7"));
}

void TestEmojiStoreService::loadAllFallsBackToLocal_data()
{
    QTest::addColumn<FakeReply>("reply");

    QTest::newRow("server error") << FakeReply::envelope(500, "boom", 500);
    // The data would be readable here, so this row shows that the envelope's code alone is enough
    // to refuse it.
    QTest::newRow("non-zero code") << FakeReply::envelope(1, "no", parsed(R"({"installed_pack_ids":["x"]})"));
    QTest::newRow("no data") << FakeReply::envelope(0, "ok");
    QTest::newRow("data not an object") << FakeReply::envelope(0, "ok", parsed(R"(["x"])"));
    // One member of the wrong kind spoils the whole record. Nothing is taken from such a reply,
    // not even members that could be read.
    QTest::newRow("list of the wrong kind") << FakeReply::envelope(0, "ok", parsed(R"({"installed_pack_ids":"x"})"));
    QTest::newRow("custom emojis of the wrong kind") << FakeReply::envelope(0, "ok", parsed(R"({"custom_emojis":{}})"));
    QTest::newRow("malformed body") << FakeReply::jsonText(R"({"code":0,"data":{)");
    QTest::newRow("dropped") << FakeReply::dropped();
}

void TestEmojiStoreService::loadAllFallsBackToLocal()
{
    QFETCH(FakeReply, reply);
    EmojiStoreFixture f;
    storeLocal(f.prefs());
    f.backend.setRoute("GET", f.storePath, reply);

    // The step moves virtual time on by 100 ms at a time, so retry delays in the client can run
    // out instead of holding the task up.
    const std::optional<EmojiStoreData> data = f.run(EmojiStoreService::loadAll(), std::chrono::milliseconds(100));
    QVERIFY(data);
    QCOMPARE(data->installedPackIds, QStringList{"local_pack"});
    // The returned codes have passed the limits, although the stored list has not: "bad-code" is
    // missing here.
    QCOMPARE(data->favoriteCodes, QStringList{"emoji:🙂"});
    QCOMPARE(ids(data->customEmojis), QStringList{"c1"});
    QCOMPARE(data->recentEmojis, (QStringList{"😀", "😁"}));
    QCOMPARE(data->cloudUpdatedAt, std::optional<QString>(QStringLiteral("2024-01-01T00:00:00.000Z")));
    // The stored list still has "bad-code", so falling back reads the preferences without writing
    // them.
    QCOMPARE(f.prefs().getStringList(QStringLiteral("favorite_emoji_codes")), (QStringList{"emoji:🙂", "bad-code"}));
    QVERIFY(f.puts().isEmpty());
}

void TestEmojiStoreService::writeCarriesTheStampItKnows()
{
    EmojiStoreFixture f;
    // The stamp is one microsecond past eight o'clock at +08:00. A form that kept only
    // milliseconds would lose that and send back a different stamp later.
    f.backend.setRoute("PUT", f.storePath, FakeReply::envelope(0, "ok", parsed(R"({"updated_at":"2024-05-01T08:00:00.000001+08:00"})")));

    // No stamp yet: no "base_updated_at"; the answer's stamp is kept.
    QVERIFY(f.run(EmojiStoreService::setFavoriteCodes({heapText("emoji:😀"), heapText("junk")})));
    QCOMPARE(f.puts().size(), 1);
    // The three collections go out even when empty, while the stamp is left out altogether and not
    // sent as null.
    QCOMPARE(keysOf(f.puts()[0]), (QStringList{"installed_pack_ids", "favorite_codes", "custom_emojis"}));
    QCOMPARE(texts(f.puts()[0].at("favorite_codes")), QStringList{"emoji:😀"});
    QCOMPARE(f.prefs().getStringList(QStringLiteral("favorite_emoji_codes")), QStringList{"emoji:😀"});
    QCOMPARE(f.prefs().getString(QStringLiteral("emoji_store_cloud_updated_at")),
             std::optional<QString>(QStringLiteral("2024-05-01T00:00:00.000001Z")));

    // The next write is based on it.
    QVERIFY(f.run(EmojiStoreService::setInstalledPackIds({heapText("p1")})));
    QCOMPARE(f.puts().size(), 2);
    // A write carries the whole record. Only the packs were changed, but the favourites stored by
    // the first write are sent again, since leaving them out would make the body incomplete.
    QCOMPARE(f.text(f.puts()[1]),
             QString::fromUtf8(R"({"installed_pack_ids":["p1"],"favorite_codes":["emoji:😀"],"custom_emojis":[],)"
                            R"("base_updated_at":"2024-05-01T00:00:00.000001Z"})"));

    // Without syncRemote nothing is sent.
    QVERIFY(f.run(EmojiStoreService::setInstalledPackIds({heapText("p2")}, false)));
    // The count stays at two while the preference below changes, so storing does not wait for or
    // depend on sending.
    QCOMPARE(f.puts().size(), 2);
    QCOMPARE(f.prefs().getStringList(QStringLiteral("installed_sticker_packs")), QStringList{"p2"});
}

void TestEmojiStoreService::syncSignsAsTheSessionWithoutAKeyring()
{
    EmojiStoreFixture f;
    // Reading, writing and removing in the secure store now fail. The fixture set the token on the
    // session client itself, so requests can still be signed from there.
    f.platform.secureStore.setFailing(InMemorySecureStore::Operation::Read | InMemorySecureStore::Operation::Write
                                      | InMemorySecureStore::Operation::Remove);
    f.backend.setRoute("GET", f.storePath, FakeReply::envelope(0, "ok", parsed(R"({"installed_pack_ids":["p1"]})")));
    f.backend.setRoute("GET", f.catalogPath, FakeReply::envelope(0, "ok", parsed(R"({"list":[]})")));
    f.backend.setRoute("PUT", f.storePath, FakeReply::envelope(0, "ok"));
    // This load is the first of the two reads of the store counted below; adding the pack causes
    // the other.
    QVERIFY(f.run(EmojiStoreService::loadAll()));
    QVERIFY(f.run(EmojiStoreService::loadPackCatalog()));
    QVERIFY(f.run(EmojiStoreService::addPack(heapText("p2"))));
    QCOMPARE(f.getCount(f.storePath), 2); // the load, then the read before the write
    QCOMPARE(f.getCount(f.catalogPath), 1);
    QCOMPARE(f.puts().size(), 1);
    // Going through the whole record of requests covers the write too, which carries the same
    // token as the reads.
    for (const RecordedRequest &request : f.backend.requests())
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer emoji-token-7"));
}

void TestEmojiStoreService::conflictIsMergedAndSentOnce_data()
{
    // "stamp" is what should be in the preferences once the write has ended, whichever way the
    // retry went.
    QTest::addColumn<FakeReply>("retryReply");
    QTest::addColumn<QString>("stamp");

    // An accepted retry is read for its stamp alone. The text where a list of ids belongs would
    // make a record unreadable, but does no harm here.
    QTest::newRow("retry accepted") << FakeReply::envelope(0, "ok", parsed(R"({"updated_at":"2024-04-02T00:00:00Z","installed_pack_ids":"ignored"})"))
                                    << "2024-04-02T00:00:00.000Z";
    // Without a new stamp, the one from the conflict's record stays.
    QTest::newRow("retry accepted without a stamp") << FakeReply::envelope(0, "ok") << "2024-04-01T00:00:00.000Z";
    // The second conflict is not merged and its stamp is not taken: April 1 from the first one is
    // kept, not April 3.
    QTest::newRow("second conflict") << FakeReply::envelope(409, "conflict", parsed(R"({"updated_at":"2024-04-03T00:00:00Z"})"))
                                     << "2024-04-01T00:00:00.000Z";
}

void TestEmojiStoreService::conflictIsMergedAndSentOnce()
{
    QFETCH(FakeReply, retryReply);
    QFETCH(QString, stamp);
    EmojiStoreFixture f;
    storeLocal(f.prefs());
    // The conflict reply carries the server's current record, which the service needs for merging.
    // It overlaps with the local data in local_pack, emoji:🙂 and c1, so the merge has repeats to
    // resolve.
    const boost::json::value server = parsed(R"({
        "installed_pack_ids": ["server_pack", "local_pack"],
        "favorite_codes": ["emoji:😂", "other", "emoji:🙂"],
        "custom_emojis": [{"id":"c1","path":"","remote_url":"https://h/s1.png","created_at":"2023-01-01T00:00:00Z"},
                          {"id":"s2","path":"https://h/s2.png","created_at":"2024-02-01T00:00:00Z"}],
        "updated_at": "2024-04-01T08:00:00+08:00"})");
    // The replies are used in order, so the first PUT meets the conflict and the second gets the
    // reply of the row.
    f.backend.setRoute("PUT", f.storePath, QList<FakeReply>{FakeReply::envelope(409, "conflict", server), retryReply});

    QVERIFY(f.run(EmojiStoreService::setInstalledPackIds({heapText("local_pack"), heapText("new_pack")})));
    const QList<boost::json::object> puts = f.puts();
    // Two is also the count in the row with a second conflict, so the write gives up after one
    // retry and cannot go round in circles.
    QCOMPARE(puts.size(), 2);
    // The first attempt is based on the stamp from the local collections, which is older than the
    // server's and explains the conflict.
    QCOMPARE(f.text(puts[0].at("base_updated_at")), QString::fromUtf8(R"("2024-01-01T00:00:00.000Z")"));
    // The server's ids come first, and local ones it lacks follow. local_pack is in both and keeps
    // the server's place.
    QCOMPARE(texts(puts[1].at("installed_pack_ids")), (QStringList{"server_pack", "local_pack", "new_pack"}));
    // "other" from the server and "bad-code" from the preferences both fall to the limits, and the
    // shared emoji:🙂 appears once.
    QCOMPARE(texts(puts[1].at("favorite_codes")), (QStringList{"emoji:😂", "emoji:🙂"}));
    // The server listed c1 first, but s2 leads here because it is newer: February 2024 against
    // January 2023. The merged c1 has the local path with the server's remote URL and time.
    QCOMPARE(f.text(puts[1].at("custom_emojis")),
             QString::fromUtf8(R"([{"id":"s2","path":"https://h/s2.png","created_at":"2024-02-01T00:00:00.000Z"},)"
                            R"({"id":"c1","path":"https://h/c1.png","remote_url":"https://h/s1.png","created_at":"2023-01-01T00:00:00.000Z"}])"));
    // The retry is based on the stamp from the conflict's record, 08:00 at +08:00 written as
    // midnight UTC. With the old stamp it would not rest on the record it was merged with.
    QCOMPARE(f.text(puts[1].at("base_updated_at")), QString::fromUtf8(R"("2024-04-01T00:00:00.000Z")"));

    // Only the stamp changed locally.
    QCOMPARE(f.prefs().getStringList(QStringLiteral("installed_sticker_packs")), (QStringList{"local_pack", "new_pack"}));
    // "bad-code" being here shows that the merged favourites, which went to the server, were not
    // written back to the preferences.
    QCOMPARE(f.prefs().getStringList(QStringLiteral("favorite_emoji_codes")), (QStringList{"emoji:🙂", "bad-code"}));
    QCOMPARE(ids(EmojiStoreService::loadCustomEmojis()), QStringList{"c1"});
    QCOMPARE(f.prefs().getString(QStringLiteral("emoji_store_cloud_updated_at")), std::optional<QString>(stamp));
}

void TestEmojiStoreService::conflictWithoutRecordEndsTheWrite_data()
{
    QTest::addColumn<FakeReply>("reply");

    // The record in this reply is readable. It still ends the write, because the 409 is the HTTP
    // status as well as the envelope's code.
    QTest::newRow("http 409") << FakeReply::envelope(409, "conflict", parsed(R"({"installed_pack_ids":[]})"), 409);
    QTest::newRow("envelope 409 without data") << FakeReply::envelope(409, "conflict");
    // A number where a list belongs makes the record unreadable, so there is nothing to merge with
    // and no second attempt.
    QTest::newRow("envelope 409 with an unreadable record") << FakeReply::envelope(409, "conflict", parsed(R"({"favorite_codes":5})"));
    // A readable record is not enough without the conflict code: another error is not answered
    // with a merge.
    QTest::newRow("other code") << FakeReply::envelope(500, "boom", parsed(R"({"installed_pack_ids":[]})"));
}

void TestEmojiStoreService::conflictWithoutRecordEndsTheWrite()
{
    QFETCH(FakeReply, reply);
    EmojiStoreFixture f;
    storeLocal(f.prefs());
    f.backend.setRoute("PUT", f.storePath, reply);

    // The task ends normally although the server refused the write, so callers do not learn of the
    // failure from it.
    QVERIFY(f.run(EmojiStoreService::setFavoriteCodes({heapText("emoji:😀")})));
    // One request means no retry, and the stamp below stays at the old value, so the next write is
    // still based on the last known record.
    QCOMPARE(f.puts().size(), 1);
    QCOMPARE(f.prefs().getString(QStringLiteral("emoji_store_cloud_updated_at")),
             std::optional<QString>(QStringLiteral("2024-01-01T00:00:00.000Z")));
}

void TestEmojiStoreService::packsAndFavorites()
{
    EmojiStoreFixture f;
    storeLocal(f.prefs());
    // The read before each change fails, so the changes below build on the local collections. With
    // a working reply the server's lists would come in as well.
    f.backend.setRoute("GET", f.storePath, FakeReply::envelope(503, "down", 503));
    f.backend.setRoute("PUT", f.storePath, FakeReply::envelope(0, "ok"));
    // Reads the preferences anew at each call, so every comparison sees the state after the latest
    // change.
    const auto favorites = [&] { return f.prefs().getStringList(QStringLiteral("favorite_emoji_codes")).value_or(QStringList()); };

    // Toggling one emoji twice leaves the favourites as they were (after their limits).
    QVERIFY(f.run(EmojiStoreService::toggleFavoriteEmoji(heapText("😀"))));
    // The new code goes to the end, and "bad-code" is gone because the list passes the limits when
    // it is saved.
    QCOMPARE(favorites(), (QStringList{"emoji:🙂", "emoji:😀"}));
    QVERIFY(f.run(EmojiStoreService::toggleFavoriteEmoji(heapText("😀"))));
    QCOMPARE(favorites(), QStringList{"emoji:🙂"});
    QVERIFY(f.run(EmojiStoreService::toggleFavoriteCustom(heapText("c1"))));
    QCOMPARE(favorites(), (QStringList{"emoji:🙂", "custom:c1"}));
    QCOMPARE(f.getCount(f.storePath), 3); // each change reads first
    QCOMPARE(f.puts().size(), 3);
    // The custom code is sent along with the emoji one, as both kinds share one list.
    QCOMPARE(texts(f.puts().last().at("favorite_codes")), (QStringList{"emoji:🙂", "custom:c1"}));

    const auto packs = [&] { return f.prefs().getStringList(QStringLiteral("installed_sticker_packs")).value_or(QStringList()); };
    // Adding a pack that is already installed neither repeats it nor moves it.
    QVERIFY(f.run(EmojiStoreService::addPack(heapText("local_pack"))));
    QCOMPARE(packs(), QStringList{"local_pack"});
    QVERIFY(f.run(EmojiStoreService::addPack(heapText("p2"))));
    QVERIFY(f.run(EmojiStoreService::addPack(heapText("p3"))));
    QCOMPARE(packs(), (QStringList{"local_pack", "p2", "p3"}));
    QVERIFY(f.run(EmojiStoreService::removePack(heapText("p2"))));
    QCOMPARE(packs(), (QStringList{"local_pack", "p3"}));
    // Removing an unknown id leaves the list and its order alone.
    QVERIFY(f.run(EmojiStoreService::removePack(heapText("absent"))));
    QCOMPARE(packs(), (QStringList{"local_pack", "p3"}));
    QCOMPARE(texts(f.puts().last().at("installed_pack_ids")), (QStringList{"local_pack", "p3"}));
}

void TestEmojiStoreService::recentEmojis()
{
    EmojiStoreFixture f;
    storeLocal(f.prefs());
    // The emoji is already second in the list. Using it again moves it to the front instead of
    // adding it twice.
    EmojiStoreService::addRecentEmoji(heapText("😁"));
    QCOMPARE(f.prefs().getStringList(QStringLiteral("recent_emojis")), (QStringList{"😁", "😀"}));
    // Twenty-nine new entries on top of two make 31, one over the limit of 30, and each goes to
    // the front, so 28 ends up first.
    for (int i = 0; i < 29; ++i)
        EmojiStoreService::addRecentEmoji(QString::number(i));
    const QStringList recent = f.prefs().getStringList(QStringLiteral("recent_emojis")).value_or(QStringList());
    QCOMPARE(recent.size(), 30);
    QCOMPARE(recent.first(), QStringLiteral("28"));
    QCOMPARE(recent.last(), QStringLiteral("😁")); // the oldest, 😀, dropped
    // Recent emojis stay on the device: neither a read nor a write goes to the server.
    QVERIFY(f.backend.requests().isEmpty());
}

void TestEmojiStoreService::catalogue()
{
    EmojiStoreFixture f;
    // Of the five entries two survive. The second p1 is a repeat and loses to the first, "junk" is
    // not an object, and the entry with an empty id cannot be addressed. In the first p1 the name
    // with a parent step is dropped as sticker and as preview, which leaves a.json for both.
    f.backend.setRoute("GET", f.catalogPath, FakeReply::envelope(0, "ok", parsed(R"({"list": [
        {"id":"p1","name":"One","description":"d","preview_emoji":"😀","preview_file":"../x.json","sticker_files":["../x.json","a.json"],"is_built_in":false},
        {"id":"p1","name":"Again","sticker_files":["b.json"]},
        "junk",
        {"id":"","name":"No id","sticker_files":["c.json"]},
        {"id":"p2","name":"Two","sticker_files":["c.json"],"is_built_in":true}]})")));

    // Two callers at once share one request; later calls use the kept copy.
    auto first = started(EmojiStoreService::loadPackCatalog());
    // The second call is made before the event loop below has delivered a reply, so there is no
    // finished catalogue it could use and it has to join the request under way.
    auto second = started(EmojiStoreService::loadPackCatalog());
    QTRY_VERIFY(first->has_value() && second->has_value());
    const QList<StickerPack> packs = **first;
    // Both callers get equal lists, so the one that joined does not end up with a partial or empty
    // result.
    QCOMPARE(**second, packs);
    QCOMPARE(packs.size(), 2);
    QCOMPARE(packs[0].id, QStringLiteral("p1"));
    QCOMPARE(packs[0].name, QStringLiteral("One"));
    QCOMPARE(packs[0].stickerFiles, QStringList{"a.json"});
    QCOMPARE(packs[0].previewFile, QStringLiteral("a.json"));
    QVERIFY(packs[1].isBuiltIn);
    // By now the catalogue is held in memory. The fixture clears it at both ends of its life, or a
    // test would see the packs of the one before.
    QCOMPARE(f.run(EmojiStoreService::loadPackCatalog()), std::optional<QList<StickerPack>>(packs));
    QCOMPARE(f.getCount(f.catalogPath), 1);
}

void TestEmojiStoreService::catalogueWithoutUsablePacksIsBuiltInForTheRun_data()
{
    QTest::addColumn<FakeReply>("reply");

    // One pack has an empty list of files and the other has none, so nothing is left after the
    // limits and the reply counts as unusable.
    QTest::newRow("no sticker files") << FakeReply::envelope(0, "ok", parsed(R"({"list":[{"id":"p","name":"n","sticker_files":[]},{"id":"q","name":"m"}]})"));
    // The reply is a success without a "list" member, which is treated like a list without packs.
    QTest::newRow("empty list") << FakeReply::envelope(0, "ok", parsed(R"({})"));
    QTest::newRow("list not an array") << FakeReply::envelope(0, "ok", parsed(R"({"list":{"id":"p","name":"n","sticker_files":["a.json"]}})"));
    // The pack in this reply is fine, so it is the code 2 that makes the service turn to the
    // built-in packs.
    QTest::newRow("non-zero code") << FakeReply::envelope(2, "no", parsed(R"({"list":[{"id":"p","name":"n","sticker_files":["a.json"]}]})"));
    QTest::newRow("server error") << FakeReply::envelope(500, "boom", 500);
}

void TestEmojiStoreService::catalogueWithoutUsablePacksIsBuiltInForTheRun()
{
    QFETCH(FakeReply, reply);
    EmojiStoreFixture f;
    f.backend.setRoute("GET", f.catalogPath, reply);
    QCOMPARE(f.run(EmojiStoreService::loadPackCatalog()), std::optional<QList<StickerPack>>(builtInStickerPacks()));
    // The server could now deliver a usable pack. It is not asked again, because the built-in
    // result is kept like a fetched one.
    f.backend.setRoute("GET", f.catalogPath,
                       FakeReply::envelope(0, "ok", parsed(R"({"list":[{"id":"p","name":"n","sticker_files":["a.json"]}]})")));
    QCOMPARE(f.run(EmojiStoreService::loadPackCatalog()), std::optional<QList<StickerPack>>(builtInStickerPacks()));
    // Still one request after two calls, so a server in trouble is not asked each time the
    // catalogue is needed.
    QCOMPARE(f.getCount(f.catalogPath), 1);
}

void TestEmojiStoreService::addCustomEmojiFromPicture()
{
    EmojiStoreFixture f;
    storeLocal(f.prefs());
    f.backend.setRoute("POST", f.uploadPath, FakeReply::envelope(0, "ok", parsed(R"({"url":"/uploads/e.png"})")));
    f.backend.setRoute("PUT", f.storePath, FakeReply::envelope(0, "ok"));
    // The folder's name has a dot and the file's name has none. Looking for the extension in the
    // whole path would find "v2/picture" instead of falling back to png.
    const QString pictures = f.home.filePath(QStringLiteral("pics.v2"));
    QVERIFY(QDir().mkpath(pictures));
    const QString picture = QDir(pictures).filePath(QStringLiteral("picture"));
    QVERIFY(writeFile(picture, "PNGDATA"));

    // The outer optional says whether the task ended in time, the inner one whether the service
    // made an item. Both have to be checked before use.
    const std::optional<std::optional<CustomEmojiItem>> added = f.run(EmojiStoreService::addCustomEmojiFromPath(heapText(picture.toUtf8().constData())));
    QVERIFY(added && *added);
    const CustomEmojiItem &item = **added;
    // The name of the copy comes from the scheduler's time in milliseconds, which the fixture has
    // set, so it can be foretold here.
    const QString copy = QDir(f.customFolder()).filePath(QStringLiteral("emoji_1709287200123.png"));
    QCOMPARE(item.path, copy);
    QVERIFY(QFile::exists(copy));
    QVERIFY(item.hasLocalPath());
    QCOMPARE(item.displayPath(), copy);
    // The server answered with a path of its own, which is stored as a full URL with the server's
    // address in front.
    QCOMPARE(item.remoteUrl, std::optional<QString>(f.backend.baseUrl() + QStringLiteral("/uploads/e.png")));
    QVERIFY(!QUuid::fromString(item.id).isNull());
    // The id is a random UUID and not derived from the time or the file, so adding the same
    // picture twice gives two items.
    QCOMPARE(QUuid::fromString(item.id).version(), QUuid::Random);

    const QList<RecordedRequest> uploads = f.backend.requestsTo(QString::fromLatin1(f.uploadPath));
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads[0].parts.size(), 1);
    QCOMPARE(uploads[0].parts[0].name, QByteArray("file"));
    // The uploaded file has a name made from the same time, not the picture's own name, and it
    // gets the png fallback as well.
    QCOMPARE(uploads[0].parts[0].fileName, QByteArray("custom_emoji_1709287200123.png"));
    QCOMPARE(uploads[0].parts[0].data, QByteArray("PNGDATA"));
    QCOMPARE(uploads[0].header("Authorization"), QByteArray("Bearer emoji-token-7"));

    // The new item goes in front of c1, and the stored list already has it when the task ends.
    QCOMPARE(ids(EmojiStoreService::loadCustomEmojis()), (QStringList{item.id, "c1"}));
    QCOMPARE(f.puts().size(), 1);
    // The path sent to the server is the one on this device. Another device cannot open it and has
    // to use the remote URL.
    QCOMPARE(f.text(f.puts()[0].at("custom_emojis").as_array()[0].at("path")), f.text(boost::json::value(copy.toStdString())));

    // A name with an extension keeps it, in its own case; the upload names it in lower case.
    f.clock.advance(std::chrono::milliseconds(1));
    const QString jpeg = QDir(pictures).filePath(QStringLiteral("shot.JPG"));
    QVERIFY(writeFile(jpeg, "JPEGDATA"));
    const auto second = f.run(EmojiStoreService::addCustomEmojiFromPath(jpeg));
    QVERIFY(second && *second);
    QCOMPARE(QFileInfo((*second)->path).fileName(), QStringLiteral("emoji_1709287200124.JPG"));
    QCOMPARE(f.backend.requestsTo(QString::fromLatin1(f.uploadPath)).value(1).parts.value(0).fileName,
             QByteArray("custom_emoji_1709287200124.jpg"));
}

void TestEmojiStoreService::addCustomEmojiWhenTheUploadFails()
{
    EmojiStoreFixture f;
    // The failed upload must not cost the user the picture: the item is made from the local copy
    // alone.
    f.backend.setRoute("POST", f.uploadPath, FakeReply::envelope(500, "boom", 500));
    f.backend.setRoute("PUT", f.storePath, FakeReply::envelope(0, "ok"));
    const QString picture = f.home.filePath(QStringLiteral("a.gif"));
    QVERIFY(writeFile(picture, "GIF89a"));

    const auto added = f.run(EmojiStoreService::addCustomEmojiFromPath(picture));
    QVERIFY(added && *added);
    QCOMPARE((*added)->remoteUrl, std::nullopt);
    QVERIFY((*added)->path.endsWith(QStringLiteral(".gif")));
    QCOMPARE(EmojiStoreService::loadCustomEmojis(), QList<CustomEmojiItem>{**added});
    // The item is sent to the server even without an upload, so the write does not depend on it.
    QCOMPARE(f.puts().size(), 1);
    // A missing remote URL is left out of the JSON altogether, so a reader does not meet a null or
    // an empty text.
    QVERIFY(!f.puts()[0].at("custom_emojis").as_array()[0].as_object().contains("remote_url"));
}

void TestEmojiStoreService::addCustomEmojiFromMissingFile()
{
    EmojiStoreFixture f;
    const auto missing = f.run(EmojiStoreService::addCustomEmojiFromPath(f.home.filePath(QStringLiteral("gone.png"))));
    QVERIFY(missing);
    // The task itself ends normally, and the empty inner optional tells the caller that no item
    // was made.
    QCOMPARE(*missing, std::nullopt);
    // The home folder exists, so a check for existence alone would let it through. It is refused
    // because it is not a file.
    const auto folder = f.run(EmojiStoreService::addCustomEmojiFromPath(f.home.path()));
    QVERIFY(folder);
    QCOMPARE(*folder, std::nullopt);
    // The picture is checked before the upload and the write, so a bad path leaves no trace on the
    // server or in the stored list.
    QVERIFY(f.backend.requests().isEmpty());
    QVERIFY(EmojiStoreService::loadCustomEmojis().isEmpty());
}

void TestEmojiStoreService::pictureAddedWhileALoadIsOutStays()
{
    EmojiStoreFixture f;
    storeLocal(f.prefs());
    // The server knows neither c1 nor the picture about to be added, so both can only come from
    // the local list.
    f.backend.setRoute("GET", f.storePath, FakeReply::envelope(0, "ok", parsed(R"({
        "installed_pack_ids": [], "favorite_codes": [],
        "custom_emojis": [{"id":"c2","path":"https://h/c2.png","created_at":"2024-02-01T00:00:00Z"}]})")));
    f.backend.setRoute("POST", f.uploadPath, FakeReply::envelope(0, "ok", parsed(R"({"url":"/uploads/e.png"})")));
    f.backend.setRoute("PUT", f.storePath, FakeReply::envelope(0, "ok"));
    const QString picture = f.home.filePath(QStringLiteral("picture.png"));
    QVERIFY(writeFile(picture, "PNGDATA"));

    // The load's request is held at the server while the picture is added.
    f.backend.setHangAll(true);
    const auto loaded = started(EmojiStoreService::loadAll());
    // Waits until the load's request has reached the server. Switching the hold off earlier could
    // let that request be answered at once, and the two tasks would no longer overlap.
    QVERIFY(f.backend.waitForRequests(QString::fromLatin1(f.storePath)));
    // From here new requests are answered, so the upload and the write go through while the load's
    // request remains held.
    f.backend.setHangAll(false);
    const auto added = f.run(EmojiStoreService::addCustomEmojiFromPath(picture));
    QVERIFY(added && *added);
    // The load now gets a record that lacks the new picture. It has to merge it with the local
    // list as it stands at this moment, not as it was when the load began.
    f.backend.releaseHung();
    QTRY_VERIFY_WITH_TIMEOUT(loaded->has_value(), kTaskHangMs);

    // The items run from newest to oldest: the added one from March, c2 from February and c1 from
    // January.
    const QStringList expected{(*added)->id, "c2", "c1"};
    QCOMPARE(ids((*loaded)->customEmojis), expected);
    QCOMPARE(ids(EmojiStoreService::loadCustomEmojis()), expected);
}

void TestEmojiStoreService::deleteCustomEmojis()
{
    EmojiStoreFixture f;
    f.backend.setRoute("POST", f.uploadPath, FakeReply::envelope(0, "ok", parsed(R"({"url":"https://cdn.example/e.png"})")));
    f.backend.setRoute("PUT", f.storePath, FakeReply::envelope(0, "ok"));
    const QString picture = f.home.filePath(QStringLiteral("a.png"));
    QVERIFY(writeFile(picture, "PNG"));
    const auto first = f.run(EmojiStoreService::addCustomEmojiFromPath(picture));
    // The copies are named by the time in milliseconds and share the extension, so moving the
    // clock keeps their names apart.
    f.clock.advance(std::chrono::milliseconds(5));
    const auto second = f.run(EmojiStoreService::addCustomEmojiFromPath(picture));
    QVERIFY(first && *first && second && *second);
    const CustomEmojiItem gone = **first;
    const CustomEmojiItem kept = **second;
    // The favourites are put straight into the preferences, so this step sends nothing. The emoji
    // between the two custom codes shows that the rest of the list keeps its order.
    f.prefs().setStringList(QStringLiteral("favorite_emoji_codes"),
                            {"custom:" + gone.id, "emoji:😀", "custom:" + kept.id});
    // Forgets the uploads and writes made so far, so that the counts below belong to the
    // deletions.
    f.backend.clearRequests();

    // An empty list of ids is no change, so no write is sent for it.
    QVERIFY(f.run(EmojiStoreService::deleteCustomEmojis({})));
    QVERIFY(f.backend.requests().isEmpty());

    // An unknown id is passed over without stopping the deletion of the known one.
    QVERIFY(f.run(EmojiStoreService::deleteCustomEmojis({gone.id, heapText("unknown")})));
    // The deleted item's copy goes from the disk with it, while the other copy, made from the same
    // picture, stays.
    QVERIFY(!QFile::exists(gone.path));
    QVERIFY(QFile::exists(kept.path));
    QCOMPARE(EmojiStoreService::loadCustomEmojis(), QList<CustomEmojiItem>{kept});
    // The favourite code of a deleted emoji is removed too, since it would otherwise point at an
    // item that no longer exists.
    QCOMPARE(f.prefs().getStringList(QStringLiteral("favorite_emoji_codes")),
             (QStringList{"emoji:😀", "custom:" + kept.id}));
    // One request covers the item and its favourite together, and it is the write: this change
    // does not read from the server first.
    QCOMPARE(f.backend.requests().size(), 1);
    QCOMPARE(f.puts().size(), 1);
    QCOMPARE(texts(f.puts()[0].at("favorite_codes")), (QStringList{"emoji:😀", "custom:" + kept.id}));
}

void TestEmojiStoreService::pathOutsideTheFolderIsNeverALocalFile_data()
{
    // The rows hold a keyword and not a path, because the temporary home folder is known only once
    // the fixture exists.
    QTest::addColumn<QString>("kind");

    QTest::newRow("absolute path elsewhere") << "elsewhere";
    QTest::newRow("parent step out of the folder") << "dotdot";
    QTest::newRow("link inside the folder to a file outside") << "link";
    QTest::newRow("relative path") << "relative";
}

void TestEmojiStoreService::pathOutsideTheFolderIsNeverALocalFile()
{
    QFETCH(QString, kind);
    EmojiStoreFixture f;
    f.backend.setRoute("PUT", f.storePath, FakeReply::envelope(0, "ok"));
    // The file lies two levels above the custom emoji folder, in the home folder itself, so two
    // parent steps lead from one to the other.
    const QString victim = f.home.filePath(QStringLiteral("victim.png"));
    QVERIFY(writeFile(victim, "precious"));
    QVERIFY(QDir().mkpath(f.customFolder()));
    QString path = victim;
    if (kind == u"dotdot") {
        // The text begins with the folder's path, so comparing beginnings without resolving the
        // parent steps would accept it.
        path = f.customFolder() + QStringLiteral("/../../victim.png");
    } else if (kind == u"link") {
        // Name and place are those of a genuine copy. Only following the link shows that the file
        // lies elsewhere.
        path = QDir(f.customFolder()).filePath(QStringLiteral("emoji_1.png"));
        QVERIFY(QFile::link(victim, path));
    } else if (kind == u"relative") {
        // A relative path depends on the working directory, so it does not count as being in the
        // folder even though it starts with the folder's name.
        path = QStringLiteral("custom_emojis/../victim.png");
    }
    QVERIFY(!CustomEmojiFolder::contains(path));

    // The members are inserted in the order the service writes them, because the last comparison
    // in this test is made on text.
    boost::json::object served;
    served["id"] = "outside";
    served["path"] = path.toStdString();
    served["remote_url"] = "https://cdn.example/outside.png";
    served["created_at"] = "2024-01-01T00:00:00Z";
    boost::json::object record;
    record["custom_emojis"] = boost::json::array{served};
    f.backend.setRoute("GET", f.storePath, FakeReply::envelope(0, "ok", record));

    const std::optional<EmojiStoreData> data = f.run(EmojiStoreService::loadAll());
    QVERIFY(data);
    QCOMPARE(data->customEmojis.size(), 1);
    const CustomEmojiItem &item = data->customEmojis[0];
    // The path is kept as the server sent it, and whether it counts as local is decided when the
    // item is used. Clearing it here would change the record for other devices.
    QCOMPARE(item.path, path);
    QVERIFY(!item.hasLocalPath());
    // With no usable local path the item is shown from its remote URL.
    QCOMPARE(item.displayPath(), QStringLiteral("https://cdn.example/outside.png"));

    QVERIFY(f.run(EmojiStoreService::deleteCustomEmojis({heapText("outside")})));
    // Deleting the item takes it out of the list but must leave the file alone, since the path
    // came from the server and could name any file the user can write.
    QVERIFY(QFile::exists(victim));
    QCOMPARE(f.puts().size(), 1);

    // Kept as it came when it goes back to the server.
    EmojiStoreLocal::saveCustomEmojis({item});
    // Setting the favourites, here to none, sends the whole record, and with it the custom emojis
    // to be compared.
    QVERIFY(f.run(EmojiStoreService::setFavoriteCodes({})));
    // The time gains its three fraction digits on the way. The remaining text, including the
    // outside path, has to match what was served.
    QCOMPARE(f.text(f.puts().last().at("custom_emojis")), f.text(boost::json::array{served}).replace(
        QStringLiteral("00:00:00Z"), QStringLiteral("00:00:00.000Z")));
}

void TestEmojiStoreService::pictureOfACustomEmoji_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("remote");
    // "local:" + a name in the custom emoji folder (made as a file); "<server>" is the server
    // ApiConfig points at.
    QTest::addColumn<QString>("shown");
    // The remote URL is usable too, so the row shows that a file in the folder has precedence.
    QTest::newRow("local copy first") << "local:c.png" << "https://cdn.example/c.png" << "local:c.png";
    QTest::newRow("remote only") << "" << "https://cdn.example/a.png" << "https://cdn.example/a.png";
    QTest::newRow("path is a web url") << "http://cdn.example/b.gif" << "" << "http://cdn.example/b.gif";
    // The path looks like a custom emoji folder, but not this device's, so the upload is used and
    // the path ignored.
    QTest::newRow("another device's file with its upload")
        << "/home/someone/Documents/custom_emojis/d.png" << "https://cdn.example/d.png" << "https://cdn.example/d.png";
    QTest::newRow("a server media reference") << "/uploads/images/e.png" << "" << "<server>/uploads/images/e.png";
    // A reference without a leading slash gets one when it is joined to the server's address.
    QTest::newRow("a relative remote reference") << "" << "uploads/f.png" << "<server>/uploads/f.png";
    // Without an upload the path is treated as a reference on the server. That may lead to nothing
    // there, but it does not open a local file by that name.
    QTest::newRow("another device's file alone") << "/home/someone/Documents/custom_emojis/g.png" << ""
                                                 << "<server>/home/someone/Documents/custom_emojis/g.png";
    QTest::newRow("a system file") << "/etc/passwd" << "" << "<server>/etc/passwd";
    // The file is made by the test, inside the temporary home folder, so it exists. It is the
    // place outside the folder, not a missing file, that turns it into a server reference.
    QTest::newRow("out of the folder by ..") << "local:../../.bashrc" << "" << "<server>/<folder>/../../.bashrc";
    // With neither path nor remote URL the result is an empty URL and not the server's bare
    // address.
    QTest::newRow("nothing") << "" << "" << "";
}

// The one rule the panel's tiles and the store's cards load a custom emoji's picture by: only
// a file in this device's folder is read locally; anything else the server stored is a media
// reference.
void TestEmojiStoreService::pictureOfACustomEmoji()
{
    QFETCH(QString, path);
    QFETCH(QString, remote);
    QFETCH(QString, shown);
    EmojiStoreFixture f;
    QVERIFY(QDir().mkpath(f.customFolder()));
    const QString folder = f.customFolder();
    const QString server = f.backend.baseUrl();
    const auto resolve = [&](QString text) {
        // Taking off the six characters of "local:" leaves a name that is joined to the folder.
        // Parent steps in it stay as they are, so the service has to deal with them.
        if (text.startsWith(u"local:"))
            return QDir(folder).filePath(text.mid(6));
        // The longer marker is replaced first. The folder's path already starts with a slash, and
        // replacing "<server>" alone beforehand would leave "/<folder>" behind unresolved.
        return text.replace(QStringLiteral("<server>/<folder>"), server + folder).replace(QStringLiteral("<server>"), server);
    };
    CustomEmojiItem item;
    item.id = heapText("c1");
    item.path = resolve(path);
    // An empty column means no remote URL at all, which is not the same as an empty text in the
    // optional.
    if (!remote.isEmpty())
        item.remoteUrl = remote;
    // The file has to exist before the picture is asked for, so that a local result does not
    // depend on a missing file.
    if (path.startsWith(u"local:"))
        QVERIFY(writeFile(item.path, "picture"));
    // A local file needs the file scheme to compare equal, while the other expectations are
    // complete URLs or empty.
    const QUrl expected = shown.startsWith(u"local:") ? QUrl::fromLocalFile(resolve(shown)) : QUrl(resolve(shown));
    const QUrl picture = EmojiStoreService::customEmojiPicture(item);
    QCOMPARE(picture, expected);
    // Holds for each row apart from its expected value: a wrong entry in the table cannot let a
    // file outside the folder through.
    QVERIFY(!picture.isLocalFile() || CustomEmojiFolder::contains(picture.toLocalFile()));
}

// The application made here has an event loop but no GUI, which is enough for the tasks and the
// fake backend. The moc output follows because the class is declared in this source file.
QTEST_GUILESS_MAIN(TestEmojiStoreService)
#include "tst_emoji_store_service.moc"

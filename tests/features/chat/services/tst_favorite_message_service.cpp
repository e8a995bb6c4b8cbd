/*
 * Checks how a favourite message becomes an entry and JSON, and how the service adds, lists and
 * removes entries per account. The first tests work on entries alone: an entry is built from a
 * message or from JSON, and what it gives back is compared with the expected text. The later ones
 * run the service against a preference store created afresh in each test, seeded with a list under
 * a `favorite_messages_v1` key or filled by a toggle, and then load the list again. Both groups
 * depend on a clock set to one fixed instant beforehand, because entries take the current time
 * from it.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/platform/platform.h"
#include "core/services/api/token_storage.h"
#include "core/utils/isar_utils.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"
#include "features/chat/services/favorite_message_service.h"
#include "support/fake_platform.h"
#include "support/heap_text.h"
#include "support/in_memory_preferences.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

constexpr std::int64_t kNowMs = 1709287200123; // 2024-03-01T10:00:00.123Z

// Builds a message dated one minute before kNowMs, so that a mix-up of created and collected times
// would show. The blanks around the content are deliberate: they must survive storing, while
// previews trim them.
MessageItem message(const char *id, const char *chatId = "chat-1")
{
    MessageItem item;
    item.id = heapText(id);
    item.chatId = heapText(chatId);
    item.senderId = heapText("u-7");
    item.senderName = heapText("Amy");
    item.content = heapText(" hello ");
    item.seq = 12;
    item.createdAt = Timestamp::fromMsSinceEpoch(kNowMs - 60000);
    return item;
}

FavoriteMessageEntry entryFrom(const char *json)
{
    // The parameter `json` does not hide the namespace, since a name before `::` is looked up only
    // among namespaces and types. The text has to parse to a JSON object.
    return FavoriteMessageEntry::fromJson(json::parse(json)->as_object());
}

// A stored list: `entries` as JSON objects.
QString listOf(std::initializer_list<const char *> entries)
{
    // Entries are pasted in verbatim, so a caller can also pass elements that are not objects. A
    // comma is added once the text is longer than the opening bracket: two entries a and b give
    // [a,b], and none gives [].
    QString text = QStringLiteral("[");
    for (const char *entry : entries)
        text += (text.size() > 1 ? QStringLiteral(",") : QString()) + QString::fromUtf8(entry);
    return text + u']';
}

// Keeps the list's order, so comparing the result checks sorting as well as membership.
QStringList idsOf(const QList<FavoriteMessageEntry> &entries)
{
    QStringList ids;
    for (const FavoriteMessageEntry &entry : entries)
        ids.append(entry.messageId);
    return ids;
}

} // namespace

// QtTest runs the private slots as tests and pairs each `_data` slot with the slot of the same
// name, which then runs once per row.
class TestFavoriteMessageService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each test function and each data row. Without it, the second that
    // toggleTwice adds to the shared clock would carry over into later tests.
    void init() { m_clock.setNow(Scheduler::TimePoint(std::chrono::milliseconds(kNowMs))); }

    void fromMessageAndJson();
    void readsLeniently_data();
    void readsLeniently();
    void previewText_data();
    void previewText();
    void storageAndDedupeKeys_data();
    void storageAndDedupeKeys();
    void toggleTwice();
    void toggleFindsByMessageIdToo();
    void accountsKeepTheirOwnLists();
    void unscopedAndAccountCopiesShowOnce();
    void blankAccountIsTheStoredUser();
    void damagedListLoadsEmptyOthersStillLoad();
    void removeFavorite();
    void failedSaveIsReported();

private:
    // One clock serves the whole run, and entries read it for the collected time and for times
    // missing from their JSON.
    ManualScheduler m_clock;
};

void TestFavoriteMessageService::fromMessageAndJson()
{
    MessageItem item = message("m-1");
    item.type = MessageItemType::Location;
    item.senderAvatar = heapText("/a.png");
    item.latitude = 31.5;
    item.longitude = 121.0;
    item.locationTitle = heapText("外滩");
    item.mediaDuration = 3000;
    const FavoriteMessageEntry entry = FavoriteMessageEntry::fromMessage(item, heapText("Family"));
    QCOMPARE(entry.collectedAt.toMsSinceEpoch(), kNowMs);
    QVERIFY(entry.canOpenLocation());
    // The comparison is on exact text, so key order counts too. Times are written as local time
    // without an offset, and the expected values are eight hours ahead of UTC: kNowMs is
    // 10:00:00.123Z and appears as 18:00:00.123. The test therefore needs a local zone of UTC+8.
    QCOMPARE(json::writeString(entry.toJson()),
             QString::fromUtf8(R"({"message_id":"m-1","message_seq":12,"chat_id":"chat-1","chat_name":"Family",)"
                               R"("sender_id":"u-7","sender_name":"Amy","sender_avatar":"/a.png","message_type":"location",)"
                               R"("content":" hello ","media_duration":3000,"location_latitude":31.5,"location_longitude":121.0,)"
                               R"("location_title":"外滩","created_at":"2024-03-01T17:59:00.123","collected_at":"2024-03-01T18:00:00.123"})"));
    // The written times carry no offset, so reading must take them in the same local zone that
    // writing used, or the entry would not come back equal.
    QCOMPARE(FavoriteMessageEntry::fromJson(entry.toJson()), entry);

    // A sequence number below 1 is left out; optional keys only when present.
    item = message("m-2");
    item.seq = 0;
    const boost::json::object minimal = FavoriteMessageEntry::fromMessage(item, QString()).toJson();
    QStringList keys;
    for (const auto &member : minimal)
        keys.append(QString::fromStdString(std::string(member.key())));
    // chat_name stays although the name passed in was empty, so it counts as a required key. The
    // parentheses around the list are needed because the macro would otherwise split its arguments
    // at the commas inside the braces.
    QCOMPARE(keys, (QStringList{"message_id", "chat_id", "chat_name", "sender_id", "sender_name", "message_type",
                                "content", "created_at", "collected_at"}));
}

void TestFavoriteMessageService::readsLeniently_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected"); // the entry written back

    // Missing text becomes empty, a missing type becomes text, and both missing times become the
    // clock's current time.
    QTest::newRow("empty object")
        << "{}"
        << R"({"message_id":"","chat_id":"","chat_name":"","sender_id":"","sender_name":"","message_type":"text","content":"","created_at":"2024-03-01T18:00:00.123","collected_at":"2024-03-01T18:00:00.123"})";
    // Numbers and numeric text convert both ways: id 42 becomes "42", seq "17" becomes 17, and
    // duration 2.9 is cut to 2. Longitude "east" is not a number and is dropped, while the
    // unreadable collected_at falls back to the current time.
    QTest::newRow("seq as numeric text, other values as text")
        << R"({"message_id":42,"message_seq":"17","media_duration":2.9,"location_latitude":"31.25","location_longitude":"east","created_at":"2024-01-01T00:00:00Z","collected_at":"junk"})"
        << R"({"message_id":"42","message_seq":17,"chat_id":"","chat_name":"","sender_id":"","sender_name":"","message_type":"text","content":"","media_duration":2,"location_latitude":31.25,"created_at":"2024-01-01T08:00:00.000","collected_at":"2024-03-01T18:00:00.123"})";
    // A value that cannot be converted is treated like a missing one: the boolean duration and the
    // seq "twelve" vanish from the output instead of turning into 1 or 0.
    QTest::newRow("seq as other text, nulls absent")
        << R"({"message_seq":"twelve","sender_avatar":null,"file_name":null,"message_type":null,"media_duration":true})"
        << R"({"message_id":"","chat_id":"","chat_name":"","sender_id":"","sender_name":"","message_type":"text","content":"","created_at":"2024-03-01T18:00:00.123","collected_at":"2024-03-01T18:00:00.123"})";
}

void TestFavoriteMessageService::readsLeniently()
{
    QFETCH(QString, json);
    QFETCH(QString, expected);
    QCOMPARE(json::writeString(FavoriteMessageEntry::fromJson(json::parseText(json)->as_object()).toJson()), expected);
}

void TestFavoriteMessageService::previewText_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<bool>("canOpenLocation");

    QTest::newRow("text") << R"({"message_type":"text","content":"  hi  "})" << "hi" << false;
    QTest::newRow("blank text") << R"({"message_type":"text","content":"  "})" << "[文本消息]" << false;
    QTest::newRow("unknown kind is text") << R"({"message_type":"hologram","content":"x"})" << "x" << false;
    // Only the bare type name is recognised; with a prefix it counts as unknown, and so previews
    // as text.
    QTest::newRow("unknown kind, blank") << R"({"message_type":"MessageItemType.image"})" << "[文本消息]" << false;
    QTest::newRow("image") << R"({"message_type":"image"})" << "[图片]" << false;
    QTest::newRow("video ignores content") << R"({"message_type":"video","content":"v"})" << "[视频]" << false;
    QTest::newRow("file with blanks") << R"({"message_type":"file","file_name":"  report.pdf "})" << "[文件] report.pdf" << false;
    QTest::newRow("file without name") << R"({"message_type":"file","file_name":"  "})" << "[文件]" << false;
    // The title wins over the address, and both are trimmed. Opening the location takes the
    // location type and both coordinates; the rows below each lack one of these.
    QTest::newRow("location title") << R"({"message_type":"location","location_title":" A ","location_address":"B","location_latitude":1,"location_longitude":2})"
                                    << "A" << true;
    QTest::newRow("location address") << R"({"message_type":"location","location_address":" B ","location_latitude":1})" << "B" << false;
    QTest::newRow("location bare") << R"({"message_type":"location"})" << "[位置]" << false;
    QTest::newRow("coordinates on text") << R"({"message_type":"text","location_latitude":1,"location_longitude":2})" << "[文本消息]" << false;
    QTest::newRow("red packet") << R"({"message_type":"redPacket","content":"{}"})" << "[红包]" << false;
    QTest::newRow("transfer") << R"({"message_type":"transfer"})" << "[转账]" << false;
    QTest::newRow("system") << R"({"message_type":"system"})" << "[系统消息]" << false;
    QTest::newRow("contact") << R"({"message_type":"contact"})" << "[名片]" << false;
    QTest::newRow("voice") << R"({"message_type":"voice"})" << "[语音]" << false;
    QTest::newRow("gif") << R"({"message_type":"gif"})" << "[GIF]" << false;
    QTest::newRow("call") << R"({"message_type":"call"})" << "[通话]" << false;
    QTest::newRow("poll") << R"({"message_type":"poll"})" << "[投票]" << false;
    QTest::newRow("sticker") << R"({"message_type":"sticker"})" << "[表情]" << false;
    QTest::newRow("audio") << R"({"message_type":"audio"})" << "[音频]" << false;
}

void TestFavoriteMessageService::previewText()
{
    QFETCH(QString, json);
    QFETCH(QString, preview);
    QFETCH(bool, canOpenLocation);
    const FavoriteMessageEntry entry = FavoriteMessageEntry::fromJson(json::parseText(json)->as_object());
    QCOMPARE(entry.previewText(), preview);
    QCOMPARE(entry.canOpenLocation(), canOpenLocation);
}

void TestFavoriteMessageService::storageAndDedupeKeys_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("dedupeKey");

    // The key uses the first usable part in the order id, sequence, time, preview. Here the
    // trimmed id wins although a sequence number is present.
    QTest::newRow("message id") << R"({"chat_id":" c ","message_id":" m ","message_seq":4})" << "c::msg:m";
    QTest::newRow("sequence") << R"({"chat_id":"c","message_id":" ","message_seq":4})" << "c::seq:4";
    QTest::newRow("time") << R"({"chat_id":"c","created_at":"2024-01-01T00:00:00Z"})" << "c::time:1704067200000";
    // With no chat id, the `c::` style prefix is left out altogether.
    QTest::newRow("no chat") << R"({"message_id":"m"})" << "msg:m";
    // A creation time of zero milliseconds counts as no time, which lets the key fall through to
    // the preview. It has to be given explicitly, because an absent created_at would be read as
    // the current time. The hash is taken over the trimmed preview, "hi".
    QTest::newRow("preview hash")
        << R"({"chat_id":"c","content":" hi ","created_at":"1970-01-01T00:00:00Z"})"
        << QStringLiteral("c::preview:") + QString::number(fastHash(u"hi"));
}

void TestFavoriteMessageService::storageAndDedupeKeys()
{
    QFETCH(QString, json);
    QFETCH(QString, dedupeKey);
    QCOMPARE(FavoriteMessageEntry::fromJson(json::parseText(json)->as_object()).dedupeKey(), dedupeKey);
}

void TestFavoriteMessageService::toggleTwice()
{
    FakePlatform platform;
    const QString account = heapText("user-a");
    QCOMPARE(finished(FavoriteMessageService::toggleFavorite(account, message("m-0"), heapText("Chat"))), std::optional<bool>(true));
    // Gives m-1 a collected time one second after m-0, so the newest-first order expected below is
    // well defined.
    m_clock.advance(std::chrono::seconds(1));
    QCOMPARE(finished(FavoriteMessageService::toggleFavorite(account, message("m-1"), heapText("Chat"))), std::optional<bool>(true));
    QCOMPARE(idsOf(finished(FavoriteMessageService::loadFavorites(account))), (QStringList{"m-1", "m-0"}));

    // The result tells the new state: true after adding, false after removing.
    QCOMPARE(finished(FavoriteMessageService::toggleFavorite(account, message("m-1"), heapText("Chat"))), std::optional<bool>(false));
    QCOMPARE(idsOf(finished(FavoriteMessageService::loadFavorites(account))), QStringList{"m-0"});
    QVERIFY(platform.preferences.contains(QStringLiteral("favorite_messages_v1_user-a")));
    QVERIFY(!platform.preferences.contains(QStringLiteral("favorite_messages_v1")));
}

void TestFavoriteMessageService::toggleFindsByMessageIdToo()
{
    FakePlatform platform;
    // Collected under another chat id: the message id alone still finds it.
    platform.preferences.setString(QStringLiteral("favorite_messages_v1_a"),
                                   listOf({R"({"message_id":"m-1","chat_id":"old-chat"})"}));
    // The stored key is `old-chat::msg:m-1` and the message's is `chat-1::msg:m-1`, so the keys
    // differ and the match must come from the trimmed id. The toggle then removes the entry
    // instead of adding a second one.
    QCOMPARE(finished(FavoriteMessageService::toggleFavorite(heapText("a"), message(" m-1 "), QString())), std::optional<bool>(false));
    QVERIFY(finished(FavoriteMessageService::loadFavorites(heapText("a"))).isEmpty());
}

void TestFavoriteMessageService::accountsKeepTheirOwnLists()
{
    FakePlatform platform;
    QCOMPARE(finished(FavoriteMessageService::toggleFavorite(heapText("a"), message("m-a"), QString())), std::optional<bool>(true));
    // No user id is saved and no unscoped list exists here, so nothing else can feed into b's
    // load. Loading an empty result must not create a key for b either.
    QVERIFY(finished(FavoriteMessageService::loadFavorites(heapText("b"))).isEmpty());
    QVERIFY(!platform.preferences.contains(QStringLiteral("favorite_messages_v1_b")));
    // The account is trimmed before the key is built, so " a " reaches the same list as "a".
    QCOMPARE(idsOf(finished(FavoriteMessageService::loadFavorites(heapText(" a ")))), QStringList{"m-a"});
}

void TestFavoriteMessageService::unscopedAndAccountCopiesShowOnce()
{
    FakePlatform platform;
    platform.preferences.setString(QStringLiteral("favorite_messages_v1"),
                                   listOf({R"({"message_id":"m-1","chat_id":"c","chat_name":"unscoped","collected_at":"2024-01-01T00:00:00Z"})"}));
    platform.preferences.setString(QStringLiteral("favorite_messages_v1_a"),
                                   listOf({R"({"message_id":"m-1","chat_id":"c","chat_name":"scoped","collected_at":"2024-02-01T00:00:00Z"})",
                                           R"({"message_id":"m-2","chat_id":"c","collected_at":"2024-01-15T00:00:00Z"})"}));
    const QList<FavoriteMessageEntry> entries = finished(FavoriteMessageService::loadFavorites(heapText("a")));
    // Both copies of m-1 share the key `c::msg:m-1`, and the unscoped one is kept although it was
    // collected earlier. The order confirms it: m-1 dated 1 January sorts after m-2 of 15 January,
    // whereas the scoped copy of 1 February would have come first.
    QCOMPARE(idsOf(entries), (QStringList{"m-2", "m-1"}));
    QCOMPARE(entries[1].chatName, QStringLiteral("unscoped"));
    // Written back under the account's key; the unscoped list stays.
    const QList<FavoriteMessageEntry> again = finished(FavoriteMessageService::loadFavorites(heapText("a")));
    QCOMPARE(again, entries);
    QVERIFY(platform.preferences.getString(QStringLiteral("favorite_messages_v1_a"))->contains(QStringLiteral("unscoped")));
    QVERIFY(platform.preferences.contains(QStringLiteral("favorite_messages_v1")));
}

void TestFavoriteMessageService::blankAccountIsTheStoredUser()
{
    FakePlatform platform;
    QVERIFY(finished(TokenStorage::saveUserId(heapText("u-9"))));
    platform.preferences.setString(QStringLiteral("favorite_messages_v1_other"),
                                   listOf({R"({"message_id":"x","chat_id":"c"})"}));
    // A blank account resolves to the saved user id, so the entry lands under u-9. The list under
    // `other` belongs to neither account and must not appear in the loads below.
    QCOMPARE(finished(FavoriteMessageService::toggleFavorite(heapText("  "), message("m-1"), QString())), std::optional<bool>(true));
    QVERIFY(platform.preferences.contains(QStringLiteral("favorite_messages_v1_u-9")));
    QCOMPARE(idsOf(finished(FavoriteMessageService::loadFavorites(QString()))), QStringList{"m-1"});
    // An account's load also takes in the stored user's list.
    QCOMPARE(idsOf(finished(FavoriteMessageService::loadFavorites(heapText("new")))), QStringList{"m-1"});
}

void TestFavoriteMessageService::damagedListLoadsEmptyOthersStillLoad()
{
    FakePlatform platform;
    platform.preferences.setString(QStringLiteral("favorite_messages_v1"), QStringLiteral("not json ["));
    platform.preferences.setString(QStringLiteral("favorite_messages_v1_a"),
                                   listOf({R"({"message_id":"m-1"})", R"("junk")", R"(7)"}));
    // The unparsable unscoped list adds nothing, and inside a's list the elements that are not
    // objects are skipped one by one, leaving m-1.
    QCOMPARE(idsOf(finished(FavoriteMessageService::loadFavorites(heapText("a")))), QStringList{"m-1"});
    // This is valid JSON but an object rather than an array, so it loads as an empty list, not as
    // a single entry.
    platform.preferences.setString(QStringLiteral("favorite_messages_v1_b"), QStringLiteral(R"({"message_id":"m-1"})"));
    QVERIFY(finished(FavoriteMessageService::loadFavorites(heapText("b"))).isEmpty());
}

void TestFavoriteMessageService::removeFavorite()
{
    FakePlatform platform;
    platform.preferences.setString(QStringLiteral("favorite_messages_v1_a"),
                                   listOf({R"({"message_id":"m-1","chat_id":"c"})", R"({"message_id":"m-2","chat_id":"c"})"}));
    // Matching goes by trimmed ids, so this target has the same key as the stored m-1,
    // `c::msg:m-1`. None of its other fields need to be filled in.
    const FavoriteMessageEntry target = entryFrom(R"({"message_id":" m-1 ","chat_id":" c "})");
    QVERIFY(finished(FavoriteMessageService::removeFavorite(heapText("a"), target)));
    QCOMPARE(idsOf(finished(FavoriteMessageService::loadFavorites(heapText("a")))), QStringList{"m-2"});
}

void TestFavoriteMessageService::failedSaveIsReported()
{
    FakePlatform platform;
    InMemoryPreferences preferences;
    // Replaces the fake's store with one whose writes can be made to fail on demand.
    Platform::setPreferences(&preferences);
    QCOMPARE(finished(FavoriteMessageService::toggleFavorite(heapText("a"), message("m-1"), QString())), std::optional<bool>(true));
    preferences.failWrites = true;
    // A failed save gives an empty optional, which callers must tell apart from false, the answer
    // for a favourite that was removed.
    QCOMPARE(finished(FavoriteMessageService::toggleFavorite(heapText("a"), message("m-2"), QString())), std::nullopt);
    QVERIFY(!finished(FavoriteMessageService::removeFavorite(heapText("a"), entryFrom(R"({"message_id":"m-1","chat_id":"chat-1"})"))));
    preferences.failWrites = false;
    // Neither failed call may leave a trace: m-2 was not added and m-1 was not removed.
    QCOMPARE(idsOf(finished(FavoriteMessageService::loadFavorites(heapText("a")))), QStringList{"m-1"});
    // The local store is destroyed when this function returns, so the platform must stop pointing
    // at it.
    Platform::setPreferences(&platform.preferences);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include has to follow
// the class, because a Q_OBJECT class defined in a .cpp file gets its generated code compiled in
// here.
QTEST_GUILESS_MAIN(TestFavoriteMessageService)
#include "tst_favorite_message_service.moc"

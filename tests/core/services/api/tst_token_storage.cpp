/*
 * Runs the TokenStorage coroutines against in-memory stores and checks both the returned result
 * and what is left in the secure store and the preferences. The calls take no store argument; they
 * work on the FakePlatform that each test creates first, after a ManualScheduler. Seeding goes
 * straight into the fake stores, so a test can set up states that the save calls would not
 * produce. QCoro::waitFor drives a call to its end, while the timing test starts its calls and
 * moves the clock by hand.
 */
#include <QtTest>

#include <QCoroTask>

#include <boost/json.hpp>

#include "core/services/api/api_test_helpers.h"
#include "core/services/api/token_storage.h"
#include "support/heap_text.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
using Operation = InMemorySecureStore::Operation;
namespace json = boost::json;

// Qt Test runs the private slots as tests, but a slot ending in _data supplies rows to the slot of
// the same name without the suffix. Rename such a pair together, or the test loses its rows.
class TestTokenStorage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void savedValuesReadBackAndClearRemovesThem();
    void userData_data();
    void userData();
    void storeFailuresAreNotAbsentEntries();
    void migration_data();
    void migration();
    void migrationAndClearRunTheirKeysTogether();
};

void TestTokenStorage::savedValuesReadBackAndClearRemovesThem()
{
    ManualScheduler clock;
    FakePlatform platform;
    QVERIFY(QCoro::waitFor(TokenStorage::saveToken(heapText("tok"))));
    QVERIFY(QCoro::waitFor(TokenStorage::saveUserId(heapText("u-1"))));
    QVERIFY(QCoro::waitFor(TokenStorage::saveUserData(json::object{{"uuid", "u-1"}, {"nickname", "小明"}})));
    QCOMPARE(QCoro::waitFor(TokenStorage::getToken()).value, QStringLiteral("tok"));
    QCOMPARE(QCoro::waitFor(TokenStorage::getUserId()).value, QStringLiteral("u-1"));
    const auto user = QCoro::waitFor(TokenStorage::getUserData());
    QVERIFY(user.value);
    QCOMPARE(user.value->at("nickname").as_string(), "小明");
    // Secrets never land in the plain preferences.
    QVERIFY(platform.preferences.keys().isEmpty());

    // The saves above left the preferences empty, so plain per-user entries are planted here,
    // including copies of the three secure keys. clear() has to remove them from both stores.
    for (const char *key : {"auth_token", "user_id", "auth_user_data", "moment_notification_last_read", "recent_emojis",
                            "emoji_store_cloud_updated_at"})
        platform.preferences.setString(QString::fromLatin1(key), QStringLiteral("old"));
    // This is the one entry that must survive clear(), so wiping the preferences wholesale would
    // fail the last check.
    platform.preferences.setString(QStringLiteral("app_device_id"), QStringLiteral("device"));

    QVERIFY(QCoro::waitFor(TokenStorage::clear()));
    // An absent entry is an empty value with failed unset; a store error would set failed instead.
    for (const auto &read : {QCoro::waitFor(TokenStorage::getToken()), QCoro::waitFor(TokenStorage::getUserId())})
        QVERIFY(!read.value && !read.failed);
    const auto noUser = QCoro::waitFor(TokenStorage::getUserData());
    QVERIFY(!noUser.value && !noUser.failed);
    QVERIFY(platform.secureStore.entries().isEmpty());
    QCOMPARE(platform.preferences.keys(), QStringList{"app_device_id"});
}

void TestTokenStorage::userData_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("failed");
    QTest::newRow("object") << R"({"uuid":"u"})" << true << false;
    // Nothing stored and well-formed JSON that is not an object both count as no user. Text that
    // cannot be parsed, as in the last row, is reported as a failure.
    QTest::newRow("empty text") << "" << false << false;
    QTest::newRow("list") << R"([{"uuid":"u"}])" << false << false;
    QTest::newRow("text") << R"("u")" << false << false;
    QTest::newRow("not JSON") << "{uuid:" << false << true;
}

void TestTokenStorage::userData()
{
    QFETCH(QString, stored);
    QFETCH(bool, found);
    QFETCH(bool, failed);
    ManualScheduler clock;
    FakePlatform platform;
    // Written directly because saveUserData takes an object and so could not store a list or
    // broken text.
    platform.secureStore.setEntry(QStringLiteral("auth_user_data"), stored);
    const auto read = QCoro::waitFor(TokenStorage::getUserData());
    QCOMPARE(read.value.has_value(), found);
    QCOMPARE(read.failed, failed);
}

void TestTokenStorage::storeFailuresAreNotAbsentEntries()
{
    ManualScheduler clock;
    FakePlatform platform;
    // The token is in place before the failures are switched on, so reporting it as merely absent
    // would be wrong.
    platform.secureStore.setEntry(QStringLiteral("auth_token"), QStringLiteral("tok"));
    platform.secureStore.setFailing(Operation::Read | Operation::Write | Operation::Remove);
    platform.preferences.setString(QStringLiteral("recent_emojis"), QStringLiteral("[]"));

    const auto token = QCoro::waitFor(TokenStorage::getToken());
    QVERIFY(token.failed && !token.value);
    QVERIFY(QCoro::waitFor(TokenStorage::getUserData()).failed);
    QVERIFY(!QCoro::waitFor(TokenStorage::saveToken(heapText("other"))));
    QVERIFY(!QCoro::waitFor(TokenStorage::clear()));
    // The keyring failed, yet the plain per-user entries are gone.
    QVERIFY(!platform.preferences.contains(QStringLiteral("recent_emojis")));
    // Neither the failed save nor the failed clear may have changed the stored token.
    QCOMPARE(platform.secureStore.entries().value("auth_token"), QStringLiteral("tok"));
}

void TestTokenStorage::migration_data()
{
    QTest::addColumn<QString>("plain");           // in the preferences ("" none)
    QTest::addColumn<QString>("secure");          // in the secure store ("" none)
    QTest::addColumn<int>("failing");             // InMemorySecureStore operations
    QTest::addColumn<QString>("expectedSecure");  // afterwards ("" none)
    QTest::addColumn<bool>("plainKept");
    QTest::newRow("only plain: moved") << "v-old" << "" << 0 << "v-old" << false;
    QTest::newRow("both: secure wins, plain removed") << "v-old" << "v-new" << 0 << "v-new" << false;
    QTest::newRow("write fails: plain kept") << "v-old" << "" << int(Operation::Write) << "" << true;
    // With the read failing, the migration cannot know whether a secure value exists, so it must
    // neither write one nor drop the plain copy.
    QTest::newRow("read fails: plain kept") << "v-old" << "" << int(Operation::Read) << "" << true;
    QTest::newRow("nothing to move") << "" << "v-new" << 0 << "v-new" << false;
}

void TestTokenStorage::migration()
{
    QFETCH(QString, plain);
    QFETCH(QString, secure);
    QFETCH(int, failing);
    QFETCH(QString, expectedSecure);
    QFETCH(bool, plainKept);
    ManualScheduler clock;
    FakePlatform platform;
    const QStringList keys{"auth_token", "user_id", "auth_user_data"};
    for (const QString &key : keys) {
        // An empty column means no entry at all. Appending the key makes the values differ, such
        // as "v-olduser_id", so a value moved under the wrong key is caught.
        if (!plain.isEmpty())
            platform.preferences.setString(key, plain + key);
        if (!secure.isEmpty())
            platform.secureStore.setEntry(key, secure + key);
    }
    platform.secureStore.setFailing(InMemorySecureStore::Operations::fromInt(failing));

    QCoro::waitFor(TokenStorage::migrateFromSharedPreferences());

    for (const QString &key : keys) {
        QCOMPARE(platform.secureStore.entries().value(key), expectedSecure.isEmpty() ? QString() : expectedSecure + key);
        QCOMPARE(platform.preferences.contains(key), plainKept);
    }
}

void TestTokenStorage::migrationAndClearRunTheirKeysTogether()
{
    ManualScheduler clock;
    FakePlatform platform;
    platform.secureStore.setLatency(100ms);
    for (const char *key : {"auth_token", "user_id", "auth_user_data"})
        platform.preferences.setString(QString::fromLatin1(key), QStringLiteral("v"));

    // The wrapper gives the migration a bool result, so its completion shows up as a value. The
    // lambda captures nothing, which matters because the closure is gone before the suspended
    // coroutine resumes.
    const auto migrated = started([]() -> QCoro::Task<bool> {
        co_await TokenStorage::migrateFromSharedPreferences();
        co_return true;
    }());
    // Reads finish at 100 ms and writes at 200 ms, so the migration is still pending at 199 ms.
    // Handling the three keys one after another would take 600 ms.
    clock.advance(199ms);
    QVERIFY(!migrated->has_value());
    clock.advance(1ms); // one read and one write per key, all keys at once
    QVERIFY(migrated->has_value());
    QCOMPARE(platform.secureStore.entries().size(), 3);
    QVERIFY(platform.preferences.keys().isEmpty());

    const auto cleared = started(TokenStorage::clear());
    // One removal takes 100 ms, so three in sequence would need 300 ms and still be pending here.
    clock.advance(100ms);
    QVERIFY(cleared->has_value() && **cleared);
    QVERIFY(platform.secureStore.entries().isEmpty());
}

// Creates a QCoreApplication, which provides an event loop without needing a display.
QTEST_GUILESS_MAIN(TestTokenStorage)
#include "tst_token_storage.moc"

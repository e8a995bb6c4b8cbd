/*
 * Tests the run that gets this device's key pair ready, with a scripted backend, an in-memory
 * secure store and a clock moved by hand. Given a password, the run fetches the key backup, keeps
 * the pairs it opens in the restored entry, adopts the first if the device has none, and uploads
 * the merged list. With or without a password, the public key is sent unless a stored marker shows
 * it is registered. Backup trouble leaves the run successful; a refused registration or a failing
 * store ends it with an error. Refreshing the backup is a separate call that registers nothing.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/platform/preferences.h"
#include "core/services/device_service.h"
#include "core/services/e2ee/crypto_primitives.h"
#include "core/services/e2ee/e2ee_service.h"
#include "core/services/e2ee/e2ee_service_provider.h"
#include "core/state/provider_container.h"
#include "e2ee_service_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Built at run time: a heap string lets ASan see a reference released once too often.
const QString kPassword = heapText("s3cret-密码");

// Numbers run from the given start, so (1, 9) gives pub-1 to pub-9. These strings are not real
// keys, which suits only tests where the pairs are carried along and never used to seal or open a
// message.
QList<E2EEKeyBackupMaterial> fakeMaterials(int from, int count)
{
    QList<E2EEKeyBackupMaterial> list;
    for (int i = from; i < from + count; ++i)
        list.append({QStringLiteral("pub-%1").arg(i), QStringLiteral("priv-%1").arg(i)});
    return list;
}

// The entry must exist: parsing an empty string throws. Order and repeats are kept as stored, so a
// test can compare the list exactly.
QList<E2EEKeyBackupMaterial> restoredEntry(const E2EEServiceFixture &f)
{
    QList<E2EEKeyBackupMaterial> list;
    const auto stored = boost::json::parse(f.entry("e2ee_restored_key_pairs_").toStdString());
    for (const auto &element : stored.as_array())
        list.append(E2EEKeyBackupMaterial::fromJson(element.as_object()));
    return list;
}

} // namespace

// Apart from the marker check, which needs no service, each test slot builds its own fixture and
// so starts with a fresh store, backend and clock.
class TestE2EEService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstPasswordSignInCreatesBacksUpAndRegisters();
    void secondInstallationAdoptsTheBackupsFirstPair();
    void wrongPasswordLeavesTheServerBackupUntouched();
    void backupThatCannotBeFetchedIsNeverReplaced_data();
    void backupThatCannotBeFetchedIsNeverReplaced();
    void emptyPasswordTouchesNoBackup();
    void callersPasswordStaysIntact_data();
    void callersPasswordStaysIntact();
    void backupHoldsAtMostEightPairs();
    void concurrentCallersShareOneRun();
    void refusedRegistrationFailsAndIsTriedAgain();
    void failingSecureStoreFailsTheRun();
    void noSignedInUserUsesTheAnonymousEntries();
    void registrationMarker_data();
    void registrationMarker();
    void refreshKeyBackupWritesThisDevicesPairFirst();
    void refreshKeyBackupNeedsPasswordAndSignedInUser();
    void providerRegistersThisInstallationsDeviceId();
};

void TestE2EEService::firstPasswordSignInCreatesBacksUpAndRegisters()
{
    E2EEServiceFixture f;
    const auto result = f.await(f.service.ensureDeviceKeyRegistered(kPassword));
    QVERIFY2(result.isOk(), qPrintable(result.error()));

    const QString publicJwk = f.entry("e2ee_public_key_");
    // The exact text matters, not just the key: the marker hashes the JWK string, so another
    // member order would make a registered key look new.
    QVERIFY(publicJwk.startsWith(QStringLiteral("{\"kty\":\"RSA\",\"n\":\"")));
    QVERIFY(f.entry("e2ee_private_key_").contains(QStringLiteral("\"p\":")));
    // With no backup on the server and no local pair, the new pair becomes the only one in the
    // first backup.
    QCOMPARE(f.openServerBackup(kPassword),
             std::optional(QList<E2EEKeyBackupMaterial>{{publicJwk, f.entry("e2ee_private_key_")}}));
    QCOMPARE(f.backend.requestCount(kDeviceKeyPath), 1);
    QCOMPARE(f.registeredPublicKey(), publicJwk);
    QCOMPARE(std::string(f.backend.requestsTo(kDeviceKeyPath)[0].json->at("algo").as_string()), "rsa-jwk-oaep-2048");
    QCOMPARE(f.entry("e2ee_registered_device_"), buildE2EERegistrationMarker("dev-1", publicJwk));

    // Registered and current: a later call without a password sends nothing.
    f.backend.clearRequests();
    // The marker stored by the first run matches this device and key, and without a password there
    // is no reason to touch the backup.
    QVERIFY(f.await(f.service.ensureDeviceKeyRegistered()).isOk());
    QCOMPARE(f.backend.requests().size(), 0);
    QCOMPARE(f.entry("e2ee_public_key_"), publicJwk);
}

void TestE2EEService::secondInstallationAdoptsTheBackupsFirstPair()
{
    E2EEServiceFixture f;
    f.deviceId = QStringLiteral("dev-2");
    // This installation has no pair of its own, so the order of the backup decides: pair 1 becomes
    // the current one and pair 2 is kept only for reading older messages.
    f.putServerBackup(f.materials({1, 2}), kPassword);
    QVERIFY(f.await(f.service.ensureDeviceKeyRegistered(kPassword)).isOk());

    QCOMPARE(f.entry("e2ee_public_key_"), e2eeTestKeys()[1].publicJwk);
    QCOMPARE(f.entry("e2ee_private_key_"), e2eeTestKeys()[1].privateJwk);
    QCOMPARE(restoredEntry(f), f.materials({1, 2}));
    // The adopted pair is already in the backup, so merging it adds nothing and the list stays at
    // two.
    QCOMPARE(f.openServerBackup(kPassword), std::optional(f.materials({1, 2})));
    QCOMPARE(f.registeredPublicKey(), e2eeTestKeys()[1].publicJwk);
    QCOMPARE(f.entry("e2ee_registered_device_"), buildE2EERegistrationMarker("dev-2", e2eeTestKeys()[1].publicJwk));
}

void TestE2EEService::wrongPasswordLeavesTheServerBackupUntouched()
{
    E2EEServiceFixture f;
    f.seedCurrentPair(0);
    // Placeholder text is enough here, since the test only checks that the entry is not rewritten.
    const QString restoredBefore = QStringLiteral("[{\"public_jwk\":\"p\",\"private_jwk\":\"q\"}]");
    f.platform.secureStore.setEntry("e2ee_restored_key_pairs_alice", restoredBefore);
    f.putServerBackup(f.materials({1}), kPassword);
    const auto backupBefore = f.serverBackup;

    // The run still succeeds: a backup that does not open must not keep the device from
    // registering.
    QVERIFY(f.await(f.service.ensureDeviceKeyRegistered(heapText("wrong"))).isOk());
    QCOMPARE(f.backend.requestCount(kBackupPath), 1); // the GET only
    // Had the failed opening been taken for a missing backup, an upload holding only pair 0 would
    // have replaced the server's copy and pair 1 would be lost.
    QCOMPARE(f.serverBackup, backupBefore);
    QCOMPARE(f.entry("e2ee_restored_key_pairs_"), restoredBefore);
    QCOMPARE(f.entry("e2ee_public_key_"), e2eeTestKeys()[0].publicJwk);
    QCOMPARE(f.registeredPublicKey(), e2eeTestKeys()[0].publicJwk);
}

void TestE2EEService::backupThatCannotBeFetchedIsNeverReplaced_data()
{
    // The rows fail at three levels: the HTTP status, the code inside the reply, and a body that
    // is not JSON.
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("HTTP 500") << FakeReply::jsonText("{\"code\":500,\"message\":\"boom\"}", 500);
    QTest::newRow("server code") << FakeReply::envelope(40001, "备份服务不可用");
    QTest::newRow("not JSON") << FakeReply::raw("<html>", "text/html");
}

void TestE2EEService::backupThatCannotBeFetchedIsNeverReplaced()
{
    QFETCH(FakeReply, reply);
    E2EEServiceFixture f;
    f.seedCurrentPair(0);
    f.backend.setRoute("GET", kBackupPath, reply);
    QVERIFY(f.await(f.service.ensureDeviceKeyRegistered(kPassword)).isOk());
    // One request means the GET alone. A user without a backup gets one uploaded, but a failed
    // fetch does not show that there is none, so nothing may be written.
    QCOMPARE(f.backend.requestCount(kBackupPath), 1);
    QVERIFY(!f.serverBackup);
    QCOMPARE(f.registeredPublicKey(), e2eeTestKeys()[0].publicJwk);
}

void TestE2EEService::emptyPasswordTouchesNoBackup()
{
    E2EEServiceFixture f;
    f.seedCurrentPair(0);
    f.putServerBackup(f.materials({1}), kPassword);
    QVERIFY(f.await(f.service.ensureDeviceKeyRegistered(QString())).isOk());
    // An empty password counts as no password, so the backup is not even fetched although one
    // exists.
    QCOMPARE(f.backend.requestCount(kBackupPath), 0);
    QVERIFY(f.entry("e2ee_restored_key_pairs_").isEmpty());
    QCOMPARE(f.registeredPublicKey(), e2eeTestKeys()[0].publicJwk);
}

void TestE2EEService::callersPasswordStaysIntact_data()
{
    // The rows send the password down different paths: making a pair, opening a backup, adopting
    // from it, failing to open it, uploading a first backup, and ending in an error. On each of
    // them the caller's string must survive.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("hasPair");
    QTest::addColumn<bool>("hasBackup");
    QTest::addColumn<bool>("refused");
    QTest::newRow("first sign-in") << "s3cret" << false << false << false;
    QTest::newRow("backup opened") << "s3cret" << true << true << false;
    QTest::newRow("new installation") << "s3cret" << false << true << false;
    QTest::newRow("wrong password") << "wrong" << true << true << false;
    QTest::newRow("no backup yet") << "s3cret" << true << false << false;
    QTest::newRow("registration refused") << "s3cret" << true << false << true;
}

// The caller keeps its password in an optional of a heap string, as the sign-in does.
void TestE2EEService::callersPasswordStaysIntact()
{
    QFETCH(QString, typed);
    QFETCH(bool, hasPair);
    QFETCH(bool, hasBackup);
    QFETCH(bool, refused);
    E2EEServiceFixture f;
    if (refused)
        f.backend.setRoute("PUT", kDeviceKeyPath, FakeReply::envelope(1, "保存设备公钥失败"));
    if (hasPair)
        f.seedCurrentPair(0);
    if (hasBackup)
        f.putServerBackup(f.materials({1}), QStringLiteral("s3cret"));
    // A string of its own (reference count 1): a release too many frees it under the caller.
    std::optional<QString> password = QString::fromUtf8(typed.toUtf8());
    // Only a refused registration is an error; the row with the wrong password succeeds as well.
    QCOMPARE(f.await(f.service.ensureDeviceKeyRegistered(password)).isOk(), !refused);
    QCOMPARE(*password, typed);
    password->append(QLatin1Char('!')); // writes through the caller's reference
    QCOMPARE(*password, typed + QLatin1Char('!'));
    // Drops the caller's own reference while the test is still running, so a string that was
    // already freed shows up here.
    password.reset();
    // No row seeds a marker, so each sends exactly one registration, the refused one included.
    QCOMPARE(f.backend.requestCount(kDeviceKeyPath), 1);
}

void TestE2EEService::backupHoldsAtMostEightPairs()
{
    E2EEServiceFixture f;
    f.seedCurrentPair(0);
    // Nine pairs, the third a repeat of the first: eight distinct ones fill the backup and
    // this device's pair, last in line, is left out.
    auto pairs = fakeMaterials(1, 9);
    pairs[2] = pairs[0];
    f.putServerBackup(pairs, kPassword);
    QVERIFY(f.await(f.service.ensureDeviceKeyRegistered(kPassword)).isOk());
    // The repeat overwrote pub-3, so what remains is pub-1, pub-2 and pub-4 to pub-9, eight pairs
    // in their old order.
    auto expected = fakeMaterials(1, 9);
    expected.removeAt(2);
    QCOMPARE(f.openServerBackup(kPassword), std::optional(expected));
    // The limit and the removal of repeats apply to the upload only; the local entry keeps all
    // nine as they were opened.
    QCOMPARE(restoredEntry(f), pairs);
}

void TestE2EEService::concurrentCallersShareOneRun()
{
    E2EEServiceFixture f;
    f.seedCurrentPair(0);
    // The delay runs on the test clock, so the first run stays open until the clock is advanced
    // and the second call is sure to arrive in the middle of it.
    f.backend.setRoute("PUT", kDeviceKeyPath, FakeReply::envelope(0, "ok").after(1s));
    const auto first = started(f.service.ensureDeviceKeyRegistered(kPassword));
    QVERIFY(f.backend.waitForRequests(kDeviceKeyPath));
    // This caller joins the run in progress and gets its result. Its password is not used, which
    // is why the backup below still opens with the first one.
    const auto second = started(f.service.ensureDeviceKeyRegistered(heapText("other password")));
    QVERIFY(!first->has_value() && !second->has_value());
    f.clock.advance(1s);
    QTRY_VERIFY(first->has_value() && second->has_value());
    QVERIFY(first->value().isOk() && second->value().isOk());
    QCOMPARE(f.backend.requestCount(kDeviceKeyPath), 1);
    QCOMPARE(f.backend.requestCount(kBackupPath), 2); // one GET and one PUT, both of the first run
    QVERIFY(f.openServerBackup(kPassword));
}

void TestE2EEService::refusedRegistrationFailsAndIsTriedAgain()
{
    E2EEServiceFixture f;
    f.seedCurrentPair(0);
    // The replies are used in order, one for each call: a refusal with a message, a refusal
    // without one, then success.
    f.backend.setRoute("PUT", kDeviceKeyPath,
                       QList<FakeReply>{FakeReply::envelope(1, "保存设备公钥失败"), FakeReply::envelope(2, ""),
                                        FakeReply::envelope(0, "ok")});
    const auto first = f.await(f.service.ensureDeviceKeyRegistered());
    QVERIFY(!first);
    QCOMPARE(first.error(), QStringLiteral("保存设备公钥失败"));
    // The marker may be written only after the server accepts the key. If it were stored on a
    // refusal, later calls would skip the registration and the key would never reach the server.
    QVERIFY(f.entry("e2ee_registered_device_").isEmpty());
    const auto second = f.await(f.service.ensureDeviceKeyRegistered());
    // The server gave no message this time, so the fixed text is reported.
    QCOMPARE(second.error(), QStringLiteral("注册设备密钥失败"));
    QVERIFY(f.await(f.service.ensureDeviceKeyRegistered()).isOk());
    QCOMPARE(f.backend.requestCount(kDeviceKeyPath), 3);
    QCOMPARE(f.entry("e2ee_public_key_"), e2eeTestKeys()[0].publicJwk); // the pair was kept throughout
}

void TestE2EEService::failingSecureStoreFailsTheRun()
{
    E2EEServiceFixture f;
    f.seedCurrentPair(0);
    f.platform.secureStore.setFailing(InMemorySecureStore::Operation::Write);
    const auto result = f.await(f.service.ensureDeviceKeyRegistered());
    // The seeded pair can still be read while writes fail, yet the run must not pass as
    // registered.
    QVERIFY(!result);
    QCOMPARE(result.error(), QStringLiteral("本机密钥存储不可用"));
    QVERIFY(f.entry("e2ee_registered_device_").isEmpty());
    f.platform.secureStore.setFailing(InMemorySecureStore::Operation::Read);
    QCOMPARE(f.await(f.service.ensureDeviceKeyRegistered()).error(), QStringLiteral("本机密钥存储不可用"));
}

void TestE2EEService::noSignedInUserUsesTheAnonymousEntries()
{
    E2EEServiceFixture f;
    f.platform.secureStore.remove(heapText("user_id"));
    // Seeded under the name the service falls back to when no user is stored; finding key 2
    // registered shows that this entry was used and no new pair was made.
    f.seedCurrentPair(2, QStringLiteral("anonymous"));
    QVERIFY(f.await(f.service.ensureDeviceKeyRegistered()).isOk());
    QCOMPARE(f.registeredPublicKey(), e2eeTestKeys()[2].publicJwk);
    QCOMPARE(f.entry("e2ee_registered_device_", QStringLiteral("anonymous")),
             buildE2EERegistrationMarker("dev-1", e2eeTestKeys()[2].publicJwk));
}

void TestE2EEService::registrationMarker_data()
{
    QTest::addColumn<QString>("deviceId");
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<bool>("current");
    const QString jwk = QStringLiteral("{\"kty\":\"RSA\",\"n\":\"AQ\",\"e\":\"AQAB\"}");
    // The marker is the device id, a colon and the SHA-256 of the JWK text in 64 lowercase hex
    // digits, so a change of either device or key makes it outdated.
    const QString marker = QStringLiteral("dev:") + QString::fromLatin1(crypto::sha256(jwk.toUtf8()).toHex());
    QTest::newRow("equal") << "dev" << std::optional(marker) << true;
    QTest::newRow("device id trimmed inside") << "  dev " << std::optional(marker) << true;
    // Only the device id is trimmed. The stored marker is compared exactly, so one trailing blank
    // is enough to cause a new registration.
    QTest::newRow("trailing blank") << "dev" << std::optional(marker + ' ') << false;
    QTest::newRow("absent") << "dev" << std::optional<QString>() << false;
    QTest::newRow("blank") << "dev" << std::optional<QString>("  ") << false;
    QTest::newRow("other device") << "dev2" << std::optional(marker) << false;
}

void TestE2EEService::registrationMarker()
{
    QFETCH(QString, deviceId);
    QFETCH(std::optional<QString>, stored);
    QFETCH(bool, current);
    // Must stay identical to the JWK in the data function, because the expected markers are hashes
    // of that text.
    const QString jwk = QStringLiteral("{\"kty\":\"RSA\",\"n\":\"AQ\",\"e\":\"AQAB\"}");
    QCOMPARE(isE2EERegistrationCurrent(deviceId, jwk, stored), current);
}

void TestE2EEService::refreshKeyBackupWritesThisDevicesPairFirst()
{
    E2EEServiceFixture f;
    f.seedCurrentPair(0);
    // Nine restored pairs, one a repeat and one unreadable: the backup takes this device's
    // pair and the first seven distinct readable restored ones.
    auto restored = f.materials({1, 2, 1, 3, 4, 5, 6, 7, 8, 9});
    // Index 4 holds key 4, since key 1 appears twice before it. Its public half stays valid; the
    // empty private half makes the pair unreadable.
    restored[4].privateJwk = QStringLiteral("{}");
    boost::json::array list;
    for (const auto &material : restored)
        list.emplace_back(material.toJson());
    f.platform.secureStore.setEntry("e2ee_restored_key_pairs_alice", QString::fromStdString(boost::json::serialize(list)));

    f.await(f.service.refreshKeyBackup(kPassword));
    // Pair 0 comes first, then 1, 2 and 3; the second 1 and the broken 4 are skipped, 5 to 8 fill
    // the eight places, and 9 is left out. The run with a password does the reverse and puts this
    // device's pair last.
    QCOMPARE(f.openServerBackup(kPassword), std::optional(f.materials({0, 1, 2, 3, 5, 6, 7, 8})));
    QCOMPARE(f.backend.requestCount(kDeviceKeyPath), 0);
}

void TestE2EEService::refreshKeyBackupNeedsPasswordAndSignedInUser()
{
    E2EEServiceFixture f;
    f.seedCurrentPair(0);
    f.await(f.service.refreshKeyBackup(QString()));
    // A password reset happens signed out: nothing is made under "anonymous", nothing sent.
    f.platform.secureStore.remove(heapText("user_id"));
    f.await(f.service.refreshKeyBackup(kPassword));
    // Covers both calls above: the one with an empty password while signed in and the one with a
    // password while signed out.
    QCOMPARE(f.backend.requests().size(), 0);
    QVERIFY(f.entry("e2ee_public_key_", QStringLiteral("anonymous")).isEmpty());
    // A backup upload the server refuses is dropped without a word.
    f.platform.secureStore.setEntry(QStringLiteral("user_id"), QStringLiteral("alice"));
    f.backend.setRoute("PUT", kBackupPath, FakeReply::envelope(1, "refused"));
    f.await(f.service.refreshKeyBackup(kPassword));
    // A single request shows that the refresh neither fetches the old backup first nor tries again
    // after the refusal.
    QCOMPARE(f.backend.requestCount(kBackupPath), 1);
}

void TestE2EEService::providerRegistersThisInstallationsDeviceId()
{
    E2EEServiceFixture f;
    f.seedCurrentPair(0);
    // The reset comes before the preference is set so that an id from earlier use cannot win; the
    // one after the block keeps this id from reaching later tests.
    DeviceService::resetForTesting();
    f.platform.preferences.setString(DeviceService::kDeviceIdKey, QStringLiteral("installation-7"));
    {
        // The inner block destroys the service and the container while the fixture, whose clock
        // the container was given, is still alive.
        ProviderContainer container(f.clock);
        const auto service = container.read(e2eeServiceProvider);
        QVERIFY(f.await(service->ensureDeviceKeyRegistered()).isOk());
    }
    DeviceService::resetForTesting();
    // The marker carries the id from the preferences and not the fixture's dev-1, so the provider
    // is what links the service to this installation.
    QCOMPARE(f.entry("e2ee_registered_device_"),
             buildE2EERegistrationMarker("installation-7", e2eeTestKeys()[0].publicJwk));
}

// Supplies the event loop the asynchronous calls need, without a GUI.
QTEST_GUILESS_MAIN(TestE2EEService)
#include "tst_e2ee_service.moc"

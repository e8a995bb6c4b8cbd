/*
 * Tests how a chat message is sealed for the devices of a conversation and opened again, with a
 * scripted backend, an in-memory secure store and a clock the tests move by hand. Sealing needs a
 * registered key pair and the conversation's device list, and gives one envelope per device;
 * opening needs the same key pair and then tries the keys held locally. The outcome is a value, an
 * empty success when there is nothing to seal or open, or an error. Routes and store entries
 * decide which, so they must be set before the service is called.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/e2ee/e2ee_message_cipher.h"
#include "core/services/e2ee/e2ee_service.h"
#include "e2ee_service_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Holds a slash, dots, a question mark and an equals sign, so it reaches the backend whole only if
// it is escaped as a query value.
const QString kChat = QStringLiteral("chat/../1?x=y");

// The key argument is an index into the shared test pairs; an envelope made from this listing
// opens with the private key of the same index.
boost::json::object deviceJson(const char *user, const char *device, int key)
{
    return {{"user_id", user}, {"device_id", device}, {"device_type", "windows"},
            {"algo", "rsa-jwk-oaep-2048"}, {"public_key", e2eeTestKeys()[key].publicJwk.toStdString()}};
}

FakeReply bundleReply(boost::json::array members, boost::json::array devices)
{
    return FakeReply::envelope(0, "ok", boost::json::object{{"members", std::move(members)}, {"devices", std::move(devices)}});
}

// Alice on this device (key 0, "dev-1"), Bob on two devices (keys 1 and 2).
FakeReply aliceAndBob()
{
    // Bob's b1 is listed twice, first with key 1 and then with key 3, so four entries describe
    // three devices.
    return bundleReply({"alice", "bob"}, {deviceJson("alice", "dev-1", 0), deviceJson("bob", "b1", 1),
                                          deviceJson("bob", "b1", 3), deviceJson("bob", "b2", 2)});
}

// An already registered device: pair 0 and a current marker, so no registration traffic.
void registered(E2EEServiceFixture &f)
{
    // Both entries are needed: with the pair alone the service would still send a registration
    // PUT.
    f.seedCurrentPair(0);
    f.platform.secureStore.setEntry("e2ee_registered_device_alice",
                                    buildE2EERegistrationMarker("dev-1", e2eeTestKeys()[0].publicJwk));
}

boost::json::object text(const char *value)
{
    return {{"text", value}};
}

QString textOf(const E2EEDecryptResult &result)
{
    return QString::fromStdString(std::string(result.content.at("text").as_string()));
}

constexpr auto &privateKey = lanmere::testing::e2eeTestPrivateKey;

} // namespace

// Each test slot builds its own fixture, so no store entry, route or clock position carries over
// to the next test or data row.
class TestE2EEMessages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typesThatAreNotSealedGiveNothingWithoutARequest_data();
    void typesThatAreNotSealedGiveNothingWithoutARequest();
    void sealsForEveryDeviceOnceAndOpensForTheRecipient();
    void encryptionFailureTexts_data();
    void encryptionFailureTexts();
    void aSecondSendWithinTheGetWindowStillSeals();
    void decryptsWithOwnAndRestoredKeysOnly();
    void decryptionFailsOnlyWhenKeysCannotBeReady();
};

void TestE2EEMessages::typesThatAreNotSealedGiveNothingWithoutARequest_data()
{
    QTest::addColumn<int>("type");
    for (const int type : {0, 7, 8, 9, 11, 12, 13, 99, -1})
        QTest::addRow("%d", type) << type;
}

void TestE2EEMessages::typesThatAreNotSealedGiveNothingWithoutARequest()
{
    QFETCH(int, type);
    E2EEServiceFixture f;
    const auto result = f.await(f.service.encryptMessage(kChat, text("x"), type));
    // Success with an empty value means there is nothing to seal, which a caller must tell apart
    // from an error.
    QVERIFY(result.isOk());
    QVERIFY(!result.value());
    QCOMPARE(f.backend.requests().size(), 0);
    // No key pair was made either, so the type is checked before the device keys are prepared.
    QVERIFY(f.entry("e2ee_public_key_").isEmpty());
}

void TestE2EEMessages::sealsForEveryDeviceOnceAndOpensForTheRecipient()
{
    E2EEServiceFixture f;
    registered(f);
    f.backend.setRoute("GET", kDeviceKeysPath, aliceAndBob());
    const boost::json::object reply{{"msg_id", "m0"}, {"sender_id", "bob"}};
    const auto result = f.await(f.service.encryptMessage(kChat, text("你好 Bob"), 1, reply, {"bob"}));
    QVERIFY2(result.isOk(), qPrintable(result.error()));
    QVERIFY(result.value());
    QCOMPARE(f.backend.requestsTo(kDeviceKeysPath).at(0).queryValue("chat_id"), kChat);

    const E2EEPayload &payload = result.value()->e2ee;
    QStringList sealedFor;
    for (const auto &envelope : payload.envelopes)
        sealedFor.append(envelope.userId + ':' + envelope.deviceId);
    // Four listings give three envelopes, in the order the server sent them, and this device gets
    // one too.
    QCOMPARE(sealedFor, (QStringList{"alice:dev-1", "bob:b1", "bob:b2"}));

    // Bob's second device opens it, with everything that travelled inside.
    const auto opened = E2EEMessageCipher::open(payload, "bob", {&privateKey(2)});
    // Key 2 belongs to b2. Only the user and the private key are passed in, no device id.
    QVERIFY(opened);
    QCOMPARE(textOf(*opened), QStringLiteral("你好 Bob"));
    QCOMPARE(*opened->replyTo, reply);
    QCOMPARE(*opened->mentions, QStringList{"bob"});
    // The first listing of b1 won: key 3 was never used.
    QVERIFY(!E2EEMessageCipher::open(payload, "bob", {&privateKey(3)}));
}

void TestE2EEMessages::encryptionFailureTexts_data()
{
    QTest::addColumn<FakeReply>("bundle");
    QTest::addColumn<FakeReply>("registration");
    QTest::addColumn<QString>("error");
    const auto ok = FakeReply::envelope(0, "ok");
    // A non-zero code reports the server's own message; if that is empty, or the code is 0 but no
    // data came, the fixed text takes its place.
    QTest::newRow("server message") << FakeReply::envelope(403, "不是会话成员") << ok << "不是会话成员";
    QTest::newRow("server code without message") << FakeReply::envelope(1, "") << ok << "读取会话密钥失败";
    QTest::newRow("no data") << FakeReply::envelope(0, "") << ok << "读取会话密钥失败";
    // Data of the wrong shape counts as an empty device list, not as a failed read.
    QTest::newRow("data not an object") << FakeReply::envelope(0, "ok", boost::json::array{}) << ok
                                        << "当前会话没有可用的加密设备";
    QTest::newRow("no devices, members listed") << bundleReply({"alice", "bob"}, {}) << ok
                                                << "当前会话没有可用的加密设备";
    QTest::newRow("member without a device")
        << bundleReply({"alice", "bob", "carol"}, {deviceJson("alice", "dev-1", 0), deviceJson("bob", "b1", 1)}) << ok
        << "会话内仍有设备未升级到加密版本，请先更新客户端后再发送";
    // The key text is well-formed JSON, but its modulus is four base64url characters, which is
    // three bytes and far below 2048 bits. Bob then counts as a member without a device.
    boost::json::object unusable = deviceJson("bob", "b1", 1);
    unusable["public_key"] = "{\"kty\":\"RSA\",\"n\":\"AQAB\",\"e\":\"AQAB\"}";
    QTest::newRow("member whose only key is unusable")
        << bundleReply({"alice", "bob"}, {deviceJson("alice", "dev-1", 0), unusable}) << ok
        << "会话内仍有设备未升级到加密版本，请先更新客户端后再发送";
    // Every listed member has a device here, so the member check passes and it is the missing
    // entry for this device that stops the send.
    QTest::newRow("this device not listed") << bundleReply({"bob"}, {deviceJson("bob", "b1", 1)}) << ok
                                            << "加密封装失败，请稍后重试";
    QTest::newRow("registration refused") << aliceAndBob() << FakeReply::envelope(500, "保存设备公钥失败")
                                          << "保存设备公钥失败";
}

void TestE2EEMessages::encryptionFailureTexts()
{
    QFETCH(FakeReply, bundle);
    QFETCH(FakeReply, registration);
    QFETCH(QString, error);
    E2EEServiceFixture f;
    // No marker is seeded, so the pair has to be registered and the registration column takes
    // effect.
    f.seedCurrentPair(0);
    f.backend.setRoute("GET", kDeviceKeysPath, bundle);
    f.backend.setRoute("PUT", kDeviceKeyPath, registration);
    const auto result = f.await(f.service.encryptMessage(kChat, text("x"), 2));
    QVERIFY(!result);
    QCOMPARE(result.error(), error);
}

void TestE2EEMessages::aSecondSendWithinTheGetWindowStillSeals()
{
    E2EEServiceFixture f;
    registered(f);
    f.backend.setRoute("GET", kDeviceKeysPath, aliceAndBob());
    QVERIFY(f.await(f.service.encryptMessage(kChat, text("one"), 1)).isOk());
    f.clock.advance(100ms);
    const auto second = started(f.service.encryptMessage(kChat, text("two"), 1));
    // The REST client refuses the repeated GET; the service waits its window out.
    QVERIFY(f.backend.waitIdle());
    // The backend is idle and there is still no result, so the second send is waiting on the clock
    // and not on a reply. After 100 ms the window is still open; 300 ms more makes 400 ms, which
    // is past it.
    QVERIFY(!second->has_value());
    f.clock.advance(300ms);
    QTRY_VERIFY(second->has_value());
    QVERIFY2(second->value().isOk(), qPrintable(second->value().error()));
    // Each send fetches the device list afresh, and the refused GET never reached the backend.
    QCOMPARE(f.backend.requestCount(kDeviceKeysPath), 2);
}

void TestE2EEMessages::decryptsWithOwnAndRestoredKeysOnly()
{
    E2EEServiceFixture f;
    registered(f);
    // This device's own pair is key 0, keys 1 and 2 come from the restored list, and key 3 is in
    // neither.
    boost::json::array restored{E2EEServiceFixture::material(1).toJson(), E2EEServiceFixture::material(2).toJson()};
    f.platform.secureStore.setEntry("e2ee_restored_key_pairs_alice", QString::fromStdString(boost::json::serialize(restored)));
    const auto seal = [](const QList<ChatDeviceKey> &devices) {
        return *E2EEMessageCipher::seal(E2EEDecryptResult::plaintextDocument(text("hello"), std::nullopt, {}), devices);
    };
    const auto decrypt = [&](const E2EEPayload &payload) {
        const auto result = f.await(f.service.decryptPayload(payload));
        // QVERIFY returns without a value and so cannot be used in this lambda; an error stops the
        // program instead, while a payload that does not open comes back as an empty value.
        if (!result)
            qFatal("decryption failed");
        return result.value();
    };
    const auto publicKey = [](int key) { return e2eeTestKeys()[key].publicJwk; };

    // Sealed for another installation of Alice whose key this one restored from the backup.
    const auto forOtherDevice = decrypt(seal({{"alice", "dev-9", {}, publicKey(2)}}));
    // The envelope names dev-9 and this device is dev-1: the user has to match and the key has to
    // be held, but the device id may differ.
    QVERIFY(forOtherDevice);
    QCOMPARE(textOf(*forOtherDevice), QStringLiteral("hello"));
    // Sealed to Alice's own key but addressed to Bob: never tried.
    QVERIFY(!decrypt(seal({{"bob", "b1", {}, publicKey(0)}})));
    // Sealed for a key Alice does not hold.
    QVERIFY(!decrypt(seal({{"alice", "dev-9", {}, publicKey(3)}})));
    // An invalid payload gives nothing before any work.
    f.backend.clearRequests();
    QVERIFY(!decrypt(E2EEPayload{}));
    QCOMPARE(f.backend.requests().size(), 0);
    // Nobody signed in: nothing opens.
    f.platform.secureStore.remove(heapText("user_id"));
    // Pair 0 and its marker make the anonymous keys ready, and the envelope below is sealed to
    // that very key, so the empty result comes from the missing user and not from a missing key.
    f.seedCurrentPair(0, QStringLiteral("anonymous"));
    f.platform.secureStore.setEntry("e2ee_registered_device_anonymous",
                                    buildE2EERegistrationMarker("dev-1", e2eeTestKeys()[0].publicJwk));
    QVERIFY(!decrypt(seal({{"alice", "dev-1", {}, publicKey(0)}})));
}

void TestE2EEMessages::decryptionFailsOnlyWhenKeysCannotBeReady()
{
    E2EEServiceFixture f;
    // Without a marker the first decryption has to register the pair, and so meets the refusal.
    f.seedCurrentPair(0);
    f.backend.setRoute("PUT", kDeviceKeyPath, FakeReply::envelope(1, "保存设备公钥失败"));
    const auto payload = *E2EEMessageCipher::seal(
        E2EEDecryptResult::plaintextDocument(text("x"), std::nullopt, {}),
        {{"alice", "dev-1", {}, e2eeTestKeys()[0].publicJwk}});
    const auto refused = f.await(f.service.decryptPayload(payload));
    QVERIFY(!refused);
    QCOMPARE(refused.error(), QStringLiteral("保存设备公钥失败"));

    f.backend.setRoute("PUT", kDeviceKeyPath, FakeReply::envelope(0, "ok"));
    f.platform.secureStore.setFailing(InMemorySecureStore::Operation::Read);
    QVERIFY(!f.await(f.service.decryptPayload(payload)));
    f.platform.secureStore.setFailing({});
    // The same payload opens once the store can be read again, so neither failure was remembered.
    const auto opened = f.await(f.service.decryptPayload(payload));
    QVERIFY(opened.isOk() && opened.value());
}

// Runs the tests with an event loop but no GUI. The .moc include below is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestE2EEMessages)
#include "tst_e2ee_messages.moc"

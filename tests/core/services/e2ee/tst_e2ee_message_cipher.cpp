/*
 * Tests how a message is sealed for several devices and opened again. A message is encrypted once,
 * and each usable device gets an envelope with the key material wrapped by its RSA key; opening
 * looks through the envelopes of the given user with the private keys supplied. Most tests seal a
 * small document, alter the payload or the choice of keys, and check the recovered text or that
 * nothing is returned. The payload's JSON form and the leniency of the document reader are covered
 * too.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/e2ee/base64_url.h"
#include "core/services/e2ee/crypto_primitives.h"
#include "core/services/e2ee/e2ee_message_cipher.h"
#include "core/services/e2ee/rsa_jwk.h"
#include "core/services/e2ee/rsa_key.h"
#include "e2ee_test_keys.h"

using namespace lanmere;
using lanmere::testing::e2eeTestKeys;

// Needed for the payload column of the malformed-payload table, and placed at global scope as the
// macro requires.
Q_DECLARE_METATYPE(lanmere::E2EEPayload)

namespace {

const QString kAlice = QStringLiteral("alice");
const QString kBob = QStringLiteral("bob");

// A short name for the shared helper function. Callers take the address of what it returns, so it
// has to go on returning a reference to a key that outlives the call to open.
constexpr auto &privateKey = lanmere::testing::e2eeTestPrivateKey;

// The key argument is an index into the test keys. The algorithm is left empty, and sealing then
// writes the default one into the envelope.
ChatDeviceKey device(const QString &user, const QString &deviceId, int key)
{
    return {user, deviceId, QString(), e2eeTestKeys()[key].publicJwk};
}

QByteArray textDocument(const char *text)
{
    return E2EEDecryptResult::plaintextDocument(boost::json::object{{"text", text}}, std::nullopt, {});
}

// Stops the run when sealing fails, since a function that returns a payload cannot use QVERIFY.
E2EEPayload sealed(const QByteArray &plaintext, const QList<ChatDeviceKey> &devices)
{
    const auto payload = E2EEMessageCipher::seal(plaintext, devices);
    if (!payload)
        qFatal("sealing failed");
    return *payload;
}

// An envelope holding other key material: it unwraps with the key but fails the MAC.
E2EEKeyEnvelope foreignEnvelope(const QString &user, int key)
{
    const auto wrapped = crypto::rsaPublicKeyFromJwk(e2eeTestKeys()[key].publicJwk)->oaepEncrypt(crypto::randomBytes(64));
    return {user, QStringLiteral("old-device"), ChatDeviceKey::kDefaultAlgo, crypto::toBase64Url(*wrapped)};
}

QString textOf(const std::optional<E2EEDecryptResult> &result)
{
    if (!result)
        return QStringLiteral("<none>");
    const auto *text = result->content.if_contains("text");
    return text && text->is_string() ? QString::fromStdString(std::string(text->as_string())) : QString();
}

QString resized(const QString &base64, int delta)
{
    QByteArray bytes = *crypto::fromBase64Url(base64);
    // A negative delta cuts that many bytes from the end and a positive one appends 'x' bytes: -1
    // turns a 16-byte IV into 15 bytes and 1 turns it into 17.
    bytes = delta < 0 ? bytes.left(bytes.size() + delta) : bytes + QByteArray(delta, 'x');
    return crypto::toBase64Url(bytes);
}

} // namespace

class TestE2EEMessageCipher : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sealsOnceForEveryUsableDevice();
    void opensWithAnyOwnKeyButNeverAnotherUsersEnvelope();
    void macMismatchMovesOnToTheNextCandidate();
    void documentFieldsAreReadLeniently();
    void malformedPayloadsGiveNothing_data();
    void malformedPayloadsGiveNothing();
    void triesAtMost32OwnEnvelopes();
    void payloadJsonRoundTripsAndRejectsWrongKinds();
};

void TestE2EEMessageCipher::sealsOnceForEveryUsableDevice()
{
    // Seven devices of which three are usable. The second a1 repeats a user and device, b3 has a
    // JWK without key numbers, and the last two lack a user or a device id. An unfamiliar
    // algorithm name does not disqualify b2.
    QList<ChatDeviceKey> devices{device(kAlice, "a1", 0), device(kBob, "b1", 1), device(kAlice, "a1", 2),
                                 {kBob, "b2", "custom-algo", e2eeTestKeys()[2].publicJwk},
                                 {kBob, "b3", QString(), QStringLiteral("{\"kty\":\"RSA\"}")},
                                 {QString(), "x", QString(), e2eeTestKeys()[3].publicJwk},
                                 {kBob, QString(), QString(), e2eeTestKeys()[3].publicJwk}};
    const auto payload = sealed(textDocument("hi"), devices);
    QCOMPARE(payload.version, 1);
    QCOMPARE(payload.algo, QStringLiteral("rsa-oaep-2048+aes-256-cbc+hmac-sha256"));
    QCOMPARE(crypto::fromBase64Url(payload.iv)->size(), 16);
    QCOMPARE(crypto::fromBase64Url(payload.mac)->size(), 32);
    QStringList sealedFor;
    for (const auto &envelope : payload.envelopes) {
        sealedFor.append(envelope.userId + ':' + envelope.deviceId + ':' + envelope.algo);
        // RSA with a 2048-bit key gives 256 bytes of output, whatever the length of the wrapped
        // material.
        QCOMPARE(crypto::fromBase64Url(envelope.encryptedKey)->size(), 256);
    }
    // The first listing of a1 wins; the unusable key and the incomplete devices are left out.
    QCOMPARE(sealedFor, (QStringList{"alice:a1:rsa-jwk-oaep-2048", "bob:b1:rsa-jwk-oaep-2048", "bob:b2:custom-algo"}));
    QCOMPARE(textOf(E2EEMessageCipher::open(payload, kAlice, {&privateKey(0)})), QStringLiteral("hi"));
    // Key 2 belongs to the dropped second listing of a1. It does open an envelope, but that one is
    // Bob's b2, so for Alice there is no result.
    QCOMPARE(textOf(E2EEMessageCipher::open(payload, kAlice, {&privateKey(2)})), QStringLiteral("<none>"));
}

void TestE2EEMessageCipher::opensWithAnyOwnKeyButNeverAnotherUsersEnvelope()
{
    // Alice's other installation (key 1) and Bob (key 2, but also holding Alice's key 0).
    const auto payload = sealed(textDocument("secret"), {device(kBob, "b1", 0), device(kAlice, "a2", 1)});
    // A restored key opens the envelope of another own device.
    QCOMPARE(textOf(E2EEMessageCipher::open(payload, kAlice, {&privateKey(3), &privateKey(1)})),
             QStringLiteral("secret"));
    // Bob's envelope is sealed to key 0, which Alice holds, yet it is never tried for her.
    QCOMPARE(textOf(E2EEMessageCipher::open(payload, kAlice, {&privateKey(0)})), QStringLiteral("<none>"));
    // User ids are compared exactly, so a capital letter is enough to match no envelope even with
    // the right key.
    QCOMPARE(textOf(E2EEMessageCipher::open(payload, QStringLiteral("Alice"), {&privateKey(1)})),
             QStringLiteral("<none>"));
    QCOMPARE(textOf(E2EEMessageCipher::open(payload, QString(), {&privateKey(1)})), QStringLiteral("<none>"));
}

void TestE2EEMessageCipher::macMismatchMovesOnToTheNextCandidate()
{
    auto payload = sealed(textDocument("after mismatch"), {device(kAlice, "a1", 1)});
    // First envelope: key 0 unwraps it, but the material fails the MAC.
    payload.envelopes.prepend(foreignEnvelope(kAlice, 0));
    QCOMPARE(textOf(E2EEMessageCipher::open(payload, kAlice, {&privateKey(0), &privateKey(1)})),
             QStringLiteral("after mismatch"));
    // Same material, MAC differing in its last byte: no key opens it.
    QByteArray mac = *crypto::fromBase64Url(payload.mac);
    // Index 31 is the last of the 32 bytes and 0x80 flips a single bit, so a comparison that
    // stopped early would miss the change.
    mac[31] = char(mac[31] ^ 0x80);
    payload.mac = crypto::toBase64Url(mac);
    QCOMPARE(textOf(E2EEMessageCipher::open(payload, kAlice, {&privateKey(0), &privateKey(1)})),
             QStringLiteral("<none>"));
}

void TestE2EEMessageCipher::documentFieldsAreReadLeniently()
{
    const QList<ChatDeviceKey> self{device(kAlice, "a1", 0)};
    // Seals and opens each document with matching keys, so a missing result can only come from
    // reading the plaintext.
    const auto open = [&](const QByteArray &document) {
        return E2EEMessageCipher::open(sealed(document, self), kAlice, {&privateKey(0)});
    };
    const auto full = open(E2EEDecryptResult::plaintextDocument(
        boost::json::object{{"text", "你好"}}, boost::json::object{{"msg_id", "m1"}}, {"u1", "u2"}));
    QVERIFY(full);
    QCOMPARE(textOf(full), QStringLiteral("你好"));
    QCOMPARE(boost::json::serialize(*full->replyTo), std::string("{\"msg_id\":\"m1\"}"));
    QCOMPARE(*full->mentions, (QStringList{"u1", "u2"}));

    // Members of the wrong kind do not spoil the document: content that is not an object becomes
    // empty, a reply_to that is a list is treated as absent, and the number 7 among the mentions
    // becomes the text "7".
    const auto odd = open("{\"content\":\"text\",\"reply_to\":[1],\"mentions\":[7,\"u\"]}");
    QVERIFY(odd);
    QVERIFY(odd->content.empty());
    QVERIFY(!odd->replyTo);
    QCOMPARE(*odd->mentions, (QStringList{"7", "u"}));

    // At the level of the whole document there is no such leniency: a root that is not an object,
    // broken UTF-8 or cut-off JSON gives no result.
    QVERIFY(!open("[\"not an object\"]"));
    QVERIFY(!open("{\"content\":\"\xc3\x28\"}")); // invalid UTF-8
    QVERIFY(!open("{\"content\":"));
}

void TestE2EEMessageCipher::malformedPayloadsGiveNothing_data()
{
    QTest::addColumn<E2EEPayload>("payload");
    const auto good = sealed(textDocument("x"), {device(kAlice, "a1", 0)});
    // Applies one change to a fresh copy of the good payload, so rows do not affect one another.
    const auto with = [&](auto change) {
        auto payload = good;
        change(payload);
        return payload;
    };
    QTest::newRow("garbage IV") << with([](E2EEPayload &p) { p.iv = QStringLiteral("%%%"); });
    QTest::newRow("15-byte IV") << with([](E2EEPayload &p) { p.iv = resized(p.iv, -1); });
    QTest::newRow("17-byte IV") << with([](E2EEPayload &p) { p.iv = resized(p.iv, 1); });
    QTest::newRow("31-byte MAC") << with([](E2EEPayload &p) { p.mac = resized(p.mac, -1); });
    QTest::newRow("33-byte MAC") << with([](E2EEPayload &p) { p.mac = resized(p.mac, 1); });
    QTest::newRow("empty MAC") << with([](E2EEPayload &p) { p.mac.clear(); });
    // One byte less leaves a length that is not a multiple of the 16-byte AES block.
    QTest::newRow("truncated ciphertext") << with([](E2EEPayload &p) { p.ciphertext = resized(p.ciphertext, -1); });
    // Dropping 16 bytes keeps the length a multiple of the block size, so a length check would not
    // notice and the MAC has to.
    QTest::newRow("ciphertext one block short") << with([](E2EEPayload &p) { p.ciphertext = resized(p.ciphertext, -16); });
    // A single base64 character carries six bits, too few for one byte.
    QTest::newRow("garbage ciphertext") << with([](E2EEPayload &p) { p.ciphertext = QStringLiteral("a"); });
    QTest::newRow("garbage key") << with([](E2EEPayload &p) { p.envelopes[0].encryptedKey = QStringLiteral("?!"); });
    // Leaves 255 of the 256 bytes that RSA decryption with this key size expects.
    QTest::newRow("truncated key") << with([](E2EEPayload &p) {
        p.envelopes[0].encryptedKey = resized(p.envelopes[0].encryptedKey, -1);
    });
    QTest::newRow("no envelopes") << with([](E2EEPayload &p) { p.envelopes.clear(); });
}

void TestE2EEMessageCipher::malformedPayloadsGiveNothing()
{
    QFETCH(E2EEPayload, payload);
    QVERIFY(!E2EEMessageCipher::open(payload, kAlice, {&privateKey(0)}));
}

void TestE2EEMessageCipher::triesAtMost32OwnEnvelopes()
{
    auto payload = sealed(textDocument("deep"), {device(kAlice, "a1", 1)});
    const auto real = payload.envelopes.takeFirst();
    // Wrapped for key 0 while the test opens with key 1, so a decoy cannot be unwrapped but still
    // uses up one of Alice's attempts.
    const auto decoy = foreignEnvelope(kAlice, 0);
    for (int i = 0; i < 31; ++i)
        payload.envelopes.append(decoy);
    // With 31 decoys in front, the real envelope is Alice's 32nd, the last one that is still
    // tried.
    payload.envelopes.append(real);
    QCOMPARE(textOf(E2EEMessageCipher::open(payload, kAlice, {&privateKey(1)})), QStringLiteral("deep"));
    // Other users' envelopes do not count against the limit.
    payload.envelopes.prepend(foreignEnvelope(kBob, 1));
    QCOMPARE(textOf(E2EEMessageCipher::open(payload, kAlice, {&privateKey(1)})), QStringLiteral("deep"));
    // Inserted after Bob's envelope and before the real one, this makes 32 decoys and pushes the
    // real envelope to 33rd place among Alice's own.
    payload.envelopes.insert(1, decoy);
    QCOMPARE(textOf(E2EEMessageCipher::open(payload, kAlice, {&privateKey(1)})), QStringLiteral("<none>"));
}

void TestE2EEMessageCipher::payloadJsonRoundTripsAndRejectsWrongKinds()
{
    const auto payload = sealed(textDocument("json"), {device(kAlice, "a1", 0)});
    const std::string text = boost::json::serialize(payload.toJson());
    // Checked as text because comparing parsed values would not show a change in member names or
    // their order.
    const std::string head = "{\"version\":1,\"algo\":\"rsa-oaep-2048+aes-256-cbc+hmac-sha256\",\"ciphertext\":\"";
    const std::string envelope = "\"envelopes\":[{\"user_id\":\"alice\",\"device_id\":\"a1\","
                                 "\"algo\":\"rsa-jwk-oaep-2048\",\"encrypted_key\":\"";
    QVERIFY(text.starts_with(head));
    QVERIFY(text.find(envelope) != std::string::npos);
    QCOMPARE(E2EEPayload::fromJson(boost::json::parse(text)), std::optional(payload));

    // The inputs are valid JSON, so parse does not throw and the result depends on fromJson alone.
    const auto read = [](const char *json) { return E2EEPayload::fromJson(boost::json::parse(json)); };
    // A missing version is read as 1, and the other absent fields do not cause a refusal.
    QCOMPARE(read("{\"iv\":\"a\"}")->version, 1);
    QCOMPARE(read("{\"version\":2.9}")->version, 2);
    // A number where text belongs is taken in its text form, and null envelopes do not cause a
    // refusal, unlike the object tried further down.
    QCOMPARE(read("{\"mac\":5,\"envelopes\":null}")->mac, QStringLiteral("5"));
    QVERIFY(!read("{\"version\":\"1\"}"));
    // One element that is not an object refuses the whole payload; it is not skipped.
    QVERIFY(!read("{\"envelopes\":[\"x\"]}"));
    QVERIFY(!read("{\"envelopes\":{}}"));
    QVERIFY(!read("[]"));
    // Another version or algorithm still opens when the rest fits.
    auto other = payload;
    other.version = 2;
    other.algo = QStringLiteral("something-else");
    QCOMPARE(textOf(E2EEMessageCipher::open(other, kAlice, {&privateKey(0)})), QStringLiteral("json"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestE2EEMessageCipher)
#include "tst_e2ee_message_cipher.moc"

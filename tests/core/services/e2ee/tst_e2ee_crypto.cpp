/*
 * Checks the cryptographic building blocks of end-to-end encryption, from HMAC, key derivation and
 * AES up to RSA keys and their JWK text. Known answers are used where there are some; elsewhere
 * data must survive a round trip, and damaged or foreign input must be refused. The decoding,
 * decrypting and key-reading calls report refusal through an empty optional, so the tests look
 * only at whether there is a value. The RSA tests share fixed key pairs, and just the last one
 * generates a key, because that is slow.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/e2ee/base64_url.h"
#include "core/services/e2ee/crypto_primitives.h"
#include "core/services/e2ee/rsa_jwk.h"
#include "core/services/e2ee/rsa_key.h"
#include "e2ee_test_keys.h"

using namespace lanmere::crypto;
using lanmere::testing::e2eeTestKeys;

namespace {

// fromHex() skips characters that are not hex digits instead of failing, so a typing error in a
// vector shows up as a mismatch in the test.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Returns a copy of the JWK with one member added or replaced. Passing nullptr does not remove the
// member but sets it to JSON null.
QString jwkWith(const QString &jwk, const char *member, const boost::json::value &value)
{
    auto object = boost::json::parse(jwk.toStdString()).as_object();
    object[member] = value;
    return QString::fromStdString(boost::json::serialize(object));
}

// The value is copied into a std::string within the same expression because the parsed document is
// a temporary. The member has to exist, as at() throws otherwise.
QString memberOf(const QString &jwk, const char *member)
{
    return QString::fromStdString(std::string(boost::json::parse(jwk.toStdString()).at(member).as_string()));
}

} // namespace

class TestE2EECrypto : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hmacSha256MatchesRfc4231_data();
    void hmacSha256MatchesRfc4231();
    void pbkdf2MatchesKnownVectors_data();
    void pbkdf2MatchesKnownVectors();
    void aesCbcMatchesNistAndRoundTrips();
    void aesCbcRejectsBadInput_data();
    void aesCbcRejectsBadInput();
    void constantTimeEqualsComparesLengthAndEveryByte();
    void randomBytesAreFreshAndSized();
    void base64UrlDecoding_data();
    void base64UrlDecoding();
    void jwkTextMatchesTheIndependentWriter();
    void oaepRoundTripsAcrossBlocksAndRejectsForeignKeys();
    void badJwkGivesNoKey_data();
    void badJwkGivesNoKey();
    void generatedKeyIs2048BitsWithExponent65537();
};

void TestE2EECrypto::hmacSha256MatchesRfc4231_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("expected");
    // 131 bytes is more than the 64-byte block of SHA-256, so HMAC has to hash this key down to 32
    // bytes before using it.
    const QByteArray longKey(131, char(0xaa));
    QTest::newRow("1") << QByteArray(20, char(0x0b)) << QByteArray("Hi There")
                       << hex("b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    QTest::newRow("2") << QByteArray("Jefe") << QByteArray("what do ya want for nothing?")
                       << hex("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    QTest::newRow("3") << QByteArray(20, char(0xaa)) << QByteArray(50, char(0xdd))
                       << hex("773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe");
    QTest::newRow("4") << hex("0102030405060708090a0b0c0d0e0f10111213141516171819") << QByteArray(50, char(0xcd))
                       << hex("82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b");
    QTest::newRow("6") << longKey << QByteArray("Test Using Larger Than Block-Size Key - Hash Key First")
                       << hex("60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    QTest::newRow("7") << longKey
                       << QByteArray("This is a test using a larger than block-size key and a larger than block-size "
                                     "data. The key needs to be hashed before being used by the HMAC algorithm.")
                       << hex("9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2");
}

void TestE2EECrypto::hmacSha256MatchesRfc4231()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, expected);
    // Compared as hex so that a failure prints readable text instead of raw bytes.
    QCOMPARE(hmacSha256(key, data).toHex(), expected.toHex());
}

void TestE2EECrypto::pbkdf2MatchesKnownVectors_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("c=1") << QByteArray("password") << QByteArray("salt") << 1
                         << hex("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    QTest::newRow("c=2") << QByteArray("password") << QByteArray("salt") << 2
                         << hex("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
    QTest::newRow("c=4096") << QByteArray("password") << QByteArray("salt") << 4096
                            << hex("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    // 40 bytes take one full 32-byte output block and the first 8 bytes of a second.
    QTest::newRow("40 bytes") << QByteArray("passwordPASSWORDpassword")
                              << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
                              << hex("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9");
    // The explicit lengths 9 and 5 keep what follows the NUL. Without them QByteArray would stop
    // there and hold only "pass" and "sa".
    QTest::newRow("embedded NUL") << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5) << 4096
                                  << hex("89b69d0516f829893c696226650a8687");
    // Two output blocks, as the key backup derives them.
    QTest::newRow("64 bytes") << QByteArray("passwd") << QByteArray("salt") << 1
                              << hex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                                     "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    QTest::newRow("64 bytes, 80000") << QByteArray("Password") << QByteArray("NaCl") << 80000
                                     << hex("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                                            "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
}

void TestE2EECrypto::pbkdf2MatchesKnownVectors()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QByteArray, expected);
    // The length to derive is that of the expected value, so the rows cover 16, 32, 40 and 64
    // bytes without a column for it.
    QCOMPARE(pbkdf2HmacSha256(password, salt, iterations, int(expected.size())).toHex(), expected.toHex());
}

void TestE2EECrypto::aesCbcMatchesNistAndRoundTrips()
{
    // SP 800-38A F.2.5, first block; PKCS#7 then adds one block of padding.
    const QByteArray key = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const QByteArray iv = hex("000102030405060708090a0b0c0d0e0f");
    const auto nist = aes256CbcEncrypt(key, iv, hex("6bc1bee22e409f96e93d7e117393172a"));
    QVERIFY(nist);
    QCOMPARE(nist->size(), 32);
    // Only the first block is compared, as the second holds the padding, which is not part of the
    // published vector.
    QCOMPARE(nist->left(16).toHex(), QByteArray("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));

    for (const int length : {0, 1, 15, 16, 17, 1000}) {
        const QByteArray plain(length, 'x');
        const auto sealed = aes256CbcEncrypt(key, iv, plain);
        QVERIFY(sealed);
        // Padding adds between 1 and 16 bytes, never none: 15 bytes become 16, 16 become 32 and
        // 1000 become 1008.
        QCOMPARE(sealed->size(), (length / 16 + 1) * 16);
        // For length 0 this also tells an empty plaintext, which is a value, from a failed
        // decryption, which is not.
        QCOMPARE(aes256CbcDecrypt(key, iv, *sealed), std::optional<QByteArray>(plain));
    }
}

void TestE2EECrypto::aesCbcRejectsBadInput_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("iv");
    QTest::addColumn<QByteArray>("ciphertext");
    const QByteArray key(32, 'k');
    const QByteArray iv(16, 'i');
    const QByteArray good = *aes256CbcEncrypt(key, iv, "a message of some length");
    // Sixteen bytes fill a block exactly, so the second block of this ciphertext is nothing but
    // padding.
    QByteArray badPadding = *aes256CbcEncrypt(key, iv, QByteArray(16, 'p'));
    badPadding[badPadding.size() - 1] = char(badPadding.back() ^ 0x5a); // garbles the whole padding block
    QTest::newRow("short key") << key.left(31) << iv << good;
    QTest::newRow("short IV") << key << iv.left(15) << good;
    QTest::newRow("empty ciphertext") << key << iv << QByteArray();
    QTest::newRow("truncated ciphertext") << key << iv << good.left(good.size() - 1);
    // The 24-byte message encrypts to 32 bytes. Keeping 16 and adding 5 gives 21, which is not a
    // whole number of blocks.
    QTest::newRow("one block missing") << key << iv << good.left(good.size() - 16).append(QByteArray(5, 'x'));
    QTest::newRow("bad padding") << key << iv << badPadding;
    // CBC does not authenticate its data, so a wrong key is noticed only when the padding comes
    // out malformed. The inputs are fixed, which makes the outcome the same on every run.
    QTest::newRow("wrong key") << QByteArray(32, 'K') << iv << good;
}

void TestE2EECrypto::aesCbcRejectsBadInput()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, iv);
    QFETCH(QByteArray, ciphertext);
    QVERIFY(!aes256CbcDecrypt(key, iv, ciphertext));
}

void TestE2EECrypto::constantTimeEqualsComparesLengthAndEveryByte()
{
    const QByteArray mac = hmacSha256("k", "d");
    QByteArray lastByte = mac;
    // Index 31 is the last of the 32 bytes, and only its lowest bit changes, so a comparison that
    // ended early would miss it.
    lastByte[31] = char(lastByte[31] ^ 1);
    QVERIFY(constantTimeEquals(mac, QByteArray(mac)));
    QVERIFY(!constantTimeEquals(mac, lastByte));
    QVERIFY(!constantTimeEquals(mac, mac.left(31)));
    // An extra NUL at the end must count as a difference, which it would not if the bytes were
    // compared as C strings.
    QVERIFY(!constantTimeEquals(mac, mac + '\0'));
    QVERIFY(constantTimeEquals(QByteArray(), QByteArray()));
}

void TestE2EECrypto::randomBytesAreFreshAndSized()
{
    const QByteArray a = randomBytes(64);
    const QByteArray b = randomBytes(64);
    QCOMPARE(a.size(), 64);
    // Two independent 64-byte draws are equal with a chance of 1 in 2^512, so this does not fail
    // by accident.
    QVERIFY(a != b);
    QVERIFY(randomBytes(0).isEmpty());
}

void TestE2EECrypto::base64UrlDecoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("bytes");
    // The characters stand for 62, 63 and 60, together 18 bits: fb, ff and two spare zero bits.
    QTest::newRow("unpadded") << "-_8" << true << hex("fbff");
    QTest::newRow("padded") << "-_8=" << true << hex("fbff");
    QTest::newRow("empty") << "" << true << QByteArray();
    // Plus and slash belong to ordinary base64. They are refused here, not read as minus and
    // underscore.
    QTest::newRow("standard alphabet") << "+/8" << false << QByteArray();
    // One character carries 6 bits, too few for a byte.
    QTest::newRow("one char") << "a" << false << QByteArray();
    QTest::newRow("inner padding") << "ab=c" << false << QByteArray();
    QTest::newRow("space") << "ab c" << false << QByteArray();
    QTest::newRow("non-ASCII") << QStringLiteral("abc\u00e9") << false << QByteArray();
}

void TestE2EECrypto::base64UrlDecoding()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QByteArray, bytes);
    const auto decoded = fromBase64Url(text);
    QCOMPARE(decoded.has_value(), valid);
    if (valid) {
        QCOMPARE(*decoded, bytes);
        // The encoder writes no padding, so "-_8=" is expected back as "-_8".
        QCOMPARE(toBase64Url(bytes), text.remove(QLatin1Char('=')));
    }
}

void TestE2EECrypto::jwkTextMatchesTheIndependentWriter()
{
    for (const auto &pair : e2eeTestKeys()) {
        const auto key = rsaPrivateKeyFromJwk(pair.privateJwk);
        QVERIFY(key);
        // The comparison is on the text, so member order and spacing have to agree too, not just
        // the numbers in the key.
        QCOMPARE(rsaPrivateJwk(*key), pair.privateJwk);
        QCOMPARE(rsaPublicJwk(*key), pair.publicJwk);
        const auto publicKey = rsaPublicKeyFromJwk(pair.publicJwk);
        QVERIFY(publicKey);
        QCOMPARE(rsaPublicJwk(*publicKey), pair.publicJwk);
        // A key read from its public half has no private part to write, and the result is an empty
        // string.
        QVERIFY(rsaPrivateJwk(*publicKey).isEmpty());
    }
}

void TestE2EECrypto::oaepRoundTripsAcrossBlocksAndRejectsForeignKeys()
{
    const auto &keys = e2eeTestKeys();
    const auto publicKey = rsaPublicKeyFromJwk(keys[0].publicJwk);
    const auto privateKey = rsaPrivateKeyFromJwk(keys[0].privateJwk);
    const auto otherKey = rsaPrivateKeyFromJwk(keys[1].privateJwk);
    QVERIFY(publicKey && privateKey && otherKey);

    const QByteArray material = randomBytes(64);
    const auto wrapped = publicKey->oaepEncrypt(material);
    QVERIFY(wrapped);
    // A 2048-bit modulus makes every block 256 bytes, however short the input.
    QCOMPARE(wrapped->size(), 256);
    QCOMPARE(privateKey->oaepDecrypt(*wrapped, 64), std::optional<QByteArray>(material));
    QVERIFY(!otherKey->oaepDecrypt(*wrapped, 64));
    // 255 bytes are not a whole block, so there is nothing to decrypt.
    QVERIFY(!privateKey->oaepDecrypt(wrapped->left(255), 64));
    QByteArray tampered = *wrapped;
    tampered[100] = char(tampered[100] ^ 1);
    QVERIFY(!privateKey->oaepDecrypt(tampered, 64));

    // 214 bytes fit one block of a 2048-bit key; 300 take two.
    const QByteArray longInput = randomBytes(300);
    const auto twoBlocks = publicKey->oaepEncrypt(longInput);
    QVERIFY(twoBlocks);
    QCOMPARE(twoBlocks->size(), 512);
    QCOMPARE(privateKey->oaepDecrypt(*twoBlocks, 300), std::optional<QByteArray>(longInput));
    // The second argument is not an exact length. Asked for 64 bytes, the call returns the whole
    // first block, all 214 bytes of it, and leaves out the second.
    QCOMPARE(privateKey->oaepDecrypt(*twoBlocks, 64), std::optional<QByteArray>(longInput.left(214)));
}

void TestE2EECrypto::badJwkGivesNoKey_data()
{
    QTest::addColumn<QString>("jwk");
    QTest::addColumn<bool>("isPrivate");
    const auto &keys = e2eeTestKeys();
    const QString pub = keys[0].publicJwk;
    const QString priv = keys[0].privateJwk;
    // 171 characters of 6 bits are 1026 bits, which hold 128 whole bytes.
    const QString shortModulus = memberOf(pub, "n").left(171); // 1024 bits
    QTest::newRow("not JSON") << "{kty" << false;
    QTest::newRow("array") << "[]" << false;
    QTest::newRow("empty") << "" << true;
    // The member is still there but null, so a reader that only looks for its presence would be
    // caught out.
    QTest::newRow("no modulus") << jwkWith(pub, "n", nullptr) << false;
    QTest::newRow("bad base64url") << jwkWith(pub, "n", "AB+/") << false;
    QTest::newRow("1024-bit modulus") << jwkWith(pub, "n", shortModulus.toStdString().c_str()) << false;
    // "AQAA" decodes to 01 00 00, which is 65536, and "AQ" in the next row to 1.
    QTest::newRow("even exponent") << jwkWith(pub, "e", "AQAA") << false;
    QTest::newRow("exponent one") << jwkWith(pub, "e", "AQ") << false;
    QTest::newRow("number for n") << jwkWith(pub, "n", 12345) << false;
    // This prime is well formed but does not divide the modulus of the first key, so the reader
    // has to check that the parts belong together.
    QTest::newRow("prime of another key") << jwkWith(priv, "p", memberOf(keys[1].privateJwk, "p").toStdString().c_str())
                                          << true;
    QTest::newRow("no private exponent") << jwkWith(priv, "d", nullptr) << true;
    QTest::newRow("public JWK as private") << pub << true;
}

void TestE2EECrypto::badJwkGivesNoKey()
{
    QFETCH(QString, jwk);
    QFETCH(bool, isPrivate);
    // The flag picks the reader. The last row depends on it, since a public JWK is valid text for
    // the public reader and must fail in the private one.
    QVERIFY(!(isPrivate ? rsaPrivateKeyFromJwk(jwk) : rsaPublicKeyFromJwk(jwk)));
}

void TestE2EECrypto::generatedKeyIs2048BitsWithExponent65537()
{
    const auto key = RsaKey::generate();
    QVERIFY(key);
    QCOMPARE(key->modulusBytes(), 256);
    // 010001 in hex is 65537, given without leading zero bytes.
    QCOMPARE(key->components()->e, hex("010001"));
    // The new key is written out as JWK and read back before use. Encrypting with the reread
    // public half and decrypting with the reread private half shows that a generated key survives
    // being stored.
    const auto reread = rsaPrivateKeyFromJwk(rsaPrivateJwk(*key));
    QVERIFY(reread);
    const auto wrapped = rsaPublicKeyFromJwk(rsaPublicJwk(*key))->oaepEncrypt("material");
    QCOMPARE(reread->oaepDecrypt(*wrapped, 8), std::optional<QByteArray>("material"));
}

QTEST_GUILESS_MAIN(TestE2EECrypto)
#include "tst_e2ee_crypto.moc"

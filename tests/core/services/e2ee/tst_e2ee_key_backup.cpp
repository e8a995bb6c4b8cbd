/*
 * Tests the password-protected backup of key pairs: writing, parsing the text form, and
 * decrypting. Entries come either from the codec's own encrypt or from sealBackup, which assembles
 * correctly authenticated entries whose count, version or contents encrypt would not produce. The
 * table-driven tests feed damaged or unusual entries through decrypt and parse and expect no
 * result, or just the usable pairs.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/e2ee/base64_url.h"
#include "core/services/e2ee/crypto_primitives.h"
#include "core/services/e2ee/e2ee_key_backup.h"
#include "e2ee_test_keys.h"

using namespace lanmere;
using lanmere::testing::e2eeTestKeys;

// Lets addColumn and QFETCH carry entries through Qt's meta-type system. The macro has to stand at
// global scope, hence the qualified name and its place ahead of the anonymous namespace.
Q_DECLARE_METATYPE(lanmere::E2EEKeyBackupEntry)

namespace {

const QString kPassword = QStringLiteral("correct horse 电池");

// Takes the first count test keys in order, so separate calls with the same count give equal lists
// that can be compared after a round trip.
QList<E2EEKeyBackupMaterial> testMaterials(int count)
{
    QList<E2EEKeyBackupMaterial> materials;
    for (int i = 0; i < count; ++i)
        materials.append({e2eeTestKeys()[i].publicJwk, e2eeTestKeys()[i].privateJwk});
    return materials;
}

// Seals any plaintext the way the codec does, with a chosen iteration count and version, so
// the reader can be shown entries the writer would never make.
E2EEKeyBackupEntry sealBackup(const QByteArray &plaintext, std::int64_t iterations, std::int64_t version = 1)
{
    const QByteArray salt = crypto::randomBytes(16);
    const QByteArray iv = crypto::randomBytes(16);
    // One derived key serves two purposes: the first 32 bytes encrypt and the rest authenticate.
    // The two slices here must match the codec's own split or its decrypt would refuse these
    // entries.
    const QByteArray key = E2EEKeyBackupCodec::deriveKey(kPassword, salt, int(iterations));
    const QByteArray ciphertext = *crypto::aes256CbcEncrypt(key.left(32), iv, plaintext);
    E2EEKeyBackupEntry entry{version, iterations, crypto::toBase64Url(salt), crypto::toBase64Url(iv),
                             crypto::toBase64Url(ciphertext), {}};
    // Computed last because it covers the encoded salt and IV already stored in the entry,
    // together with the raw ciphertext bytes. authenticatedBytes takes no version, so the version
    // argument changes the entry without changing its MAC.
    entry.mac = crypto::toBase64Url(crypto::hmacSha256(
        key.mid(32), E2EEKeyBackupCodec::authenticatedBytes(iterations, entry.salt, entry.iv, ciphertext)));
    return entry;
}

// The pairs text is inserted as it stands, so a caller can pass something other than a list, such
// as an object.
QByteArray pairsDocument(const QString &pairsJson)
{
    return (QStringLiteral("{\"version\":1,\"pairs\":") + pairsJson + QLatin1Char('}')).toUtf8();
}

// Flips the lowest bit of the first byte and encodes again, so the value stays valid base64 of the
// same length and differs only in content. The input must decode to at least one byte.
QString flipFirstByte(const QString &base64)
{
    QByteArray bytes = *crypto::fromBase64Url(base64);
    bytes[0] = char(bytes[0] ^ 1);
    return crypto::toBase64Url(bytes);
}

} // namespace

class TestE2EEKeyBackup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripKeepsPairsAndFormat();
    // Qt Test calls the slot of the same name once for each row that its _data slot adds.
    void decryptGivesNothing_data();
    void decryptGivesNothing();
    void iterationCountsAboveTheMinimumOpenUpToTheCap();
    void invalidPairsAreDropped_data();
    void invalidPairsAreDropped();
    void encryptRefusesMissingPasswordOrPairs();
    void parseAcceptsOnlyValidEntries_data();
    void parseAcceptsOnlyValidEntries();
};

void TestE2EEKeyBackup::roundTripKeepsPairsAndFormat()
{
    const auto materials = testMaterials(3);
    const auto entry = E2EEKeyBackupCodec::encrypt(materials, kPassword);
    QVERIFY(entry);
    // The count encrypt picks by itself is also the smallest one accepted: the tables below refuse
    // 59999.
    QCOMPARE(entry.value().iterations, 60000);
    QCOMPARE(crypto::fromBase64Url(entry.value().salt)->size(), 16);
    QCOMPARE(crypto::fromBase64Url(entry.value().iv)->size(), 16);
    QCOMPARE(crypto::fromBase64Url(entry.value().mac)->size(), 32);
    // 32 bytes do not divide into groups of three, so padded base64 would end in one '='. Its
    // absence shows the unpadded form is written.
    QVERIFY(!entry.value().mac.contains(QLatin1Char('=')));

    const QString text = E2EEKeyBackupCodec::encode(entry.value());
    // Compares the text itself, so the order of the members is held fixed as well as their values.
    QVERIFY(text.startsWith(QStringLiteral("{\"version\":1,\"iterations\":60000,\"salt\":\"")));
    QVERIFY(text.indexOf(QLatin1String("\"iv\"")) < text.indexOf(QLatin1String("\"ciphertext\"")));
    QVERIFY(text.indexOf(QLatin1String("\"ciphertext\"")) < text.indexOf(QLatin1String("\"mac\"")));

    const auto parsed = E2EEKeyBackupCodec::parse(text);
    QVERIFY(parsed);
    QCOMPARE(E2EEKeyBackupCodec::decrypt(*parsed, kPassword), std::optional(materials));
    // Two encryptions of the same pairs share nothing.
    const auto again = E2EEKeyBackupCodec::encrypt(materials, kPassword);
    QVERIFY(again.value().salt != entry.value().salt && again.value().ciphertext != entry.value().ciphertext);
}

void TestE2EEKeyBackup::decryptGivesNothing_data()
{
    QTest::addColumn<E2EEKeyBackupEntry>("entry");
    QTest::addColumn<QString>("password");
    // The damaged entries are copies of this one with a single field changed, so each row has one
    // cause for being refused.
    const auto good = E2EEKeyBackupCodec::encrypt(testMaterials(1), kPassword).value();
    auto flippedCiphertext = good;
    flippedCiphertext.ciphertext = flipFirstByte(good.ciphertext);
    auto flippedMac = good;
    flippedMac.mac = flipFirstByte(good.mac);
    auto flippedSalt = good;
    flippedSalt.salt = flipFirstByte(good.salt);
    auto changedCount = good;
    // 60001 lies inside the accepted range, so the range check lets it through. The count is an
    // input to both the key derivation and the authenticated bytes, and either change spoils the
    // MAC.
    changedCount.iterations = 60001;
    auto shortMac = good;
    // The 31 bytes that remain are all correct, so comparing only as many bytes as are present
    // would wrongly accept this entry.
    shortMac.mac = crypto::toBase64Url(crypto::fromBase64Url(good.mac)->left(31));
    auto badBase64 = good;
    badBase64.iv = QStringLiteral("!!");

    // A true prefix of the real password, which must not be enough.
    QTest::newRow("wrong password") << good << QStringLiteral("correct horse");
    QTest::newRow("empty password") << good << QString();
    QTest::newRow("flipped ciphertext byte") << flippedCiphertext << kPassword;
    QTest::newRow("flipped MAC byte") << flippedMac << kPassword;
    QTest::newRow("other salt") << flippedSalt << kPassword;
    QTest::newRow("other iteration count") << changedCount << kPassword;
    QTest::newRow("31-byte MAC") << shortMac << kPassword;
    QTest::newRow("malformed IV") << badBase64 << kPassword;
    QTest::newRow("too few iterations") << sealBackup(pairsDocument("[]"), 59999) << kPassword;
    QTest::newRow("version 2") << sealBackup(pairsDocument("[]"), 60000, 2) << kPassword;
    // Put together from the good entry's fields rather than by sealBackup, so no key is derived
    // with two million iterations just to build the row.
    QTest::newRow("above the cap") << E2EEKeyBackupEntry{1, 2'000'001, good.salt, good.iv, good.ciphertext, good.mac}
                                   << kPassword;
    // These last rows are sealed with the right password and a matching MAC, so decryption
    // succeeds and it is the reading of the plaintext that has to refuse them.
    QTest::newRow("plaintext not JSON") << sealBackup("{\"pairs\":[", 60000) << kPassword;
    // The byte 0xff cannot occur in UTF-8. The rest of the document is well formed and holds a
    // complete pair, so the encoding alone is at fault.
    QTest::newRow("plaintext invalid UTF-8") << sealBackup(QByteArray("{\"version\":1,\"pairs\":[{\"public_jwk\":\"P\xff\",\"private_jwk\":\"Q\"}]}"), 60000) << kPassword;
    QTest::newRow("plaintext an array") << sealBackup("[]", 60000) << kPassword;
}

void TestE2EEKeyBackup::decryptGivesNothing()
{
    QFETCH(E2EEKeyBackupEntry, entry);
    QFETCH(QString, password);
    QVERIFY(!E2EEKeyBackupCodec::decrypt(entry, password));
}

void TestE2EEKeyBackup::iterationCountsAboveTheMinimumOpenUpToTheCap()
{
    const auto pairs = testMaterials(1);
    // Each JWK is itself JSON text, so it is serialized as a string to escape its quotes before
    // being embedded. Passing both to one arg() call fills the two places at once, so a percent
    // sign in the first value is not taken for a placeholder.
    const QString pairsJson = QStringLiteral("[{\"public_jwk\":%1,\"private_jwk\":%2}]")
                                  .arg(QString::fromStdString(boost::json::serialize(boost::json::value(
                                           pairs[0].publicJwk.toStdString()))),
                                       QString::fromStdString(boost::json::serialize(boost::json::value(
                                           pairs[0].privateJwk.toStdString()))));
    const auto entry = sealBackup(pairsDocument(pairsJson), 100000);
    QCOMPARE(E2EEKeyBackupCodec::decrypt(entry, kPassword), std::optional(pairs));

    // The cap is tested through isValid alone, which avoids the cost of deriving a key with that
    // many iterations. One-letter fields pass, so isValid does not judge the decoded lengths.
    QVERIFY((E2EEKeyBackupEntry{1, 2'000'000, "s", "i", "c", "m"}.isValid()));
    QVERIFY(!(E2EEKeyBackupEntry{1, 2'000'001, "s", "i", "c", "m"}.isValid()));
}

void TestE2EEKeyBackup::invalidPairsAreDropped_data()
{
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<int>("kept");
    // Of the five elements only the fourth is an object with both members, hence one kept pair.
    QTest::newRow("mixed") << R"([1,"x",{"public_jwk":"P"},{"public_jwk":"P","private_jwk":"Q"},{"private_jwk":"Q"}])"
                           << 1;
    QTest::newRow("null members") << R"([{"public_jwk":null,"private_jwk":"Q"}])" << 0;
    // Numbers and booleans are read as their text, so 12 and true give two non-empty strings and
    // the pair counts as valid.
    QTest::newRow("numbers in their text form") << R"([{"public_jwk":12,"private_jwk":true}])" << 1;
    QTest::newRow("empty") << "[]" << 0;
    QTest::newRow("pairs not a list") << R"({"public_jwk":"P","private_jwk":"Q"})" << 0;
}

void TestE2EEKeyBackup::invalidPairsAreDropped()
{
    QFETCH(QString, pairs);
    QFETCH(int, kept);
    const auto opened = E2EEKeyBackupCodec::decrypt(sealBackup(pairsDocument(pairs), 60000), kPassword);
    // No result and an empty list both count as zero here.
    QCOMPARE(opened ? int(opened->size()) : 0, kept);
    if (opened)
        QVERIFY(opened->first().isValid());
}

void TestE2EEKeyBackup::encryptRefusesMissingPasswordOrPairs()
{
    const auto noPassword = E2EEKeyBackupCodec::encrypt(testMaterials(1), QString());
    QVERIFY(!noPassword);
    QCOMPARE(noPassword.error(), QStringLiteral("A password is required to encrypt the key backup"));
    // A pair with a public half alone is not valid, and once it is left out nothing remains to
    // encrypt, so the error is the one for an empty list.
    const auto noPrivate = E2EEKeyBackupCodec::encrypt({{e2eeTestKeys()[0].publicJwk, QString()}}, kPassword);
    QVERIFY(!noPrivate);
    QCOMPARE(noPrivate.error(), QStringLiteral("At least one valid key pair is required"));
    // Invalid pairs are left out of what is written.
    auto materials = testMaterials(1);
    materials.prepend({QString(), QStringLiteral("orphan")});
    const auto entry = E2EEKeyBackupCodec::encrypt(materials, kPassword);
    QCOMPARE(E2EEKeyBackupCodec::decrypt(entry.value(), kPassword), std::optional(testMaterials(1)));
}

void TestE2EEKeyBackup::parseAcceptsOnlyValidEntries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("iterations");
    // Well-formed but far shorter than real values: a four-character MAC cannot hold 32 bytes. The
    // valid row therefore shows that parse leaves lengths to decrypt.
    const QString fields = R"("salt":"c2FsdA","iv":"aXY","ciphertext":"Y3Q","mac":"bWFj")";
    QTest::newRow("valid") << "{\"version\":1,\"iterations\":60000," + fields + "}" << true << qint64(60000);
    // Fractions are cut off, not rounded: 60000.9 becomes 60000.
    QTest::newRow("fraction truncated") << "{\"version\":1.0,\"iterations\":60000.9," + fields + "}" << true
                                        << qint64(60000);
    QTest::newRow("blank") << "  " << false << qint64(0);
    QTest::newRow("not JSON") << "backup" << false << qint64(0);
    QTest::newRow("array") << "[]" << false << qint64(0);
    QTest::newRow("version as text") << "{\"version\":\"1\",\"iterations\":60000," + fields + "}" << false
                                     << qint64(0);
    QTest::newRow("no iterations") << "{\"version\":1," + fields + "}" << false << qint64(0);
    QTest::newRow("59999") << "{\"version\":1,\"iterations\":59999," + fields + "}" << false << qint64(0);
    // 1e300 is a legal JSON number but does not fit a 64-bit integer, so it has to be refused
    // before any conversion.
    QTest::newRow("huge count") << "{\"version\":1,\"iterations\":1e300," + fields + "}" << false << qint64(0);
    QTest::newRow("empty MAC") << R"({"version":1,"iterations":60000,"salt":"c2FsdA","iv":"aXY","ciphertext":"Y3Q","mac":""})"
                               << false << qint64(0);
}

void TestE2EEKeyBackup::parseAcceptsOnlyValidEntries()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, iterations);
    const auto entry = E2EEKeyBackupCodec::parse(text);
    QCOMPARE(entry.has_value(), valid);
    // Rows that must be refused carry 0 only to fill the column.
    if (valid)
        QCOMPARE(entry->iterations, iterations);
}

QTEST_GUILESS_MAIN(TestE2EEKeyBackup)
#include "tst_e2ee_key_backup.moc"

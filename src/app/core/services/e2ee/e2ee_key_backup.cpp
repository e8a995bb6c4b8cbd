/*
 * Seals a list of key pairs under a password and opens it again, encrypting first and
 * authenticating the result. The password and a random salt give one derived key, whose halves
 * serve AES and HMAC. On the way out the pairs become JSON, then ciphertext, then base64url fields
 * with a MAC over them. On the way back the MAC is checked before anything is decrypted or parsed.
 * Both directions share deriveKey and authenticatedBytes, so a change in either makes existing
 * backups unreadable.
 */
#include "e2ee_key_backup.h"

#include <boost/json.hpp>

#include "core/services/e2ee/base64_url.h"
#include "core/services/e2ee/crypto_primitives.h"
#include "core/utils/json/json_fields.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

namespace {

// Bytes 0 to 31 are the AES key and bytes 32 to 63 the HMAC key, so neither key is used for two
// purposes.
constexpr int kDerivedKeySize = 64;
// Serves both salt and IV. The IV must be one AES block, so this cannot change for the salt alone.
constexpr int kRandomSize = 16;

QByteArray backupPlaintext(const QList<E2EEKeyBackupMaterial> &materials)
{
    boost::json::array pairs;
    for (const auto &material : materials)
        pairs.emplace_back(material.toJson());
    return json::writeBytes(boost::json::object{{"version", E2EEKeyBackupCodec::kVersion}, {"pairs", std::move(pairs)}});
}

// Single bad elements are skipped so that the rest can still be restored: of a number, an invalid
// pair and a valid pair, the last is returned. With no valid pair left there is no value, so a
// caller never gets an empty list.
std::optional<QList<E2EEKeyBackupMaterial>> readPairs(const QByteArray &plaintext)
{
    const auto document = json::parseBytes(plaintext);
    if (!document || !document->is_object())
        return std::nullopt;
    const auto *pairs = document->as_object().if_contains("pairs");
    if (!pairs || !pairs->is_array())
        return std::nullopt;
    QList<E2EEKeyBackupMaterial> materials;
    for (const auto &element : pairs->as_array()) {
        if (!element.is_object())
            continue;
        auto material = E2EEKeyBackupMaterial::fromJson(element.as_object());
        if (material.isValid())
            materials.append(std::move(material));
    }
    if (materials.isEmpty())
        return std::nullopt;
    return materials;
}

} // namespace

E2EEKeyBackupMaterial E2EEKeyBackupMaterial::fromJson(const boost::json::object &object)
{
    const json::JsonFields fields(object);
    return {QString::fromStdString(fields.textForm("public_jwk")), QString::fromStdString(fields.textForm("private_jwk"))};
}

boost::json::object E2EEKeyBackupMaterial::toJson() const
{
    return {{"public_jwk", publicJwk.toStdString()}, {"private_jwk", privateJwk.toStdString()}};
}

// The lower bound refuses entries with a cheaper derivation than encrypt uses, and the upper one
// caps the work an entry can demand. Text fields are only tested for being present; decrypt checks
// their encoding and the sizes of IV and MAC.
bool E2EEKeyBackupEntry::isValid() const
{
    return version == E2EEKeyBackupCodec::kVersion && iterations >= E2EEKeyBackupCodec::kIterations
        && iterations <= E2EEKeyBackupCodec::kMaxIterations && !salt.isEmpty() && !iv.isEmpty()
        && !ciphertext.isEmpty() && !mac.isEmpty();
}

std::optional<E2EEKeyBackupEntry> E2EEKeyBackupEntry::fromJson(const boost::json::value &value)
{
    json::JsonFields fields(value);
    const auto text = [&fields](std::string_view key) { return QString::fromStdString(fields.textForm(key)); };
    E2EEKeyBackupEntry entry;
    // An absent number reads as 0. Judging the values is left to isValid, which parse and decrypt
    // both call.
    entry.version = fields.optionalTruncatedInteger("version").value_or(0);
    entry.iterations = fields.optionalTruncatedInteger("iterations").value_or(0);
    entry.salt = text("salt");
    entry.iv = text("iv");
    entry.ciphertext = text("ciphertext");
    entry.mac = text("mac");
    return fields.finish(std::move(entry));
}

boost::json::object E2EEKeyBackupEntry::toJson() const
{
    return {{"version", version},
            {"iterations", iterations},
            {"salt", salt.toStdString()},
            {"iv", iv.toStdString()},
            {"ciphertext", ciphertext.toStdString()},
            {"mac", mac.toStdString()}};
}

// Salt and IV are drawn anew on each call, so the same pairs and password give a different entry
// every time.
E2EEResult<E2EEKeyBackupEntry> E2EEKeyBackupCodec::encrypt(const QList<E2EEKeyBackupMaterial> &materials,
                                                           const QString &password)
{
    using Result = E2EEResult<E2EEKeyBackupEntry>;
    if (password.isEmpty())
        return Result::failure(QStringLiteral("A password is required to encrypt the key backup"));
    // Invalid pairs are left out without an error: three pairs with one invalid give a backup of
    // two.
    QList<E2EEKeyBackupMaterial> valid;
    for (const auto &material : materials) {
        if (material.isValid())
            valid.append(material);
    }
    if (valid.isEmpty())
        return Result::failure(QStringLiteral("At least one valid key pair is required"));

    const QByteArray salt = crypto::randomBytes(kRandomSize);
    const QByteArray iv = crypto::randomBytes(kRandomSize);
    const QByteArray key = deriveKey(password, salt, kIterations);
    // A failed derivation or IV shows up as an array of the wrong size, and the test turns it into
    // the failure below.
    const auto ciphertext = key.size() == kDerivedKeySize && iv.size() == kRandomSize
        ? crypto::aes256CbcEncrypt(key.left(32), iv, backupPlaintext(valid))
        : std::nullopt;
    if (!ciphertext)
        return Result::failure(QStringLiteral("The key backup could not be encrypted"));

    // The MAC starts empty because it covers the text forms of salt and IV, which have to exist
    // first.
    E2EEKeyBackupEntry entry{kVersion, kIterations, crypto::toBase64Url(salt), crypto::toBase64Url(iv),
                             crypto::toBase64Url(*ciphertext), {}};
    entry.mac = crypto::toBase64Url(
        crypto::hmacSha256(key.mid(32), authenticatedBytes(kIterations, entry.salt, entry.iv, *ciphertext)));
    return entry;
}

// A wrong password and an altered entry end alike, with no value, so the caller cannot tell them
// apart.
std::optional<QList<E2EEKeyBackupMaterial>> E2EEKeyBackupCodec::decrypt(const E2EEKeyBackupEntry &entry,
                                                                        const QString &password)
{
    if (password.isEmpty() || !entry.isValid())
        return std::nullopt;
    const auto salt = crypto::fromBase64Url(entry.salt);
    const auto iv = crypto::fromBase64Url(entry.iv);
    const auto ciphertext = crypto::fromBase64Url(entry.ciphertext);
    const auto mac = crypto::fromBase64Url(entry.mac);
    // A wrong-sized IV or MAC can never open: refuse before the costly derivation.
    if (!salt || !iv || !ciphertext || !mac || iv->size() != crypto::kAesBlockSize
        || mac->size() != crypto::kSha256Size) {
        return std::nullopt;
    }
    // The entry's own count is used, so a backup made with more iterations than kIterations still
    // opens.
    const QByteArray key = deriveKey(password, *salt, int(entry.iterations));
    if (key.size() != kDerivedKeySize)
        return std::nullopt;
    const QByteArray expected =
        crypto::hmacSha256(key.mid(32), authenticatedBytes(entry.iterations, entry.salt, entry.iv, *ciphertext));
    // Checking the MAC first means that a wrong password or changed ciphertext reaches neither the
    // padding check nor the JSON reader.
    if (expected.isEmpty() || !crypto::constantTimeEquals(expected, *mac))
        return std::nullopt;
    const auto plaintext = crypto::aes256CbcDecrypt(key.left(32), *iv, *ciphertext);
    if (!plaintext)
        return std::nullopt;
    return readPairs(*plaintext);
}

QString E2EEKeyBackupCodec::encode(const E2EEKeyBackupEntry &entry)
{
    return json::writeString(entry.toJson());
}

// Needs no password and proves only that the text has the form of an entry; the MAC is checked in
// decrypt.
std::optional<E2EEKeyBackupEntry> E2EEKeyBackupCodec::parse(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const auto document = json::parseText(text);
    if (!document)
        return std::nullopt;
    auto entry = E2EEKeyBackupEntry::fromJson(*document);
    if (!entry || !entry->isValid())
        return std::nullopt;
    return entry;
}

QByteArray E2EEKeyBackupCodec::deriveKey(const QString &password, const QByteArray &salt, int iterations)
{
    // The password is taken as UTF-8 without normalising, so an accented letter typed as one
    // character or as two gives different keys.
    return crypto::pbkdf2HmacSha256(password.toUtf8(), salt, iterations, kDerivedKeySize);
}

QByteArray E2EEKeyBackupCodec::authenticatedBytes(std::int64_t iterations, const QString &saltText,
                                                  const QString &ivText, const QByteArray &ciphertext)
{
    // For 5 iterations, salt "AAA" and IV "BBB" this is "e2ee-key-backup:1:5:AAA:BBB:" followed by
    // the raw ciphertext. Base64url has no ":", so the fields cannot run into each other, and
    // changing the count, salt or IV breaks the MAC.
    const QString prefix = QLatin1String("e2ee-key-backup:1:") + QString::number(iterations) + QLatin1Char(':')
        + saltText + QLatin1Char(':') + ivText + QLatin1Char(':');
    return prefix.toUtf8() + ciphertext;
}

} // namespace lanmere

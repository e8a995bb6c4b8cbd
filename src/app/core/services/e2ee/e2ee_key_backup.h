#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include "core/services/e2ee/e2ee_result.h"

namespace lanmere {

// One key pair as JWK texts: an element of the key backup and of the restored-pairs entry.
struct E2EEKeyBackupMaterial
{
    QString publicJwk;
    QString privateJwk;

    bool isValid() const { return !publicJwk.isEmpty() && !privateJwk.isEmpty(); }
    // Each member through its text form; absent or null is the empty text.
    static E2EEKeyBackupMaterial fromJson(const boost::json::object &object);
    boost::json::object toJson() const; // {"public_jwk", "private_jwk"}

    friend bool operator==(const E2EEKeyBackupMaterial &, const E2EEKeyBackupMaterial &) = default;
};

// The password-encrypted backup as the server keeps it.
struct E2EEKeyBackupEntry
{
    std::int64_t version = 0;
    std::int64_t iterations = 0;
    QString salt;       // base64url, 16 bytes
    QString iv;         // base64url, 16 bytes
    QString ciphertext; // base64url
    QString mac;        // base64url, HMAC-SHA256 over the authenticated bytes

    // Version 1, a known iteration count (see E2EEKeyBackupCodec) and all four texts present.
    bool isValid() const;
    // "version" and "iterations" must be numbers or absent (absent gives 0, a fraction is
    // truncated); no value when either is of another kind or the document is no object.
    static std::optional<E2EEKeyBackupEntry> fromJson(const boost::json::value &value);
    boost::json::object toJson() const;
};

// The key backup format: the pairs as compact JSON {"version":1,"pairs":[…]}, encrypted with
// AES-256-CBC and authenticated with HMAC-SHA256 under a 64-byte PBKDF2-HMAC-SHA256 key
// derived from the account password (bytes 0–31 encrypt, 32–63 authenticate). The MAC covers
// "e2ee-key-backup:1:<iterations>:<salt text>:<iv text>:" followed by the raw ciphertext.
class E2EEKeyBackupCodec
{
public:
    static constexpr int kVersion = 1;
    static constexpr int kIterations = 60000;
    // The count comes from the server; a hostile or broken one must not freeze the client
    // in the derivation, so anything above this does not open.
    static constexpr int kMaxIterations = 2'000'000;

    // Fails with "A password is required to encrypt the key backup" for an empty password and
    // "At least one valid key pair is required" when no material is valid.
    static E2EEResult<E2EEKeyBackupEntry> encrypt(const QList<E2EEKeyBackupMaterial> &materials,
                                                  const QString &password);
    // The valid pairs in their order (never empty), or no value: wrong password, a changed
    // byte, an invalid entry or any malformed content.
    static std::optional<QList<E2EEKeyBackupMaterial>> decrypt(const E2EEKeyBackupEntry &entry,
                                                               const QString &password);
    // Compact JSON text with the members in their fixed order.
    static QString encode(const E2EEKeyBackupEntry &entry);
    // A valid entry from its text, or no value.
    static std::optional<E2EEKeyBackupEntry> parse(const QString &text);

    static QByteArray deriveKey(const QString &password, const QByteArray &salt, int iterations);
    static QByteArray authenticatedBytes(std::int64_t iterations, const QString &saltText, const QString &ivText,
                                         const QByteArray &ciphertext);
};

} // namespace lanmere

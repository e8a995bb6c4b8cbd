#pragma once

#include <QString>

#include <QCoroTask>

namespace lanmere {

class SecureStore;

// The secure-store entries of the app-lock passcode and the two-step password.
inline constexpr char kAppLockPasscodeKey[] = "app_lock_passcode_hash";
inline constexpr char kTwoStepPasswordKey[] = "two_step_password_hash";

// The SHA-256 of the text's UTF-8 bytes, as typed, in lower-case hex: what the server is sent.
QString passwordWireDigest(const QString &typed);

// The form a secret is kept in: salted PBKDF2-HMAC-SHA256, written as
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>". Runs off the event loop; empty
// when the random source or the derivation failed.
QCoro::Task<QString> storedSecretDigest(QString typed);
// Whether `typed` is the secret `stored` was made from; false for a text of another form.
bool matchesStoredDigest(const QString &typed, const QString &stored);

// Derives and keeps the digest under `key`; false when nothing could be kept (no keyring).
QCoro::Task<bool> keepSecretDigest(SecureStore &store, QString key, QString typed);

} // namespace lanmere

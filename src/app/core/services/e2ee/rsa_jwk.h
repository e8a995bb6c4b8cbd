#pragma once

#include <optional>

#include <QString>

#include "core/services/e2ee/rsa_key.h"

// The JSON Web Key text form of the device keys. Written compact with the members in a fixed
// order — the registration marker hashes this exact text:
//   public  {"kty":"RSA","n":…,"e":…}
//   private {"kty":"RSA","n":…,"e":…,"d":…,"p":…,"q":…}
// Numbers are base64url without "=". Reading is lenient: an absent or null member is the
// number zero, a member that is not text counts through its text form. A public key is built
// from n and e, a private key from n, d, p and q.
namespace lanmere::crypto {

// Empty text when the key cannot be exported (a null key, or a public key for the private form).
QString rsaPublicJwk(const RsaKey &key);
QString rsaPrivateJwk(const RsaKey &key);

// No value for text that is not a JSON object, malformed base64url or numbers that do not
// make a usable key.
std::optional<RsaKey> rsaPublicKeyFromJwk(const QString &text);
std::optional<RsaKey> rsaPrivateKeyFromJwk(const QString &text);

} // namespace lanmere::crypto

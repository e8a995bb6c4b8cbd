#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>

// Symmetric primitives of end-to-end encryption over OpenSSL 3's EVP interfaces. Every
// function reports a failure through its result (an empty array or no value); none throws.
// Without the OpenSSL library every one fails that way, and no two arrays compare equal.
namespace lanmere::crypto {

inline constexpr int kAes256KeySize = 32;
inline constexpr int kAesBlockSize = 16;
inline constexpr int kSha256Size = 32;

// `count` bytes from the system's secure random source; empty when the source fails.
QByteArray randomBytes(int count);

QByteArray sha256(QByteArrayView data);
// HMAC-SHA256 (32 bytes); empty only when OpenSSL fails.
QByteArray hmacSha256(QByteArrayView key, QByteArrayView data);

// PBKDF2 with HMAC-SHA256 as the pseudo-random function. Empty for a count below 1, a
// non-positive length or an OpenSSL failure.
QByteArray pbkdf2HmacSha256(QByteArrayView password, QByteArrayView salt, int iterations, int length);

// AES-256-CBC with PKCS#7 padding. A key other than 32 bytes or an IV other than 16 bytes
// gives no value, as does a ciphertext whose length or padding is wrong.
std::optional<QByteArray> aes256CbcEncrypt(QByteArrayView key, QByteArrayView iv, QByteArrayView plaintext);
std::optional<QByteArray> aes256CbcDecrypt(QByteArrayView key, QByteArrayView iv, QByteArrayView ciphertext);

// True when both have the same length and every byte agrees; the time taken depends only
// on the length, so a forged MAC learns nothing from how long the comparison ran.
bool constantTimeEquals(QByteArrayView a, QByteArrayView b);

} // namespace lanmere::crypto

/*
 * Encrypts a message once, wraps its key material for each usable device, and opens such payloads
 * again. Opening first checks the fields all envelopes share, then goes through envelopes and keys
 * until unwrapping, MAC, decryption and JSON parsing all succeed for one combination. Both
 * directions use the same key split and MAC helpers, so a change there makes payloads sealed
 * earlier unreadable.
 */
#include "e2ee_message_cipher.h"

#include <QSet>

#include "core/services/e2ee/base64_url.h"
#include "core/services/e2ee/crypto_primitives.h"
#include "core/services/e2ee/rsa_jwk.h"
#include "core/services/e2ee/rsa_key.h"

namespace lanmere {

namespace {

// The result points into the material, which must outlive it and hold the full key size. Sealing
// and opening both check that size before they get here.
QByteArrayView aesKeyOf(const QByteArray &material)
{
    return QByteArrayView(material).first(crypto::kAes256KeySize);
}

QByteArrayView macKeyOf(const QByteArray &material)
{
    // With 64 bytes of material and a 32-byte AES key this takes 32 bytes from offset 32, so the
    // two keys do not overlap.
    return QByteArrayView(material).sliced(crypto::kAes256KeySize, E2EEMessageCipher::kKeyMaterialSize - crypto::kAes256KeySize);
}

// The MAC authenticates the IV followed by the ciphertext.
QByteArray contentMac(const QByteArray &material, const QByteArray &ivAndCiphertext)
{
    return crypto::hmacSha256(macKeyOf(material), ivAndCiphertext);
}

} // namespace

std::optional<E2EEPayload> E2EEMessageCipher::seal(QByteArrayView plaintext, const QList<ChatDeviceKey> &devices)
{
    const QByteArray material = crypto::randomBytes(kKeyMaterialSize);
    const QByteArray iv = crypto::randomBytes(crypto::kAesBlockSize);
    // A result of the wrong size means the random source failed; nothing is encrypted under
    // partial key material.
    if (material.size() != kKeyMaterialSize || iv.size() != crypto::kAesBlockSize)
        return std::nullopt;
    const auto ciphertext = crypto::aes256CbcEncrypt(aesKeyOf(material), iv, plaintext);
    if (!ciphertext)
        return std::nullopt;
    const QByteArray mac = contentMac(material, iv + *ciphertext);
    if (mac.isEmpty())
        return std::nullopt;

    E2EEPayload payload;
    payload.algo = E2EEPayload::kAlgo;
    payload.ciphertext = crypto::toBase64Url(*ciphertext);
    payload.iv = crypto::toBase64Url(iv);
    payload.mac = crypto::toBase64Url(mac);
    QSet<QString> sealedDevices;
    for (const auto &device : devices) {
        if (device.userId.isEmpty() || device.deviceId.isEmpty() || device.publicKey.isEmpty())
            continue;
        // The user id is part of the key, so two users with equal device ids both get an envelope:
        // "a:x" and "b:x" differ.
        const QString deviceKey = device.userId + QLatin1Char(':') + device.deviceId;
        if (sealedDevices.contains(deviceKey))
            continue;
        sealedDevices.insert(deviceKey);
        const auto publicKey = crypto::rsaPublicKeyFromJwk(device.publicKey);
        const auto wrapped = publicKey ? publicKey->oaepEncrypt(material) : std::nullopt;
        if (!wrapped)
            continue;
        payload.envelopes.append({device.userId, device.deviceId,
                                  device.algo.isEmpty() ? ChatDeviceKey::kDefaultAlgo : device.algo,
                                  crypto::toBase64Url(*wrapped)});
    }
    // The payload may hold no envelope when no device was usable. That is not a failure here;
    // encryptMessage checks who was reached.
    return payload;
}

std::optional<E2EEDecryptResult> E2EEMessageCipher::open(const E2EEPayload &payload, const QString &userId,
                                                         const QList<const crypto::RsaKey *> &keys)
{
    if (!payload.isValid() || userId.isEmpty())
        return std::nullopt;
    // The shared fields are the same for every envelope and key: anything malformed there
    // can never open, so it is refused before a single RSA operation.
    const auto iv = crypto::fromBase64Url(payload.iv);
    const auto ciphertext = crypto::fromBase64Url(payload.ciphertext);
    const auto mac = crypto::fromBase64Url(payload.mac);
    // CBC output is whole 16-byte blocks: a ciphertext of 32 bytes passes, one of 33 or none at
    // all is refused.
    if (!iv || !ciphertext || !mac || iv->size() != crypto::kAesBlockSize || mac->size() != crypto::kSha256Size
        || ciphertext->isEmpty() || ciphertext->size() % crypto::kAesBlockSize != 0) {
        return std::nullopt;
    }
    const QByteArray signedBytes = *iv + *ciphertext;

    int tried = 0;
    for (const auto &envelope : payload.envelopes) {
        if (envelope.userId != userId)
            continue;
        // Only envelopes for this user count. With the limit at 32 the 33rd one ends the search,
        // however many envelopes for others lie between.
        if (++tried > kMaxOwnEnvelopes)
            break;
        const auto wrapped = crypto::fromBase64Url(envelope.encryptedKey);
        if (!wrapped)
            continue;
        for (const crypto::RsaKey *key : keys) {
            if (!key)
                continue;
            // A key that does not fit the envelope is expected to fail here, since every key is
            // tried on every envelope of the user.
            auto material = key->oaepDecrypt(*wrapped, kKeyMaterialSize);
            if (!material || material->size() < kKeyMaterialSize)
                continue;
            material->truncate(kKeyMaterialSize);
            // The MAC is checked before decryption, so altered ciphertext does not reach the
            // padding check. The comparison takes constant time and so does not tell how many
            // leading bytes matched.
            if (!crypto::constantTimeEquals(contentMac(*material, signedBytes), *mac))
                continue;
            const auto plaintext = crypto::aes256CbcDecrypt(aesKeyOf(*material), *iv, *ciphertext);
            if (!plaintext)
                continue;
            if (auto result = E2EEDecryptResult::fromPlaintextDocument(*plaintext))
                return result;
        }
    }
    return std::nullopt;
}

} // namespace lanmere

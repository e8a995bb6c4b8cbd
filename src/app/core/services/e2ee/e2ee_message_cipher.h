#pragma once

#include <optional>

#include <QByteArrayView>
#include <QList>
#include <QString>

#include "core/services/e2ee/e2ee_models.h"

namespace lanmere {

namespace crypto {
class RsaKey;
}

// Sealing and opening of message payloads, free of storage and network. A message is
// encrypted once with AES-256-CBC under fresh 64-byte key material (bytes 0–31 the AES key,
// 32–63 the HMAC-SHA256 key; the MAC covers the IV followed by the ciphertext), and the
// material is wrapped with RSA-OAEP for every recipient device.
class E2EEMessageCipher
{
public:
    static constexpr int kKeyMaterialSize = 64;
    // A chat member decides how many envelopes a payload holds; trying more than this many
    // addressed to us would let one message keep the client busy with RSA operations.
    static constexpr int kMaxOwnEnvelopes = 32;

    // One envelope per device in list order, named with the device key's algorithm or
    // ChatDeviceKey::kDefaultAlgo when the bundle gives none. Devices without user id, device id or key, a
    // repeat of a user id and device id already sealed, and keys that cannot be used are
    // left out. No value only when randomness or encryption itself fails.
    static std::optional<E2EEPayload> seal(QByteArrayView plaintext, const QList<ChatDeviceKey> &devices);

    // Tries the envelopes addressed to `userId` (exactly; any device id) with each key in
    // turn and gives the first plaintext document that opens, or no value.
    static std::optional<E2EEDecryptResult> open(const E2EEPayload &payload, const QString &userId,
                                                 const QList<const crypto::RsaKey *> &keys);
};

} // namespace lanmere

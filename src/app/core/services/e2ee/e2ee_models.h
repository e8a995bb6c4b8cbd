#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

namespace lanmere {

// The message key of one recipient device, wrapped with its RSA key.
struct E2EEKeyEnvelope
{
    QString userId;
    QString deviceId;
    QString algo;         // the device key's algorithm, "rsa-jwk-oaep-2048" by default
    QString encryptedKey; // base64url

    // Every member through its text form; absent or null is the empty text.
    static E2EEKeyEnvelope fromJson(const boost::json::object &object);
    boost::json::object toJson() const;

    friend bool operator==(const E2EEKeyEnvelope &, const E2EEKeyEnvelope &) = default;
};

// The sealed body of a message, carried under "e2ee". Byte values are base64url.
struct E2EEPayload
{
    static constexpr std::int64_t kVersion = 1;
    static const QString kAlgo;

    std::int64_t version = kVersion;
    QString algo;
    QString ciphertext;
    QString iv;
    QString mac;
    QList<E2EEKeyEnvelope> envelopes;

    // Ciphertext, IV and MAC present and at least one envelope; version and algo are not tested.
    bool isValid() const;
    // No value when the document is no object, "version" is present but no number, or an
    // element of "envelopes" is no object.
    static std::optional<E2EEPayload> fromJson(const boost::json::value &value);
    boost::json::object toJson() const;

    friend bool operator==(const E2EEPayload &, const E2EEPayload &) = default;
};

// One registered device of a chat member, as GET "/message/e2ee/device-keys" lists it.
struct ChatDeviceKey
{
    // The algorithm of every device key this client registers.
    static const QString kDefaultAlgo; // "rsa-jwk-oaep-2048"

    QString userId;
    QString deviceId;
    QString algo;
    QString publicKey; // public JWK text
};

struct ChatDeviceKeyBundle
{
    QStringList members; // member user ids, empty texts dropped
    QList<ChatDeviceKey> devices;

    // No value when "members" or "devices" is not a list or a device is not an object.
    static std::optional<ChatDeviceKeyBundle> fromJson(const boost::json::object &object);
};

struct E2EEEncryptResult
{
    E2EEPayload e2ee;
};

struct E2EEDecryptResult
{
    boost::json::object content;
    std::optional<boost::json::object> replyTo;
    std::optional<QStringList> mentions;

    // The plaintext document that seals a message: compact {"version":1,"content":…} with
    // "reply_to" when replying and "mentions" when there is at least one.
    static QByteArray plaintextDocument(const boost::json::object &content,
                                        const std::optional<boost::json::object> &replyTo,
                                        const QStringList &mentions);
    // Strict UTF-8 JSON that must be an object: "content" when an object (else empty),
    // "reply_to" when an object, "mentions" when a list (each element in its text form).
    static std::optional<E2EEDecryptResult> fromPlaintextDocument(QByteArrayView bytes);
};

} // namespace lanmere

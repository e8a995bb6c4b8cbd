/*
 * Converts the encryption models between their structs and JSON, with all texts passing through
 * UTF-8. Payloads and device bundles are read through JsonFields, whose closing finish call yields
 * the value or nothing. The plaintext document has a writer used before sealing and a reader used
 * after decryption, so their member names must stay in step. That reader is more lenient: a member
 * of the wrong kind is treated as absent.
 */
#include "e2ee_models.h"

#include <boost/json.hpp>

#include "core/utils/json/json_fields.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

// Written into each sealed payload; opening does not compare it.
const QString E2EEPayload::kAlgo = QStringLiteral("rsa-oaep-2048+aes-256-cbc+hmac-sha256");
const QString ChatDeviceKey::kDefaultAlgo = QStringLiteral("rsa-jwk-oaep-2048");

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

QString textFormOf(const json::JsonFields &fields, std::string_view key)
{
    return QString::fromStdString(fields.textForm(key));
}

QString textFormOf(const boost::json::value &value)
{
    return QString::fromStdString(json::textForm(value).value_or(std::string()));
}

} // namespace

E2EEKeyEnvelope E2EEKeyEnvelope::fromJson(const boost::json::object &object)
{
    const json::JsonFields fields(object);
    // The values are assigned by position, so this order must follow the member order of the
    // struct. As all four are texts, a swap would still compile.
    return {textFormOf(fields, "user_id"), textFormOf(fields, "device_id"), textFormOf(fields, "algo"),
            textFormOf(fields, "encrypted_key")};
}

boost::json::object E2EEKeyEnvelope::toJson() const
{
    return {{"user_id", utf8(userId)},
            {"device_id", utf8(deviceId)},
            {"algo", utf8(algo)},
            {"encrypted_key", utf8(encryptedKey)}};
}

bool E2EEPayload::isValid() const
{
    // Opening tests this before any key work, so a payload that could never open costs no RSA
    // operation.
    return !ciphertext.isEmpty() && !iv.isEmpty() && !mac.isEmpty() && !envelopes.isEmpty();
}

std::optional<E2EEPayload> E2EEPayload::fromJson(const boost::json::value &value)
{
    json::JsonFields fields(value);
    E2EEPayload payload;
    // A payload without a version is taken as version 1.
    payload.version = fields.optionalTruncatedInteger("version").value_or(kVersion);
    payload.algo = textFormOf(fields, "algo");
    payload.ciphertext = textFormOf(fields, "ciphertext");
    payload.iv = textFormOf(fields, "iv");
    payload.mac = textFormOf(fields, "mac");
    // Reading an envelope cannot fail by itself, hence the plain wrapping in an optional; absent
    // members become empty texts and simply match no user.
    const auto readEnvelope = [](const boost::json::object &object) {
        return std::optional(E2EEKeyEnvelope::fromJson(object));
    };
    for (auto &envelope : fields.recordList("envelopes", readEnvelope)) {
        payload.envelopes.append(std::move(envelope));
    }
    return fields.finish(std::move(payload));
}

boost::json::object E2EEPayload::toJson() const
{
    boost::json::array envelopeArray;
    envelopeArray.reserve(std::size_t(envelopes.size()));
    for (const auto &envelope : envelopes)
        envelopeArray.emplace_back(envelope.toJson());
    return {{"version", version},
            {"algo", utf8(algo)},
            {"ciphertext", utf8(ciphertext)},
            {"iv", utf8(iv)},
            {"mac", utf8(mac)},
            {"envelopes", std::move(envelopeArray)}};
}

std::optional<ChatDeviceKeyBundle> ChatDeviceKeyBundle::fromJson(const boost::json::object &object)
{
    json::JsonFields fields(object);
    ChatDeviceKeyBundle bundle;
    if (const auto *members = fields.array("members")) {
        for (const auto &member : *members) {
            QString id = textFormOf(member);
            // An empty id has to go: encryptMessage wants an envelope for each listed member, and
            // sealing makes none for an empty user id, so keeping it would block every message to
            // the chat.
            if (!id.isEmpty())
                bundle.members.append(std::move(id));
        }
    }
    // Incomplete devices stay in the list and are passed over when sealing, so a list with entries
    // does not yet mean that one of them can be used.
    for (auto &device : fields.recordList("devices", [](json::JsonFields &deviceFields) {
             return ChatDeviceKey{textFormOf(deviceFields, "user_id"), textFormOf(deviceFields, "device_id"),
                                  textFormOf(deviceFields, "algo"), textFormOf(deviceFields, "public_key")};
         })) {
        bundle.devices.append(std::move(device));
    }
    return fields.finish(std::move(bundle));
}

// Members are written in insertion order. Empty content with one mention "7" and no reply gives
// {"version":1,"content":{},"mentions":["7"]}.
QByteArray E2EEDecryptResult::plaintextDocument(const boost::json::object &content,
                                                const std::optional<boost::json::object> &replyTo,
                                                const QStringList &mentions)
{
    boost::json::object document{{"version", 1}, {"content", content}};
    if (replyTo)
        document["reply_to"] = *replyTo;
    if (!mentions.isEmpty()) {
        boost::json::array ids;
        for (const auto &id : mentions)
            ids.emplace_back(utf8(id));
        document["mentions"] = std::move(ids);
    }
    return json::writeBytes(document);
}

// Only bytes that are not a JSON object give no value, which makes the cipher go on to its next
// key. The version member is not looked at.
std::optional<E2EEDecryptResult> E2EEDecryptResult::fromPlaintextDocument(QByteArrayView bytes)
{
    const auto document = json::parse(std::string_view(bytes.data(), std::size_t(bytes.size())));
    if (!document || !document->is_object())
        return std::nullopt;
    const auto &object = document->as_object();
    E2EEDecryptResult result;
    if (const auto *content = object.if_contains("content"); content && content->is_object())
        result.content = content->as_object();
    if (const auto *replyTo = object.if_contains("reply_to"); replyTo && replyTo->is_object())
        result.replyTo = replyTo->as_object();
    // A present but empty list gives an empty list, while an absent one leaves no value, so the
    // two stay distinguishable.
    if (const auto *mentions = object.if_contains("mentions"); mentions && mentions->is_array()) {
        QStringList ids;
        for (const auto &id : mentions->as_array())
            ids.append(textFormOf(id));
        result.mentions = std::move(ids);
    }
    return result;
}

} // namespace lanmere

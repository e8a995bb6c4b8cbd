#pragma once

#include <QString>
#include <QStringList>

#include <boost/json.hpp>

#include <memory>

#include "core/services/api/chat_service.h"
#include "core/services/api/system_settings_service.h"
#include "core/services/e2ee/e2ee_message_cipher.h"
#include "core/services/e2ee/e2ee_service_fixture.h"

namespace lanmere::testing {

inline const QString kSettingsPath = QStringLiteral("/api/v1/app/settings");
inline const QString kSendPath = QStringLiteral("/api/v1/message/send");
inline const QString kEditPath = QStringLiteral("/api/v1/message/edit");

// A text built at run time, so a reference-count fault shows under ASan.
inline QString heap(const char *text)
{
    return QString::fromUtf8(QByteArray(text));
}

inline QStringList keysOf(const boost::json::object &object)
{
    QStringList keys;
    for (const auto &member : object)
        keys.append(QString::fromUtf8(member.key().data(), qsizetype(member.key().size())));
    return keys;
}

inline QString textAt(const boost::json::value &value, std::string_view key)
{
    const boost::json::string &text = value.at(key).as_string();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline boost::json::object deviceJson(const char *user, const char *device, int key)
{
    return {{"user_id", user}, {"device_id", device}, {"algo", "rsa-jwk-oaep-2048"},
            {"public_key", e2eeTestKeys()[key].publicJwk.toStdString()}};
}

// A server message as the send, list and push replies carry it.
inline boost::json::object serverMessage(const char *msgId, boost::json::object content, std::int64_t type = 1)
{
    return {{"id", 7},           {"msg_id", msgId},          {"chat_id", "c1"},
            {"seq", 12},         {"sender_id", "alice"},     {"sender_name", "Alice"},
            {"type", type},      {"content", std::move(content)}, {"created_at", "2026-03-01T08:00:00Z"}};
}

// The E2EE fixture (virtual time, "alice" signed in on "dev-1" with test key 0, registered)
// with the settings service and the chat service over its client. The server answers the
// settings with `cryptoMode` and lists Alice (key 0) and Bob (key 1) as the chat's devices.
struct ChatServiceFixture : E2EEServiceFixture
{
    ChatServiceFixture()
    {
        seedCurrentPair(0);
        platform.secureStore.setEntry("e2ee_registered_device_alice",
                                      buildE2EERegistrationMarker("dev-1", e2eeTestKeys()[0].publicJwk));
        backend.setRoute("GET", kSettingsPath, [this](const RecordedRequest &) {
            return FakeReply::envelope(0, "ok", boost::json::object{{"message_crypto_mode", cryptoMode}});
        });
        backend.setRoute("GET", kDeviceKeysPath,
                         FakeReply::envelope(0, "ok",
                                             boost::json::object{{"members", {"alice", "bob"}},
                                                                 {"devices", {deviceJson("alice", "dev-1", 0),
                                                                              deviceJson("bob", "b1", 1)}}}));
    }

    // The body of the n-th request to `path` (the last one by default).
    boost::json::object body(const QString &path, int index = -1) const
    {
        const QList<RecordedRequest> sent = backend.requestsTo(path);
        const RecordedRequest &request = sent.at(index < 0 ? sent.size() + index : index);
        return request.json ? request.json->as_object() : boost::json::object();
    }

    // A payload sealed for the given devices, as another client would send it.
    static boost::json::object sealedFor(const QList<ChatDeviceKey> &devices, const boost::json::object &content,
                                         const std::optional<boost::json::object> &replyTo = std::nullopt,
                                         const QStringList &mentions = {})
    {
        const auto plaintext = E2EEDecryptResult::plaintextDocument(content, replyTo, mentions);
        return E2EEMessageCipher::seal(plaintext, devices).value().toJson();
    }

    static ChatDeviceKey device(const char *user, int key)
    {
        return {QString::fromUtf8(user), QStringLiteral("d"), {}, e2eeTestKeys()[key].publicJwk};
    }

    std::string cryptoMode = "plain";
    // The fixture owns the encryption service; the chat service only borrows it.
    std::shared_ptr<E2EEService> e2ee{std::shared_ptr<E2EEService>(), &service};
    std::shared_ptr<SystemSettingsService> settings
        = std::make_shared<SystemSettingsService>(client, platform.preferences);
    std::shared_ptr<ChatService> chat = std::make_shared<ChatService>(client, e2ee, settings);
};

} // namespace lanmere::testing

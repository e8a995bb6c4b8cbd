#pragma once

#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

namespace lanmere {

namespace json {
class JsonFields;
}

// How messages travel: plain and compatible send in the clear; strict encrypts.
enum class MessageCryptoMode { Plain, Compatible, Strict };

// The raw text of a mode as the settings store it: "plain", "compatible" or "strict".
QString messageCryptoModeRaw(MessageCryptoMode mode);
// Any value's text form, trimmed and lower-cased: "compatible" and "strict" select theirs,
// everything else (absent included) is plain.
MessageCryptoMode messageCryptoModeFromRaw(const boost::json::value *value);

// The server's application settings (GET "/app/settings"). Reading never coerces an integer
// or a list: a value of another kind there fails the whole record. Texts take any value's
// text form; flags are true (or false) only for the JSON literal.
struct SystemSettings
{
    static constexpr std::int64_t kBytesPerMiB = 1048576;

    QString appVersionIos;
    QString appVersionAndroid;
    QString systemName;
    QString systemVersion;
    QString registerBaseUrl;
    bool appForceUpdate = false;
    QString appUpdateUrl;
    QString appUpdateMessage;
    bool allowRegister = true;
    bool requireInviteCode = false;
    bool requirePhoneBind = false;
    bool smsBindReady = false;
    bool enableMomentPost = true;
    bool momentPostReviewEnabled = false;
    bool newUserFollowOfficial = false;
    bool newUserJoinGroup = false;
    bool newUserJoinChannel = false;
    bool groupInviteRequireFriend = false;
    bool customPortalEnabled = false;
    QString customPortalTitle;
    QString customPortalUrl;
    QString customPortalIconUrl;
    bool burnAfterReadEnabled = true;
    MessageCryptoMode messageCryptoMode = MessageCryptoMode::Plain;
    QStringList officialUsers;
    QStringList officialGroups;
    QStringList officialChannels;
    std::int64_t groupMaxMembers = 200000;
    std::int64_t channelMaxMembers = 0;
    std::int64_t maxImageSize = 10; // MiB
    std::int64_t maxVideoSize = 100; // MiB
    std::int64_t maxFileSize = 100; // MiB
    std::int64_t maxVoiceSize = 20; // MiB
    std::int64_t revokeMessageMinutes = 2;

    static std::optional<SystemSettings> fromJson(const boost::json::value &json);
    static SystemSettings read(json::JsonFields &fields);
    // All 34 keys in wire order: the stored copy.
    boost::json::object toJson() const;

    // The product name: the trimmed system name, or "Lanmere".
    QString displayName() const;
    // The trimmed portal title, or "网站".
    QString portalTitle() const;
    QString portalUrl() const;
    bool hasCustomPortal() const;
    // The trimmed portal icon as an absolute media URL; nothing when blank.
    std::optional<QString> portalIconUrl() const;
    // register base (trimmed, trailing "/" removed) + "/invite/" + the code as a URI
    // component; empty when no base is configured.
    QString buildInviteLink(const QString &code) const;

    friend bool operator==(const SystemSettings &, const SystemSettings &) = default;
};

} // namespace lanmere

/*
 * Turns the server's settings record into a SystemSettings value and back, and derives the texts
 * and links that screens show. A record enters through fromJson(), which has read() pick each key
 * out of a JsonFields; toJson() writes the same keys for the stored copy, which later comes back
 * through fromJson(). A key therefore has to be spelled alike in both, and what toJson() writes
 * must be of a kind that read() accepts. The remaining methods compute from the fields on each
 * call and change nothing, so the fields keep the text as received.
 */
#include "system_settings.h"

#include <QUrl>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/services/api/api_config.h"
#include "core/services/api/record_fields.h"

namespace lanmere {

using records::jsonText;
using records::qText;

namespace {

QString textOf(const json::JsonFields &f, std::string_view key)
{
    return qText(f.textForm(key));
}

// true unless the value is the literal false.
bool notFalse(const json::JsonFields &f, std::string_view key)
{
    // An absent key, null, 0 and even the text "false" all count as true here; this suits flags
    // that are on unless the server turns them off with the literal.
    const boost::json::value *value = f.value(key);
    return !(value && value->is_bool() && !value->get_bool());
}

// A list of ids: each element in its text form; null elements are no ids.
QStringList idList(json::JsonFields &f, std::string_view key)
{
    // The result is empty both for an absent key and for a value that is no array; the second case
    // is told apart by `f`, which fails the record. Repeats are kept here. For example ["a", null,
    // "b"] gives "a", "b".
    QStringList ids;
    const boost::json::array *list = f.array(key);
    if (!list)
        return ids;
    ids.reserve(qsizetype(list->size()));
    for (const boost::json::value &element : *list) {
        if (std::optional<std::string> id = json::textForm(element))
            ids.append(qText(*id));
    }
    return ids;
}

// Ids are written as JSON strings even if the server sent them as numbers; idList() takes text
// forms, so the stored list reads back the same.
boost::json::array jsonList(const QStringList &texts)
{
    boost::json::array out;
    out.reserve(std::size_t(texts.size()));
    for (const QString &text : texts)
        out.push_back(jsonText(text));
    return out;
}

} // namespace

// Plain leaves the switch and shares the final return, so the function has a result for every
// value. A new mode needs a case here and a comparison in messageCryptoModeFromRaw(), or it would
// be stored and read back as plain.
QString messageCryptoModeRaw(MessageCryptoMode mode)
{
    switch (mode) {
    case MessageCryptoMode::Compatible: return QStringLiteral("compatible");
    case MessageCryptoMode::Strict: return QStringLiteral("strict");
    case MessageCryptoMode::Plain: break;
    }
    return QStringLiteral("plain");
}

// A null pointer stands for an absent key and gives Plain. Trimming and lower-casing come before
// the comparison, so " Strict " selects Strict, while an unknown word such as "strict2" falls
// through to Plain.
MessageCryptoMode messageCryptoModeFromRaw(const boost::json::value *value)
{
    const std::optional<std::string> text = value ? json::textForm(*value) : std::nullopt;
    const QString raw = text ? qText(*text).trimmed().toLower() : QString();
    if (raw == QLatin1String("compatible"))
        return MessageCryptoMode::Compatible;
    if (raw == QLatin1String("strict"))
        return MessageCryptoMode::Strict;
    return MessageCryptoMode::Plain;
}

// All or nothing: one field of a wrong kind, such as a text where an integer belongs, gives no
// settings at all rather than a record with that field defaulted.
std::optional<SystemSettings> SystemSettings::fromJson(const boost::json::value &json)
{
    return records::readWhole<SystemSettings>(json);
}

// The fallbacks given here repeat the member initialisers in the header. Keep the two equal, or an
// empty record from the server would differ from the SystemSettings{} used when nothing could be
// loaded.
SystemSettings SystemSettings::read(json::JsonFields &f)
{
    SystemSettings s;
    s.appVersionIos = textOf(f, "app_version_ios");
    s.appVersionAndroid = textOf(f, "app_version_android");
    s.systemName = textOf(f, "system_name");
    s.systemVersion = textOf(f, "system_version");
    s.registerBaseUrl = textOf(f, "register_base_url");
    s.appForceUpdate = f.isTrue("app_force_update");
    s.appUpdateUrl = textOf(f, "app_update_url");
    s.appUpdateMessage = textOf(f, "app_update_message");
    // This flag, enable_moment_post and burn_after_read_enabled start as true in the struct, so
    // they are read with notFalse(). The other flags start as false and need the literal true.
    s.allowRegister = notFalse(f, "allow_register");
    s.requireInviteCode = f.isTrue("require_invite_code");
    s.requirePhoneBind = f.isTrue("require_phone_bind");
    s.smsBindReady = f.isTrue("sms_bind_ready");
    s.enableMomentPost = notFalse(f, "enable_moment_post");
    s.momentPostReviewEnabled = f.isTrue("moment_post_review_enabled");
    s.newUserFollowOfficial = f.isTrue("new_user_follow_official");
    s.newUserJoinGroup = f.isTrue("new_user_join_group");
    s.newUserJoinChannel = f.isTrue("new_user_join_channel");
    s.groupInviteRequireFriend = f.isTrue("group_invite_require_friend");
    s.customPortalEnabled = f.isTrue("custom_portal_enabled");
    s.customPortalTitle = textOf(f, "custom_portal_title");
    s.customPortalUrl = textOf(f, "custom_portal_url");
    s.customPortalIconUrl = textOf(f, "custom_portal_icon_url");
    s.burnAfterReadEnabled = notFalse(f, "burn_after_read_enabled");
    s.messageCryptoMode = messageCryptoModeFromRaw(f.value("message_crypto_mode"));
    s.officialUsers = idList(f, "official_users");
    s.officialGroups = idList(f, "official_groups");
    s.officialChannels = idList(f, "official_channels");
    // The second argument is the value for an absent key. The size limits stay in MiB, as sent;
    // kBytesPerMiB is there for converting, so 10 means 10485760 bytes.
    s.groupMaxMembers = f.integer("group_max_members", 200000);
    s.channelMaxMembers = f.integer("channel_max_members", 0);
    s.maxImageSize = f.integer("max_image_size", 10);
    s.maxVideoSize = f.integer("max_video_size", 100);
    s.maxFileSize = f.integer("max_file_size", 100);
    s.maxVoiceSize = f.integer("max_voice_size", 20);
    s.revokeMessageMinutes = f.integer("revoke_message_minutes", 2);
    return s;
}

// Flags go out as JSON booleans and limits as integers because read() accepts no other kinds for
// them. A field added to the struct must be added here and in read(), or it is lost when the
// stored copy is loaded.
boost::json::object SystemSettings::toJson() const
{
    boost::json::object out;
    out["app_version_ios"] = jsonText(appVersionIos);
    out["app_version_android"] = jsonText(appVersionAndroid);
    out["system_name"] = jsonText(systemName);
    out["system_version"] = jsonText(systemVersion);
    out["register_base_url"] = jsonText(registerBaseUrl);
    out["app_force_update"] = appForceUpdate;
    out["app_update_url"] = jsonText(appUpdateUrl);
    out["app_update_message"] = jsonText(appUpdateMessage);
    out["allow_register"] = allowRegister;
    out["require_invite_code"] = requireInviteCode;
    out["require_phone_bind"] = requirePhoneBind;
    out["sms_bind_ready"] = smsBindReady;
    out["enable_moment_post"] = enableMomentPost;
    out["moment_post_review_enabled"] = momentPostReviewEnabled;
    out["new_user_follow_official"] = newUserFollowOfficial;
    out["new_user_join_group"] = newUserJoinGroup;
    out["new_user_join_channel"] = newUserJoinChannel;
    out["group_invite_require_friend"] = groupInviteRequireFriend;
    out["custom_portal_enabled"] = customPortalEnabled;
    out["custom_portal_title"] = jsonText(customPortalTitle);
    out["custom_portal_url"] = jsonText(customPortalUrl);
    out["custom_portal_icon_url"] = jsonText(customPortalIconUrl);
    out["burn_after_read_enabled"] = burnAfterReadEnabled;
    // Writes the mode as understood, not the text received: a record that came with an unknown
    // word is stored as "plain".
    out["message_crypto_mode"] = jsonText(messageCryptoModeRaw(messageCryptoMode));
    out["official_users"] = jsonList(officialUsers);
    out["official_groups"] = jsonList(officialGroups);
    out["official_channels"] = jsonList(officialChannels);
    out["group_max_members"] = groupMaxMembers;
    out["channel_max_members"] = channelMaxMembers;
    out["max_image_size"] = maxImageSize;
    out["max_video_size"] = maxVideoSize;
    out["max_file_size"] = maxFileSize;
    out["max_voice_size"] = maxVoiceSize;
    out["revoke_message_minutes"] = revokeMessageMinutes;
    return out;
}

QString SystemSettings::displayName() const
{
    const QString name = systemName.trimmed();
    return name.isEmpty() ? QStringLiteral("Lanmere") : name;
}

QString SystemSettings::portalTitle() const
{
    const QString title = customPortalTitle.trimmed();
    return title.isEmpty() ? QStringLiteral("网站") : title;
}

// Trims on reading only, so hasCustomPortal() and callers judge the same text while
// customPortalUrl stays as sent.
QString SystemSettings::portalUrl() const
{
    return customPortalUrl.trimmed();
}

// The flag alone is not enough: a portal switched on with a blank address, such as "  ", counts as
// none.
bool SystemSettings::hasCustomPortal() const
{
    return customPortalEnabled && !portalUrl().isEmpty();
}

std::optional<QString> SystemSettings::portalIconUrl() const
{
    // The emptiness test is on the result, so it also covers an address for which getMediaUrl()
    // gives an empty text.
    QString url = ApiConfig::getMediaUrl(customPortalIconUrl.trimmed());
    if (url.isEmpty())
        return std::nullopt;
    return url;
}

// The code is encoded as a single path component, so a "/" or a space in it cannot split the link:
// "a b/c" becomes "a%20b%2Fc". The encoded bytes are plain ASCII, which is why fromLatin1() loses
// nothing.
QString SystemSettings::buildInviteLink(const QString &code) const
{
    QString base = registerBaseUrl.trimmed();
    // Removes every trailing slash, not just one, so that "/invite/" never follows a doubled
    // slash. A base made only of slashes ends up empty and gives no link.
    while (base.endsWith(u'/'))
        base.chop(1);
    if (base.isEmpty())
        return {};
    // As a URI component: only letters, digits and -_.!~*'() stay as they are.
    return base + QStringLiteral("/invite/") + QString::fromLatin1(QUrl::toPercentEncoding(code, "!~*'()"));
}

} // namespace lanmere

/*
 * Turns the server's JSON into room credentials without ever failing: each field is read on its
 * own and falls back to an empty text or 0. Callers therefore need isValid afterwards to learn
 * whether the record can be used to enter a room.
 */
#include "core/services/rtc/rtc_credentials.h"

#include <boost/json/object.hpp>

#include <limits>

namespace lanmere {

namespace {

QString textAt(const boost::json::object &json, std::string_view key)
{
    const boost::json::value *value = json.if_contains(key);
    if (!value || !value->is_string())
        return QString();
    const boost::json::string &text = value->get_string();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

std::optional<qint64> readIntegerOrNumericText(const boost::json::value *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_int64())
        return value->get_int64();
    // A value above 9223372036854775807 gives nothing here instead of wrapping to a negative
    // number.
    if (value->is_uint64() && value->get_uint64() <= quint64(std::numeric_limits<qint64>::max()))
        return qint64(value->get_uint64());
    if (value->is_string()) {
        bool ok = false;
        const boost::json::string &text = value->get_string();
        const qint64 parsed = QString::fromUtf8(text.data(), qsizetype(text.size())).toLongLong(&ok);
        // The whole text must be a number: "42" gives 42, while "42a" or an empty text gives
        // nothing.
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

RTCCredentials RTCCredentials::fromJson(const boost::json::value &json)
{
    RTCCredentials credentials;
    const boost::json::object *object = json.if_object();
    if (!object)
        return credentials;
    credentials.provider = textAt(*object, "provider");
    credentials.sdkAppId = readIntegerOrNumericText(object->if_contains("sdk_app_id")).value_or(0);
    credentials.userSig = textAt(*object, "user_sig");
    credentials.rtcUserId = textAt(*object, "rtc_user_id");
    const boost::json::value *room = object->if_contains("room_id");
    // Only an absent or null "room_id" falls back to "channel_name"; one of another kind, such as
    // the number 42, leaves the room empty.
    credentials.roomId = room && !room->is_null() ? textAt(*object, "room_id") : textAt(*object, "channel_name");
    return credentials;
}

bool RTCCredentials::isValid() const
{
    return provider == QLatin1String("tencent") && sdkAppId > 0 && !userSig.isEmpty() && !rtcUserId.isEmpty()
           && !roomId.isEmpty();
}

} // namespace lanmere

/*
 * Decides whether a forced sign-out concerns this device and which text goes with it. The tests
 * run from broad to narrow, so a device list counts only when neither user-wide mark is set, and
 * only a non-empty list without this device's id spares the device.
 */
#include "force_logout_policy.h"

#include <boost/json/object.hpp>

#include "core/utils/json/json_fields.h"

namespace lanmere {

namespace {

// The trimmed text form of a member; empty when absent or null.
QString trimmedText(const boost::json::object &frame, std::string_view key)
{
    const boost::json::value *value = frame.if_contains(key);
    if (!value)
        return {};
    // Trimming makes a reason of blanks count as empty, so forceLogoutReason() moves on to the
    // next source.
    return QString::fromStdString(json::textForm(*value).value_or(std::string())).trimmed();
}

} // namespace

bool shouldForceLogoutForDevice(const boost::json::object &frame, const QString &deviceId)
{
    // Only the boolean true counts; a string "true" falls through to the next tests.
    if (const boost::json::value *all = frame.if_contains("all_devices"); all && all->is_bool() && all->get_bool())
        return true;
    if (const boost::json::value *scope = frame.if_contains("scope"); scope && scope->is_string()
        && scope->get_string() == "user") {
        return true;
    }
    const boost::json::value *ids = frame.if_contains("device_ids");
    if (!ids || !ids->is_array() || ids->get_array().empty())
        return true;
    const std::string wanted = deviceId.toStdString();
    for (const boost::json::value &id : ids->get_array()) {
        if (json::textForm(id) == wanted)
            return true;
    }
    return false;
}

QString forceLogoutReason(const boost::json::object &frame)
{
    if (QString reason = trimmedText(frame, "reason"); !reason.isEmpty())
        return reason;
    if (QString message = trimmedText(frame, "message"); !message.isEmpty())
        return message;
    return QStringLiteral("您已被管理员强制下线，请重新登录");
}

} // namespace lanmere

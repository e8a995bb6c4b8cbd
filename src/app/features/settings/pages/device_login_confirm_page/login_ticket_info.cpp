/*
 * Turns a ticket's status JSON into a LoginTicketInfo and derives the device's name, type text and
 * icon from it. fromJson() trims and lower-cases once, and the other methods rely on that when
 * they compare types or test for an empty name.
 */
#include "features/settings/pages/device_login_confirm_page/login_ticket_info.h"

#include <boost/json/value.hpp>

#include "core/utils/json/json_fields.h"

namespace lanmere {

std::optional<LoginTicketInfo> LoginTicketInfo::fromJson(const boost::json::value &data)
{
    if (!data.is_object())
        return std::nullopt;
    const json::JsonFields f(data.get_object());
    const std::optional<std::string> status = f.optionalTextForm("status");
    LoginTicketInfo info;
    // A reply without a status counts as expired, so the page does not offer to confirm it.
    info.status = status ? QString::fromStdString(*status) : QStringLiteral("expired");
    info.deviceName = QString::fromStdString(f.textForm("device_name")).trimmed();
    info.deviceType = QString::fromStdString(f.textForm("device_type")).toLower();
    info.deviceIp = QString::fromStdString(f.textForm("device_ip")).trimmed();
    return info;
}

QString LoginTicketInfo::displayName() const
{
    // A name of spaces only was trimmed to nothing, so with the type "windows" it shows as
    // "Windows 设备".
    return deviceName.isEmpty() ? typeText() : deviceName;
}

QString LoginTicketInfo::typeText() const
{
    if (deviceType == QLatin1String("windows"))
        return QStringLiteral("Windows 设备");
    if (deviceType == QLatin1String("macos"))
        return QStringLiteral("Mac 设备");
    if (deviceType == QLatin1String("linux"))
        return QStringLiteral("Linux 设备");
    return QStringLiteral("桌面设备");
}

QString LoginTicketInfo::glyph() const
{
    const bool desktop = deviceType == QLatin1String("windows") || deviceType == QLatin1String("macos")
                         || deviceType == QLatin1String("linux");
    return desktop ? QStringLiteral("computer") : QStringLiteral("devices");
}

} // namespace lanmere

/*
 * Flattens a session into the finished strings a list row draws and hands QML the whole row under
 * one role; the activity text is fixed as of `now` until the row is built again.
 */
#include "features/settings/pages/devices_page/device_session_row.h"

namespace lanmere {

DeviceSessionRow DeviceSessionRow::of(const DeviceInfo &device, Timestamp now)
{
    const QString address = device.ip.isEmpty() ? QStringLiteral("未知IP") : device.ip;
    return {device.deviceId, deviceDisplayName(device), address + QStringLiteral(" · ") + formatLastActive(device, now),
            deviceTypeGlyph(device.deviceType)};
}

QList<DiffListModel<DeviceSessionRow>::Role> DeviceSessionRow::roles()
{
    return {{"row", [](const DeviceSessionRow &row) { return QVariant::fromValue(row); }}};
}

} // namespace lanmere

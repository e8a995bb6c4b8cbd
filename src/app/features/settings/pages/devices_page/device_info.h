#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <boost/json/fwd.hpp>

#include "core/utils/timestamp.h"

namespace lanmere {

// One signed-in session of the account, as "/user/devices" lists it.
struct DeviceInfo
{
    qint64 id = 0;
    QString deviceId;
    QString deviceType;
    QString deviceName;
    QString ip;
    bool isCurrent = false;
    Timestamp lastActive;
    // The text named a zone: its calendar fields are read in UTC, else in local time.
    bool lastActiveInUtc = false;

    // Strict: a value of the wrong kind ("location" and "created_at" included, which are
    // checked and dropped) fails the entry. An absent or unreadable "last_active" is `now`.
    static std::optional<DeviceInfo> fromJson(const boost::json::object &object, Timestamp now);
    // Every entry of a "/user/devices" payload ("devices" absent: none); nothing when the
    // payload or any entry fails.
    static std::optional<QList<DeviceInfo>> listFromJson(const boost::json::value &data, Timestamp now);
    // This device while the server lists none.
    static DeviceInfo createDefault(Timestamp now);

    friend bool operator==(const DeviceInfo &, const DeviceInfo &) = default;
};

// One session per trimmed device id, blank ids dropped: a later session of an id replaces the
// kept one when it is current and the kept one is not, when it was active later, or at the
// same instant with a larger id. The kept sessions are sorted: current ones first, then the
// most recently active, then the largest id.
QList<DeviceInfo> dedupeDevices(const QList<DeviceInfo> &devices);

// The session shown as this device: the one the server marks current, else the one holding
// this installation's id (trimmed ids compared), else the first, else the default device.
DeviceInfo pickCurrentDevice(const QList<DeviceInfo> &devices, const std::optional<QString> &ownDeviceId,
                             Timestamp now);

// The name and icon of a device type, compared lower-cased; "未知设备" and the generic devices
// icon for any type but ios, android, web and desktop.
QString deviceTypeName(const QString &type);
QString deviceTypeGlyph(const QString &type);
// The session's name, else its type's name.
QString deviceDisplayName(const DeviceInfo &device);

// "刚刚" under five whole minutes (a future time too), then "N 分钟前", "N 小时前", "N 天前" in
// whole units, and from seven days on the month and day ("3/7").
QString formatLastActive(const DeviceInfo &device, Timestamp now);

} // namespace lanmere

/*
 * Reads the account's sessions from the server's JSON, reduces them to one per device, picks the
 * one that is this device, and words a session for display. listFromJson() reads entries through
 * fromJson(); its result is meant for dedupeDevices() and then pickCurrentDevice(), whose last
 * resort, the first entry, is the most recently active one only because of that sort. The
 * functions here keep no state and take the current instant as `now`, so one load measures all its
 * sessions against the same moment.
 */
#include "features/settings/pages/devices_page/device_info.h"

#include <algorithm>
#include <string>

#include <boost/json/value.hpp>

#include "core/utils/json/json_fields.h"
#include "shared/utils/relative_age.h"

namespace lanmere {

namespace {

QString text(json::JsonFields &fields, const char *key)
{
    return QString::fromStdString(fields.text(key));
}

// Orders by activity, then by id, so two sessions of the same instant still have a fixed order: id
// 4 comes before id 9. dedupeDevices() uses it both to replace and to sort, which keeps the two in
// agreement.
bool isBefore(const DeviceInfo &a, const DeviceInfo &b)
{
    return a.lastActive < b.lastActive || (a.lastActive == b.lastActive && a.id < b.id);
}

} // namespace

std::optional<DeviceInfo> DeviceInfo::fromJson(const boost::json::object &object, Timestamp now)
{
    json::JsonFields f(object);
    DeviceInfo device;
    device.id = f.integer("id");
    device.deviceId = text(f, "device_id");
    device.deviceType = text(f, "device_type");
    device.deviceName = text(f, "device_name");
    device.ip = text(f, "ip");
    device.isCurrent = f.boolean("is_current");
    // Set before the text is tried, so that a missing or unreadable time leaves this value
    // standing.
    device.lastActive = now;
    if (const std::optional<std::string> lastActive = f.optionalText("last_active")) {
        bool namedZone = false;
        if (const std::optional<Timestamp> parsed = Timestamp::parseIso8601(*lastActive, namedZone)) {
            device.lastActive = *parsed;
            // Kept only with a time that parsed; formatLastActive() reads the calendar day by it.
            device.lastActiveInUtc = namedZone;
        }
    }
    // Read for the check alone: finish() below refuses the entry if either field had the wrong
    // kind.
    f.optionalText("location");
    f.optionalText("created_at");
    return f.finish(std::move(device));
}

std::optional<QList<DeviceInfo>> DeviceInfo::listFromJson(const boost::json::value &data, Timestamp now)
{
    json::JsonFields f(data);
    QList<DeviceInfo> devices;
    for (DeviceInfo &device : f.recordList("devices", [now](const boost::json::object &entry) {
             return DeviceInfo::fromJson(entry, now);
         }))
        devices.append(std::move(device));
    return f.finish(std::move(devices));
}

DeviceInfo DeviceInfo::createDefault(Timestamp now)
{
    DeviceInfo device;
    device.deviceType = QStringLiteral("android");
    device.isCurrent = true;
    device.lastActive = now;
    return device;
}

// `keys` and `kept` run in parallel: keys[i] is the trimmed id of kept[i]. Both grow together, and
// a replacement leaves the key in place, so the index found in one is valid in the other.
QList<DeviceInfo> dedupeDevices(const QList<DeviceInfo> &devices)
{
    QList<DeviceInfo> kept;
    QList<QString> keys;
    for (const DeviceInfo &device : devices) {
        // Trimmed for comparison only: " a1" and "a1" count as one device, but the kept session
        // holds its id as it was received.
        const QString key = device.deviceId.trimmed();
        if (key.isEmpty())
            continue;
        const qsizetype at = keys.indexOf(key);
        if (at < 0) {
            keys.append(key);
            kept.append(device);
            continue;
        }
        const DeviceInfo &held = kept.at(at);
        // With neither session current and both active at the same instant, id 9 replaces id 4,
        // and id 4 arriving second does not replace id 9, so arrival order does not matter.
        if ((device.isCurrent && !held.isCurrent) || isBefore(held, device))
            kept[at] = device;
    }
    std::stable_sort(kept.begin(), kept.end(), [](const DeviceInfo &a, const DeviceInfo &b) {
        if (a.isCurrent != b.isCurrent)
            return a.isCurrent;
        // The swapped arguments turn the ascending order into newest first.
        return isBefore(b, a);
    });
    return kept;
}

DeviceInfo pickCurrentDevice(const QList<DeviceInfo> &devices, const std::optional<QString> &ownDeviceId,
                             Timestamp now)
{
    // If several sessions are marked, the first wins, which in a list from dedupeDevices() is the
    // most recently active of them.
    const auto marked = std::find_if(devices.cbegin(), devices.cend(), [](const DeviceInfo &d) { return d.isCurrent; });
    if (marked != devices.cend())
        return *marked;
    // Without the server's mark, the most recent session may be another device's: this
    // installation's own id tells which one is ours.
    const QString ownId = ownDeviceId.value_or(QString()).trimmed();
    if (!ownId.isEmpty()) {
        const auto own = std::find_if(devices.cbegin(), devices.cend(),
                                      [&](const DeviceInfo &d) { return d.deviceId.trimmed() == ownId; });
        if (own != devices.cend())
            return *own;
    }
    // The empty case has to be tested first, as constFirst() needs an element.
    return devices.isEmpty() ? DeviceInfo::createDefault(now) : devices.constFirst();
}

QString deviceTypeName(const QString &type)
{
    const QString kind = type.toLower();
    if (kind == QLatin1String("ios"))
        return QStringLiteral("iPhone");
    if (kind == QLatin1String("android"))
        return QStringLiteral("Android");
    if (kind == QLatin1String("web"))
        return QStringLiteral("网页版");
    if (kind == QLatin1String("desktop"))
        return QStringLiteral("桌面版");
    return QStringLiteral("未知设备");
}

// Matches the same four types as deviceTypeName(); a new type needs a branch in both, or its name
// and icon disagree.
QString deviceTypeGlyph(const QString &type)
{
    const QString kind = type.toLower();
    if (kind == QLatin1String("ios"))
        return QStringLiteral("phone_iphone");
    if (kind == QLatin1String("android"))
        return QStringLiteral("phone_android");
    if (kind == QLatin1String("web"))
        return QStringLiteral("globe");
    if (kind == QLatin1String("desktop"))
        return QStringLiteral("computer");
    return QStringLiteral("devices");
}

QString deviceDisplayName(const DeviceInfo &device)
{
    return device.deviceName.isEmpty() ? deviceTypeName(device.deviceType) : device.deviceName;
}

QString formatLastActive(const DeviceInfo &device, Timestamp now)
{
    const RelativeAge age = relativeAge(device.lastActive, now);
    // Four whole minutes still read as just now and five get an age; six whole days get an age and
    // seven a date.
    if (age.minutes < 5)
        return QStringLiteral("刚刚");
    if (age.days < 7)
        return spacedAgeText(age);
    // A time sent as 2024-03-07T23:30Z shows "3/7" even where the local date is already the 8th.
    const CivilTime shown = device.lastActiveInUtc ? device.lastActive.toUtcCivil() : device.lastActive.toLocal();
    return QString::number(shown.month) + u'/' + QString::number(shown.day);
}

} // namespace lanmere

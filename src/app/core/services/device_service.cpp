/*
 * Hands out the computer's id and name from one process-wide record that is filled on first use
 * and answers later calls without reading the preferences or the host again.
 */
#include "device_service.h"

#include <QSysInfo>
#include <QUuid>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"

namespace lanmere {

const QString DeviceService::kDeviceIdKey = QStringLiteral("app_device_id");

namespace {

std::optional<QString> hostName()
{
    return QSysInfo::machineHostName();
}

struct Remembered
{
    std::optional<QString> deviceId;
    std::optional<QString> deviceName;
    DeviceService::NameSource nameSource = hostName;
};

Remembered &remembered()
{
    // Built on the first call, so it does not depend on the order in which other statics are
    // initialised.
    static Remembered state;
    return state;
}

} // namespace

std::optional<QString> DeviceService::getDeviceId()
{
    Remembered &state = remembered();
    if (state.deviceId)
        return state.deviceId;
    Preferences &preferences = Platform::preferences();
    std::optional<QString> id = preferences.getString(kDeviceIdKey);
    if (!id || id->isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The id is remembered only after it was stored. A failed write leaves the record empty,
        // and the next call tries again with another UUID.
        if (!preferences.setString(kDeviceIdKey, *id))
            return std::nullopt;
    }
    state.deviceId = id;
    return id;
}

QString DeviceService::getDeviceName()
{
    Remembered &state = remembered();
    if (!state.deviceName) {
        // Calling an empty std::function would throw, so an unset source counts as no name.
        const std::optional<QString> name = state.nameSource ? state.nameSource() : std::nullopt;
        state.deviceName = name && !name->isEmpty() ? *name : QStringLiteral("Windows PC");
    }
    return *state.deviceName;
}

void DeviceService::setNameSource(NameSource source)
{
    // A name already remembered stays; a new source takes effect only before the first
    // getDeviceName or after a reset.
    remembered().nameSource = std::move(source);
}

void DeviceService::resetForTesting()
{
    remembered() = Remembered{};
}

} // namespace lanmere

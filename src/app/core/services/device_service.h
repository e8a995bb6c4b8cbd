#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace lanmere {

// This computer's stable id and name, which sign-in, registration, end-to-end encryption
// and the force-logout check send or compare. Each is read once per process and remembered.
class DeviceService
{
public:
    static const QString kDeviceIdKey; // "app_device_id"

    // The id kept in Platform::preferences(), a lower-case UUID v4, created and stored on
    // first use. Nothing when a new id cannot be stored (it would not survive a restart).
    static std::optional<QString> getDeviceId();
    // The computer's name, or "Windows PC" when it cannot be read.
    static QString getDeviceName();

    // Where the computer's name comes from: QSysInfo's host name unless a test sets another
    // source (an empty or absent name counts as unreadable).
    using NameSource = std::function<std::optional<QString>()>;
    static void setNameSource(NameSource source);
    // Forgets what the process remembered, as after a restart, and restores the real name
    // source.
    static void resetForTesting();
};

} // namespace lanmere

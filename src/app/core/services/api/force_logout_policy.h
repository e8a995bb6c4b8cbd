#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

namespace lanmere {

// What a "force_logout" socket frame means for this device. The frame signs out every
// device of the user ("all_devices" true, "scope" "user", or no usable "device_ids" list),
// or only the devices it lists.
bool shouldForceLogoutForDevice(const boost::json::object &frame, const QString &deviceId);

// The text shown to the user: "reason", else "message", else a fixed text.
QString forceLogoutReason(const boost::json::object &frame);

} // namespace lanmere

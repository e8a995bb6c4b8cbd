#pragma once

#include <QString>

#include <optional>

#include <boost/json/fwd.hpp>

namespace lanmere {

// A desktop sign-in ticket as its status read describes it. The device's name, type and address
// come from whoever shows the QR code: plain text only.
struct LoginTicketInfo
{
    QString status;     // "expired" when the reply has none
    QString deviceName; // trimmed
    QString deviceType; // lower-cased
    QString deviceIp;   // trimmed

    // Each field through its text form (absent: empty); nothing for data that is not an object.
    static std::optional<LoginTicketInfo> fromJson(const boost::json::value &data);

    // The name, else the type's text.
    QString displayName() const;
    // "Windows 设备", "Mac 设备", "Linux 设备", else "桌面设备".
    QString typeText() const;
    // A computer for the three desktop systems, else the generic devices icon.
    QString glyph() const;

    friend bool operator==(const LoginTicketInfo &, const LoginTicketInfo &) = default;
};

} // namespace lanmere

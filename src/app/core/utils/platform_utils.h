#pragma once

#include <QString>

namespace lanmere {

// The platform's fixed names as the server knows them.
class PlatformUtils
{
public:
    // "windows": the "device_type" of sign-in, registration and the socket address.
    static QString deviceType();
    // "Windows".
    static QString platformName();
};

} // namespace lanmere

/*
 * Returns two fixed spellings of the platform, without asking the system.
 */
#include "platform_utils.h"

namespace lanmere {

QString PlatformUtils::deviceType()
{
    return QStringLiteral("windows");
}

QString PlatformUtils::platformName()
{
    return QStringLiteral("Windows");
}

} // namespace lanmere

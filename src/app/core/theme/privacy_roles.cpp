/*
 * Fills in the three blocked-page surfaces that depend on the theme; everything else keeps its
 * header default and is the same in light and dark.
 */
#include "core/theme/privacy_roles.h"

namespace lanmere {

PrivacyRoles PrivacyRoles::light()
{
    PrivacyRoles r;
    r.blockedBackground = QColor::fromRgba(0xFFF2F2F7);
    r.blockedBar = Qt::white;
    r.blockedCard = Qt::white;
    return r;
}

PrivacyRoles PrivacyRoles::dark()
{
    PrivacyRoles r;
    r.blockedBackground = QColor::fromRgba(0xFF0D1117);
    r.blockedBar = QColor::fromRgba(0xFF1C1C1E);
    r.blockedCard = QColor::fromRgba(0xFF1C1C1E);
    return r;
}

} // namespace lanmere

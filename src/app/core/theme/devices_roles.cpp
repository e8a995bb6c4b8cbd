#include "core/theme/devices_roles.h"

namespace lanmere {

DevicesRoles DevicesRoles::light()
{
    DevicesRoles r;
    r.tileFill = QColor::fromRgba(0xFFF2F2F7);
    r.cardShadow = QColor(0, 0, 0, 14);
    r.smsNotice = TextStyle{14, 400, 0, 1.4, 0xFFEF6C00};
    return r;
}

DevicesRoles DevicesRoles::dark()
{
    DevicesRoles r;
    r.tileFill = QColor::fromRgba(0xFF2C2C2E);
    r.cardShadow = QColor(0, 0, 0, 90);
    // The dark orange of the light theme, lifted to stay readable on a dark page.
    r.smsNotice = TextStyle{14, 400, 0, 1.4, 0xFFFFA657};
    return r;
}

} // namespace lanmere

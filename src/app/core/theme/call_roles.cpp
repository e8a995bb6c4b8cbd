#include "core/theme/call_roles.h"

namespace lanmere {

CallRoles CallRoles::light()
{
    CallRoles r;
    r.videoPlaceholderFill = QColor(0x20, 0x24, 0x2b);
    r.videoPlaceholderText = QColor(0xe8, 0xea, 0xed);
    return r;
}

CallRoles CallRoles::dark()
{
    CallRoles r;
    r.videoPlaceholderFill = QColor(0x12, 0x14, 0x18);
    r.videoPlaceholderText = QColor(0xc4, 0xc7, 0xcc);
    return r;
}

} // namespace lanmere

/*
 * Builds the call colours for both themes from common(), which supplies the values that stay the
 * same. light() and dark() then add the screen, card and placeholder colours, which are dark
 * shades in either case. Sizes come from the struct's defaults.
 */
#include "core/theme/call_roles.h"

namespace lanmere {

namespace {

// What both themes share: the call's own colours and the white controls over its dark screen.
CallRoles common()
{
    CallRoles r;
    r.text = QColor(0xff, 0xff, 0xff);
    // The fourth argument is alpha out of 255: 0xb3 is 179, so this white is about 70% opaque.
    r.secondaryText = QColor(0xff, 0xff, 0xff, 0xb3);
    r.avatarRing = QColor(0xff, 0xff, 0xff, 0x26);
    r.connected = QColor(0x34, 0xc7, 0x59);
    r.pending = QColor(0x5a, 0xa9, 0xff);
    r.accept = QColor(0x2e, 0xb8, 0x5c);
    r.hangUp = QColor(0xe5, 0x39, 0x35);
    r.ringingHalo = QColor(0x2e, 0xb8, 0x5c, 0x33);
    r.control = QColor(0xff, 0xff, 0xff, 0x24);
    r.controlIcon = QColor(0xff, 0xff, 0xff);
    r.controlHighlighted = QColor(0xff, 0xff, 0xff);
    r.scrimEdge = QColor(0, 0, 0, 0xb3);
    r.previewFrame = QColor(0xff, 0xff, 0xff, 0x4d);
    r.cardShadow = QColor(0, 0, 0, 0x3a);
    return r;
}

} // namespace

CallRoles CallRoles::light()
{
    CallRoles r = common();
    r.videoPlaceholderFill = QColor(0x20, 0x24, 0x2b);
    r.videoPlaceholderText = QColor(0xe8, 0xea, 0xed);
    r.screen = QColor(0x1e, 0x24, 0x31);
    r.videoScreen = QColor(0x0e, 0x10, 0x14);
    // The same RGB as screen with alpha 0xeb, 235 of 255 or about 92%. A change to screen has to
    // be repeated here and in controlHighlightedIcon, which uses that shade on the white
    // highlighted button.
    r.ringingScreen = QColor(0x1e, 0x24, 0x31, 0xeb);
    r.controlHighlightedIcon = QColor(0x1e, 0x24, 0x31);
    r.card = QColor(0x2a, 0x30, 0x3c);
    return r;
}

CallRoles CallRoles::dark()
{
    CallRoles r = common();
    r.videoPlaceholderFill = QColor(0x12, 0x14, 0x18);
    r.videoPlaceholderText = QColor(0xc4, 0xc7, 0xcc);
    r.screen = QColor(0x11, 0x14, 0x1b);
    r.videoScreen = QColor(0x06, 0x07, 0x09);
    r.ringingScreen = QColor(0x11, 0x14, 0x1b, 0xeb);
    r.controlHighlightedIcon = QColor(0x11, 0x14, 0x1b);
    r.card = QColor(0x23, 0x27, 0x30);
    return r;
}

} // namespace lanmere

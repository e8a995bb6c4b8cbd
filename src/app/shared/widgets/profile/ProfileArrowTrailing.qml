import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The chevron at the end of a profile row that opens a page.
AppIcon {
    objectName: "profileChevron"
    glyph: "chevron_right"
    width: Theme.profile.chevronSize
    height: Theme.profile.chevronSize
    color: Theme.profile.chevron
}

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A row of a profile section: an optional icon, the title filling the width and an optional
// trailing view. A `tappable` row is the tap target (`tapped`) anywhere on it; any other row is
// inert (no hover, no focus, a click does nothing). In the user variant a lead text goes before the
// title, one space between, in the same style (the common-groups row: "3 个" + title).
AppListRow {
    id: root

    // "user" or "group" (the channel screens use "group").
    property string variant: "group"
    // An icon of the client's set (AppIcon's glyph); none when empty.
    property string glyph
    property color iconColor: Theme.colors.textSecondary
    property string title
    property color titleColor: Theme.colors.textPrimary
    // The user variant only.
    property string leadText
    // Whether the row reacts to a tap (`tapped`); an inert row has no hover or focus.
    property bool tappable: false
    property alias trailing: trailingSlot.data
    readonly property string shownTitle: root.variant === "user" && root.leadText.length > 0
                                         ? root.leadText + " " + root.title : root.title

    signal tapped

    width: parent ? parent.width : implicitWidth
    enabled: root.tappable
    text: root.shownTitle
    leftPadding: Theme.spacing.lg
    rightPadding: Theme.spacing.lg
    topPadding: Theme.spacing.md
    bottomPadding: Theme.spacing.md
    implicitHeight: Math.max(titleText.implicitHeight, icon.height, trailingSlot.height) + topPadding + bottomPadding

    onClicked: root.tapped()

    contentItem: Item { // qmllint disable deferred-property-id
        AppIcon {
            id: icon

            objectName: "profileCellIcon"
            visible: root.glyph.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? Theme.profile.cellIconSize : 0
            height: width
            glyph: root.glyph
            color: root.iconColor
        }
        AppText {
            id: titleText

            objectName: "profileCellTitle"
            x: icon.visible ? icon.width + Theme.spacing.lg : 0
            width: trailingSlot.x - x - (trailingSlot.width > 0 ? Theme.spacing.sm : 0)
            anchors.verticalCenter: parent.verticalCenter
            text: root.shownTitle
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.bodyLarge.font
            color: root.titleColor
        }
        Row {
            id: trailingSlot

            objectName: "profileCellTrailing"
            x: parent.width - width
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}

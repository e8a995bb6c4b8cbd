import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A value written above its label (a bio, a handle) in a profile section. The whole row is
// the tap target of a `tappable` row (`tapped`: the handle rows copy the handle); any other row
// is inert.
AppListRow {
    id: root

    // "user" or "group"; `valueColor` counts in the group variant only.
    property string variant: "group"
    property string value
    property string label
    property color valueColor: Theme.colors.textPrimary
    // Whether the row reacts to a tap (`tapped`); an inert row has no hover or focus.
    property bool tappable: false

    signal tapped

    width: parent ? parent.width : implicitWidth
    enabled: root.tappable
    text: root.label + " " + root.value
    leftPadding: Theme.spacing.lg
    rightPadding: Theme.spacing.lg
    topPadding: Theme.profile.infoCellPadding
    bottomPadding: Theme.profile.infoCellPadding
    implicitHeight: texts.implicitHeight + topPadding + bottomPadding

    onClicked: root.tapped()

    contentItem: Column { // qmllint disable deferred-property-id
        id: texts

        spacing: Theme.profile.infoCellGap

        AppText {
            objectName: "profileInfoValue"
            width: parent.width
            text: root.value
            wrapMode: Text.Wrap
            font: Theme.bodyLarge.font
            color: root.variant === "group" ? root.valueColor : Theme.colors.textPrimary
        }
        AppText {
            objectName: "profileInfoLabel"
            width: parent.width
            text: root.label
            elide: Text.ElideRight
            font: Theme.labelSmall.font
            color: Theme.colors.textSecondary
        }
    }
}

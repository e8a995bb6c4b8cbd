import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A rounded label: a highlight of the hero, a plan's feature or saving. Given less than its
// implicit width, the text elides.
Rectangle {
    id: root

    property string text
    property string glyph
    property color textColor: Theme.membership.pill.color
    property font font: Theme.membership.pill.font
    readonly property real iconSpace: glyph.length > 0 ? Theme.membership.smallIconSize + Theme.spacing.xxs : 0

    implicitWidth: label.implicitWidth + iconSpace + 2 * Theme.membership.pillPadding
    implicitHeight: Theme.membership.pillHeight
    radius: height / 2
    color: Theme.membership.pillFill

    AppIcon {
        x: Theme.membership.pillPadding
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.membership.smallIconSize
        height: width
        visible: root.glyph.length > 0
        glyph: root.glyph
        color: root.textColor
    }
    AppText {
        id: label

        x: Theme.membership.pillPadding + root.iconSpace
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - x - Theme.membership.pillPadding
        text: root.text
        elide: Text.ElideRight
        color: root.textColor
        font: root.font
    }
}

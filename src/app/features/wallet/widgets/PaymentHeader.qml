import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The accent band under a paying page's top bar: the counterpart's avatar in a white ring
// (its picture, else the first character of the name, "?" without one), a small label over
// the name, and the balance pill at the end.
Rectangle {
    id: header

    required property color accent
    required property string label
    required property string name
    property string avatarUrl
    property string balanceText
    property real avatarSize: Theme.wallet.transferAvatar
    // Room left under the band for the card that overlaps it.
    property real overlap: Theme.wallet.cardOverlap
    // The row's width, centred in the band (the page's column on a wide window).
    property real contentWidth: width - 2 * Theme.spacing.xl

    implicitHeight: content.height + 2 * Theme.spacing.lg + overlap
    color: accent
    radius: Theme.wallet.headerRadius

    // Square upper corners: the band continues the top bar.
    Rectangle {
        width: parent.width
        height: parent.radius
        color: parent.color
    }

    Row {
        id: content

        x: (parent.width - width) / 2
        y: Theme.spacing.lg
        width: header.contentWidth
        height: Math.max(ring.height, pill.height)
        spacing: Theme.spacing.md

        Rectangle {
            id: ring

            anchors.verticalCenter: parent.verticalCenter
            width: header.avatarSize + 4
            height: width
            radius: width / 2
            color: Theme.wallet.avatarRing

            AvatarWidget {
                objectName: "headerAvatar"
                anchors.centerIn: parent
                size: header.avatarSize
                name: header.name
                avatarUrl: header.avatarUrl
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - ring.width - pill.width - 2 * parent.spacing
            spacing: Theme.spacing.xxs

            AppText {
                objectName: "headerLabel"
                text: header.label
                color: Theme.wallet.onAccentMuted
                font: Theme.bodySmall.font
            }
            AppText {
                objectName: "headerName"
                width: parent.width
                text: header.name
                elide: Text.ElideRight
                color: Theme.wallet.onAccent
                font.pixelSize: Theme.titleMedium.size
                font.weight: Font.DemiBold
            }
        }
        Rectangle {
            id: pill

            anchors.verticalCenter: parent.verticalCenter
            width: balance.implicitWidth + 2 * Theme.spacing.md
            height: balance.implicitHeight + Theme.spacing.sm
            radius: height / 2
            color: Theme.wallet.pill

            AppText {
                id: balance

                objectName: "balancePill"
                anchors.centerIn: parent
                text: header.balanceText
                color: Theme.wallet.onAccent
                font: Theme.labelMedium.font
            }
        }
    }
}

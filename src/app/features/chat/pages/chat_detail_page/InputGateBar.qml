import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The bar in the composer's place where writing is not allowed: the muted pill, the join
// button or the pending-request line, across the page over a thin top border.
Rectangle {
    id: gateBar

    // "muted", "join" or "pending".
    required property string kind
    required property string text

    signal joinTapped()

    implicitHeight: gateBar.kind === "muted" ? pill.height + 2 * Theme.spacing.sm : action.implicitHeight + 28
    color: Theme.colors.surfaceRaised

    Rectangle {
        width: parent.width
        height: 0.5
        color: Theme.colors.separator
    }

    Rectangle {
        id: pill

        visible: gateBar.kind === "muted"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: Theme.spacing.sm
        height: 40
        radius: 20
        color: Theme.colors.control

        Row {
            anchors.centerIn: parent
            spacing: Theme.spacing.xs

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                glyph: "volume_off"
                color: Theme.colors.textSecondary
            }

            AppText {
                objectName: "mutedBarText"
                anchors.verticalCenter: parent.verticalCenter
                text: gateBar.text
                font: Theme.labelMedium.font
                color: Theme.colors.textSecondary
            }
        }
    }

    AppTextButton {
        id: action

        objectName: gateBar.kind === "join" ? "joinButton" : "pendingRequestBar"
        visible: gateBar.kind !== "muted"
        enabled: gateBar.kind === "join"
        anchors.centerIn: parent
        text: gateBar.text
        Accessible.name: gateBar.text
        onClicked: gateBar.joinTapped()
        contentItem: Row {
            spacing: Theme.spacing.xs

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                glyph: gateBar.kind === "join" ? "add_circle" : "hourglass"
                color: gateBar.kind === "join" ? Theme.colors.accent : Theme.colors.warning
            }

            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: gateBar.text
                font: Theme.titleMedium.font
                color: gateBar.kind === "join" ? Theme.colors.accent : Theme.colors.warning
            }
        }
    }
}

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One candidate of the member picker: avatar, name, username (else id) and a check box; a
// selected row is outlined and tinted. A tap flips the selection; the box sets it.
AppListRow {
    id: row

    required property string userId
    required property string title
    required property string subtitle
    required property string avatar
    required property string avatarName
    required property string premiumType
    required property bool picked

    signal toggled(string userId)
    signal checkRequested(string userId, bool checked)

    objectName: "memberPickerRow_" + row.userId
    implicitHeight: 60
    text: row.title
    Accessible.checkable: true
    Accessible.checked: row.picked
    onClicked: row.toggled(row.userId)

    background: Rectangle {
        radius: Theme.radius.md
        color: row.picked ? Theme.colors.infoSoft : Theme.colors.surfaceRaised
        border.width: row.picked ? 1.5 : 1
        border.color: row.picked ? Theme.colors.info : Theme.colors.outline

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: row.down ? Theme.colors.pressed : row.hovered ? Theme.colors.hover : "transparent"
            border.width: row.visualFocus ? 2 : 0
            border.color: Theme.colors.accent
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        AvatarWidget {
            id: avatarView

            x: Theme.spacing.md
            anchors.verticalCenter: parent.verticalCenter
            size: 34
            name: row.avatarName
            avatarUrl: row.avatar
            userId: row.userId
            premiumType: row.premiumType
        }

        Column {
            anchors.left: avatarView.right
            anchors.leftMargin: Theme.spacing.md
            anchors.right: check.left
            anchors.rightMargin: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xxs

            AppText {
                width: parent.width
                text: row.title
                font: Theme.titleSmall.font
                color: Theme.colors.textPrimary
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            AppText {
                width: parent.width
                text: row.subtitle
                font: Theme.labelSmall.font
                color: Theme.colors.textSecondary
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        AppCheckBox {
            id: check

            objectName: "memberPickerCheck_" + row.userId
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            width: implicitIndicatorWidth + leftPadding + rightPadding
            height: implicitIndicatorHeight + topPadding + bottomPadding
            checked: row.picked
            text: row.title
            focusPolicy: Qt.NoFocus
            onCheckRequested: checked => row.checkRequested(row.userId, checked)
        }
    }
}

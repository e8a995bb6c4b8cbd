import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The card over the requests: the title, a line about them, and how many wait for an answer.
Rectangle {
    id: root

    property int pending
    property string text

    implicitHeight: row.implicitHeight + 2 * Theme.spacing.lg
    radius: Theme.contacts.summaryRadius
    border.width: 1
    border.color: Theme.contacts.summaryBorder
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.contacts.summaryFillTop }
        GradientStop { position: 1; color: Theme.contacts.summaryFillBottom }
    }

    Row {
        id: row

        x: Theme.spacing.lg
        y: Theme.spacing.lg
        width: parent.width - 2 * x
        spacing: Theme.spacing.md

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.contacts.summaryBadgeSize
            height: width
            radius: width / 2
            color: Theme.contacts.accentTint

            AppIcon {
                anchors.centerIn: parent
                width: 24
                height: 24
                glyph: "person_add"
                color: Theme.colors.accent
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - Theme.contacts.summaryBadgeSize - count.width - 2 * row.spacing
            spacing: Theme.spacing.xxs

            AppText {
                width: parent.width
                elide: Text.ElideRight
                text: "好友申请"
                font: Theme.contacts.summaryTitle.font
                color: Theme.contacts.summaryTitle.color
            }
            AppText {
                objectName: "summaryText"
                width: parent.width
                wrapMode: Text.Wrap
                text: root.text
                font: Theme.contacts.summaryText.font
                color: Theme.contacts.summaryText.color
            }
        }
        Column {
            id: count

            anchors.verticalCenter: parent.verticalCenter

            AppText {
                objectName: "summaryPending"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.pending
                font: Theme.contacts.summaryCount.font
                color: Theme.contacts.summaryCount.color
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "待处理"
                font: Theme.contacts.summaryCountLabel.font
                color: Theme.contacts.summaryCountLabel.color
            }
        }
    }
}

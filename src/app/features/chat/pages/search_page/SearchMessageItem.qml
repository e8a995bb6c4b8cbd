import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A stored message the search found: its chat's avatar and name, the time, and two lines of
// the sender and the text with the query marked.
AppListRow {
    id: row

    required property int index
    required property string title
    required property string avatar
    required property string timeLabel
    required property string senderPrefix
    required property string textBefore
    required property string textMatch
    required property string textAfter

    signal tapped(int row)

    implicitHeight: Math.max(avatarView.height, body.implicitHeight) + 24
    text: title
    onClicked: row.tapped(row.index)

    AvatarWidget {
        id: avatarView
        x: 16
        y: 12
        size: 44
        name: row.title
        avatarUrl: row.avatar
    }

    Column {
        id: body
        anchors.left: avatarView.right
        anchors.leftMargin: Theme.spacing.md
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.lg
        y: 12
        spacing: Theme.spacing.xs

        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, timeText.implicitHeight)

            AppText {
                id: titleText
                objectName: "resultTitle"
                anchors.left: parent.left
                anchors.right: timeText.left
                anchors.rightMargin: Theme.spacing.sm
                anchors.verticalCenter: parent.verticalCenter
                text: row.title
                font: Theme.titleSmall.font
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            AppText {
                id: timeText
                objectName: "resultTime"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: row.timeLabel.length > 0
                text: row.timeLabel
                color: Theme.colors.textSecondary
                font: Theme.caption.font
            }
        }
        HighlightedText {
            objectName: "resultText"
            width: parent.width
            height: implicitHeight
            prefix: row.senderPrefix
            before: row.textBefore
            match: row.textMatch
            after: row.textAfter
            color: Theme.colors.textSecondary
            prefixColor: Theme.colors.textPrimary
            matchColor: Theme.accent
            font.pixelSize: Theme.bodySmall.size
            maximumLineCount: 2
        }
    }
}

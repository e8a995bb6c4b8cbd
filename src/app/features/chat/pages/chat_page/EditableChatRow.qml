import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The edit-mode row: check mark, avatar, name with its emoji status, time and one subtitle
// line (typing, the last message or the first-message hint); no badges or marks.
Rectangle {
    id: row

    property string name
    property string avatar
    property string colorKey
    property string nicknameColor
    property string emojiAvatar
    property string timeText
    property string lastMessage
    property string typingText
    property bool checked: false

    signal tapped()

    readonly property color accent: Theme.colors.accent
    readonly property color grey: Theme.colors.textSecondary

    implicitHeight: 76
    color: Theme.colors.surface

    MouseArea {
        objectName: "editRowArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.tapped()
    }

    Rectangle {
        id: mark

        objectName: "checkMark"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 24
        radius: width / 2
        color: row.checked ? row.accent : "transparent"
        border.width: row.checked ? 0 : 2
        border.color: Theme.colors.textMuted

        Behavior on color {
            ColorAnimation { duration: 200 }
        }

        AppIcon {
            anchors.centerIn: parent
            visible: row.checked
            width: 16
            height: 16
            glyph: "check"
            color: Theme.colors.onAccent
        }
    }

    AvatarWidget {
        id: avatarView

        anchors.left: mark.right
        anchors.leftMargin: Theme.spacing.md
        anchors.verticalCenter: parent.verticalCenter
        size: 52
        name: row.name
        avatarUrl: row.avatar
        userId: row.colorKey
    }

    Column {
        anchors.left: avatarView.right
        anchors.leftMargin: Theme.spacing.md
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.lg
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.xs

        Item {
            width: parent.width
            height: Math.max(nameView.implicitHeight, time.implicitHeight)

            Row {
                anchors.left: parent.left
                anchors.right: time.left
                anchors.rightMargin: Theme.spacing.sm
                spacing: Theme.spacing.xs

                ColoredNameWidget {
                    id: nameView

                    width: Math.min(implicitWidth, parent.width - (status.visible ? status.width + 4 : 0))
                    name: row.name
                    nicknameColor: row.nicknameColor
                    fontSize: Theme.titleLarge.size
                    fontWeight: Font.DemiBold
                }
                EmojiStatusWidget {
                    id: status

                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.emojiAvatar.length > 0
                    emoji: row.emojiAvatar
                    size: 20
                }
            }
            Text {
                id: time

                objectName: "editRowTime"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: row.timeText
                font: Theme.bodySmall.font
                color: row.grey
            }
        }

        Text {
            readonly property bool typing: row.typingText.length > 0
            readonly property bool hint: !typing && row.lastMessage.length === 0

            width: parent.width
            text: typing ? row.typingText : (hint ? "快来发送第一条消息吧～" : row.lastMessage)
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodySmall.size
            font.italic: typing || hint
            color: ChatRowTints.previewLine(Theme.colors, typing)
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.leftMargin: 82
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 0.5
        color: Theme.colors.separator
    }
}

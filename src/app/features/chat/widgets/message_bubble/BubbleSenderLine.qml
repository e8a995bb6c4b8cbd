import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The sender's name over a bubble: in the sender's nickname colour style when there is one,
// else in the colour the sender id picks; the sender's emoji status after it. A tap asks for
// the sender's profile.
Row {
    id: line

    property string senderName
    property string nicknameColor
    property string emojiStatus
    property color senderColor
    property real maxWidth: 240
    property bool tapEnabled: false

    signal tapped()

    spacing: Theme.spacing.xs

    ColoredNameWidget {
        objectName: "senderStyledName"
        visible: line.nicknameColor !== ""
        width: Math.min(implicitWidth, line.maxWidth - (status.visible ? status.width + line.spacing : 0))
        name: line.senderName
        nicknameColor: line.nicknameColor
        fontSize: Theme.labelSmall.size
        fontWeight: Font.DemiBold
    }

    Text {
        objectName: "senderName"
        visible: line.nicknameColor === ""
        width: Math.min(implicitWidth, line.maxWidth - (status.visible ? status.width + line.spacing : 0))
        text: line.senderName
        textFormat: Text.PlainText
        font.pixelSize: Theme.labelSmall.size
        font.weight: Font.DemiBold
        color: line.senderColor
        elide: Text.ElideRight
    }

    EmojiStatusWidget {
        id: status
        anchors.verticalCenter: parent.verticalCenter
        visible: line.emojiStatus !== ""
        emoji: line.emojiStatus
        size: 14
    }

    TapHandler {
        enabled: line.tapEnabled
        onTapped: line.tapped()
    }

    HoverHandler {
        enabled: line.tapEnabled
        cursorShape: Qt.PointingHandCursor
    }
}

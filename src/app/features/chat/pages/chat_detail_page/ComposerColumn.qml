import QtQuick
import QtQuick.Layouts
import Lanmere.Chat

// The composer with what it shows above its bar, top to bottom: the mention picker (outside
// private chats), the pending images, the reply or edit strip, the bar.
ColumnLayout {
    id: column

    required property ChatComposer composer
    required property bool isPrivate

    spacing: 0

    MentionPicker {
        objectName: "mentionPicker"
        Layout.fillWidth: true
        visible: !column.isPrivate && column.composer.mentions.shown
        composer: column.composer
    }

    PendingImagesPanel {
        objectName: "pendingImagesPanel"
        Layout.fillWidth: true
        visible: column.composer.pendingImageCount > 0
        composer: column.composer
    }

    ReplyEditStrip {
        objectName: "replyEditStrip"
        Layout.fillWidth: true
        visible: column.composer.targetMode.length > 0
        composer: column.composer
    }

    ChatInputBar {
        objectName: "chatInputBar"
        Layout.fillWidth: true
        composer: column.composer
    }
}

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A voice message: a microphone on the faint accent, or a sound wave on the accent while it
// plays; its length, the sender and the date; play or stop at the end. A tap plays or stops it.
Item {
    id: row

    required property int index
    required property string key
    required property string itemId
    required property string voiceTitle
    required property string subtitle
    property string playingId

    readonly property bool playing: playingId !== "" && playingId === itemId

    signal tapped(int row)

    width: ListView.view ? ListView.view.width : 0
    height: card.height + 2 * Theme.profileMedia.cardGap

    MediaRowCard {
        id: card

        objectName: "mediaVoice_" + row.key
        x: Theme.profileMedia.cardSideInset
        y: Theme.profileMedia.cardGap
        width: parent.width - 2 * Theme.profileMedia.cardSideInset
        text: row.voiceTitle
        subtitle: row.subtitle
        onClicked: row.tapped(row.index)
        leading: Rectangle {
            objectName: "mediaVoiceCircle"
            anchors.fill: parent
            radius: width / 2
            color: row.playing ? Theme.profileMedia.accent : Theme.profileMedia.accentTint

            AppIcon {
                anchors.centerIn: parent
                width: Theme.profileMedia.leadingIconSize
                height: width
                glyph: row.playing ? "graphic_eq" : "mic"
                color: row.playing ? Theme.profileMedia.onAccent : Theme.profileMedia.accent
            }
        }
        trailing: AppIcon {
            objectName: "mediaVoiceAction"
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.profileMedia.playIconSize
            height: width
            glyph: row.playing ? "stop_circle" : "play_circle"
            color: Theme.profileMedia.accent
        }
    }
}

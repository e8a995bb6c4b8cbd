import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A shared file: its kind's icon on the faint accent, its name (one line), then size, sender
// and date. A tap copies its address.
Item {
    id: row

    required property int index
    required property string key
    required property string fileTitle
    required property string fileSubtitle
    required property string fileIcon

    signal tapped(int row)

    width: ListView.view ? ListView.view.width : 0
    height: card.height + 2 * Theme.profileMedia.cardGap

    MediaRowCard {
        id: card

        objectName: "mediaFile_" + row.key
        x: Theme.profileMedia.cardSideInset
        y: Theme.profileMedia.cardGap
        width: parent.width - 2 * Theme.profileMedia.cardSideInset
        text: row.fileTitle
        subtitle: row.fileSubtitle
        onClicked: row.tapped(row.index)
        leading: Rectangle {
            anchors.fill: parent
            radius: Theme.profileMedia.fileBoxRadius
            color: Theme.profileMedia.accentTint

            AppIcon {
                objectName: "mediaFileIcon"
                anchors.centerIn: parent
                width: Theme.profileMedia.leadingIconSize
                height: width
                glyph: row.fileIcon
                color: Theme.profileMedia.accent
            }
        }
    }
}

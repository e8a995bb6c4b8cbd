import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// One photo or video of the grid: its picture cropped to the square (a grey tile while it
// loads, with an image icon when there is none, a broken one when it fails); a video adds a
// badge with a play mark and its length when known.
AbstractButton {
    id: cell

    required property int index
    required property string key
    required property bool isVideo
    required property url picture
    required property string badgeTime

    signal opened(int row)

    objectName: "mediaCell_" + key
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    text: isVideo ? (badgeTime !== "" ? "视频 " + badgeTime : "视频") : "图片"
    Accessible.name: text
    onClicked: cell.opened(cell.index)

    contentItem: Item { // qmllint disable deferred-property-id
        MediaImage {
            anchors.fill: parent
            source: cell.picture
            fillMode: Image.PreserveAspectCrop
            placeholderFill: Theme.profileMedia.tileFill
            // A plain grey tile while it loads: a grid of spinners says nothing more.
            showsSpinner: false
            emptyGlyph: "image"
            failureColor: Theme.profileMedia.tileIcon
        }

        Rectangle {
            objectName: "mediaVideoBadge"
            visible: cell.isVideo
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.profileMedia.badgeInset
            width: badgeRow.width + 2 * Theme.profileMedia.badgePadding
            height: badgeRow.height + Theme.profileMedia.badgePadding
            radius: Theme.profileMedia.badgeRadius
            color: Theme.profileMedia.badgeFill

            Row {
                id: badgeRow

                anchors.centerIn: parent
                spacing: Theme.spacing.xxs

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.profileMedia.badgeIconSize
                    height: width
                    glyph: "play_arrow"
                    color: Theme.profileMedia.onBadge
                }
                AppText {
                    objectName: "mediaVideoTime"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: cell.badgeTime !== ""
                    text: cell.badgeTime
                    font: Theme.profileMedia.badgeText.font
                    color: Theme.profileMedia.badgeText.color
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            color: cell.down ? Theme.colors.pressed : cell.hovered ? Theme.colors.hover : "transparent"
            border.width: cell.visualFocus ? 2 : 0
            border.color: Theme.profileMedia.accent
        }
    }
    background: null
}

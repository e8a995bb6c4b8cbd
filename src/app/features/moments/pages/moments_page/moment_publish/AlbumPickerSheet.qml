pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// "选择相册": each album with its cover, name and count, the shown one bold and checked. A tap
// closes the sheet and shows that album.
AppBottomSheet {
    id: sheet

    required property MediaPickerViewModel model

    objectName: "mediaAlbumSheet"
    title: "选择相册"
    maxHeightFraction: Theme.momentPublish.albumSheetFraction

    Column {
        id: rows

        width: parent.width
        bottomPadding: Theme.spacing.lg

        AppText {
            width: parent.width
            height: implicitHeight + Theme.spacing.md
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: sheet.title
            font: Theme.momentPages.barTitle.font
            color: Theme.momentPages.barTitle.color
        }

        Repeater {
            model: sheet.model.albums

            AppListRow {
                id: row

                required property pickerAlbumRow modelData
                required property int index

                objectName: "mediaAlbumRow" + index
                width: rows.width
                height: Theme.momentPublish.cover + 2 * Theme.spacing.sm
                text: modelData.name
                selected: modelData.current
                onClicked: {
                    sheet.close()
                    sheet.model.chooseAlbum(modelData.id)
                }

                contentItem: Item { // qmllint disable deferred-property-id
                    Rectangle {
                        id: cover

                        x: Theme.spacing.lg
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.momentPublish.cover
                        height: width
                        radius: Theme.momentPages.cellRadius
                        color: Theme.momentPublish.tileFill
                        clip: true

                        Image {
                            anchors.fill: parent
                            visible: row.modelData.hasCover
                            source: row.modelData.cover
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                        AppIcon {
                            anchors.centerIn: parent
                            width: parent.width / 2
                            height: width
                            visible: !row.modelData.hasCover
                            glyph: "photo_library"
                            color: Theme.momentPages.faint
                        }
                    }
                    Column {
                        anchors.left: cover.right
                        anchors.leftMargin: Theme.spacing.md
                        anchors.right: check.left
                        anchors.rightMargin: Theme.spacing.md
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spacing.xxs

                        AppText {
                            objectName: "mediaAlbumName"
                            width: parent.width
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.momentPublish.albumName.font.pixelSize
                            font.bold: row.modelData.current
                            color: Theme.momentPublish.albumName.color
                        }
                        AppText {
                            objectName: "mediaAlbumCount"
                            text: row.modelData.count
                            font: Theme.momentPages.meta.font
                            color: Theme.momentPages.meta.color
                        }
                    }
                    AppIcon {
                        id: check

                        objectName: "mediaAlbumCheck"
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.spacing.lg
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.momentPages.actionIcon
                        height: width
                        visible: row.modelData.current
                        glyph: "check"
                        color: Theme.momentPages.accent
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// Where the new avatar comes from: the camera, a picture file, or none ("删除照片", offered while
// there is an avatar to remove); "取消" below a band. Each row closes the sheet first.
AppBottomSheet {
    id: sheet

    required property GroupEditViewModel model

    signal galleryChosen

    objectName: "groupAvatarSheet"

    Column {
        width: parent ? parent.width : 0

        GroupSheetRow {
            objectName: "avatarSheetCamera"
            width: parent.width
            glyph: "photo_camera"
            text: "拍照"
            onClicked: {
                sheet.close()
                sheet.model.takePhoto()
            }
        }
        GroupSheetRow {
            objectName: "avatarSheetGallery"
            width: parent.width
            glyph: "photo_library"
            text: "相册"
            onClicked: {
                sheet.close()
                sheet.galleryChosen()
            }
        }
        RowDivider {
            inset: Theme.spacing.lg
            visible: removeRow.visible
        }
        GroupSheetRow {
            id: removeRow

            objectName: "avatarSheetRemove"
            width: parent.width
            visible: sheet.model.canRemoveAvatar
            glyph: "delete"
            destructive: true
            text: "删除照片"
            onClicked: {
                sheet.close()
                sheet.model.removeAvatar()
            }
        }
        Rectangle {
            width: parent.width
            height: Theme.groups.bandHeight
            color: Theme.groups.band
        }
        GroupSheetRow {
            objectName: "avatarSheetCancel"
            width: parent.width
            bold: true
            text: "取消"
            onClicked: sheet.close()
        }
    }
}

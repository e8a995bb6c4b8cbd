pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// Where the own avatar comes from: the camera, a picture file, or none ("删除照片", offered
// with or without an avatar); "取消" below a band. Each row ticks and closes the sheet before it
// acts.
AppBottomSheet {
    id: sheet

    required property ProfileViewModel model

    signal galleryChosen

    objectName: "profileAvatarSheet"
    color: Theme.ownProfile.sheet
    radius: Theme.ownProfile.sheetRadius

    Column {
        width: parent ? parent.width : 0
        bottomPadding: Theme.spacing.sm

        ProfileSheetItem {
            objectName: "avatarSheetCamera"
            width: parent.width
            glyph: "photo_camera"
            text: "拍照"
            onClicked: {
                sheet.model.selectionClick()
                sheet.close()
                sheet.model.takePhoto()
            }
        }
        ProfileSheetItem {
            objectName: "avatarSheetGallery"
            width: parent.width
            glyph: "photo_library"
            text: "相册"
            onClicked: {
                sheet.model.selectionClick()
                sheet.close()
                sheet.galleryChosen()
            }
        }
        ProfileSheetItem {
            objectName: "avatarSheetDelete"
            width: parent.width
            glyph: "delete"
            destructive: true
            text: "删除照片"
            onClicked: {
                sheet.model.selectionClick()
                sheet.close()
                sheet.model.deleteAvatar()
            }
        }
        Rectangle {
            width: parent.width
            height: Theme.ownProfile.sheetBandHeight
            color: Theme.ownProfile.sheetBand
        }
        ProfileSheetItem {
            objectName: "avatarSheetCancel"
            width: parent.width
            bold: true
            text: "取消"
            onClicked: {
                sheet.model.selectionClick()
                sheet.close()
            }
        }
    }
}

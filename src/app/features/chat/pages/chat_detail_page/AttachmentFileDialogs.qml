import QtQuick
import QtQuick.Dialogs
import Lanmere.Chat

// The desktop's open dialogs behind the attachments' picker: pictures and videos, or any
// files, several at once. Closing a dialog without a choice answers with nothing.
Item {
    id: dialogs

    property DialogAttachmentPicker picker: null

    FileDialog {
        id: mediaDialog

        objectName: "galleryFileDialog"
        title: "选择图片或视频"
        fileMode: FileDialog.OpenFiles
        nameFilters: ["图片和视频 (*.png *.jpg *.jpeg *.webp *.gif *.bmp *.heic *.mp4 *.mov *.avi *.m4v *.mkv *.webm)", "所有文件 (*)"]
        onAccepted: dialogs.picker.answer(selectedFiles)
        onRejected: dialogs.picker.cancel()
    }

    FileDialog {
        id: filesDialog

        objectName: "attachFileDialog"
        title: "选择文件"
        fileMode: FileDialog.OpenFiles
        onAccepted: dialogs.picker.answer(selectedFiles)
        onRejected: dialogs.picker.cancel()
    }

    Connections {
        function onDialogRequested(dialog: int) {
            if (dialog === DialogAttachmentPicker.Media)
                mediaDialog.open()
            else
                filesDialog.open()
        }

        target: dialogs.picker
    }
}

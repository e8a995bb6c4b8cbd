pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import Lanmere.Chat

// The desktop's open dialog behind the attachments' picker: pictures and videos, or any
// files, several at once. Closing it without a choice answers with nothing. The dialog is
// made only while asked for: an idle one would still follow every change of the theme.
Item {
    id: dialogs

    property DialogAttachmentPicker picker: null
    property int kind: DialogAttachmentPicker.Media
    readonly property bool media: kind === DialogAttachmentPicker.Media

    function finish(files: list<url>, chosen: bool) {
        if (chosen)
            dialogs.picker.answer(files)
        else
            dialogs.picker.cancel()
        release.start()
    }

    Component {
        id: dialogComponent

        FileDialog {
            objectName: dialogs.media ? "galleryFileDialog" : "attachFileDialog"
            title: dialogs.media ? "选择图片或视频" : "选择文件"
            fileMode: FileDialog.OpenFiles
            nameFilters: dialogs.media ? ["图片和视频 (*.png *.jpg *.jpeg *.webp *.gif *.bmp *.heic *.mp4 *.mov *.avi *.m4v *.mkv *.webm)", "所有文件 (*)"]
                                       : ["所有文件 (*)"]
            onAccepted: dialogs.finish(selectedFiles, true)
            onRejected: dialogs.finish([], false)
        }
    }

    // The dialog goes once its own signal has returned.
    Timer {
        id: release

        interval: 0
        onTriggered: loader.active = false
    }

    Loader {
        id: loader

        active: false
        sourceComponent: dialogComponent
        onLoaded: (item as FileDialog).open()
    }

    Connections {
        function onDialogRequested(dialog: int) {
            dialogs.kind = dialog
            if (loader.active)
                (loader.item as FileDialog).open()
            else
                loader.active = true
        }

        target: dialogs.picker
    }
}

import QtQuick
import QtQuick.Dialogs

// The desktop's save dialog for a message's file: the title and the proposed name the page
// object gives; the chosen place goes back to it. It asks before replacing a file.
FileDialog {
    id: dialog

    property string messageId

    signal saveChosen(string messageId, url file)

    function ask(messageId: string, title: string, proposedName: string) {
        dialog.messageId = messageId
        dialog.title = title
        dialog.selectedFile = dialog.currentFolder + "/" + proposedName
        dialog.open()
    }

    fileMode: FileDialog.SaveFile
    onAccepted: dialog.saveChosen(dialog.messageId, dialog.selectedFile)
}

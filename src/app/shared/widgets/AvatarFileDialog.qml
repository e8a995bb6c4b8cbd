import QtQuick
import QtQuick.Dialogs

// The desktop's file dialog for picking one picture; its title names what the picture is for.
FileDialog {
    title: "选择头像"
    fileMode: FileDialog.OpenFile
    nameFilters: ["图片 (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"]
}

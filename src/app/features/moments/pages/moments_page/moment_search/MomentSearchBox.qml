import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// The search box of the moment search's bar: 40 high and fully rounded, the search icon, the
// hint, and while it holds text the clear and search buttons. Enter searches at once.
Rectangle {
    id: root

    required property MomentSearchViewModel model

    function takeFocus() {
        field.forceActiveFocus()
    }

    objectName: "momentSearchBox"
    height: Theme.momentSearch.boxHeight
    radius: Theme.momentSearch.boxRadius
    color: Theme.momentSearch.boxFill

    AppIcon {
        id: searchIcon

        x: Theme.spacing.md
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.momentSearch.boxIconSize
        height: width
        glyph: "search"
        color: Theme.momentSearch.boxIcon
    }
    AppTextField {
        id: field

        objectName: "momentSearchField"
        anchors.left: searchIcon.right
        anchors.leftMargin: Theme.spacing.sm
        anchors.right: buttons.left
        anchors.verticalCenter: parent.verticalCenter
        filled: false
        placeholderText: "搜索动态、话题..."
        text: root.model.text
        onTextEdited: root.model.text = text
        onAccepted: root.model.search(text)
    }
    Row {
        id: buttons

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.xs
        anchors.verticalCenter: parent.verticalCenter
        visible: root.model.hasText
        width: visible ? implicitWidth : 0

        IconButton {
            objectName: "momentSearchClear"
            implicitWidth: Theme.momentSearch.boxButtonSize
            implicitHeight: Theme.momentSearch.boxButtonSize
            icon.source: "qrc:/app/assets/icons/cancel.svg"
            icon.color: Theme.momentSearch.boxIcon
            icon.width: Theme.momentSearch.boxIconSize
            icon.height: Theme.momentSearch.boxIconSize
            tip: "清除"
            onClicked: {
                root.model.clear()
                field.forceActiveFocus()
            }
        }
        IconButton {
            objectName: "momentSearchGo"
            implicitWidth: Theme.momentSearch.boxButtonSize
            implicitHeight: Theme.momentSearch.boxButtonSize
            icon.source: "qrc:/app/assets/icons/search.svg"
            icon.color: Theme.momentSearch.accent
            icon.width: Theme.momentSearch.boxIconSize
            icon.height: Theme.momentSearch.boxIconSize
            tip: "搜索"
            onClicked: root.model.search(root.model.text)
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Contacts

// The letters down the right edge of the contact list, centred in its height. A tap or a drag
// picks the letter under the pointer; the letter under a drag is drawn on the accent colour.
Item {
    id: root

    property alias letters: barModel.letters

    signal letterSelected(string letter)
    signal letterChanged(string letter)
    signal dragEnd

    implicitWidth: Theme.contacts.indexCell
    width: implicitWidth

    AlphabetIndexBarModel {
        id: barModel

        objectName: "alphabetIndexBarModel"
        onLetterSelected: letter => root.letterSelected(letter)
        onLetterChanged: letter => root.letterChanged(letter)
        onDragEnd: root.dragEnd()
    }

    Column {
        id: column

        anchors.verticalCenter: parent.verticalCenter
        topPadding: Theme.contacts.indexPadding
        bottomPadding: Theme.contacts.indexPadding

        Repeater {
            model: barModel.letters

            Rectangle {
                id: cell

                required property string modelData
                readonly property bool active: modelData === barModel.activeLetter

                objectName: "indexLetter_" + modelData
                width: Theme.contacts.indexCell
                height: Theme.contacts.indexCell
                radius: width / 2
                color: active ? Theme.contacts.indexActiveFill : "transparent"

                AppText {
                    anchors.centerIn: parent
                    text: cell.modelData
                    font: Theme.contacts.indexText.font
                    color: cell.active ? Theme.colors.onAccent : Theme.contacts.indexLetter
                }
            }
        }
    }

    // Positions are taken from the first letter's cell.
    MouseArea {
        id: pointer

        readonly property real firstCellY: column.y + column.topPadding
        property bool dragging: false
        property real pressY: 0

        objectName: "alphabetIndexArea"
        anchors.fill: parent
        preventStealing: true
        onPressed: mouse => {
            pressY = mouse.y
            dragging = false
        }
        onPositionChanged: mouse => {
            if (!dragging && Math.abs(mouse.y - pressY) < Qt.styleHints.startDragDistance)
                return
            if (!dragging)
                barModel.drag(pressY - firstCellY) // where the drag started
            dragging = true
            barModel.drag(mouse.y - firstCellY)
        }
        onReleased: mouse => {
            if (dragging)
                barModel.endDrag()
            else
                barModel.tap(mouse.y - firstCellY)
            dragging = false
        }
        onCanceled: {
            if (dragging)
                barModel.endDrag()
            dragging = false
        }
    }
}

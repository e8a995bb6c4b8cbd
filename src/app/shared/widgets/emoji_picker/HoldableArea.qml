import QtQuick

// A tile's pointer area: a left click taps; press-and-hold or a right-click holds.
MouseArea {
    id: area

    objectName: "holdArea"

    signal tapped()
    signal held()

    acceptedButtons: Qt.LeftButton | Qt.RightButton
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    onClicked: mouse => {
        if (mouse.button === Qt.RightButton)
            area.held();
        else
            area.tapped();
    }
    // A held right button gives no click afterwards: it holds once either way.
    onPressAndHold: area.held()
}

import QtQuick
import Lanmere.Call

// Lays the floating call card over the screen it wraps while a call runs minimised; each
// minimising makes a new card.
Item {
    id: wrapper

    default property alias content: holder.data

    CallOverlayWrapperViewModel {
        id: overlayState
    }

    Item {
        id: holder

        anchors.fill: parent
    }

    Loader {
        objectName: "callOverlayLoader"
        anchors.fill: parent
        active: overlayState.cardShown
        // By address, so the card's types and controls load with its first showing, not
        // with the root view before the first frame.
        source: "qrc:/Lanmere/Call/widgets/CallOverlay.qml"
    }
}

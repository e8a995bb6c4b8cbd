import QtQuick
import Lanmere.Meeting

// Lays the floating meeting card over the screen it wraps (the call card's wrapper included,
// so this card lies above the call card) while a meeting runs minimised; each minimising makes
// a new card.
Item {
    id: wrapper

    default property alias content: holder.data

    MeetingOverlayWrapperViewModel {
        id: overlayState
    }

    Item {
        id: holder

        anchors.fill: parent
    }

    Loader {
        objectName: "meetingOverlayLoader"
        anchors.fill: parent
        active: overlayState.cardShown
        // By address, so the card's types and controls load with its first showing, not
        // with the root view before the first frame.
        source: "qrc:/Lanmere/Meeting/widgets/MeetingOverlay.qml"
    }
}

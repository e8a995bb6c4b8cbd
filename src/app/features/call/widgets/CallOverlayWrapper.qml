import QtQuick

// Lays the floating call card over the screen it wraps; until calls have their card, it only
// shows that screen.
Item {
    id: wrapper

    default property alias content: holder.data

    Item {
        id: holder

        anchors.fill: parent
    }
}

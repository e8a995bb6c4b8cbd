import QtQuick

// Lays the floating meeting card over the screen it wraps; until meetings have their card, it
// only shows that screen.
Item {
    id: wrapper

    default property alias content: holder.data

    Item {
        id: holder

        anchors.fill: parent
    }
}

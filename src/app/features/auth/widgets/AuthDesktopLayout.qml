import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Auth

// The frame of every sign-in screen: the branding column and the form column side by side,
// 5 : 4, at every window size. The screen's controls go inside (each `width: parent.width`);
// they are centred in at most 400 px and scroll when taller than the window, under an
// optional header with a back button and a title that stays in place.
Rectangle {
    id: root

    default property alias content: form.data
    property bool showBackButton: false
    // Whether the page gives the back button an action (`onBack`); without one the button
    // is shown disabled.
    property bool backEnabled: false
    property string title
    readonly property bool hasHeader: showBackButton || title.length > 0

    signal back()

    color: Theme.colors.canvas

    AuthBranding {
        id: branding

        objectName: "authBranding"
        width: Math.round(root.width * 5 / 9)
        height: root.height
    }

    Item {
        id: formPane

        objectName: "authFormPane"
        x: branding.width
        width: root.width - branding.width
        height: root.height

        Item {
            id: header

            objectName: "authHeader"
            width: parent.width
            height: root.hasHeader ? 56 : 16

            IconButton {
                id: backButton

                objectName: "authBackButton"
                x: 4
                width: 48
                height: 48
                anchors.verticalCenter: parent.verticalCenter
                visible: root.showBackButton
                enabled: root.backEnabled
                icon.source: "qrc:/app/assets/icons/arrow_back.svg"
                icon.color: Theme.colors.textPrimary
                tip: qsTrId("back")
                onClicked: root.back()
            }

            AppText {
                objectName: "authTitle"
                visible: root.hasHeader
                x: 52
                width: parent.width - 104
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                color: Theme.colors.textPrimary
                font: Theme.dialogTitle.font
            }
        }

        Flickable {
            id: scroller

            objectName: "authFormScroll"
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, form.implicitHeight + 48)
            boundsBehavior: Flickable.StopAtBounds

            ScrollBar.vertical: ScrollBar {
                policy: scroller.contentHeight > scroller.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            }

            Column {
                id: form

                objectName: "authForm"
                width: Math.min(400, scroller.width - 64)
                x: Math.round((scroller.width - width) / 2)
                y: Math.round(Math.max(24, (scroller.height - implicitHeight) / 2))
            }
        }
    }
}

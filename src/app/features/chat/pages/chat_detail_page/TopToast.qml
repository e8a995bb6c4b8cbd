import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One confirmation at the top of the conversation: a pill with a green check and the text.
// It slides 50 px down into place and fades in; once `leaving`, it slides and fades back out.
Item {
    id: toast

    required property string message
    required property bool leaving
    // 0 out of sight, 1 in place.
    property real shown: 0

    implicitHeight: pill.height
    opacity: toast.shown
    transform: Translate {
        y: (toast.shown - 1) * Theme.chatHeader.toastSlide
    }

    Component.onCompleted: {
        if (!toast.leaving)
            slideIn.start()
    }
    onLeavingChanged: {
        if (toast.leaving) {
            slideIn.stop()
            slideOut.start()
        }
    }

    NumberAnimation {
        id: slideIn

        target: toast
        property: "shown"
        to: 1
        duration: Motion.duration(300)
        easing.type: Easing.OutCubic
    }
    NumberAnimation {
        id: slideOut

        target: toast
        property: "shown"
        to: 0
        duration: Motion.duration(300)
        easing.type: Easing.InCubic
    }

    SoftShadow {
        anchors.fill: pill
        radius: pill.radius
        color: Theme.chatHeader.toastShadow
        blur: Theme.chatHeader.toastShadowBlur
        offsetY: Theme.chatHeader.toastShadowOffset
    }

    Rectangle {
        id: pill

        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, content.implicitWidth + 2 * Theme.spacing.lg)
        height: content.implicitHeight + 2 * Theme.spacing.md
        radius: Theme.chatHeader.toastRadius
        color: Theme.chatHeader.toastFill

        Row {
            id: content

            anchors.centerIn: parent
            spacing: Theme.chatHeader.toastGap

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.chatHeader.toastCheckSize
                height: width
                radius: width / 2
                color: Theme.chatHeader.toastCheckFill

                AppIcon {
                    anchors.centerIn: parent
                    width: Theme.chatHeader.toastCheckIconSize
                    height: width
                    glyph: "check"
                    color: Theme.colors.onAccent
                }
            }
            AppText {
                objectName: "topToastText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, pill.parent.width - 2 * Theme.spacing.lg - Theme.chatHeader.toastCheckSize - Theme.chatHeader.toastGap)
                text: toast.message
                elide: Text.ElideRight
                font: Theme.chatHeader.toastText.font
                color: Theme.chatHeader.toastText.color
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The peek view of one conversation over the chat list: a dim layer, the card (header over
// the wallpaper's gradient and pattern, the latest messages) and the menu under it. It scales
// and fades in over 200 ms and runs the same curves backwards when it closes; the view model
// decides when each tap's action is reported.
Popup {
    id: dialog

    required property string chatId
    // The theme's colours as the preview opened: it keeps them while shown.
    required property colorRoles colors
    // What the dim layer blurs: the screen behind the preview.
    property Item blurSource: null
    readonly property alias viewModel: preview
    property real scaleValue: 0.92
    property real fadeValue: 0
    property real blurValue: 0
    readonly property color textColour: colors.textPrimary
    readonly property color mutedColour: colors.textSecondary
    readonly property int menuRowHeight: 46

    signal openChosen()
    signal actionChosen(int action)
    signal finished()

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    dim: false
    focus: true
    closePolicy: Popup.NoAutoClose
    background: Item {}

    Component.onCompleted: {
        open()
        entryAnimation.start()
    }

    ChatPreviewViewModel {
        id: preview

        objectName: "chatPreviewViewModel"
        chatId: dialog.chatId
        onOpenChosen: dialog.openChosen()
        onActionChosen: action => dialog.actionChosen(action)
        onClosingChanged: {
            if (preview.closing) {
                entryAnimation.stop()
                exitAnimation.start()
            }
        }
        onFinished: {
            dialog.close()
            dialog.finished()
        }
        onMessagesChanged: scrollToNewest.start()
    }

    // After the next frame, so the list has laid out its rows: the newest at the bottom.
    Timer {
        id: scrollToNewest

        interval: 0
        onTriggered: messageList.positionViewAtEnd()
    }

    ParallelAnimation {
        id: entryAnimation

        NumberAnimation {
            target: dialog
            property: "scaleValue"
            to: 1
            duration: Motion.duration(200)
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.34, 1.56, 0.64, 1.0, 1, 1]
        }
        NumberAnimation {
            target: dialog
            property: "fadeValue"
            to: 1
            duration: Motion.duration(120)
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0, 0, 0.58, 1.0, 1, 1]
        }
        NumberAnimation {
            target: dialog
            property: "blurValue"
            to: 1
            duration: Motion.duration(200)
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0, 0, 0.58, 1.0, 1, 1]
        }
    }

    // The entry's curves mirrored in time, so the closing retraces them.
    ParallelAnimation {
        id: exitAnimation

        NumberAnimation {
            target: dialog
            property: "scaleValue"
            to: 0.92
            duration: Motion.duration(200)
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.36, 0, 0.66, -0.56, 1, 1]
        }
        NumberAnimation {
            target: dialog
            property: "blurValue"
            to: 0
            duration: Motion.duration(200)
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.42, 0, 1.0, 1.0, 1, 1]
        }
        SequentialAnimation {
            PauseAnimation {
                duration: Motion.duration(80)
            }
            NumberAnimation {
                target: dialog
                property: "fadeValue"
                to: 0
                duration: Motion.duration(120)
                easing.type: Easing.BezierSpline
                easing.bezierCurve: [0.42, 0, 1.0, 1.0, 1, 1]
            }
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        focus: true
        Keys.onEscapePressed: preview.dismiss()

        // The screen behind, blurred once the blur would show (sigma 30 at full strength). It
        // fades in at its full sigma rather than growing: a new sigma each frame would build
        // the blur's shader anew each frame.
        FrostedBackdrop {
            objectName: "previewBackdropBlur"
            anchors.fill: parent
            source: dialog.blurSource
            sigma: 30
            opacity: dialog.blurValue
            visible: 30 * dialog.blurValue > 0.5
        }

        Rectangle {
            objectName: "previewDim"
            anchors.fill: parent
            color: Qt.alpha(dialog.colors.scrim, 0.4 * dialog.fadeValue)

            MouseArea {
                anchors.fill: parent
                onClicked: preview.dismiss()
            }
        }

        // Laid out by bindings alone, so it stands where it belongs from its first frame.
        Item {
            anchors.centerIn: parent
            width: Math.round(dialog.width * 0.9)
            height: card.height + 10 + menu.height
            opacity: dialog.fadeValue
            scale: dialog.scaleValue

            Item {
                id: card

                objectName: "previewCard"
                width: parent.width
                height: Math.round(dialog.height * 0.52)

                SoftShadow {
                    anchors.fill: parent
                    radius: Theme.radius.lg
                    blur: 18
                    offsetY: 4
                    color: Qt.alpha(dialog.colors.shadow, 0.25)
                }
                // The wallpaper: what the header's blur shows through.
                Item {
                    id: wallpaper

                    anchors.fill: parent

                    RoundedGradientBox {
                        objectName: "previewGradient"
                        anchors.fill: parent
                        radius: Theme.radius.lg
                        colors: preview.gradientColors
                    }
                    ChatBackgroundPattern {
                        anchors.fill: parent
                        anchors.margins: 6
                        source: "qrc:/app/assets/images/backgrounds/bg5.svg"
                        color: dialog.colors.paper
                        opacity: 0.2
                    }
                }

                ListView {
                    id: messageList

                    objectName: "previewMessages"
                    anchors.fill: parent
                    anchors.topMargin: header.height
                    visible: !preview.busy && !preview.empty
                    clip: true
                    spacing: 6
                    topMargin: 10
                    bottomMargin: 10
                    boundsBehavior: Flickable.StopAtBounds
                    model: preview.messages
                    delegate: PreviewBubble {
                        colors: dialog.colors
                        width: ListView.view.width
                        maxBubbleWidth: dialog.width * 0.55
                    }
                }

                Rectangle {
                    objectName: "previewSpinner"
                    anchors.centerIn: messageList
                    visible: preview.busy
                    width: 44
                    height: 32
                    radius: height / 2
                    color: Qt.alpha(dialog.colors.scrim, 0.15)

                    AppSpinner {
                        anchors.centerIn: parent
                        width: 16
                        height: 16
                        color: dialog.colors.onScrim
                    }
                }

                Rectangle {
                    anchors.centerIn: messageList
                    visible: preview.empty
                    width: emptyLabel.implicitWidth + 28
                    height: emptyLabel.implicitHeight + 12
                    radius: height / 2
                    color: Qt.alpha(dialog.colors.scrim, 0.15)

                    Text {
                        id: emptyLabel

                        objectName: "previewEmpty"
                        anchors.centerIn: parent
                        text: preview.emptyText
                        font.pixelSize: Theme.bodySmall.size
                        color: dialog.colors.onScrim
                    }
                }

                PreviewCardHeader {
                    id: header

                    width: parent.width
                    name: preview.name
                    avatar: preview.avatar
                    colorKey: preview.colorKey
                    muted: preview.muted
                    subtitle: preview.subtitle
                    online: preview.online
                    colors: dialog.colors
                    textColour: dialog.textColour
                    mutedColour: dialog.mutedColour
                    blurSource: wallpaper
                }

                // Above the list so a tap anywhere on the card (the back mark included) opens
                // the chat; the wheel still reaches the list. It holds the press itself: a tap
                // that only watched would reach the list rows under the preview too.
                Item {
                    objectName: "previewCardTap"
                    anchors.fill: parent

                    TapHandler {
                        gesturePolicy: TapHandler.WithinBounds
                        onTapped: preview.tapCard()
                    }
                }
            }

            Rectangle {
                id: menu

                objectName: "previewMenu"
                y: card.height + 10
                width: parent.width
                height: preview.menuRows.length * dialog.menuRowHeight
                radius: Theme.radius.md
                color: dialog.colors.surfaceRaised

                Repeater {
                    model: preview.menuRows

                    ChatListMenuItem {
                        id: menuEntry

                        required property var modelData
                        required property int index

                        objectName: "previewMenu_" + index
                        y: index * dialog.menuRowHeight
                        width: menu.width
                        height: dialog.menuRowHeight
                        label: modelData.label
                        glyph: modelData.glyph
                        destructive: modelData.destructive
                        textColour: dialog.textColour
                        colors: dialog.colors
                        first: index === 0
                        last: index === preview.menuRows.length - 1
                        onTapped: preview.tapMenuRow(menuEntry.index)

                        ChatListMenuDivider {
                            colors: dialog.colors
                            visible: !menuEntry.first
                            width: parent.width
                        }
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The bubble colour sheet's content: the title row, a preview of a conversation in the
// current colours over the wallpaper, and the twenty presets, five a row.
Item {
    id: body

    signal done

    BubbleColorPickerViewModel {
        id: picker
    }
    FirstFrameHook {
        viewModel: picker
    }

    PickerSheetHeader {
        id: header

        width: parent.width
        title: picker.texts.title ?? ""
        onDone: body.done()
    }

    Flickable {
        id: scroller

        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: content.implicitHeight
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: content

            x: Theme.spacing.lg
            width: scroller.width - 2 * Theme.spacing.lg
            spacing: Theme.spacing.md
            bottomPadding: Theme.spacing.lg

            GradientFill {
                objectName: "bubblePreview"
                width: parent.width
                height: Theme.appearance.bubblePreviewHeight
                radius: Theme.appearance.previewRadius
                colors: picker.previewColors
                horizontal: picker.previewHorizontal

                WallpaperPattern {
                    anchors.fill: parent
                    anchors.margins: parent.radius / 3
                    opacity: Theme.appearance.sheetPatternOpacity
                }
                PreviewBubble {
                    objectName: "previewIncoming"
                    x: Theme.spacing.lg
                    y: 40
                    maxWidth: parent.width * 0.7
                    text: picker.texts.incoming ?? ""
                    color: picker.incomingColor
                }
                PreviewBubble {
                    objectName: "previewOutgoing"
                    x: parent.width - width - Theme.spacing.lg
                    y: 100
                    maxWidth: parent.width * 0.7
                    outgoing: true
                    text: picker.texts.outgoing ?? ""
                    color: picker.outgoingColor
                }
            }
            AppText {
                text: picker.texts.presets ?? ""
                color: Theme.colors.textSecondary
                font: Theme.labelMedium.font
            }
            Grid {
                id: grid

                readonly property real cellWidth: (width - (columns - 1) * columnSpacing) / columns

                width: parent.width
                columns: 5
                columnSpacing: Theme.appearance.bubbleGridSpacing
                rowSpacing: Theme.appearance.bubbleGridSpacing

                Repeater {
                    model: picker.presets

                    AbstractButton {
                        id: cell

                        required property var modelData
                        required property int index
                        readonly property bool marked: index === picker.selectedIndex

                        objectName: "bubblePreset_" + index
                        width: grid.cellWidth
                        height: width / Theme.appearance.bubbleCellAspect
                        focusPolicy: Qt.StrongFocus
                        hoverEnabled: true
                        Accessible.name: modelData.label
                        Accessible.role: Accessible.RadioButton
                        Accessible.checkable: true
                        Accessible.checked: marked
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: picker.choose(index)

                        background: Item {
                            SoftShadow {
                                anchors.fill: parent
                                radius: Theme.radius.md
                                blur: 10
                                color: Theme.appearance.accentGlow
                                opacity: cell.marked ? 1 : 0

                                Behavior on opacity {
                                    NumberAnimation { duration: Motion.duration(Theme.appearance.markDuration) }
                                }
                            }
                            Rectangle {
                                objectName: "bubblePresetFrame"
                                anchors.fill: parent
                                radius: Theme.radius.md
                                color: Theme.colors.surface
                                border.width: cell.marked ? Theme.appearance.bubbleMarkBorder : (cell.visualFocus ? 2 : 1)
                                border.color: cell.marked || cell.visualFocus ? Theme.appearance.accent : Theme.colors.outline

                                Behavior on border.color {
                                    ColorAnimation { duration: Motion.duration(Theme.appearance.markDuration) }
                                }
                            }
                        }
                        contentItem: Item {
                            Column {
                                anchors.centerIn: parent
                                spacing: Theme.spacing.xs

                                Rectangle {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: Theme.appearance.presetBarWidth
                                    height: Theme.appearance.presetBarHeight
                                    radius: height / 2
                                    color: cell.modelData.incoming
                                    border.width: 1
                                    border.color: Theme.appearance.swatchOutline
                                }
                                Rectangle {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: Theme.appearance.presetBarWidth
                                    height: Theme.appearance.presetBarHeight
                                    radius: height / 2
                                    color: cell.modelData.outgoing
                                    border.width: 1
                                    border.color: Theme.appearance.swatchOutline
                                }
                                AppIcon {
                                    objectName: "bubblePresetCheck"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: Theme.appearance.presetBarHeight
                                    height: width
                                    glyph: "check"
                                    color: Theme.appearance.accent
                                    opacity: cell.marked ? 1 : 0
                                    visible: opacity > 0

                                    Behavior on opacity {
                                        NumberAnimation { duration: Motion.duration(Theme.appearance.markDuration) }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The chat background sheet's content: the title row, a preview of the marked gradient with
// three sample messages in the current bubble colours, the twenty-four gradients four a row,
// and the album and plain colour buttons.
Item {
    id: body

    signal done

    BackgroundPickerViewModel {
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

        objectName: "backgroundPickerList"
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
                objectName: "backgroundPreview"
                width: parent.width
                height: Theme.appearance.backgroundPreviewHeight
                radius: Theme.appearance.previewRadius
                colors: picker.previewColors

                WallpaperPattern {
                    anchors.fill: parent
                    anchors.margins: parent.radius / 3
                    opacity: Theme.appearance.sheetPatternOpacity
                }
                PreviewBubble {
                    x: Theme.spacing.lg
                    y: 60
                    maxWidth: parent.width * 0.7
                    text: picker.texts.greeting ?? ""
                    color: picker.incomingColor
                }
                PreviewBubble {
                    x: parent.width - width - Theme.spacing.lg
                    y: 120
                    maxWidth: parent.width * 0.7
                    outgoing: true
                    text: picker.texts.reply ?? ""
                    color: picker.outgoingColor
                }
                PreviewBubble {
                    x: Theme.spacing.lg
                    y: 180
                    maxWidth: parent.width * 0.7
                    text: picker.texts.last ?? ""
                    color: picker.incomingColor
                }
            }
            Grid {
                id: grid

                readonly property real cellWidth: (width - (columns - 1) * columnSpacing) / columns

                width: parent.width
                columns: 4
                columnSpacing: Theme.appearance.backgroundGridSpacing
                rowSpacing: Theme.appearance.backgroundGridSpacing

                Repeater {
                    model: picker.presets

                    AbstractButton {
                        id: cell

                        required property var modelData
                        required property int index
                        readonly property bool marked: index === picker.selectedIndex

                        objectName: "backgroundPreset_" + index
                        width: grid.cellWidth
                        height: width / Theme.appearance.backgroundCellAspect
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
                                radius: Theme.appearance.backgroundCellRadius
                                blur: 10
                                color: Theme.appearance.accentGlow
                                opacity: cell.marked ? 1 : 0

                                Behavior on opacity {
                                    NumberAnimation { duration: Motion.duration(Theme.appearance.markDuration) }
                                }
                            }
                            GradientFill {
                                anchors.fill: parent
                                radius: Theme.appearance.backgroundCellRadius
                                colors: cell.modelData.colors

                                WallpaperPattern {
                                    anchors.fill: parent
                                    anchors.margins: parent.radius / 3
                                    opacity: Theme.appearance.cellPatternOpacity
                                }
                            }
                            Rectangle {
                                objectName: "backgroundPresetFrame"
                                anchors.fill: parent
                                radius: Theme.appearance.backgroundCellRadius
                                color: "transparent"
                                border.width: cell.marked ? Theme.appearance.backgroundMarkBorder : (cell.visualFocus ? 2 : 0)
                                border.color: Theme.appearance.accent
                                opacity: cell.marked || cell.visualFocus ? 1 : 0

                                Behavior on opacity {
                                    NumberAnimation { duration: Motion.duration(Theme.appearance.markDuration) }
                                }
                            }
                        }
                        contentItem: Item {
                            Rectangle {
                                objectName: "backgroundPresetCheck"
                                anchors.right: parent.right
                                anchors.top: parent.top
                                anchors.margins: Theme.spacing.xs
                                width: Theme.appearance.markBadgeSize
                                height: width
                                radius: width / 2
                                color: Theme.appearance.accent
                                opacity: cell.marked ? 1 : 0
                                visible: opacity > 0

                                Behavior on opacity {
                                    NumberAnimation { duration: Motion.duration(Theme.appearance.markDuration) }
                                }

                                AppIcon {
                                    anchors.centerIn: parent
                                    width: parent.width * 0.7
                                    height: width
                                    glyph: "check"
                                    color: Theme.appearance.onAccent
                                }
                            }
                        }
                    }
                }
            }
            Row {
                width: parent.width
                spacing: Theme.spacing.md

                OptionButton {
                    objectName: "albumButton"
                    width: (parent.width - parent.spacing) / 2
                    glyph: "photo_library"
                    text: picker.texts.album ?? ""
                    // Pictures as wallpapers are not offered yet.
                }
                OptionButton {
                    objectName: "solidColorButton"
                    width: (parent.width - parent.spacing) / 2
                    glyph: "palette"
                    text: picker.texts.solid ?? ""
                    onClicked: solidDialog.open()
                }
            }
        }
    }

    SolidColorDialog {
        id: solidDialog

        title: picker.texts.solidTitle ?? ""
        colors: picker.solidColors
        onPicked: index => picker.chooseSolid(index)
    }
}

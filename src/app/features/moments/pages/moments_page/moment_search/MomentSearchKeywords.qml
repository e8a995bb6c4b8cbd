pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// Before a search: "热门搜索" with the hot keywords as "#" chips that wrap, and "搜索历史",
// which stays empty as no history is kept.
Flickable {
    id: root

    required property var keywords

    signal chosen(string keyword)

    objectName: "momentSearchKeywords"
    contentWidth: width
    contentHeight: column.height
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column

        x: Theme.momentSearch.sidePadding
        width: root.width - 2 * Theme.momentSearch.sidePadding
        topPadding: Theme.spacing.md
        bottomPadding: Theme.momentSearch.sectionGap
        spacing: Theme.spacing.md

        MomentSearchHeading {
            glyph: "local_fire_department"
            glyphColor: Theme.momentSearch.flame
            text: "热门搜索"
        }
        Flow {
            width: column.width
            spacing: Theme.spacing.sm

            Repeater {
                model: root.keywords

                AbstractButton {
                    id: chip

                    required property string modelData

                    objectName: "momentSearchChip_" + modelData
                    leftPadding: Theme.momentSearch.chipPaddingX
                    rightPadding: Theme.momentSearch.chipPaddingX
                    topPadding: Theme.momentSearch.chipPaddingY
                    bottomPadding: Theme.momentSearch.chipPaddingY
                    text: "#" + chip.modelData
                    hoverEnabled: true
                    activeFocusOnTab: true
                    Accessible.name: chip.text
                    onClicked: root.chosen(chip.modelData)

                    background: Rectangle {
                        radius: Theme.momentSearch.chipRadius
                        color: Theme.momentSearch.chipFill

                        StateLayer {
                            control: chip
                            radius: parent.radius
                        }
                    }
                    contentItem: AppText {
                        text: chip.text
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: Theme.momentSearch.chip.font
                        color: Theme.momentSearch.chip.color
                    }
                }
            }
        }
        Item {
            width: 1
            height: Theme.momentSearch.sectionGap - column.spacing
        }
        MomentSearchHeading {
            glyph: "history"
            glyphColor: Theme.momentSearch.historyIcon
            text: "搜索历史"
        }
        AppText {
            objectName: "momentSearchNoHistory"
            width: column.width
            topPadding: Theme.spacing.lg
            horizontalAlignment: Text.AlignHCenter
            text: "暂无搜索历史"
            font: Theme.momentSearch.historyEmpty.font
            color: Theme.momentSearch.historyEmpty.color
        }
    }
}

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A search that found nothing: the faint round search-off icon, "未找到相关动态" and the hint.
Item {
    objectName: "momentSearchEmpty"

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.momentSearch.sidePadding
        spacing: Theme.spacing.sm

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.momentSearch.emptyCircle
            height: width
            radius: width / 2
            color: Theme.momentSearch.emptyIconFill

            AppIcon {
                anchors.centerIn: parent
                width: Theme.momentSearch.emptyIconSize
                height: width
                glyph: "search_off"
                color: Theme.momentSearch.emptyIcon
            }
        }
        Item {
            width: 1
            height: Theme.spacing.sm
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "未找到相关动态"
            font: Theme.momentSearch.emptyTitle.font
            color: Theme.momentSearch.emptyTitle.color
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "换个关键词试试吧"
            font: Theme.momentSearch.emptyHint.font
            color: Theme.momentSearch.emptyHint.color
        }
    }
}

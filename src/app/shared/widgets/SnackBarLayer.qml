pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit

// The root feedback-bar host: placed once in the root view, over every screen, it shows the
// bars AppSnackBar is asked for, floating at the bottom or across the bottom edge.
Item {
    id: layer

    SnackBarHost {
        id: host
    }

    Repeater {
        model: host.bars

        delegate: Rectangle {
            id: bar

            required property int barId
            required property string barMessage
            required property color barColor
            required property string barGlyph
            required property bool barLeaving
            required property real barRadius
            required property bool barAtEdge

            readonly property real margin: barAtEdge ? 0 : Theme.spacing.lg

            objectName: "snackBar" + barId
            x: margin
            width: layer.width - 2 * margin
            height: row.implicitHeight + 28
            y: layer.height - margin - height
            radius: barAtEdge ? 0 : barRadius >= 0 ? barRadius : Theme.snackBarRadius
            color: barColor.valid ? barColor : Theme.snackBarBackground
            opacity: barLeaving ? 0 : 1

            Behavior on opacity {
                NumberAnimation { duration: Motion.duration(200) }
            }

            RowLayout {
                id: row

                anchors.fill: parent
                anchors.leftMargin: Theme.spacing.lg
                anchors.rightMargin: Theme.spacing.lg
                spacing: Theme.spacing.md

                AppIcon {
                    visible: bar.barGlyph !== ""
                    glyph: bar.barGlyph
                    color: Theme.snackBarText.color
                    Layout.preferredWidth: 20
                    Layout.preferredHeight: 20
                }
                AppText {
                    objectName: "snackBarText"
                    Layout.fillWidth: true
                    text: bar.barMessage
                    font: Theme.snackBarText.font
                    color: Theme.snackBarText.color
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import app

// The root feedback-bar host: placed once in the root view, over every screen, it shows the
// bars AppSnackBar is asked for, floating at the bottom.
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

            objectName: "snackBar" + barId
            x: 16
            width: layer.width - 32
            height: row.implicitHeight + 28
            y: layer.height - 16 - height
            radius: Theme.snackBarRadius
            color: barColor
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
                    glyph: bar.barGlyph
                    color: Theme.snackBarText.color
                    Layout.preferredWidth: 20
                    Layout.preferredHeight: 20
                }
                AppText {
                    objectName: "snackBarText"
                    Layout.fillWidth: true
                    text: bar.barMessage
                    color: Theme.snackBarText.color
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}

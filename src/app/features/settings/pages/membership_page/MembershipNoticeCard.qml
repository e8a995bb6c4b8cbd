import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A card with a symbol, a title and a line: the failed load, the empty plan list and the
// active membership. Items put inside follow the line (a retry button).
PremiumCard {
    id: root

    property string glyph
    property color glyphColor: accent
    property string heading
    property string line
    default property alias extra: extras.data

    gradientColors: [Theme.membership.cardFill]
    implicitHeight: column.implicitHeight + 2 * padding

    Column {
        id: column

        width: parent.width
        spacing: Theme.membership.lineGap

        Row {
            width: parent.width
            spacing: Theme.spacing.sm

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.membership.iconSize
                height: width
                glyph: root.glyph
                color: root.glyphColor
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - Theme.membership.iconSize - parent.spacing
                text: root.heading
                wrapMode: Text.Wrap
                font: Theme.membership.cardTitle.font
                color: Theme.membership.cardTitle.color
            }
        }
        AppText {
            width: parent.width
            text: root.line
            wrapMode: Text.Wrap
            font: Theme.membership.body.font
            color: Theme.membership.body.color
        }
        Column {
            id: extras

            width: parent.width
            topPadding: children.length > 0 ? Theme.spacing.xs : 0
        }
    }
}

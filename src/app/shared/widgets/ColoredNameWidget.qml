import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A display name in the colour or gradient its nickname colour value picks, with a "PRO"
// chip after it for a membership tier; the name gives way first when space runs short.
Item {
    id: root

    property string name
    property string nicknameColor
    property real fontSize: Theme.labelMedium.size
    property int fontWeight: Font.Medium
    // Absent (undefined): white in the dark theme, black in the light one.
    property var defaultColor
    // 0: no limit.
    property int maxLines: 1
    property int overflow: Text.ElideRight
    property string premiumType

    readonly property color baseColor: defaultColor !== undefined ? defaultColor : Theme.colors.textPrimary
    readonly property var nameColors: decisions.nameColors
    readonly property bool hasChip: decisions.tier !== ""
    readonly property real chipSpace: hasChip ? chip.implicitWidth + 4 : 0

    implicitWidth: (gradient ? gradientName.implicitWidth : plainName.implicitWidth) + chipSpace
    implicitHeight: Math.max(gradient ? gradientName.implicitHeight : plainName.implicitHeight,
                             hasChip ? chip.implicitHeight : 0)

    readonly property bool gradient: nameColors.length === 2

    ColoredNameWidgetState {
        id: decisions
        nicknameColor: root.nicknameColor
        premiumType: root.premiumType
    }

    Text {
        id: plainName
        objectName: "coloredName"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.width - root.chipSpace)
        visible: !root.gradient
        text: root.name
        textFormat: Text.PlainText
        color: root.nameColors.length === 1 ? root.nameColors[0] : root.baseColor
        font.pixelSize: root.fontSize
        font.weight: root.fontWeight
        maximumLineCount: root.maxLines > 0 ? root.maxLines : 1000000
        wrapMode: root.maxLines === 1 ? Text.NoWrap : Text.Wrap
        elide: root.overflow
    }

    GradientNameText {
        id: gradientName
        objectName: "gradientName"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.width - root.chipSpace)
        visible: root.gradient
        text: root.gradient ? root.name : ""
        font.pixelSize: root.fontSize
        font.weight: root.fontWeight
        startColor: root.gradient ? root.nameColors[0] : "transparent"
        endColor: root.gradient ? root.nameColors[1] : "transparent"
        maximumLineCount: root.maxLines
        elide: root.overflow !== Text.ElideNone
    }

    PremiumChip {
        id: chip
        objectName: "nameChip"
        anchors.verticalCenter: parent.verticalCenter
        x: (root.gradient ? gradientName.width : plainName.width) + 4
        visible: root.hasChip
        label: "PRO"
        premiumType: decisions.tier
    }
}

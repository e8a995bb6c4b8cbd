import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The membership chip ("PRO" beside a name): a pill in the tier's badge fill with the label
// in its accent. The two tiers breathe (border, glow and a slight growth); any other text,
// such as a state, is a static chip.
Item {
    id: root

    property string label
    // Taken as given: only "yearly" and "quarterly" animate.
    property string premiumType
    property real v: 0

    implicitWidth: pill.width
    implicitHeight: pill.height

    PremiumWidgetStyle {
        id: style
        premiumType: root.premiumType
        dark: Theme.dark
        onPremiumTypeChanged: root.restart()
    }

    // From creation for every tier text; only premium chips show it.
    SequentialAnimation {
        id: breathing
        loops: Animation.Infinite
        running: Motion.enabled
        NumberAnimation { target: root; property: "v"; from: 0; to: 1; duration: style.chipPeriod }
        NumberAnimation { target: root; property: "v"; from: 1; to: 0; duration: style.chipPeriod }
    }

    function restart() {
        breathing.stop();
        v = 0;
        if (Motion.enabled)
            breathing.start();
    }

    Item {
        id: pill
        anchors.centerIn: parent
        width: labelText.implicitWidth + 12
        height: labelText.implicitHeight + 4
        scale: style.premium ? 1 + 0.024 * root.v : 1

        SoftShadow {
            anchors.fill: parent
            visible: style.premium
            radius: height / 2
            blur: style.chipShadowBlur
            spread: style.chipShadowSpread
            color: style.chipShadow(root.v)
        }
        Rectangle {
            objectName: "premiumChipFill"
            anchors.fill: parent
            radius: height / 2
            color: style.badgeFill
            border.width: style.premium ? 1 : 0
            border.color: style.chipBorder
        }
        Text {
            id: labelText
            objectName: "premiumChipLabel"
            anchors.centerIn: parent
            text: root.label
            textFormat: Text.PlainText
            color: style.accent
            font.pixelSize: Theme.badge.size
            font.weight: Font.Bold
        }
    }
}

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A card on a diagonal gradient with an accent border and shadow; for the two tiers the
// border, shadow and a sheen sweeping across breathe. The content is laid out once; only
// the frame follows the animation.
Item {
    id: root

    property bool isDark: Theme.dark
    property string premiumType
    property real padding: Theme.spacing.lg
    property real borderRadius: Theme.radius.lg
    // Absent (undefined): the tier's accent.
    property var accentColor
    // Top-left to bottom-right; the first (the caller's base) also fills the card beneath, so
    // the translucent tints never let the shadows show through.
    property var gradientColors: []
    property real v: 0
    default property alias content: holder.data

    readonly property color accent: accentColor !== undefined ? accentColor : style.accent

    implicitWidth: holder.childrenRect.width + 2 * padding
    implicitHeight: holder.childrenRect.height + 2 * padding

    PremiumWidgetStyle {
        id: style
        premiumType: root.premiumType
        dark: root.isDark
        onPremiumTypeChanged: root.restart()
    }

    SequentialAnimation {
        id: breathing
        loops: Animation.Infinite
        running: Motion.enabled
        NumberAnimation { target: root; property: "v"; from: 0; to: 1; duration: style.cardPeriod }
        NumberAnimation { target: root; property: "v"; from: 1; to: 0; duration: style.cardPeriod }
    }

    function restart() {
        breathing.stop();
        v = 0;
        if (Motion.enabled)
            breathing.start();
    }

    SoftShadow {
        anchors.fill: parent
        visible: style.cardSecondShadowOpacity > 0
        radius: root.borderRadius
        offsetY: 14
        blur: 22
        color: Qt.alpha(Theme.colors.shadow, style.cardSecondShadowOpacity)
    }
    SoftShadow {
        anchors.fill: parent
        radius: root.borderRadius
        offsetY: 8
        blur: style.cardShadowBlur(style.premium ? root.v : 0)
        color: Qt.alpha(root.accent, style.cardShadowOpacity(style.premium ? root.v : 0))
    }
    RoundedGradientBox {
        objectName: "premiumCardBackground"
        anchors.fill: parent
        radius: root.borderRadius
        colors: root.gradientColors
        backdrop: root.gradientColors.length > 0 ? root.gradientColors[0] : "transparent"
        borderWidth: 1
        borderColor: Qt.alpha(root.accent, style.cardBorderOpacity)
    }

    Item {
        id: holder
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: root.height - 2 * root.padding
    }

    // The sheen passes from beyond the left edge to beyond the right one, over the content.
    RoundedGradientBox {
        objectName: "premiumCardSheen"
        readonly property real band: style.sheenWidth * root.width
        anchors.fill: parent
        visible: style.premium
        radius: root.borderRadius
        colors: [Qt.alpha(Theme.colors.paper, style.sheenTopOpacity), Qt.alpha(Theme.colors.paper, 0.02)]
        bandWidth: band
        bandLeft: (root.width - band) * ((2.4 * root.v - 1.2) + 1) / 2
    }
}

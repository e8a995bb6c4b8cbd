import QtQuick
import QtQuick.Controls.Basic
import Lanmere.Core
import Lanmere.Kit

// The avatar of a person, group or caller: the cached or downloaded picture, else the
// letter placeholder; a tier adds the pulsing ring with its glow and the "PRO" badge.
Item {
    id: root

    required property string name
    property string avatarUrl
    property string userId
    property real size: 40
    // Negative: a circle; else a rounded square with this corner radius.
    property real borderRadius: -1
    property string premiumType

    readonly property bool premium: decisions.tier !== ""
    readonly property bool yearly: decisions.tier === "yearly"
    readonly property real shapeRadius: borderRadius < 0 ? size / 2 : borderRadius
    // Which layer shows: "letter", "loading" or "picture".
    readonly property string shown: {
        if (avatarUrl === "")
            return "letter";
        if (!decisions.cacheChecked)
            return "loading";
        if (picture.status === Image.Ready)
            return "picture";
        return picture.status === Image.Loading ? "loading" : "letter";
    }
    property real pulse: 0
    readonly property real glowBlur: yearly ? 18 + 10 * pulse : 14 + 8 * pulse
    readonly property color glowColor: Qt.alpha(decisions.glow, yearly ? 0.24 + 0.18 * pulse : 0.18 + 0.12 * pulse)
    property real ringPadding: premium ? 3 : 0

    implicitWidth: size + 2 * ringPadding
    implicitHeight: size + 2 * ringPadding

    Behavior on ringPadding {
        NumberAnimation { duration: Motion.duration(220); easing.type: Easing.OutCubic }
    }

    AvatarWidgetState {
        id: decisions
        name: root.name
        avatarUrl: root.avatarUrl
        userId: root.userId
        premiumType: root.premiumType
        cornerFraction: root.size > 0 ? root.shapeRadius / root.size : 0
        onTierChanged: root.restartPulse()
    }

    SequentialAnimation {
        id: pulseAnimation
        loops: Animation.Infinite
        running: root.premium && Motion.enabled
        NumberAnimation { target: root; property: "pulse"; to: 1; duration: decisions.pulsePeriod }
        NumberAnimation { target: root; property: "pulse"; to: 0; duration: decisions.pulsePeriod }
    }

    function restartPulse() {
        pulseAnimation.stop();
        pulse = 0;
        if (premium && Motion.enabled)
            pulseAnimation.start();
    }

    // The ring: the tier's gradient behind the picture, fading with the padding, over its glow.
    SoftShadow {
        anchors.fill: parent
        radius: ring.radius
        blur: root.glowBlur
        color: root.glowColor
        visible: ring.visible
        opacity: ring.opacity
    }
    Rectangle {
        id: ring
        anchors.fill: parent
        radius: root.borderRadius < 0 ? width / 2 : root.borderRadius + 4
        opacity: root.ringPadding / 3
        visible: opacity > 0
        // Turned so the vertical gradient runs from the top-left corner; a rounded square
        // keeps it upright.
        rotation: root.borderRadius < 0 ? -45 : 0
        gradient: Gradient {
            GradientStop { position: 0; color: decisions.ringStart }
            GradientStop { position: 1; color: decisions.ringEnd }
        }
    }

    Item {
        id: face
        x: root.ringPadding
        y: root.ringPadding
        width: root.size
        height: root.size

        Item {
            objectName: "avatarLetter"
            anchors.fill: parent
            visible: root.shown === "letter"

            Rectangle {
                anchors.fill: parent
                radius: root.shapeRadius
                rotation: root.borderRadius < 0 ? -45 : 0
                gradient: Gradient {
                    GradientStop { position: 0; color: decisions.placeholderColor }
                    GradientStop {
                        position: 1
                        color: Qt.alpha(decisions.placeholderColor, 0.8)
                    }
                }
            }
            AppText {
                anchors.centerIn: parent
                text: decisions.letter
                color: Theme.colors.onAccent
                font.pixelSize: Math.max(1, 0.42 * root.size)
                font.weight: Font.Medium
            }
        }

        Rectangle {
            objectName: "avatarLoading"
            anchors.fill: parent
            visible: root.shown === "loading"
            radius: root.shapeRadius
            color: decisions.loadingColor

            BusyIndicator {
                anchors.centerIn: parent
                width: 0.4 * root.size
                height: width
                padding: 0
                running: parent.visible
            }
        }

        Image {
            id: picture
            objectName: "avatarPicture"
            anchors.fill: parent
            visible: root.shown === "picture"
            source: decisions.imageSource
            sourceSize.width: Math.floor(2 * root.size)
            sourceSize.height: Math.floor(2 * root.size)
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: true
        }
    }

    Rectangle {
        anchors.centerIn: badge
        width: badge.width + 4
        height: badge.height + 4
        radius: height / 2
        visible: badge.visible
        scale: badge.scale
        color: Qt.alpha(decisions.accent, (0.28 + 0.12 * root.pulse) / 2)
    }
    Rectangle {
        id: badge
        objectName: "avatarBadge"
        visible: root.premium
        x: root.ringPadding + root.size + 2 - width
        y: root.ringPadding + root.size + (root.yearly ? 2 + 1.2 * root.pulse : 2 + 1.8 * root.pulse) - height
        width: proText.implicitWidth + 10
        height: proText.implicitHeight + 6
        radius: height / 2
        color: decisions.badgeColor
        border.width: 1
        border.color: Qt.alpha(Theme.colors.onAccent, 0.9)
        scale: 1 + (root.yearly ? 0.06 : 0.04) * root.pulse

        AppText {
            id: proText
            anchors.centerIn: parent
            text: "PRO"
            color: Theme.colors.onAccent
            font: Theme.badgeSmall.font
        }
    }
}

import QtQuick
import QtQuick.Shapes
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Auth

// The left column of the sign-in screens: the brand gradient with three faint circles, the
// logo tile, the product name, the slogan and the feature card. Its content enters once,
// when the screen is first shown.
Item {
    id: root

    clip: true

    SystemNameViewModel {
        id: names

        objectName: "authSystemName"
    }

    // The gradient is translucent in places: on its own white base it looks the same over
    // either theme.
    Rectangle {
        anchors.fill: parent
        color: Theme.colors.paper
    }

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeWidth: -1
            startX: 0
            startY: 0
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: root.width
                y2: root.height

                GradientStop { position: 0; color: Qt.alpha(Theme.colors.accent, 0.9) }
                GradientStop { position: 0.5; color: Theme.colors.accent }
                GradientStop { position: 1; color: Qt.alpha(Theme.colors.accent, 0.8) }
            }

            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }
    }

    Rectangle {
        x: root.width - 150
        y: -70
        width: 220
        height: 220
        radius: width / 2
        color: Qt.alpha(Theme.colors.onAccent, 0.08)
    }

    Rectangle {
        x: -60
        y: root.height - 110
        width: 160
        height: 160
        radius: width / 2
        color: Qt.alpha(Theme.colors.onAccent, 0.06)
    }

    Rectangle {
        x: root.width - 60
        y: root.height * 0.55
        width: 80
        height: 80
        radius: width / 2
        color: Qt.alpha(Theme.colors.onAccent, 0.1)
    }

    Column {
        id: content

        anchors.centerIn: parent
        width: Math.min(360, root.width - 48)

        Item {
            id: logo

            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100
            transformOrigin: Item.Center

            // A soft shadow: a few widening translucent outlines under the tile.
            Repeater {
                model: 4

                Rectangle {
                    required property int index

                    x: -index * 2
                    y: 4 - index * 2
                    width: 100 + index * 4
                    height: 100 + index * 4
                    radius: Theme.radius.xxl + index * 2
                    color: Qt.alpha(Theme.colors.shadow, 0.06)
                }
            }

            Rectangle {
                anchors.fill: parent
                radius: Theme.radius.xxl
                color: Theme.colors.paper
            }

            Image {
                anchors.centerIn: parent
                width: 72
                height: 72
                source: "qrc:/app/assets/logo.png"
                sourceSize.width: 144
                sourceSize.height: 144
                smooth: true
            }
        }

        Item { width: 1; height: 28 }

        AppText {
            id: name

            objectName: "brandName"
            width: parent.width
            text: names.systemName
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.colors.onAccent
            font: Theme.brandName.font
        }

        Item { width: 1; height: 12 }

        AppText {
            id: slogan

            objectName: "brandSlogan"
            width: parent.width
            text: "安全、快速、跨平台的即时通讯"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Qt.alpha(Theme.colors.onAccent, 0.85)
            font: Theme.bodyMedium.font
        }

        Item { width: 1; height: 40 }

        Item {
            width: parent.width
            height: card.height

            Rectangle {
                id: card

                objectName: "brandFeatureCard"
                width: parent.width
                height: features.implicitHeight + 16
                radius: Theme.radius.lg
                color: Qt.alpha(Theme.colors.onAccent, 0.12)
                border.width: 1
                border.color: Qt.alpha(Theme.colors.onAccent, 0.18)

                Column {
                    id: features

                    y: 8
                    width: parent.width

                    AuthFeatureRow { glyph: "security"; title: "端到端加密"; subtitle: "保护您的每一条消息" }
                    Rectangle { x: 16; width: parent.width - 32; height: 1; color: Qt.alpha(Theme.colors.onAccent, 0.15) }
                    AuthFeatureRow { glyph: "devices"; title: "多端同步"; subtitle: "手机、平板、电脑无缝切换" }
                    Rectangle { x: 16; width: parent.width - 32; height: 1; color: Qt.alpha(Theme.colors.onAccent, 0.15) }
                    AuthFeatureRow { glyph: "speed"; title: "快速传输"; subtitle: "文件、图片秒速送达" }
                }
            }
        }
    }

    // Played once: the layout is not rebuilt when the settings or the theme change.
    ParallelAnimation {
        running: true

        NumberAnimation { target: logo; property: "opacity"; from: 0; to: 1; duration: Motion.duration(500) }
        NumberAnimation {
            target: logo
            property: "scale"
            from: 0.8
            to: 1
            duration: Motion.duration(500)
            easing.type: Easing.OutCubic
        }
        SequentialAnimation {
            PropertyAction { target: name; property: "opacity"; value: 0 }
            PauseAnimation { duration: Motion.duration(200) }
            NumberAnimation { target: name; property: "opacity"; to: 1; duration: Motion.duration(400) }
        }
        SequentialAnimation {
            PropertyAction { target: slogan; property: "opacity"; value: 0 }
            PauseAnimation { duration: Motion.duration(300) }
            NumberAnimation { target: slogan; property: "opacity"; to: 1; duration: Motion.duration(400) }
        }
        SequentialAnimation {
            PropertyAction { target: card; property: "opacity"; value: 0 }
            PropertyAction { target: card; property: "y"; value: card.height * 0.1 }
            PauseAnimation { duration: Motion.duration(400) }
            ParallelAnimation {
                NumberAnimation { target: card; property: "opacity"; to: 1; duration: Motion.duration(300) }
                NumberAnimation { target: card; property: "y"; to: 0; duration: Motion.duration(300) }
            }
        }
    }
}

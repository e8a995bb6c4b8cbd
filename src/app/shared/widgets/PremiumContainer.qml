import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A box tinted by a tier or state ("yearly", "quarterly", "warning", "neutral") with a
// left-to-right gradient; for any other text the content shows as it is.
Item {
    id: root

    property string premiumType
    property real borderRadius: Theme.radius.md
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    PremiumWidgetStyle {
        id: style
        premiumType: root.premiumType
    }

    Rectangle {
        objectName: "premiumContainerTint"
        anchors.fill: parent
        visible: style.themed
        radius: root.borderRadius
        // The tints have two or three stops, spread evenly: three stops draw either exactly.
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: style.inlineGradientAt(0) }
            GradientStop { position: 0.5; color: style.inlineGradientAt(0.5) }
            GradientStop { position: 1; color: style.inlineGradientAt(1) }
        }
    }

    Item {
        id: holder
        anchors.fill: parent
    }
}

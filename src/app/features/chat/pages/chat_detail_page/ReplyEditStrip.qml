import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// Above the bar while a reply or an edit is open: a tinted box with the accent bar, the title
// (the replied sender, or "编辑消息") and one line of the message, and a close button.
Item {
    id: strip

    required property ChatComposer composer
    readonly property bool editing: strip.composer.targetMode === "edit"
    readonly property color accent: strip.editing ? Theme.colors.warning : Theme.colors.accent

    implicitHeight: box.implicitHeight + 2 * Theme.spacing.xs

    Rectangle {
        id: box

        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.sm
        anchors.rightMargin: Theme.spacing.sm
        anchors.topMargin: Theme.spacing.xs
        anchors.bottomMargin: Theme.spacing.xs
        implicitHeight: content.implicitHeight + 2 * Theme.spacing.sm
        radius: Theme.radius.md
        color: Qt.alpha(strip.accent, 0.12)

        RowLayout {
            id: content

            anchors.fill: parent
            anchors.margins: Theme.spacing.sm
            spacing: Theme.spacing.sm

            Rectangle {
                Layout.fillHeight: true
                implicitWidth: 3
                radius: 1.5
                color: strip.accent
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.xxs

                RowLayout {
                    spacing: Theme.spacing.xs

                    AppIcon {
                        visible: strip.editing
                        width: 14
                        height: 14
                        glyph: "edit"
                        color: strip.accent
                    }

                    AppText {
                        objectName: "targetTitle"
                        Layout.fillWidth: true
                        text: strip.composer.targetTitle
                        font: Theme.labelMedium.font
                        color: strip.accent
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                }

                AppText {
                    objectName: "targetPreview"
                    Layout.fillWidth: true
                    text: strip.composer.targetPreview
                    font: Theme.labelSmall.font
                    color: Theme.colors.textSecondary
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }

            IconButton {
                objectName: "targetClose"
                implicitWidth: 28
                implicitHeight: 28
                icon.source: "qrc:/app/assets/icons/close.svg"
                icon.width: 16
                icon.height: 16
                icon.color: Theme.colors.textSecondary
                tip: strip.editing ? "取消编辑" : "取消回复"
                onClicked: strip.composer.closeTarget()
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A one-line text field in the kit's look: filled and rounded (a search box, a form field) or
// bare inside a row of its own (`filled: false`), with an optional leading icon and, when
// `clearable`, a clear button while it holds text. Its accessible name is its placeholder
// unless given.
TextField {
    id: field

    property string leadingGlyph
    property bool filled: true
    property bool clearable: false
    // A line round the box at all times, not only while it has the focus.
    property bool outlined: false
    // The filled box's colour.
    property color fill: Theme.colors.control

    // The clear button emptied it (the focus stays in the field).
    signal cleared()

    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding, Theme.spacing.xxl + Theme.spacing.xs)
    leftPadding: (leadingGlyph.length > 0 ? Theme.spacing.xxl + Theme.spacing.xs : 0)
                 + (filled ? Theme.spacing.md : 0)
    rightPadding: (clearButton.visible ? clearButton.width : 0) + (filled ? Theme.spacing.sm : 0)
    topPadding: Theme.spacing.sm
    bottomPadding: Theme.spacing.sm
    color: Theme.colors.textPrimary
    placeholderTextColor: Theme.colors.textSecondary
    selectionColor: Theme.colors.accent
    selectedTextColor: Theme.colors.onAccent
    font: Theme.labelMedium.font
    selectByMouse: true
    activeFocusOnTab: true

    Accessible.name: placeholderText

    background: Rectangle {
        color: field.filled ? field.fill : "transparent"
        radius: Theme.radius.md
        border.width: (field.filled && field.activeFocus) || field.outlined ? 1 : 0
        border.color: field.activeFocus ? Theme.colors.accent : Theme.colors.outlineStrong

        AppIcon {
            x: field.filled ? Theme.spacing.md : 0
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            visible: field.leadingGlyph.length > 0
            glyph: field.leadingGlyph
            color: Theme.colors.textSecondary
        }
    }

    AbstractButton {
        id: clearButton

        objectName: "clearButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.spacing.xxl + Theme.spacing.xxs
        height: width
        visible: field.clearable && field.length > 0
        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        Accessible.name: qsTrId("clear")
        onClicked: {
            field.clear()
            field.forceActiveFocus()
            field.cleared()
        }

        contentItem: AppIcon {
            glyph: "cancel"
            color: clearButton.hovered ? Theme.colors.textPrimary : Theme.colors.textSecondary
        }
        background: null
        padding: Theme.spacing.sm
    }
}

import QtQuick
import QtQuick.Controls
import Lanmere.Core

// A hairline between groups of an AppMenu's entries.
MenuSeparator {
    height: Theme.spacing.lg

    contentItem: Rectangle {
        implicitHeight: 0.5
        color: Theme.colors.outline
    }
}

import QtQuick

// The thin line between two entries of the preview's menu.
Rectangle {
    property bool isDark: false

    height: 0.5
    color: isDark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.1)
}

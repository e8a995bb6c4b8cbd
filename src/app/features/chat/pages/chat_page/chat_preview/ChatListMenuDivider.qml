import QtQuick
import app

// The thin line between two entries of the preview's menu.
Rectangle {
    height: 0.5
    color: Theme.colors.outline
}

import QtQuick
import QtQuick.Controls

// A list as desktop users expect it: the wheel scrolls, no overshoot at the ends, a scroll
// bar when it overflows, and the arrow keys move the current row once it has focus.
ListView {
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    activeFocusOnTab: true
    keyNavigationEnabled: true

    ScrollBar.vertical: ScrollBar {
        policy: ScrollBar.AsNeeded
    }
}

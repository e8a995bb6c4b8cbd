import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The small ring under the rows of a media list while more may come; it takes no room once the
// last page is in. It reads its list (`hasMore`, `footerPadding`) itself: a view's footer is
// made outside the list's own file.
Item {
    id: footer

    // The list it ends: the list's content item holds it.
    readonly property var view: parent ? parent.parent : null
    readonly property bool shown: view ? view.hasMore : false
    readonly property real padding: view ? view.footerPadding : 0

    objectName: "mediaListMore"
    width: view ? view.width - view.leftMargin - view.rightMargin : 0
    height: shown ? Theme.profileMedia.footerRingSize + 2 * padding : 0
    visible: shown

    AppSpinner {
        anchors.centerIn: parent
        width: Theme.profileMedia.footerRingSize
        height: width
        lineWidth: Theme.profileMedia.footerStroke
        color: Theme.profileMedia.accent
    }
}

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The back control of AppPage's top bar, in a file of its own: the controls it needs load
// with the first page that shows one.
IconButton {
    objectName: "pageBack"
    width: 48
    height: 48
    icon.source: "qrc:/app/assets/icons/arrow_back.svg"
    icon.color: Theme.topBarForeground
    tip: qsTrId("back")
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// One tab of the notifications page: its tiles under pull to refresh, or, with none, the
// centred icon and empty text (which offer no refresh).
Item {
    id: root

    required property var model
    required property int count
    property string emptyGlyph: "article"
    property string emptyText
    property bool isMyMoments: false
    property bool refreshing: false

    signal tileTapped(int index)
    signal moreTapped(int index)
    signal refresh

    Column {
        objectName: "notificationsEmpty"
        anchors.centerIn: parent
        visible: root.count === 0
        spacing: Theme.spacing.md

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.momentPages.emptyIcon
            height: width
            glyph: root.emptyGlyph
            color: Theme.momentPages.faint
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.emptyText
            font: Theme.momentPages.empty.font
            color: Theme.momentPages.empty.color
        }
    }

    ListView {
        id: list

        objectName: "notificationsList"
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.md
        anchors.rightMargin: Theme.spacing.md
        visible: root.count > 0
        model: root.count > 0 ? root.model : null
        spacing: Theme.spacing.sm
        topMargin: Theme.spacing.sm
        bottomMargin: Theme.spacing.lg
        clip: true
        Accessible.name: root.emptyText

        ScrollBar.vertical: ScrollBar {}

        delegate: DelegateChooser {
            role: "kind"

            DelegateChoice {
                roleValue: "moment"

                NotificationMomentTile {
                    required property int index

                    objectName: "notificationTile" + index
                    width: list.width
                    isMyMoments: root.isMyMoments
                    onClicked: root.tileTapped(index)
                    onMore: root.moreTapped(index)
                }
            }
            DelegateChoice {
                roleValue: "like"

                NotificationLikeTile {
                    required property int index

                    objectName: "notificationTile" + index
                    width: list.width
                    onClicked: root.tileTapped(index)
                }
            }
            DelegateChoice {
                roleValue: "comment"

                NotificationCommentTile {
                    required property int index

                    objectName: "notificationTile" + index
                    width: list.width
                    onClicked: root.tileTapped(index)
                }
            }
        }
    }

    PullToRefresh {
        objectName: "notificationsPull"
        target: list
        enabled: root.count > 0
        loading: root.refreshing
        onRefresh: root.refresh()
    }
}

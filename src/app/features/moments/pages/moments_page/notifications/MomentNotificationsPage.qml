pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// "动态通知": my moments, my likes and what I received, in three tabs under a frosted tab strip;
// a spinner takes their place while the lists load. The clear button shows on every tab while
// anything was received. Back closes the desktop panel or pops the page.
AppPage {
    id: root

    required property bool isDesktop

    objectName: "momentNotificationsPage"
    viewModel: pageModel
    title: pageModel.title
    centerTitle: true
    hasBack: false
    color: Theme.momentPages.pageFill
    topBarColor: Theme.momentPages.pageFill
    leading: IconButton {
        objectName: "notificationsBack"
        anchors.verticalCenter: parent.verticalCenter
        icon.source: "qrc:/app/assets/icons/arrow_back.svg"
        icon.color: Theme.topBarForeground
        tip: "返回"
        onClicked: pageModel.back()
    }
    actions: IconButton {
        objectName: "notificationsClear"
        anchors.verticalCenter: parent.verticalCenter
        visible: pageModel.showClear
        icon.source: "qrc:/app/assets/icons/cleaning.svg"
        icon.color: Theme.topBarForeground
        tip: "清除全部"
        onClicked: pageModel.confirmClear()
    }

    Keys.onEscapePressed: pageModel.back()

    MomentNotificationsViewModel {
        id: pageModel

        objectName: "momentNotificationsViewModel"
        isDesktop: root.isDesktop
        embedded: root.embedded
    }

    Item {
        id: strip

        x: Theme.spacing.md
        y: Theme.spacing.sm
        width: parent.width - 2 * Theme.spacing.md
        height: Theme.momentPages.tabStripHeight

        // Frosted where the renderer draws shader effects; the translucent fill alone elsewhere.
        BackdropBlur {
            anchors.fill: parent
            visible: strip.GraphicsInfo.api !== GraphicsInfo.Software && strip.GraphicsInfo.api !== GraphicsInfo.Unknown
            source: tabs
            sigma: 20
            cornerRadius: Theme.momentPages.tabStripRadius
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.momentPages.tabStripRadius
            color: Theme.momentPages.tabStripFill
        }
        Row {
            anchors.fill: parent
            anchors.margins: 3

            Repeater {
                model: pageModel.tabTitles

                AbstractButton {
                    id: tab

                    required property string modelData
                    required property int index

                    objectName: "notificationsTab" + index
                    width: (strip.width - 6) / 3
                    height: strip.height - 6
                    checkable: true
                    checked: tabs.currentIndex === index
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: modelData
                    onClicked: tabs.currentIndex = index

                    background: Rectangle {
                        radius: Theme.momentPages.tabStripRadius - 3
                        color: tab.checked ? Theme.momentPages.tabPill : "transparent"
                        border.width: tab.checked ? Theme.dividerThickness : 0
                        border.color: Theme.momentPages.cardBorder
                    }
                    contentItem: AppText {
                        text: tab.modelData
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: Theme.momentPages.tab.font
                        color: tab.checked ? Theme.momentPages.accent : Theme.momentPages.tab.color
                    }
                }
            }
        }
    }

    Item {
        id: tabs

        property int currentIndex: 0

        objectName: "notificationsTabs"
        y: strip.y + strip.height + Theme.spacing.sm
        width: parent.width
        height: parent.height - y

        AppSpinner {
            objectName: "notificationsSpinner"
            anchors.centerIn: parent
            visible: pageModel.isLoading
        }

        MomentNotificationList {
            objectName: "notificationsMine"
            anchors.fill: parent
            visible: !pageModel.isLoading && tabs.currentIndex === 0
            model: pageModel.myMoments
            count: pageModel.myMomentCount
            emptyText: "暂无动态"
            isMyMoments: true
            refreshing: pageModel.isLoading
            onTileTapped: index => pageModel.openMoment(0, index)
            onMoreTapped: index => {
                pageModel.prepareMomentActions(index)
                sheet.open()
            }
            onRefresh: pageModel.reload()
        }
        MomentNotificationList {
            objectName: "notificationsLiked"
            anchors.fill: parent
            visible: !pageModel.isLoading && tabs.currentIndex === 1
            model: pageModel.likedMoments
            count: pageModel.likedMomentCount
            emptyText: "暂无点赞"
            refreshing: pageModel.isLoading
            onTileTapped: index => pageModel.openMoment(1, index)
            onRefresh: pageModel.reload()
        }
        MomentNotificationList {
            objectName: "notificationsReceived"
            anchors.fill: parent
            visible: !pageModel.isLoading && tabs.currentIndex === 2
            model: pageModel.notifications
            count: pageModel.notificationCount
            emptyGlyph: "notifications"
            emptyText: "暂无通知"
            refreshing: pageModel.isLoading
            onTileTapped: index => pageModel.openReceived(index)
            onRefresh: pageModel.reload()
        }
    }

    MomentActionsSheet {
        id: sheet

        isPrivate: pageModel.sheetMomentIsPrivate
        onToggleVisibility: pageModel.toggleVisibility()
        onDeleteMoment: pageModel.confirmDelete()
    }
}

import QtQuick
import QtQuick.Window
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The read-only official announcement channel ("/channel/<id>"): one scroll with the header
// and the cards in time order (or "暂无公告"), under a top bar that slides away while
// scrolling down and returns on the way up, and the button back to the top beyond 300.
AppPage {
    id: root

    required property string channelId
    required property string name

    objectName: "officialAnnouncementPage"
    viewModel: pageModel
    hasTopBar: false
    title: root.name
    color: Theme.colors.surfaceGrouped

    OfficialAnnouncementViewModel {
        id: pageModel

        channelId: root.channelId
        window: root.Window.window
        onOptionsRequested: optionsSheet.open()
    }

    AppListView {
        id: list

        objectName: "officialList"
        anchors.fill: parent
        model: pageModel.cards
        boundsBehavior: Flickable.DragAndOvershootBounds
        spacing: Theme.spacing.md
        Accessible.name: "官方公告"
        onContentYChanged: pageModel.scrolled(contentY - originY, bar.height)

        // The list's header, rows and footer cannot be bound components in this Qt, so they
        // reach the page's ids unqualified.
        // qmllint disable unqualified
        header: OfficialAnnouncementHeader {
            width: ListView.view.width
            name: root.name
        }
        delegate: OfficialAnnouncementCard {
            id: card

            width: ListView.view.width
            entranceDelay: pageModel.entranceDelay(card.row.position)
            onOptionsRequested: key => pageModel.showMessageOptions(key)
        }
        footer: Item {
            width: ListView.view.width
            height: pageModel.empty ? Math.max(emptyState.implicitHeight,
                                               list.height - (list.headerItem?.height ?? 0))
                                    : Theme.channelProfile.listEndSpace

            Column {
                id: emptyState

                objectName: "officialEmpty"
                visible: pageModel.empty
                anchors.centerIn: parent
                spacing: Theme.spacing.md

                AppIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Theme.channelProfile.emptyIconSize
                    height: width
                    glyph: "inbox"
                    color: Theme.channelProfile.subtle
                }
                AppText {
                    objectName: "officialEmptyText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "暂无公告"
                    font: Theme.bodyMedium.font
                    color: Theme.channelProfile.subtle
                }
            }
        }
        // qmllint enable unqualified
    }

    Rectangle {
        id: bar

        objectName: "officialBar"
        width: parent.width
        height: Theme.channelProfile.barHeight
        y: -pageModel.barShift
        color: Theme.colors.surfaceGrouped

        IconButton {
            objectName: "officialBack"
            x: Theme.spacing.xs
            anchors.verticalCenter: parent.verticalCenter
            icon.source: "qrc:/app/assets/icons/arrow_back.svg"
            icon.color: Theme.colors.textPrimary
            tip: "返回"
            onClicked: pageModel.close()
        }
        Row {
            anchors.centerIn: parent
            spacing: Theme.spacing.xs

            AppText {
                objectName: "officialBarTitle"
                width: Math.min(implicitWidth,
                                bar.width - 2 * Theme.channelProfile.barHeight - officialTag.width - parent.spacing)
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: root.name
                font: Theme.channelProfile.barTitle.font
                color: Theme.channelProfile.barTitle.color
            }
            Rectangle {
                id: officialTag

                anchors.verticalCenter: parent.verticalCenter
                width: tagText.implicitWidth + 2 * Theme.spacing.xs
                height: tagText.implicitHeight + Theme.spacing.xxs * 2
                radius: Theme.channelProfile.tagRadius
                color: Theme.channelProfile.tagFill

                AppText {
                    id: tagText

                    anchors.centerIn: parent
                    text: "官方"
                    font: Theme.channelProfile.tag.font
                    color: Theme.channelProfile.tag.color
                }
            }
        }
        IconButton {
            objectName: "officialAbout"
            x: parent.width - width - Theme.spacing.xs
            anchors.verticalCenter: parent.verticalCenter
            icon.source: "qrc:/app/assets/icons/info_outline.svg"
            icon.color: Theme.colors.textPrimary
            tip: "关于官方公告"
            onClicked: aboutSheet.open()
        }
    }

    ScrollToTopButton {
        visible: pageModel.scrollTopShown
        x: parent.width - width - Theme.channelProfile.scrollButtonMargin
        y: parent.height - height - Theme.channelProfile.scrollButtonMargin
        onClicked: toTop.start()
    }

    NumberAnimation {
        id: toTop

        target: list
        property: "contentY"
        to: list.originY
        duration: Motion.duration(300)
        easing.type: Easing.OutCubic
    }

    AppBottomSheet {
        id: optionsSheet

        objectName: "officialOptionsSheet"

        Column {
            width: optionsSheet.width

            AppListRow {
                objectName: "officialCopy"
                width: parent.width
                enabled: pageModel.copyEnabled
                text: "复制"
                contentItem: OfficialOptionRow { // qmllint disable deferred-property-id
                    glyph: "content_copy"
                    label: "复制"
                }
                onClicked: {
                    optionsSheet.close()
                    pageModel.copySelected()
                }
            }
            AppListRow {
                objectName: "officialForward"
                width: parent.width
                text: "转发"
                contentItem: OfficialOptionRow { // qmllint disable deferred-property-id
                    glyph: "forward"
                    label: "转发"
                }
                onClicked: optionsSheet.close()
            }
        }
    }

    OfficialAboutSheet {
        id: aboutSheet
    }
}

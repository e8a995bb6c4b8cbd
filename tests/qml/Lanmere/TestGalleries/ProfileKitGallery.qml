import QtQuick
import Lanmere.Core
import Lanmere.Kit

// Every piece of the profile kit in one variant, for the screen tests and their grabs (the
// profile screens come later): sections with placeholders, cells with and without icon, lead
// text and trailing views, info cells, both looks of the action buttons and two action sheets.
// Each action adds its name to `taps`.
Rectangle {
    id: root

    property string variant: "group"
    property bool loading: false
    property var taps: []

    function record(name: string) {
        root.taps = root.taps.concat([name])
    }
    function openFullSheet() {
        fullSheet.open()
    }
    function openPlainSheet() {
        plainSheet.open()
    }

    color: Theme.colors.surfaceGrouped

    Flickable {
        anchors.fill: parent
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content

            width: parent.width
            topPadding: Theme.spacing.lg
            bottomPadding: Theme.spacing.lg
            spacing: Theme.spacing.lg

            Rectangle {
                objectName: "galleryHeader"
                visible: root.variant === "user"
                width: parent.width
                height: headerButtons.height + 2 * Theme.spacing.lg
                color: Theme.colors.accent

                Row {
                    id: headerButtons

                    anchors.centerIn: parent
                    spacing: Theme.spacing.xl

                    ProfileActionButton {
                        objectName: "messageButton"
                        variant: "user"
                        glyph: "sms"
                        label: "发消息"
                        isLoading: root.loading
                        onTapped: root.record("message")
                    }
                    ProfileActionButton {
                        objectName: "callButton"
                        variant: "user"
                        glyph: "call"
                        label: "语音通话"
                        onTapped: root.record("call")
                    }
                }
            }
            Row {
                objectName: "galleryTinted"
                visible: root.variant === "group"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spacing.xl

                ProfileActionButton {
                    objectName: "muteButton"
                    glyph: "volume_off"
                    label: "取消静音"
                    isDestructive: true
                    onTapped: root.record("mute")
                }
                ProfileActionButton {
                    objectName: "searchButton"
                    glyph: "search"
                    label: "搜索"
                    onTapped: root.record("search")
                }
                ProfileActionButton {
                    objectName: "announcementButton"
                    glyph: "campaign"
                    label: "公告"
                    onTapped: root.record("announcement")
                }
            }
            ProfileSection {
                objectName: "rowsSection"
                width: parent.width

                ProfileCell {
                    objectName: "iconCell"
                    variant: root.variant
                    glyph: "photo"
                    title: "图片和视频"
                    tappable: true
                    onTapped: root.record("media")
                    trailing: ProfileCountTrailing { text: "128" }
                }
                Item {
                    objectName: "placeholderRow"
                    height: 0
                }
                ProfileCell {
                    objectName: "leadCell"
                    variant: root.variant
                    glyph: "group"
                    leadText: "3 个"
                    title: "共同群组"
                    tappable: true
                    onTapped: root.record("groups")
                    trailing: ProfileArrowTrailing {}
                }
                ProfileCell {
                    objectName: "plainCell"
                    variant: root.variant
                    title: "没有图标、没有尾部视图、不可点击的一行"
                }
                ProfileCell {
                    objectName: "longCell"
                    variant: root.variant
                    glyph: "description"
                    title: "一个很长很长的标题，长到一行放不下，在尾部视图之前以省略号结束，而不是压住它"
                    tappable: true
                    onTapped: root.record("long")
                    trailing: ProfileCountTrailing { text: "12.5万" }
                }
                ProfileCell {
                    objectName: "destructiveCell"
                    variant: root.variant
                    glyph: "delete"
                    iconColor: Theme.colors.destructive
                    title: "退出群组"
                    titleColor: Theme.colors.destructive
                    tappable: true
                    onTapped: root.record("leave")
                }
            }
            ProfileSection {
                objectName: "infoSection"
                width: parent.width

                ProfileInfoCell {
                    objectName: "bioInfo"
                    variant: root.variant
                    value: "喜欢爬山、摄影和在周末做饭。这段简介写得比较长，用来看换行之后标签是否仍然在下面。"
                    label: "简介"
                }
                ProfileInfoCell {
                    objectName: "handleInfo"
                    variant: root.variant
                    value: "@lanmere_team"
                    label: "群组号"
                    valueColor: Theme.colors.accent
                    tappable: true
                    onTapped: root.record("handle")
                }
                ProfileInfoCell {
                    objectName: "emptyInfo"
                    variant: root.variant
                    value: ""
                    label: "频道号"
                }
            }
            ProfileSection {
                objectName: "oneRowSection"
                width: parent.width

                ProfileCell {
                    variant: root.variant
                    glyph: "qr_code"
                    title: "群二维码"
                    trailing: ProfileArrowTrailing {}
                    tappable: true
                    onTapped: root.record("qr")
                }
            }
            ProfileSection {
                objectName: "placeholdersSection"
                width: parent.width

                Item {
                    height: 0
                }
                Item {
                    height: 0
                }
            }
        }
    }

    ProfileActionSheet {
        id: fullSheet

        objectName: "fullSheet"
        variant: root.variant
        title: "清空与 张伟 的聊天记录？"
        message: "此操作无法撤销"

        ProfileActionSheetItem {
            objectName: "requestsItem"
            label: "订阅请求"
            onClicked: root.record("requests")
            trailing: ProfileCountTrailing { text: "5" }
        }
        ProfileActionSheetItem {
            objectName: "clearItem"
            label: "清空聊天记录"
            isDestructive: true
            onClicked: root.record("clear")
        }
    }

    ProfileActionSheet {
        id: plainSheet

        objectName: "plainSheet"
        variant: root.variant

        ProfileActionSheetItem {
            objectName: "onlyItem"
            label: "设为管理员"
            onClicked: root.record("admin")
        }
    }
}

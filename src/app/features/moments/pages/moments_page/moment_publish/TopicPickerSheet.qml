pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// "添加话题": a field for a topic of one's own with "添加", and the hot topics as chips, those
// already picked tinted. A hot topic or a taken custom one closes the sheet.
AppBottomSheet {
    id: sheet

    required property MomentPublishViewModel model

    function submit() {
        if (sheet.model.addCustomTopic(field.text))
            sheet.close()
    }

    objectName: "momentTopicSheet"
    title: "添加话题"
    heightFraction: Theme.momentPublish.topicSheetFraction
    onOpened: field.text = ""

    Item {
        width: parent.width
        implicitHeight: column.implicitHeight

        Column {
            id: column

            x: Theme.spacing.lg
            width: parent.width - 2 * Theme.spacing.lg
            spacing: Theme.spacing.md

            Item {
                width: parent.width
                height: Theme.momentPages.barHeight - Theme.spacing.md

                AppText {
                    anchors.centerIn: parent
                    text: sheet.title
                    font: Theme.momentPages.barTitle.font
                    color: Theme.momentPages.barTitle.color
                }
                IconButton {
                    objectName: "momentTopicSheetClose"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    icon.source: "qrc:/app/assets/icons/close.svg"
                    icon.color: Theme.momentPages.secondary
                    tip: "关闭"
                    onClicked: sheet.close()
                }
            }

            Row {
                width: parent.width
                spacing: Theme.spacing.sm

                AppTextField {
                    id: field

                    objectName: "momentTopicField"
                    width: parent.width - add.width - parent.spacing
                    leadingGlyph: "tag"
                    placeholderText: "输入自定义话题"
                    onAccepted: sheet.submit()
                }
                AppButton {
                    id: add

                    objectName: "momentTopicAdd"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "添加"
                    onClicked: sheet.submit()
                }
            }

            Rectangle {
                width: parent.width
                height: Theme.dividerThickness
                color: Theme.momentPages.hairline
            }

            Row {
                spacing: Theme.spacing.xs

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.momentPages.actionIcon
                    height: width
                    glyph: "local_fire_department"
                    color: Theme.momentSearch.flame
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "热门话题"
                    font: Theme.momentPages.name.font
                    color: Theme.momentPages.name.color
                }
            }

            AppText {
                objectName: "momentNoHotTopics"
                visible: sheet.model.hotTopics.length === 0
                text: "暂无热门话题，快来创建吧！"
                font: Theme.momentPages.empty.font
                color: Theme.momentPages.empty.color
            }

            Flow {
                width: parent.width
                spacing: Theme.spacing.sm
                visible: sheet.model.hotTopics.length > 0

                Repeater {
                    model: sheet.model.hotTopics

                    AbstractButton {
                        id: chip

                        required property hotTopicChip modelData
                        required property int index

                        objectName: "momentHotTopic" + index
                        focusPolicy: Qt.StrongFocus
                        hoverEnabled: true
                        padding: Theme.spacing.xs
                        leftPadding: Theme.spacing.md
                        rightPadding: Theme.spacing.md
                        Accessible.name: modelData.label
                        onClicked: {
                            sheet.model.pickHotTopic(modelData.name)
                            sheet.close()
                        }

                        background: Rectangle {
                            radius: Theme.momentPages.chipRadius
                            color: chip.modelData.selected ? Theme.momentPages.accentSoft : Theme.momentPages.fieldFill
                            border.width: chip.modelData.selected ? 1 : 0
                            border.color: Theme.momentPages.accent

                            StateLayer {
                                anchors.fill: parent
                                control: chip
                                radius: parent.radius
                            }
                        }
                        contentItem: AppText {
                            text: chip.modelData.label
                            textFormat: Text.PlainText
                            font: Theme.momentPages.chip.font
                            color: chip.modelData.selected ? Theme.momentPages.accent : Theme.momentPages.name.color
                        }
                    }
                }
            }
        }
    }
}

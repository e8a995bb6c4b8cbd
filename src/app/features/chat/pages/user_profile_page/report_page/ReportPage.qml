pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// "举报": who is reported, one of seven reasons, an optional description with its counter and
// the note; "提交" at the top right, a small ring in its place while the report is sent.
AppPage {
    id: root

    required property string targetId
    required property string targetType
    required property string targetName

    objectName: "reportPage"
    viewModel: report
    title: "举报"
    centerTitle: true
    color: Theme.userProfile.pageFill
    topBarColor: Theme.userProfile.pageFill
    backColor: Theme.userProfile.accent

    ReportViewModel {
        id: report

        targetId: root.targetId
        targetType: root.targetType
    }

    actions: AppTextButton {
        id: submitButton

        objectName: "reportSubmit"
        text: "提交"
        // The label keeps its room while the ring stands in for it.
        foreground: report.submitting ? "transparent" : Theme.userProfile.accent
        enabled: !report.submitting
        Accessible.name: "提交"
        onClicked: report.submit()

        AppSpinner {
            objectName: "reportSubmitting"
            anchors.centerIn: parent
            width: Theme.profile.loadingRingSize * 0.8
            height: width
            visible: report.submitting
            color: Theme.userProfile.accent
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column

            x: Theme.userProfile.sideInset
            width: parent.width - 2 * Theme.userProfile.sideInset
            topPadding: Theme.userProfile.sectionGap
            bottomPadding: Theme.userProfile.endGap
            spacing: Theme.spacing.sm

            Rectangle {
                objectName: "reportTarget"
                width: parent.width
                height: targetRow.height + 2 * Theme.spacing.md
                radius: Theme.userProfile.reportCardRadius
                color: Theme.userProfile.cardFill

                Row {
                    id: targetRow

                    x: Theme.spacing.md
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 2 * Theme.spacing.md
                    spacing: Theme.spacing.md

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.userProfile.reportIconSize
                        height: width
                        glyph: "person"
                        color: Theme.userProfile.mutedText
                    }
                    Column {
                        width: parent.width - Theme.userProfile.reportIconSize - parent.spacing

                        AppText {
                            text: "举报对象"
                            font: Theme.userProfile.caption.font
                            color: Theme.userProfile.caption.color
                        }
                        AppText {
                            objectName: "reportTargetName"
                            width: parent.width
                            elide: Text.ElideRight
                            text: root.targetName
                            font: Theme.userProfile.body.font
                            color: Theme.userProfile.body.color
                        }
                    }
                }
            }

            AppText {
                topPadding: Theme.spacing.md
                text: "选择举报原因"
                font: Theme.userProfile.caption.font
                color: Theme.userProfile.caption.color
            }

            Rectangle {
                width: parent.width
                height: reasons.height
                radius: Theme.userProfile.reportCardRadius
                color: Theme.userProfile.cardFill
                clip: true

                Column {
                    id: reasons

                    width: parent.width

                    Repeater {
                        model: report.reasons

                        delegate: Column {
                            id: reason

                            required property var modelData
                            required property int index

                            width: reasons.width

                            AppListRow {
                                objectName: "reportReason_" + reason.modelData.id
                                width: parent.width
                                text: reason.modelData.title
                                selected: report.selectedReason === reason.modelData.id
                                leftPadding: Theme.spacing.md
                                rightPadding: Theme.spacing.md
                                onClicked: report.selectedReason = reason.modelData.id
                                contentItem: Item { // qmllint disable deferred-property-id
                                    implicitHeight: Math.max(Theme.userProfile.reportIconSize, title.implicitHeight) + 2 * Theme.spacing.md

                                    AppIcon {
                                        id: icon

                                        anchors.verticalCenter: parent.verticalCenter
                                        width: Theme.userProfile.reportIconSize
                                        height: width
                                        glyph: reason.modelData.glyph
                                        color: Theme.userProfile.mutedText
                                    }
                                    AppText {
                                        id: title

                                        x: icon.width + Theme.spacing.md
                                        width: check.x - x - Theme.spacing.sm
                                        anchors.verticalCenter: parent.verticalCenter
                                        elide: Text.ElideRight
                                        text: reason.modelData.title
                                        font: Theme.userProfile.body.font
                                        color: Theme.userProfile.body.color
                                    }
                                    AppIcon {
                                        id: check

                                        objectName: "reportReasonCheck"
                                        x: parent.width - width
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: Theme.userProfile.reportIconSize
                                        height: width
                                        glyph: "check"
                                        color: Theme.userProfile.accent
                                        visible: report.selectedReason === reason.modelData.id
                                    }
                                }
                            }
                            RowDivider {
                                inset: Theme.spacing.md * 2 + Theme.userProfile.reportIconSize
                                visible: reason.index < report.reasons.length - 1
                            }
                        }
                    }
                }
            }

            AppText {
                topPadding: Theme.spacing.md
                text: "补充说明（可选）"
                font: Theme.userProfile.caption.font
                color: Theme.userProfile.caption.color
            }

            Rectangle {
                width: parent.width
                height: description.height
                radius: Theme.userProfile.reportCardRadius
                color: Theme.userProfile.cardFill

                TextArea {
                    id: description

                    objectName: "reportDescription"
                    width: parent.width
                    height: Math.max(implicitHeight,
                                     Theme.userProfile.descriptionLines * fontMetrics.lineSpacing + topPadding + bottomPadding)
                    padding: Theme.spacing.md
                    wrapMode: TextEdit.Wrap
                    placeholderText: "请详细描述问题，帮助我们更好地处理..."
                    placeholderTextColor: Theme.userProfile.mutedText
                    font: Theme.userProfile.body.font
                    color: Theme.userProfile.body.color
                    text: report.description
                    Accessible.name: "补充说明"
                    background: null
                    onTextChanged: {
                        report.description = text
                        if (text !== report.description)
                            text = report.description
                    }

                    FontMetrics {
                        id: fontMetrics

                        font: description.font
                    }
                }
            }

            AppText {
                objectName: "reportCounter"
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: report.counter
                font: Theme.userProfile.caption.font
                color: Theme.userProfile.caption.color
            }

            AppText {
                width: parent.width
                topPadding: Theme.spacing.sm
                wrapMode: Text.Wrap
                text: "我们会对举报内容进行审核，如确认违规将采取相应措施。感谢您帮助维护社区环境。"
                font: Theme.userProfile.caption.font
                color: Theme.userProfile.caption.color
            }
        }
    }
}

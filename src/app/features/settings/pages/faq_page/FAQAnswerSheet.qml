import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// One answer, dragged between 30 % and 90 % of the window (it opens at half), asking whether
// it helped: "helpful" thanks, "not helpful" leads to support.
AppBottomSheet {
    id: sheet

    required property FaqViewModel pageModel
    property string question
    property string answer

    signal notHelpful

    objectName: "faqAnswerSheet"
    resizable: true
    heightFraction: 0.5
    minDragFraction: 0.3
    maxDragFraction: 0.9
    onAboutToShow: heightFraction = 0.5

    Item {
        implicitWidth: sheet.width
        implicitHeight: content.implicitHeight

        Column {
            id: content

            x: Theme.spacing.xl
            width: sheet.width - 2 * Theme.spacing.xl
            spacing: Theme.spacing.md
            bottomPadding: Theme.spacing.xl

            AppText {
                objectName: "faqAnswerQuestion"
                width: parent.width
                wrapMode: Text.Wrap
                text: sheet.question
                font: Theme.titleMedium.font
                color: Theme.colors.textPrimary
            }
            AppText {
                objectName: "faqAnswerText"
                width: parent.width
                wrapMode: Text.Wrap
                lineHeight: 1.6
                text: sheet.answer
                font: Theme.bodyMedium.font
                color: Theme.colors.textPrimary
            }
            AppText {
                width: parent.width
                topPadding: Theme.spacing.sm
                horizontalAlignment: Text.AlignHCenter
                text: sheet.pageModel.texts.was_this_helpful ?? ""
                font: Theme.bodySmall.font
                color: Theme.colors.textSecondary
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spacing.md

                AppButton {
                    objectName: "faqHelpful"
                    kind: "tonal"
                    glyph: "thumb_up"
                    text: sheet.pageModel.texts.helpful ?? ""
                    onClicked: {
                        sheet.close()
                        sheet.pageModel.markHelpful()
                    }
                }
                AppButton {
                    objectName: "faqNotHelpful"
                    kind: "outlined"
                    glyph: "thumb_down"
                    text: sheet.pageModel.texts.not_helpful ?? ""
                    onClicked: {
                        sheet.close()
                        sheet.notHelpful()
                    }
                }
            }
        }
    }
}

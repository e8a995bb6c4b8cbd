pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The built-in help: questions by category, filtered as the user types; an answer opens in a
// sheet that asks whether it helped, and support is one sheet away.
AppPage {
    id: root

    required embedded

    objectName: "faqPage"
    viewModel: pageModel
    title: pageModel.texts.faq_title ?? ""
    centerTitle: true
    hasTopBar: !embedded
    color: Theme.colors.surfaceGrouped

    FaqViewModel {
        id: pageModel

        embedded: root.embedded
    }

    function openAnswer(question: string, answer: string) {
        pageModel.sheetFeedback()
        answerSheet.question = question
        answerSheet.answer = answer
        answerSheet.open()
    }
    function openSupport() {
        pageModel.sheetFeedback()
        supportSheet.open()
    }

    AppTextField {
        id: search

        objectName: "faqSearch"
        x: Theme.spacing.lg
        y: Theme.spacing.md
        width: parent.width - 2 * Theme.spacing.lg
        leadingGlyph: "search"
        clearable: true
        placeholderText: pageModel.texts.search_question ?? ""
        onTextChanged: pageModel.query = text
    }

    Flickable {
        id: list

        objectName: "faqList"
        anchors.top: search.bottom
        anchors.topMargin: Theme.spacing.md
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !pageModel.empty
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: cards.implicitHeight + Theme.spacing.xxl * 2
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: cards

            x: Theme.spacing.lg
            width: list.width - 2 * Theme.spacing.lg
            spacing: Theme.spacing.md

            Repeater {
                model: pageModel.categories

                FAQCategoryCard {
                    required property var modelData

                    width: cards.width
                    category: modelData
                    onQuestionClicked: (question, answer) => root.openAnswer(question, answer)
                }
            }
        }
    }

    Column {
        objectName: "faqEmpty"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spacing.xl
        visible: pageModel.empty
        spacing: Theme.spacing.sm

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.spacing.xxl * 2
            height: width
            glyph: "search_off"
            color: Theme.colors.textMuted
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: pageModel.texts.no_questions_found ?? ""
            font: Theme.bodyLarge.font
            color: Theme.colors.textSecondary
        }
        AppTextButton {
            objectName: "faqEmptySupport"
            anchors.horizontalCenter: parent.horizontalCenter
            text: pageModel.texts.contact_support_for_help ?? ""
            onClicked: root.openSupport()
        }
    }

    RoundButton {
        objectName: "faqSupportButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacing.xl
        width: Theme.spacing.xxl * 2
        height: width
        visible: !root.embedded
        focusPolicy: Qt.StrongFocus
        Accessible.name: pageModel.texts.contact_support ?? ""
        ToolTip.visible: hovered
        ToolTip.text: pageModel.texts.contact_support ?? ""
        icon.source: "qrc:/app/assets/icons/headset.svg"
        icon.color: Theme.colors.onAccent
        palette.button: Theme.colors.accent
        onClicked: root.openSupport()
    }

    FAQAnswerSheet {
        id: answerSheet

        pageModel: pageModel
        onNotHelpful: root.openSupport()
    }
    FAQSupportSheet {
        id: supportSheet

        pageModel: pageModel
    }
}

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// "我已阅读并同意《用户协议》和《隐私政策》" with its box. The box and the rest of the row
// change the agreement; the two titles open their page and leave the box as it is.
Item {
    id: row

    property bool checked: false

    // The box's new value (a click on the row flips it).
    signal agreementSet(bool agreed)
    // An AgreementType.
    signal agreementOpened(int type)

    implicitWidth: box.width + sentence.implicitWidth
    implicitHeight: Math.max(box.height, sentence.height)

    MouseArea {
        objectName: "agreementRowArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.agreementSet(!row.checked)
    }

    CheckBox {
        id: box

        objectName: "agreementBox"
        anchors.verticalCenter: parent.verticalCenter
        checked: row.checked
        // The box follows the model only, never its own click.
        checkable: false
        padding: Theme.spacing.xs
        onClicked: row.agreementSet(!row.checked)

        indicator: Rectangle {
            x: box.leftPadding
            y: (box.height - height) / 2
            implicitWidth: 18
            implicitHeight: 18
            radius: Theme.radius.xs
            color: box.checked ? Theme.accent : "transparent"
            border.width: box.checked ? 0 : 1.5
            border.color: box.visualFocus ? Theme.accent : Theme.bodySmall.color

            AppIcon {
                anchors.centerIn: parent
                width: 14
                height: 14
                visible: box.checked
                glyph: "check"
                color: Theme.onPrimary
            }
        }
    }

    Flow {
        id: sentence

        anchors.left: box.right
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter

        AppText {
            text: qsTrId("agree_terms_prefix")
            color: Theme.bodySmall.color
            font: Theme.labelSmall.font
        }

        AppText {
            objectName: "userAgreementLink"
            text: "《用户协议》"
            color: Theme.accent
            font: Theme.labelSmall.font

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: row.agreementOpened(0)
            }
        }

        AppText {
            text: "和"
            color: Theme.bodySmall.color
            font: Theme.labelSmall.font
        }

        AppText {
            objectName: "privacyPolicyLink"
            text: "《隐私政策》"
            color: Theme.accent
            font: Theme.labelSmall.font

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: row.agreementOpened(1)
            }
        }
    }
}

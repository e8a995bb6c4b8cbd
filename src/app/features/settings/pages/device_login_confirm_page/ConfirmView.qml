import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The question itself: the device's icon, name, type and address, then "取消" and "确认登录",
// both disabled while the confirmation is on its way.
Column {
    id: view

    required property DeviceLoginConfirmViewModel pageModel

    objectName: "loginConfirmView"
    spacing: Theme.spacing.md

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Theme.devices.deviceIconBox
        height: width
        radius: Theme.devices.deviceIconRadius
        color: Theme.colors.accentSoft

        AppIcon {
            objectName: "loginDeviceIcon"
            anchors.centerIn: parent
            width: parent.width / 2
            height: width
            glyph: view.pageModel.deviceGlyph
            color: Theme.accent
        }
    }
    AppText {
        width: parent.width
        text: "确认登录这台设备？"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font: Theme.titleLarge.font
    }
    AppText {
        width: parent.width
        text: "请确认这是你本人正在操作的桌面设备"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font: Theme.bodyMedium.font
        color: Theme.colors.textSecondary
    }
    InfoTile {
        objectName: "loginNameTile"
        width: parent.width
        label: "设备名称"
        value: view.pageModel.deviceName
    }
    InfoTile {
        objectName: "loginTypeTile"
        width: parent.width
        label: "设备类型"
        value: view.pageModel.deviceType
    }
    InfoTile {
        objectName: "loginIpTile"
        width: parent.width
        visible: view.pageModel.deviceIp.length > 0
        label: "设备 IP"
        value: view.pageModel.deviceIp
    }
    RowLayout {
        width: parent.width
        spacing: Theme.spacing.md

        AppButton {
            objectName: "loginCancelButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: Theme.devices.buttonHeight
            kind: "outlined"
            text: "取消"
            enabled: !view.pageModel.confirming
            onClicked: view.pageModel.decline()
        }
        PrimaryButton {
            objectName: "loginConfirmButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: Theme.devices.buttonHeight
            text: "确认登录"
            busy: view.pageModel.confirming
            Accessible.name: "确认登录"
            onClicked: view.pageModel.confirm()
        }
    }
}

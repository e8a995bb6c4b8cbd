pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The profile background and name colour other users see, over a live preview of the profile
// header; "保存" stores the choice and closes the page, the back arrow drops it.
AppPage {
    id: root

    objectName: "personalizationPage"
    viewModel: pageModel
    title: pageModel.texts.personalization_settings ?? ""
    centerTitle: true
    color: Theme.colors.surfaceGrouped

    PersonalizationViewModel {
        id: pageModel
    }
    AvatarWidgetState {
        id: letterOf

        name: pageModel.displayName
    }

    component SwatchCard: Column {
        id: card

        required property string heading
        required property string hint
        required property var swatches
        required property int selected
        required property string namePrefix

        signal chosen(int index)

        width: parent.width

        SettingsSectionHeader {
            text: card.heading
        }
        Rectangle {
            x: Theme.spacing.lg
            width: parent.width - 2 * Theme.spacing.lg
            height: swatchFlow.implicitHeight + 2 * Theme.spacing.lg
            radius: Theme.radius.md
            color: Theme.profile.sectionFill

            Flow {
                id: swatchFlow

                x: Theme.spacing.lg
                y: Theme.spacing.lg
                width: parent.width - 2 * Theme.spacing.lg
                spacing: Theme.appearance.swatchSpacing

                Repeater {
                    model: card.swatches

                    SwatchButton {
                        required property var modelData
                        required property int index

                        objectName: card.namePrefix + index
                        colors: modelData
                        selected: index === card.selected
                        Accessible.name: card.heading + " " + (index + 1)
                        onClicked: card.chosen(index)
                    }
                }
            }
        }
        AppText {
            x: Theme.spacing.lg
            width: parent.width - 2 * Theme.spacing.lg
            topPadding: Theme.spacing.sm
            text: card.hint
            wrapMode: Text.Wrap
            color: Theme.colors.textSecondary
            font: Theme.bodySmall.font
        }
    }

    Flickable {
        id: list

        objectName: "personalizationList"
        anchors.top: parent.top
        anchors.bottom: saveBar.top
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: content.implicitHeight
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: content

            width: list.width
            topPadding: Theme.spacing.lg
            bottomPadding: Theme.spacing.lg

            Item {
                objectName: "personalizationPreview"
                x: Theme.spacing.lg
                width: parent.width - 2 * Theme.spacing.lg
                height: Theme.appearance.headerHeight

                RoundedGradientBox {
                    objectName: "previewBackground"
                    anchors.fill: parent
                    radius: Theme.radius.lg
                    colors: pageModel.backgroundColors
                }
                WallpaperPattern {
                    anchors.fill: parent
                    anchors.margins: Theme.radius.lg / 3
                    opacity: Theme.appearance.headerPatternOpacity
                }
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.spacing.lg
                    spacing: Theme.spacing.md

                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Theme.appearance.avatarSize
                        height: width

                        SoftShadow {
                            anchors.fill: parent
                            radius: width / 2
                            blur: 10
                            offsetY: 2
                            color: Theme.appearance.nameShadow
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: Theme.appearance.avatarRing
                        }
                        Rectangle {
                            objectName: "previewLetterCircle"
                            anchors.centerIn: parent
                            width: parent.width - 2 * Theme.appearance.avatarRingWidth
                            height: width
                            radius: width / 2
                            color: pageModel.backgroundColors[0] ?? "transparent"

                            AppText {
                                objectName: "previewLetter"
                                anchors.centerIn: parent
                                text: letterOf.letter
                                color: Theme.appearance.onAccent
                                font.pixelSize: parent.width * 0.4
                                font.weight: Font.DemiBold
                            }
                        }
                        MediaImage {
                            objectName: "previewAvatar"
                            anchors.centerIn: parent
                            width: parent.width - 2 * Theme.appearance.avatarRingWidth
                            height: width
                            radius: width / 2
                            showsSpinner: false
                            fillMode: Image.PreserveAspectCrop
                            source: pageModel.avatarUrl
                            // The letter shows while the picture loads, and when it fails.
                            visible: pageModel.avatarUrl.length > 0 && status === Image.Ready
                        }
                    }
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(parent.width, pageModel.nameColors.length > 1 ? gradientName.implicitWidth : plainName.implicitWidth)
                        height: plainName.implicitHeight

                        // The soft shadow under either form of the name.
                        AppText {
                            y: 1
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: pageModel.displayName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Theme.appearance.nameShadow
                            font: plainName.font
                        }
                        AppText {
                            id: plainName

                            objectName: "previewName"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            visible: pageModel.nameColors.length === 1
                            text: pageModel.displayName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: pageModel.nameColors[0] ?? Theme.colors.textPrimary
                            font.pixelSize: Theme.appearance.nameSize
                            font.bold: true
                        }
                        GradientNameText {
                            id: gradientName

                            objectName: "previewGradientName"
                            width: parent.width
                            visible: pageModel.nameColors.length > 1
                            text: pageModel.displayName
                            font: plainName.font
                            maximumLineCount: 1
                            startColor: pageModel.nameColors[0] ?? "transparent"
                            endColor: pageModel.nameColors[pageModel.nameColors.length - 1] ?? "transparent"
                        }
                    }
                }
            }
            SwatchCard {
                heading: pageModel.texts.profile_background ?? ""
                hint: pageModel.texts.profile_background_hint ?? ""
                swatches: pageModel.backgrounds
                selected: pageModel.selectedBackground
                namePrefix: "backgroundSwatch_"
                onChosen: index => pageModel.selectBackground(index)
            }
            SwatchCard {
                heading: pageModel.texts.nickname_color ?? ""
                hint: pageModel.texts.nickname_color_hint ?? ""
                swatches: pageModel.names
                selected: pageModel.selectedName
                namePrefix: "nameSwatch_"
                onChosen: index => pageModel.selectName(index)
            }
        }
    }

    Rectangle {
        id: saveBar

        anchors.bottom: parent.bottom
        width: parent.width
        height: saveButton.implicitHeight + 2 * Theme.spacing.md
        color: Theme.colors.surface

        PrimaryButton {
            id: saveButton

            objectName: "personalizationSave"
            x: Theme.spacing.lg
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * Theme.spacing.lg
            fill: Theme.appearance.accent
            text: pageModel.texts.save ?? ""
            Accessible.name: pageModel.texts.save ?? ""
            busy: pageModel.saving
            onClicked: pageModel.save()
        }
    }
}

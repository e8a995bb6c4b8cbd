pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The settings home: the profile card, four groups of entries and the version footer, one
// scrolling list under a pinned title. In the desktop sidebar (embedded) most entries open
// their page in the shell's right panel; routed, they push it over the whole window.
AppPage {
    id: root

    required embedded

    objectName: "settingsPage"
    viewModel: pageModel
    title: pageModel.title
    centerTitle: true
    hasBack: false
    color: Theme.colors.surfaceGrouped

    SettingsViewModel {
        id: pageModel

        embedded: root.embedded
    }

    function openEntry(key: string) {
        const sheet = pageModel.open(key)
        if (sheet === "language")
            languageSheet.open()
        else if (sheet === "theme")
            themeSheet.open()
        else if (sheet === "about")
            aboutSheet.open()
    }

    Flickable {
        id: list

        objectName: "settingsList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: content.implicitHeight
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: content

            x: Theme.spacing.lg
            width: list.width - 2 * Theme.spacing.lg
            topPadding: Theme.spacing.sm
            bottomPadding: Theme.spacing.xl + (root.embedded ? Theme.settingsHome.embeddedBottomSpace : 0)
            spacing: Theme.spacing.lg

            UserProfileCard {
                width: content.width
                embedded: root.embedded
                backdropSource: root
            }

            Repeater {
                model: pageModel.groups

                Rectangle {
                    id: group

                    required property var modelData

                    width: content.width
                    height: rows.implicitHeight
                    radius: Theme.settingsHome.groupRadius
                    color: Theme.colors.surface
                    clip: true

                    Column {
                        id: rows

                        width: parent.width

                        Repeater {
                            model: group.modelData.rows

                            Column {
                                id: entry

                                required property var modelData
                                required property int index

                                width: rows.width

                                RowDivider {
                                    inset: Theme.spacing.lg + Theme.spacing.xl + Theme.spacing.lg
                                    visible: entry.index > 0
                                }
                                SettingsValueRow {
                                    objectName: "settingsEntry_" + entry.modelData.key
                                    width: parent.width
                                    text: entry.modelData.title
                                    value: entry.modelData.value
                                    glyph: entry.modelData.glyph
                                    glyphBadge: entry.modelData.badge
                                    onClicked: root.openEntry(entry.modelData.key)
                                }
                            }
                        }
                    }
                }
            }

            AppText {
                objectName: "settingsFooter"
                width: content.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: pageModel.footer
                font: Theme.bodySmall.font
                color: Theme.settingsHome.footerText
            }
        }
    }

    SelectionSheet {
        id: themeSheet

        objectName: "themeSheet"
        heading: pageModel.themeSheetTitle
        options: pageModel.themeOptions
        rowPrefix: "themeOption_"
        onChosen: index => pageModel.chooseTheme(index)
    }
    SelectionSheet {
        id: languageSheet

        objectName: "languageSheet"
        heading: pageModel.languageSheetTitle
        options: pageModel.languageOptions
        rowPrefix: "languageOption_"
        onChosen: index => pageModel.chooseLanguage(index)
    }
    AboutSheet {
        id: aboutSheet
    }
}

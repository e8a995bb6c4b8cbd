pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Kit
import Lanmere.Chat

// The member administration's two sheets: the actions on one member (titled with the name,
// the role below), and the mute durations that "禁言" opens. Each choice closes its sheet
// before the profile acts.
Item {
    id: sheets

    required property GroupProfileViewModel profile

    function open() {
        actionSheet.open()
    }

    ProfileActionSheet {
        id: actionSheet

        objectName: "groupMemberActionSheet"
        title: sheets.profile.sheetTitle
        message: sheets.profile.sheetSubtitle

        Repeater {
            model: sheets.profile.sheetItems

            ProfileActionSheetItem {
                required property var modelData

                objectName: "groupMemberAction"
                label: modelData.label
                isDestructive: modelData.destructive
                onClicked: {
                    actionSheet.close()
                    if (modelData.action === GroupProfileViewModel.Mute)
                        muteSheet.open()
                    else
                        sheets.profile.chooseMemberAction(modelData.action)
                }
            }
        }
    }

    ProfileActionSheet {
        id: muteSheet

        objectName: "groupMuteSheet"
        title: sheets.profile.muteSheetTitle

        Repeater {
            model: sheets.profile.muteOptions

            ProfileActionSheetItem {
                required property var modelData

                objectName: "groupMuteOption"
                label: modelData.label
                isDestructive: modelData.destructive
                onClicked: {
                    muteSheet.close()
                    sheets.profile.muteMember(modelData.minutes)
                }
            }
        }
    }
}

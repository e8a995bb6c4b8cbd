import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The end of a group's profile under its member rows: the members card's rounded end, then
// the one row the own role gives: "加入群组", "退出群组" or "解散群组".
Column {
    id: bottom

    required property GroupProfileViewModel profile

    signal leave
    signal dissolve

    bottomPadding: Theme.spacing.xl
    spacing: Theme.spacing.lg

    Item {
        width: parent.width
        height: Theme.profile.sectionRadius

        Rectangle {
            x: Theme.spacing.lg
            width: parent.width - 2 * Theme.spacing.lg
            height: parent.height
            radius: Theme.profile.sectionRadius
            color: Theme.profile.sectionFill

            Rectangle {
                width: parent.width
                height: parent.height / 2
                color: parent.color
            }
        }
    }

    ProfileSection {
        objectName: "groupBottomSection"
        visible: bottom.profile.bottomAction !== GroupProfileViewModel.None
        width: parent.width

        ProfileCell {
            objectName: "groupBottomRow"
            title: bottom.profile.bottomAction === GroupProfileViewModel.Join ? "加入群组"
                   : bottom.profile.bottomAction === GroupProfileViewModel.Dissolve ? "解散群组" : "退出群组"
            titleColor: bottom.profile.bottomAction === GroupProfileViewModel.Join ? Theme.colors.accent
                                                                                  : Theme.colors.destructive
            tappable: true
            onTapped: {
                if (bottom.profile.bottomAction === GroupProfileViewModel.Join)
                    bottom.profile.joinGroup()
                else if (bottom.profile.bottomAction === GroupProfileViewModel.Dissolve)
                    bottom.dissolve()
                else
                    bottom.leave()
            }
        }
    }
}

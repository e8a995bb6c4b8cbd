pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// A moment's detail: "动态详情" with a back arrow (the body alone in the desktop panel, which
// has its own bar), the moment and its comments scrolling above the comment bar, and the emoji
// panel sliding up under the bar. The moment's menu closes the page once an action went through. A tap on the body that no control takes closes the panel and
// lets go of the field.
AppPage {
    id: root

    required property moment moment
    required property bool showComments
    required property bool isDesktop

    objectName: "momentDetailPage"
    viewModel: pageModel
    hasTopBar: !root.isDesktop
    title: pageModel.title
    centerTitle: true
    color: Theme.momentPages.pageFill
    topBarColor: Theme.momentPages.pageFill

    MomentDetailViewModel {
        id: pageModel

        objectName: "momentDetailViewModel"
        moment: root.moment
        showComments: root.showComments
        isDesktop: root.isDesktop
        embedded: root.embedded
        onReleaseFocus: input.releaseFocus()
        onFocusRequested: input.focusField()
        onFieldTextRequested: text => input.setText(text)
    }
    MomentMenuHost {
        id: menuHost

        blurSource: root
        deleteFailureText: "删除失败"
        onSucceeded: pageModel.closePage()
    }

    Item {
        id: body

        objectName: "momentDetailBody"
        anchors.fill: parent

        TapHandler {
            objectName: "momentDetailBodyTap"
            onTapped: pageModel.bodyTapped()
        }

        Flickable {
            id: scroller

            objectName: "momentDetailScroller"
            width: parent.width
            height: input.y
            contentWidth: width
            contentHeight: Math.max(content.height, height)
            clip: true

            ScrollBar.vertical: ScrollBar {}

            // The scroller takes presses for itself: taps on its empty space come here.
            Item {
                width: scroller.width
                height: scroller.contentHeight

                TapHandler {
                    onTapped: pageModel.bodyTapped()
                }
            }

            Column {
                id: content

                width: scroller.width
                padding: Theme.spacing.md
                spacing: Theme.spacing.md

                MomentDetailContent {
                    objectName: "momentDetailContent"
                    width: content.width - 2 * content.padding
                    model: pageModel
                    onMenuRequested: at => menuHost.open(pageModel.moment, at)
                }
                MomentCommentSection {
                    objectName: "momentCommentSection"
                    width: content.width - 2 * content.padding
                    model: pageModel
                }
            }
        }

        MomentCommentInput {
            id: input

            width: parent.width
            y: panelArea.y - height
            model: pageModel
        }

        Item {
            id: panelArea

            objectName: "momentEmojiPanelArea"
            width: parent.width
            y: parent.height - height
            height: pageModel.showEmojiPanel ? Theme.momentPages.emojiPanelHeight : 0
            clip: height > 0

            Behavior on height {
                NumberAnimation { duration: Motion.duration(250); easing.type: Easing.OutCubic }
            }

            Repeater {
                model: pageModel.showEmojiPanel || panelArea.height > 0 ? 1 : 0

                EmojiPickerPanel {
                    objectName: "momentEmojiPanel"
                    width: panelArea.width
                    height: Theme.momentPages.emojiPanelHeight
                    onSelected: code => input.insert(code)
                }
            }
        }

        MomentHeartOverlay {
            objectName: "momentHeartOverlay"
            anchors.fill: parent
            model: pageModel
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// The moment search: a back arrow and the search box as the bar, then, by the search's state,
// the progress circle, the hot keywords, the empty view or the results as full moment cards.
AppPage {
    id: root

    required property bool isDesktop

    objectName: "momentSearchPage"
    viewModel: pageModel
    hasTopBar: false
    color: Theme.momentSearch.pageFill

    Keys.onEscapePressed: pageModel.back()

    MomentSearchViewModel {
        id: pageModel

        objectName: "momentSearchViewModel"
        isDesktop: root.isDesktop
        embedded: root.embedded
        onFocusRequested: box.takeFocus()
    }

    Item {
        id: bar

        objectName: "momentSearchBar"
        width: parent.width
        height: Theme.momentSearch.boxHeight + 2 * Theme.spacing.sm

        IconButton {
            id: backButton

            objectName: "momentSearchBack"
            x: Theme.spacing.xs
            anchors.verticalCenter: parent.verticalCenter
            icon.source: "qrc:/app/assets/icons/arrow_back.svg"
            icon.color: Theme.topBarForeground
            tip: "返回"
            onClicked: pageModel.back()
        }
        MomentSearchBox {
            id: box

            anchors.left: backButton.right
            anchors.leftMargin: Theme.spacing.xs
            anchors.right: parent.right
            anchors.rightMargin: Theme.momentSearch.sidePadding
            anchors.verticalCenter: parent.verticalCenter
            model: pageModel
        }
    }

    Item {
        id: content

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        AppSpinner {
            objectName: "momentSearchProgress"
            anchors.centerIn: parent
            width: Theme.spacing.xxl
            height: width
            visible: pageModel.body === "loading"
            color: Theme.momentSearch.accent
        }
        MomentSearchKeywords {
            anchors.fill: parent
            visible: pageModel.body === "keywords"
            keywords: pageModel.hotKeywords
            onChosen: keyword => pageModel.chooseKeyword(keyword)
        }
        MomentSearchEmpty {
            anchors.fill: parent
            visible: pageModel.body === "empty"
        }
        AppListView {
            objectName: "momentSearchResults"
            anchors.fill: parent
            visible: pageModel.body === "results"
            model: pageModel.results
            spacing: Theme.momentSearch.resultGap
            topMargin: Theme.spacing.sm
            bottomMargin: Theme.momentSearch.sidePadding
            leftMargin: Theme.momentSearch.sidePadding
            rightMargin: Theme.momentSearch.sidePadding

            delegate: MomentCard {
                id: card

                required property string momentId
                required property moment record

                objectName: "momentSearchCard_" + momentId
                width: ListView.view.width - 2 * Theme.momentSearch.sidePadding
                moment: card.record
                onLike: pageModel.toggleLike(card.momentId)
            }
        }
    }
}

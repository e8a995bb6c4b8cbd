pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Discover

// The discover tab: under the pinned title, the square card that leads to the moments feed,
// then the server's entries (a spinner during their first fetch). The column can always be
// dragged; there is no pull to refresh.
AppPage {
    id: root

    // In the desktop shell: the square card switches the rail instead of pushing the feed.
    required property bool isDesktop

    objectName: "discoverPage"
    viewModel: pageModel
    title: pageModel.title
    centerTitle: true
    hasBack: false
    color: Theme.discover.pageFill
    topBarColor: Theme.discover.pageFill

    DiscoverViewModel {
        id: pageModel

        objectName: "discoverViewModel"
        isDesktop: root.isDesktop
        embedded: root.embedded
    }

    Flickable {
        id: scroller

        objectName: "discoverScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        flickableDirection: Flickable.VerticalFlick
        clip: true

        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column

            x: Theme.discover.sideMargin
            width: scroller.width - 2 * Theme.discover.sideMargin
            topPadding: root.isDesktop ? Theme.discover.squareTopDesktop : Theme.discover.squareTop
            bottomPadding: Theme.discover.listBottom
            spacing: Theme.discover.gap

            SquareHeaderCard {
                width: column.width
                text: pageModel.squareTitle
                onClicked: pageModel.openSquare()
            }

            // The rest of the page, the spinner in its middle.
            Item {
                objectName: "discoverSpinnerArea"
                visible: pageModel.showSpinner
                width: column.width
                height: Math.max(0, scroller.height - y - column.bottomPadding)

                AppSpinner {
                    objectName: "discoverSpinner"
                    anchors.centerIn: parent
                }
            }

            Repeater {
                model: pageModel.entries

                DiscoverCard {
                    id: card

                    width: column.width
                    onClicked: pageModel.openEntry(card.entry.url)
                }
            }
        }
    }
}

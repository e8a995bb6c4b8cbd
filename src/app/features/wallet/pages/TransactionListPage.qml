import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// The ledger, newest first, a page at a time as the list nears its end.
AppPage {
    id: root

    objectName: "transactionListPage"
    viewModel: pageModel
    title: "交易记录"
    centerTitle: true
    color: Theme.walletHome.pageBackground

    TransactionListViewModel {
        id: pageModel

        objectName: "transactionListViewModel"
    }

    AppSpinner {
        objectName: "transactionsLoading"
        anchors.centerIn: parent
        width: 32
        height: 32
        visible: pageModel.loading
    }

    Column {
        objectName: "transactionsEmpty"
        anchors.centerIn: parent
        visible: pageModel.empty
        spacing: Theme.spacing.md

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.walletHome.iconTile * 1.5
            height: width
            glyph: "receipt_long"
            color: Theme.walletHome.caption
        }
        AppText {
            text: "暂无交易记录"
            color: Theme.walletHome.caption
        }
    }

    AppListView {
        id: list

        // Read at the call: a binding on them may not have caught up inside a change handler.
        function offset(): real {
            return list.contentY - list.originY
        }
        function maxOffset(): real {
            return Math.max(0, list.contentHeight - list.height)
        }
        property bool filling: false

        objectName: "transactionList"
        anchors.fill: parent
        Accessible.name: root.title
        visible: !pageModel.loading && !pageModel.empty
        model: pageModel.rows
        delegate: TransactionRow {}
        // The footer cannot be a bound component in this Qt, so it reaches the page's ids unqualified.
        // qmllint disable unqualified
        footer: Item {
            width: ListView.view ? ListView.view.width : 0
            height: pageModel.loadingMore ? Theme.spacing.xxl * 2 : 0

            AppSpinner {
                objectName: "transactionsMore"
                anchors.centerIn: parent
                width: 24
                height: 24
                visible: pageModel.loadingMore
            }
        }
        // qmllint enable unqualified

        // The sizes count once the rows that came are laid out, and not while the list is hidden.
        function checkFill() {
            if (list.filling || !list.visible || list.count === 0)
                return
            list.filling = true
            list.forceLayout()
            pageModel.checkFill(list.offset(), list.maxOffset())
            list.filling = false
        }

        // The scroll listener lives with the list; the view model ignores it once the page is closing.
        onContentYChanged: pageModel._onScroll(list.offset(), list.maxOffset())
        onContentHeightChanged: list.checkFill()
        onHeightChanged: list.checkFill()
        onVisibleChanged: list.checkFill()
    }

    PullToRefresh {
        target: list
        loading: pageModel.refreshing
        onRefresh: pageModel.refresh()
    }
}

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A page of the client, the same whether the router shows it or the desktop shell embeds it
// in a pane: an optional top bar (back, title, actions) over the page's content. Embedded, it
// has no back control and closing it asks the shell (the view model's close() takes care of
// both). It feeds its view model's hooks: inputsReady() once the page is made with its inputs,
// firstFrameShown() after its first frame, activated() then and each time it is shown again.
//
//     AppPage {
//         id: root
//         property string chatId
//         viewModel: pageModel
//         title: pageModel.title
//         actions: IconButton { ... }
//         SomeViewModel { id: pageModel; chatId: root.chatId; embedded: root.embedded }
//         ListView { anchors.fill: parent; ... }   // the content, under the top bar
//     }
//
// Built on Qt Quick alone (the back control loads with the first page that shows one), so the
// splash can be an AppPage without holding its first frame up.
FocusScope {
    id: root

    property ViewModel viewModel
    // A pane of the desktop shell rather than a page of the router.
    property bool embedded: false
    property string title
    // Whether the page offers a way back when it is routed; embedded pages never show one.
    property bool hasBack: true
    readonly property bool showsBack: hasBack && !embedded
    property bool hasTopBar: true
    property bool centerTitle: false
    property color color: Theme.background
    property color topBarColor: Theme.topBarBackground
    property color titleColor: Theme.topBarForeground
    // The back control's arrow; the title's colour unless set.
    property color backColor: titleColor
    // A line under the top bar; none while transparent.
    property color separatorColor: "transparent"
    // Above 0: the top bar's colour tints a blur of what lies behind it.
    property real topBarBlurSigma: 0
    // Items drawn behind the whole page, top bar included (a wallpaper).
    property alias backdrop: backdropArea.data
    // Items before the title (after the back control), before the centred title, and at the end.
    property alias leading: leadingRow.data
    property alias titleLeading: titleLeadingRow.data
    property alias actions: actionRow.data
    default property alias content: body.data
    readonly property alias topBar: topBar
    readonly property alias body: body
    // The page's own background with the backdrop's items: what translucent parts blur.
    readonly property alias backdropItem: backdropArea

    // The back control or key was used; the view model then closes the page.
    signal back
    // Embedded: the shell is asked to close this pane.
    signal closeRequested
    signal firstFrameShown
    signal activated

    function goBack() {
        if (!root.showsBack)
            return
        root.back()
        if (root.viewModel)
            root.viewModel.close()
    }

    Keys.onPressed: event => {
        if (root.showsBack && (event.key === Qt.Key_Escape || event.key === Qt.Key_Back
                               || event.matches(StandardKey.Back))) {
            event.accepted = true
            root.goBack()
        }
    }

    Component.onCompleted: {
        if (root.viewModel)
            root.viewModel.inputsReady()
    }
    onVisibleChanged: {
        if (root.visible && d.framed)
            d.activate()
    }

    QtObject {
        id: d

        property bool framed: false

        function frameSwapped() {
            if (d.framed)
                return
            d.framed = true
            root.firstFrameShown()
            if (root.viewModel)
                root.viewModel.firstFrameShown()
            d.activate()
        }

        function activate() {
            root.activated()
            if (root.viewModel)
                root.viewModel.activated()
        }
    }

    Connections {
        function onFrameSwapped() {
            d.frameSwapped()
        }

        target: root.Window.window
        enabled: !d.framed && root.visible && root.Window.window !== null
    }

    Connections {
        function onCloseRequested() {
            root.closeRequested()
        }

        target: root.viewModel
    }

    Rectangle {
        id: backdropArea

        anchors.fill: parent
        color: root.color
    }

    Item {
        id: body

        objectName: "pageBody"
        anchors.top: topBar.visible ? topBar.bottom : parent.top
        anchors.bottom: parent.bottom
        width: parent.width
    }

    FrostedBackdrop {
        objectName: "pageTopBarBlur"
        x: topBar.x
        y: topBar.y
        width: topBar.width
        height: topBar.height
        visible: topBar.visible
        source: backdropArea
        sigma: root.topBarBlurSigma
    }

    Rectangle {
        id: topBar

        objectName: "pageTopBar"
        visible: root.hasTopBar
        width: parent.width
        height: 56
        color: root.topBarColor

        Row {
            id: leadingRow

            x: root.showsBack ? 4 : 12
            height: parent.height
            spacing: Theme.spacing.xs

            Loader {
                id: backSlot

                anchors.verticalCenter: parent.verticalCenter
                active: root.showsBack
                visible: active
                source: "qrc:/Lanmere/Kit/widgets/AppPageBackButton.qml"
            }
        }

        Connections {
            function onClicked() {
                root.goBack()
            }

            target: backSlot.item
            ignoreUnknownSignals: true
        }

        // The back arrow follows the title unless the page colours it: a coloured top bar keeps it readable.
        Binding {
            target: backSlot.item
            property: "icon.color"
            value: root.backColor
            when: backSlot.item !== null
        }

        Row {
            id: titleLeadingRow

            anchors.right: titleText.left
            anchors.rightMargin: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xs
        }

        AppText {
            id: titleText

            readonly property real startX: leadingRow.width > 0 ? leadingRow.x + leadingRow.width + 4 : 16

            objectName: "pageTitle"
            x: root.centerTitle ? Math.round((parent.width - width) / 2) : startX
            width: root.centerTitle ? Math.min(implicitWidth, parent.width - 2 * Math.max(startX, actionRow.width + 16))
                                    : Math.max(0, actionRow.x - startX - (actionRow.width > 0 ? 8 : 4))
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            elide: Text.ElideRight
            color: root.titleColor
            font: Theme.titleLarge.font
        }

        Row {
            id: actionRow

            x: parent.width - width - 12
            height: parent.height
            spacing: Theme.spacing.xs
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            visible: root.separatorColor.a > 0
            color: root.separatorColor
        }
    }
}

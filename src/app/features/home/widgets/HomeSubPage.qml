import QtQuick

// One page the shell embeds, by its QML type name, with its inputs: the panel pages built
// here, every other page the shared placeholder until its own screen is built. New inputs
// reach the shown page; another page name builds that page.
Loader {
    id: root

    property string page
    property var inputs: ({})

    signal closeRequested

    readonly property var builtPages: ({
        "ChatPage": "qrc:/app/features/chat/pages/chat_page/ChatPage.qml",
        "DesktopSettingsPanel": "qrc:/app/features/home/pages/DesktopSettingsPanel.qml",
        "DesktopSearchPanel": "qrc:/app/features/home/pages/DesktopSearchPanel.qml",
        "DesktopSearchUsersPanel": "qrc:/app/features/home/pages/DesktopSearchUsersPanel.qml",
        "ChatDetailPage": "qrc:/app/features/chat/pages/chat_detail_page/ChatDetailPage.qml",
        "DesktopDynamicAboutPanel": "qrc:/app/features/home/pages/DesktopDynamicAboutPanel.qml"
    })
    readonly property bool isBuilt: builtPages[page] !== undefined

    function properties(): var {
        return isBuilt ? Object.assign({}, inputs) : { pageName: page, inputs: inputs }
    }

    function show() {
        if (page.length === 0) {
            source = ""
            return
        }
        setSource(isBuilt ? builtPages[page] : "qrc:/app/shared/widgets/PlaceholderPage.qml", properties())
    }

    // The page name and its inputs change in one step: build once both are in.
    onPageChanged: rebuild.restart()
    onInputsChanged: {
        if (!item)
            return
        // During a switch the page name may change after the inputs: skip what the shown page
        // does not take, the new page gets its inputs when it is built.
        const values = properties()
        for (const name of Object.keys(values)) {
            if (name in item)
                item[name] = values[name]
        }
    }
    Component.onCompleted: show()

    Timer {
        id: rebuild

        interval: 0
        onTriggered: root.show()
    }

    Connections {
        function onCloseRequested() {
            root.closeRequested()
        }

        target: root.item
        ignoreUnknownSignals: true
    }
}

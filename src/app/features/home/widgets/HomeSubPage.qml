import QtQuick
import Lanmere.Core

// One page the shell embeds, by its registered name, with its inputs: the page registry gives
// what to create (the page, or the shared placeholder while it is still to be built). New
// inputs reach the shown page; another page name builds that page.
Loader {
    id: root

    property string page
    property var inputs: ({})
    // The page the shown item was built for.
    property string shownPage

    signal closeRequested

    function show() {
        shownPage = page
        if (page.length === 0) {
            source = ""
            return
        }
        const built = Pages.build(page, inputs)
        setSource(built.file, built.properties)
    }

    // The page name and its inputs change in one step, in either order, and a pane may make
    // this loader before its inputs are in: once they all are, the page is built, another page
    // is built, or the shown page takes every new input.
    function sync() {
        if (page !== shownPage) {
            show()
            return
        }
        if (!item)
            return
        const properties = Pages.build(page, inputs).properties
        for (const name of Object.keys(properties))
            item[name] = properties[name]
    }

    onPageChanged: pending.restart()
    onInputsChanged: pending.restart()
    Component.onCompleted: pending.restart()

    Timer {
        id: pending

        interval: 0
        onTriggered: root.sync()
    }

    Connections {
        function onCloseRequested() {
            root.closeRequested()
        }

        target: root.item
        ignoreUnknownSignals: true
    }
}

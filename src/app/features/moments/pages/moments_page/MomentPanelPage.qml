import QtQuick
import Lanmere.Core

// A page of the registry inside a moments panel, made once with its inputs: a panel showing
// another subject is a new panel.
Loader {
    id: root

    required property string page
    required property var inputs

    Component.onCompleted: {
        const built = Pages.build(root.page, root.inputs)
        root.setSource(built.file, built.properties)
    }
}

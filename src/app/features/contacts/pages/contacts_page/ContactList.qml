import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The contact rows under their letters. Not a bound-component file: the list makes its section
// headers outside the context of the file that declares them.
AppListView {
    readonly property real sectionHeight: Theme.contacts.sectionHeaderHeight

    section.property: "section"
    section.delegate: ContactSectionHeader {}
}

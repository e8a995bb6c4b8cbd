import QtQuick
import Lanmere.Home

// The right panel's find-and-add page: the contacts' user search in its embedded form, built
// through the page registry like every page the shell shows from another area.
HomeSubPage {
    page: "NewContactPage"
    inputs: ({
            "embedded": true
        })
}

import QtQuick
import Lanmere.Home

// The right panel's global search: the conversations' search page in its embedded form, built
// through the page registry like every page the shell shows from another area.
HomeSubPage {
    page: "SearchPage"
    inputs: ({
            "embedded": true
        })
}

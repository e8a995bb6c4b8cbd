import QtQuick
import app

// The right panel's global search: the search page in its embedded form (the shared
// placeholder until that page is built).
PlaceholderPage {
    pageName: "SearchPage"
    inputs: ({ embedded: true })
}

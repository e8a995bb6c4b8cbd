import QtQuick
import Lanmere.Kit

// The right panel's find-and-add page in its embedded form (the shared placeholder until that
// page is built).
PlaceholderPage {
    pageName: "NewContactPage"
    inputs: ({ embedded: true })
}

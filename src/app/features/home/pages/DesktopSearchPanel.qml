import QtQuick
import app

// The right panel's global search: the search page in its embedded form.
SearchPage {
    embedded: true
}

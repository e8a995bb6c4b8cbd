import QtQuick
import Lanmere.ProbeOne

// A view of the same name as the other probe module's, showing the probe of its own module.
Text {
    text: "one:" + probe.origin

    Probe {
        id: probe
    }
}

import QtQuick
import Lanmere.ProbeTwo

// A view of the same name as the other probe module's, showing the probe of its own module.
Text {
    text: "two:" + probe.origin

    Probe {
        id: probe
    }
}

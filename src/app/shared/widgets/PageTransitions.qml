import QtQuick
import app

// The root stack's page kinds (the router's PageKind) as motions: for the page that comes in
// (enter) and the page it covers (exit), going forward (push) and back (pop), the properties
// that animate. A page with nothing listed takes its place at once; a covered page stays in
// view until the step ends. Lengths go through Motion, so tests see end states at once.
QtObject {
    id: root

    // The stack the pages move in; slides are measured on it.
    required property Item view

    function move(property: string, from: real, to: real, milliseconds: int, curve: int): var {
        return { property: property, from: from, to: to, duration: Motion.duration(milliseconds), curve: curve }
    }

    function forKind(kind: int): var {
        const width = view.width
        const height = view.height
        switch (kind) {
        case Router.IOSPage:
            // Slides in from the side over the page it pushes a third aside.
            return {
                pushEnter: [move("x", width, 0, 400, Easing.OutCubic)],
                pushExit: [move("x", 0, -width * 0.3, 400, Easing.OutCubic)],
                popEnter: [move("x", -width * 0.3, 0, 400, Easing.OutCubic)],
                popExit: [move("x", 0, width, 400, Easing.OutCubic)]
            }
        case Router.IOSModalPage:
            // A full-screen dialog: rises from below over the page it covers.
            return {
                pushEnter: [move("y", height, 0, 400, Easing.OutCubic)],
                pushExit: [],
                popEnter: [],
                popExit: [move("y", 0, height, 400, Easing.InCubic)]
            }
        case Router.FadeTransition:
            // 300 ms in and out, ease-in-out.
            return {
                pushEnter: [move("opacity", 0, 1, 300, Easing.InOutQuad)],
                pushExit: [],
                popEnter: [],
                popExit: [move("opacity", 1, 0, 300, Easing.InOutQuad)]
            }
        case Router.CallTransition:
            // Rises 15 % of its height while it fades in (350 ms, ease-out-cubic) and goes back
            // the same way (300 ms, ease-in-cubic).
            return {
                pushEnter: [move("y", height * 0.15, 0, 350, Easing.OutCubic),
                            move("opacity", 0, 1, 350, Easing.OutCubic)],
                pushExit: [],
                popEnter: [],
                popExit: [move("y", 0, height * 0.15, 300, Easing.InCubic),
                          move("opacity", 1, 0, 300, Easing.InCubic)]
            }
        default:
            return { pushEnter: [], pushExit: [], popEnter: [], popExit: [] }
        }
    }
}

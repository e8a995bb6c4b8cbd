import QtQuick
import Lanmere.Core

// The root stack's page kinds (the router's PageKind) as motions: for the page that comes in
// (enter) and the page it covers (exit), going forward (push) and back (pop), and for the scrim
// of a see-through page (scrimIn, scrimOut), the properties that animate. A page with nothing
// listed takes its place at once; a covered page stays in view until the step ends. Lengths
// go through Motion, so tests see end states at once.
QtObject {
    id: root

    // The stack the pages move in; slides are measured on it.
    required property Item view

    function move(property: string, from: real, to: real, milliseconds: int, curve: int): var {
        return { property: property, from: from, to: to, duration: Motion.duration(milliseconds), curve: curve }
    }

    // Where a page that slides in from `edge` starts: {property, offset}.
    function offscreen(edge: int): var {
        switch (edge) {
        case Qt.TopEdge:
            return { property: "y", offset: -view.height }
        case Qt.LeftEdge:
            return { property: "x", offset: -view.width }
        case Qt.RightEdge:
            return { property: "x", offset: view.width }
        default:
            return { property: "y", offset: view.height }
        }
    }

    // `edge` counts for SeeThroughSlide.
    function forKind(kind: int, edge: int): var {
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
        case Router.SeeThroughFade:
            // The page below stays in place; the page and its scrim fade in and out together.
            return {
                pushEnter: [move("opacity", 0, 1, 300, Easing.Linear)],
                pushExit: [],
                popEnter: [],
                popExit: [move("opacity", 1, 0, 300, Easing.Linear)],
                scrimIn: [move("opacity", 0, 1, 300, Easing.Linear)],
                scrimOut: [move("opacity", 1, 0, 300, Easing.Linear)]
            }
        case Router.SeeThroughSlide: {
            // Slides in from its edge over the page below while the scrim fades in; leaves the
            // same way.
            const from = offscreen(edge)
            return {
                pushEnter: [move(from.property, from.offset, 0, 300, Easing.OutCubic)],
                pushExit: [],
                popEnter: [],
                popExit: [move(from.property, 0, from.offset, 300, Easing.InCubic)],
                scrimIn: [move("opacity", 0, 1, 300, Easing.Linear)],
                scrimOut: [move("opacity", 1, 0, 300, Easing.Linear)]
            }
        }
        default:
            return { pushEnter: [], pushExit: [], popEnter: [], popExit: [] }
        }
    }
}

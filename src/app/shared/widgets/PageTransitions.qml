import QtQuick
import app

// The root stack's page kinds as transitions (the router's PageKind). Lengths go through
// Motion, so tests see end states at once. The page that moves in (or, going back, out) is
// put above the other one: a replace would otherwise leave the old page on top.
QtObject {
    id: root

    // The stack the pages move in; slides are measured on it.
    required property Item view

    // The standard page: slides in from the side over the page it pushes a third aside.
    readonly property PageTransition iosPage: PageTransition {
        pushEnter: Transition {
            PropertyAction { property: "z"; value: 1 }
            XAnimator { from: root.view.width; to: 0; duration: Motion.duration(400); easing.type: Easing.OutCubic }
        }
        pushExit: Transition {
            PropertyAction { property: "z"; value: 0 }
            XAnimator { from: 0; to: -root.view.width * 0.3; duration: Motion.duration(400); easing.type: Easing.OutCubic }
        }
        popEnter: Transition {
            PropertyAction { property: "z"; value: 0 }
            XAnimator { from: -root.view.width * 0.3; to: 0; duration: Motion.duration(400); easing.type: Easing.OutCubic }
        }
        popExit: Transition {
            PropertyAction { property: "z"; value: 1 }
            XAnimator { from: 0; to: root.view.width; duration: Motion.duration(400); easing.type: Easing.OutCubic }
        }
    }

    // The standard page as a full-screen dialog: rises from below over the page it covers.
    readonly property PageTransition iosModalPage: PageTransition {
        pushEnter: Transition {
            PropertyAction { property: "z"; value: 1 }
            YAnimator { from: root.view.height; to: 0; duration: Motion.duration(400); easing.type: Easing.OutCubic }
        }
        pushExit: Transition {
            PropertyAction { property: "z"; value: 0 }
            PauseAnimation { duration: Motion.duration(400) }
        }
        popEnter: Transition {
            PropertyAction { property: "z"; value: 0 }
        }
        popExit: Transition {
            PropertyAction { property: "z"; value: 1 }
            YAnimator { from: 0; to: root.view.height; duration: Motion.duration(400); easing.type: Easing.InCubic }
        }
    }

    // 300 ms in and out, ease-in-out.
    readonly property PageTransition fade: PageTransition {
        pushEnter: Transition {
            PropertyAction { property: "z"; value: 1 }
            OpacityAnimator { from: 0; to: 1; duration: Motion.duration(300); easing.type: Easing.InOutQuad }
        }
        pushExit: Transition {
            PropertyAction { property: "z"; value: 0 }
            PauseAnimation { duration: Motion.duration(300) }
        }
        popEnter: Transition {
            PropertyAction { property: "z"; value: 0 }
        }
        popExit: Transition {
            PropertyAction { property: "z"; value: 1 }
            OpacityAnimator { from: 1; to: 0; duration: Motion.duration(300); easing.type: Easing.InOutQuad }
        }
    }

    // The call page: rises 15 % of its height while it fades in (350 ms, ease-out-cubic) and
    // goes back the same way (300 ms, ease-in-cubic).
    readonly property PageTransition call: PageTransition {
        pushEnter: Transition {
            PropertyAction { property: "z"; value: 1 }
            ParallelAnimation {
                YAnimator { from: root.view.height * 0.15; to: 0; duration: Motion.duration(350); easing.type: Easing.OutCubic }
                OpacityAnimator { from: 0; to: 1; duration: Motion.duration(350); easing.type: Easing.OutCubic }
            }
        }
        pushExit: Transition {
            PropertyAction { property: "z"; value: 0 }
            PauseAnimation { duration: Motion.duration(350) }
        }
        popEnter: Transition {
            PropertyAction { property: "z"; value: 0 }
        }
        popExit: Transition {
            PropertyAction { property: "z"; value: 1 }
            ParallelAnimation {
                YAnimator { from: 0; to: root.view.height * 0.15; duration: Motion.duration(300); easing.type: Easing.InCubic }
                OpacityAnimator { from: 1; to: 0; duration: Motion.duration(300); easing.type: Easing.InCubic }
            }
        }
    }

    // Pages that appear and leave at once.
    readonly property PageTransition none: PageTransition {
        pushEnter: Transition {
            PropertyAction { property: "z"; value: 1 }
        }
        pushExit: Transition {
            PropertyAction { property: "z"; value: 0 }
        }
        popEnter: Transition {
            PropertyAction { property: "z"; value: 0 }
        }
        popExit: Transition {
            PropertyAction { property: "z"; value: 1 }
        }
    }

    function forKind(kind: int): PageTransition {
        switch (kind) {
        case Router.IOSPage: return iosPage
        case Router.IOSModalPage: return iosModalPage
        case Router.FadeTransition: return fade
        case Router.CallTransition: return call
        default: return none
        }
    }
}

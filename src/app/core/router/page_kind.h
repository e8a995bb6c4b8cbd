#pragma once

namespace lanmere {

// How a page enters and leaves the root stack; the root view turns each into its transition.
enum class PageKind {
    IOSPage, // the standard page: slides in from the side
    IOSModalPage, // the standard page shown as a full-screen dialog: rises from below
    FadeTransition, // 300 ms fade in and out, ease-in-out
    NoTransition, // appears and leaves at once
    CallTransition, // 350 ms in, 300 ms out: rises 15 % of its height while fading in
};

} // namespace lanmere

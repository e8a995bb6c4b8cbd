#pragma once

#include <QtCore/qnamespace.h>

namespace lanmere {

// How a page enters and leaves the root stack; the root view turns each into its transition.
enum class PageKind {
    IOSPage, // the standard page: slides in from the side
    IOSModalPage, // the standard page shown as a full-screen dialog: rises from below
    FadeTransition, // 300 ms fade in and out, ease-in-out
    NoTransition, // appears and leaves at once
    CallTransition, // 350 ms in, 300 ms out: rises 15 % of its height while fading in
    SeeThroughFade, // see-through (SeeThrough): fades in and out, 300 ms
    SeeThroughSlide, // see-through: slides in from its edge and back out to it, 300 ms, ease-out cubic
};

// How a see-through page stands over the page below it, which stays drawn.
struct SeeThrough
{
    qreal dim = 0; // black at this opacity between the two pages; 0 draws nothing there
    bool tapOutsideCloses = false; // a tap on the page below pops this one
    Qt::Edge edge = Qt::BottomEdge; // where SeeThroughSlide enters from

    bool operator==(const SeeThrough &) const = default;
};

constexpr bool isSeeThrough(PageKind kind)
{
    return kind == PageKind::SeeThroughFade || kind == PageKind::SeeThroughSlide;
}

} // namespace lanmere

#pragma once

#include <QtGlobal>

namespace lanmere::heart_overlay {

constexpr int kDurationMs = 600;

// The eased value t of the overlay's linear progress (0 … 1): an elastic ease-out, which
// overshoots 1 before it settles.
qreal eased(qreal progress);
// The heart's scale at t: t itself, kept within 0 … 1.2.
qreal scale(qreal t);
// Fully shown up to t = 0.8, then gone by t = 1.
qreal opacity(qreal t);

} // namespace lanmere::heart_overlay

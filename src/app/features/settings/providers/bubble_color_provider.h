#pragma once

#include "core/state/provider.h"

namespace lanmere {

class BubbleColorNotifier;

// The chosen bubble colours, kept for the container's life (watchers redraw on every change).
extern const Provider<BubbleColorNotifier> bubbleColorProvider;

} // namespace lanmere

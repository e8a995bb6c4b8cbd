#include "features/settings/providers/bubble_color_provider.h"

#include "features/settings/providers/bubble_color_notifier.h"

namespace lanmere {

const Provider<BubbleColorNotifier> bubbleColorProvider{
    "bubbleColor", [](ProviderContainer &) { return std::make_shared<BubbleColorNotifier>(); }};

} // namespace lanmere

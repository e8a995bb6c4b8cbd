/*
 * Builds the bubble colour notifier on the platform's preferences; its constructor has loaded the
 * stored colours before a reader gets it.
 */
#include "features/settings/providers/bubble_color_provider.h"

#include "core/platform/platform.h"
#include "features/settings/providers/bubble_color_notifier.h"

namespace lanmere {

const Provider<BubbleColorNotifier> bubbleColorProvider{
    "bubbleColor", [](ProviderContainer &) { return std::make_shared<BubbleColorNotifier>(Platform::preferences()); }};

} // namespace lanmere

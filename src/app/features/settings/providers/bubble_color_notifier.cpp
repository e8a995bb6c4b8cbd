#include "features/settings/providers/bubble_color_notifier.h"

namespace lanmere {

BubbleColorNotifier::BubbleColorNotifier(QObject *parent) : Notifier<BubbleColors>(BubbleColors{}, parent) {}

} // namespace lanmere

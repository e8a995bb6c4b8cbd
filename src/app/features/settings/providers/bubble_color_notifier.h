#pragma once

#include "core/state/notifier.h"
#include "features/settings/providers/bubble_colors.h"

namespace lanmere {

// The bubble colours every conversation view draws with; the defaults until the appearance
// settings choose others.
class BubbleColorNotifier : public Notifier<BubbleColors>
{
    Q_OBJECT
public:
    explicit BubbleColorNotifier(QObject *parent = nullptr);
};

} // namespace lanmere

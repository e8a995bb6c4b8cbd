#pragma once

#include "core/state/provider.h"

namespace lanmere {

// Keeps the screen from blanking while a call's media room is joined. Holding twice is one
// hold; releasing without a hold does nothing. Without the platform facility it does nothing.
class KeepAwake
{
public:
    virtual ~KeepAwake() = default;

    virtual void enable() = 0;
    virtual void disable() = 0;
};

extern const Provider<KeepAwake> keepAwakeProvider;

} // namespace lanmere

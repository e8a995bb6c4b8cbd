#pragma once

#include "core/platform/keep_awake.h"

namespace lanmere::testing {

// Keep-awake that only records: whether the screen is held now, and how often it was asked.
class FakeKeepAwake final : public KeepAwake
{
public:
    void enable() override
    {
        ++enables;
        held = true;
    }
    void disable() override
    {
        if (held)
            ++releases;
        held = false;
    }

    bool held = false;
    int enables = 0;
    int releases = 0; // of a hold
};

} // namespace lanmere::testing

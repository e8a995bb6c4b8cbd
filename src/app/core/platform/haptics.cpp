/*
 * Hands out the installed haptics, or a shared instance that does nothing.
 */
#include "haptics.h"

namespace lanmere {

namespace {

class DesktopHaptics final : public Haptics
{
public:
    void lightImpact() override {}
    void mediumImpact() override {}
    void heavyImpact() override {}
    void selectionClick() override {}
};

Haptics *g_installed = nullptr;

} // namespace

Haptics &Haptics::system()
{
    static DesktopHaptics desktop;
    return g_installed ? *g_installed : desktop;
}

void Haptics::setSystem(Haptics *haptics)
{
    // Only the pointer is kept, so reset it before destroying the object.
    g_installed = haptics;
}

} // namespace lanmere

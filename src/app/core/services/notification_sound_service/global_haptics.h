#pragma once

namespace lanmere {

class ProviderContainer;

// Light, medium and selection haptics for screens, obeying the in-app vibration switch of the
// caller's container (a screen passes its view model's). Without a container they fire.
class GlobalHaptics
{
public:
    static void light(ProviderContainer *container = nullptr);
    static void medium(ProviderContainer *container = nullptr);
    static void selection(ProviderContainer *container = nullptr);

private:
    static bool shouldVibrate(ProviderContainer *container);
};

} // namespace lanmere

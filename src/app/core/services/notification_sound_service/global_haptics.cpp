/*
 * Sends a haptic pulse to the system haptics once shouldVibrate agrees. The setting is read afresh
 * on each call, so a changed switch counts from the next pulse; the switches for single
 * notification kinds play no part.
 */
#include "global_haptics.h"

#include "core/platform/haptics.h"
#include "core/services/notification_sound_service/notification_sound_service.h"
#include "core/state/provider_container.h"

namespace lanmere {

void GlobalHaptics::light(ProviderContainer *container)
{
    if (shouldVibrate(container))
        Haptics::system().lightImpact();
}

void GlobalHaptics::medium(ProviderContainer *container)
{
    if (shouldVibrate(container))
        Haptics::system().mediumImpact();
}

void GlobalHaptics::selection(ProviderContainer *container)
{
    if (shouldVibrate(container))
        Haptics::system().selectionClick();
}

bool GlobalHaptics::shouldVibrate(ProviderContainer *container)
{
    if (!container)
        return true;
    return container->read(notificationSoundServiceProvider)->state().inAppVibrate;
}

} // namespace lanmere

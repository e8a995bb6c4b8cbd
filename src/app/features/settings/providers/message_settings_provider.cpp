/*
 * Builds the message settings notifier on the platform's preferences; its constructor has loaded
 * the stored values before a reader gets it.
 */
#include "features/settings/providers/message_settings_provider.h"

#include "core/platform/platform.h"
#include "features/settings/providers/message_settings_notifier.h"

namespace lanmere {

const Provider<MessageSettingsNotifier> messageSettingsProvider{
    "messageSettings",
    [](ProviderContainer &) { return std::make_shared<MessageSettingsNotifier>(Platform::preferences()); }};

} // namespace lanmere

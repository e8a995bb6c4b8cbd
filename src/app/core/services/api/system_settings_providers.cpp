/*
 * Wires the settings objects together: the REST client feeds the service, the service feeds the
 * settings notifier, and both id lists follow that one notifier. Each factory reads what it needs
 * from the container, so the lists share a single load of the settings.
 */
#include "system_settings_providers.h"

#include "core/services/api/api_client_provider.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_service.h"
#include "core/state/provider_container.h"

namespace lanmere {

const Provider<SystemSettingsService> systemSettingsServiceProvider{
    "systemSettingsService",
    [](ProviderContainer &container) {
        return std::make_shared<SystemSettingsService>(container.read(apiClientProvider));
    }};

const Provider<SystemSettingsNotifier> systemSettingsProvider{
    "systemSettings",
    [](ProviderContainer &container) {
        // Constructing the notifier already starts the first load or a background refresh.
        return std::make_shared<SystemSettingsNotifier>(container.read(systemSettingsServiceProvider));
    }};

const Provider<OfficialIdsNotifier> officialUsersProvider{
    "officialUsers",
    [](ProviderContainer &container) {
        // The selector must stay free of captures, since OfficialIdsNotifier keeps it as a plain
        // function pointer.
        return std::make_shared<OfficialIdsNotifier>(container.read(systemSettingsProvider),
                                                     [](const SystemSettings &s) { return s.officialUsers; });
    }};

const Provider<OfficialIdsNotifier> officialChatsProvider{
    "officialChats",
    [](ProviderContainer &container) {
        return std::make_shared<OfficialIdsNotifier>(container.read(systemSettingsProvider),
                                                     [](const SystemSettings &s) {
                                                         // Groups come first; an id present in both lists
                                                         // appears once, at its group position, because the
                                                         // notifier drops repeats.
                                                         return s.officialGroups + s.officialChannels;
                                                     });
    }};

} // namespace lanmere

/*
 * Defines the theme providers, each pairing a name with a factory that ignores its container
 * argument and builds the object from a platform service.
 */
#include "core/theme/theme_provider.h"

#include "core/platform/platform.h"
#include "core/platform/portal_color_scheme.h"
#include "core/platform/session_bus.h"
#include "core/theme/chat_background_notifier.h"
#include "core/theme/theme_mode_notifier.h"

namespace lanmere {

const Provider<ThemeModeNotifier> themeModeProvider{
    "themeMode",
    [](ProviderContainer &) { return std::make_shared<ThemeModeNotifier>(Platform::preferences()); }};

const Provider<ChatBackgroundNotifier> chatBackgroundProvider{
    "chatBackground",
    [](ProviderContainer &) { return std::make_shared<ChatBackgroundNotifier>(Platform::preferences()); }};

const Provider<SystemColorScheme> systemColorSchemeProvider{
    "systemColorScheme",
    [](ProviderContainer &) -> std::shared_ptr<SystemColorScheme> {
        // The lambda spells out its return type because make_shared yields a pointer to
        // PortalColorScheme, while the provider is declared for SystemColorScheme.
        return std::make_shared<PortalColorScheme>(sessionBusIfConfigured());
    }};

} // namespace lanmere

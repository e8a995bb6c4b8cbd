/*
 * Defines the four state holders behind the desktop shell, whose starting values mean no
 * conversation, no header data, section 0 and a closed panel.
 */
#include "features/home/pages/desktop_selection_providers.h"

namespace lanmere {

const Provider<Notifier<std::optional<QString>>> selectedChatIdProvider(
    "selectedChatId", [](ProviderContainer &) { return std::make_shared<Notifier<std::optional<QString>>>(); });

const Provider<Notifier<SelectedChatInfoRef>> selectedChatInfoProvider(
    "selectedChatInfo", [](ProviderContainer &) { return std::make_shared<Notifier<SelectedChatInfoRef>>(); });

const Provider<Notifier<int>> desktopNavIndexProvider(
    "desktopNavIndex", [](ProviderContainer &) { return std::make_shared<Notifier<int>>(0); });

// Needs a non-null starting value, because the home shell's view model dereferences this state
// unchecked.
const Provider<Notifier<DesktopProfileRef>> desktopProfileProvider("desktopProfile", [](ProviderContainer &) {
    return std::make_shared<Notifier<DesktopProfileRef>>(DesktopProfileInfo::closed());
});

} // namespace lanmere

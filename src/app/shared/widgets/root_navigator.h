#pragma once

namespace lanmere {

class ProviderContainer;

// Whether a root view is mounted to show what goes over every screen: the application-wide
// dialogs and the call pages. The root stack itself always exists (the router).
bool hasRootNavigator(ProviderContainer &container);

} // namespace lanmere

#pragma once

namespace lanmere {

class ProviderContainer;

// When the server demands a phone binding: the settings are forgotten and fetched again (the
// router's redirect then follows them), and a shown root view goes to "/bind-phone" unless it
// is there already. Installed once on the shared REST client; the container outlives it.
void bindPhoneRequiredRedirect(ProviderContainer &container);

} // namespace lanmere

#pragma once

namespace lanmere {

class ProviderContainer;

// Hands every token a refresh of the shared REST client brings to the realtime socket,
// which takes it and reconnects with it. Run once; the client owns the binding, so the
// container outlives it.
void bindApiTokenRefreshToWebSocket(ProviderContainer &container);

} // namespace lanmere

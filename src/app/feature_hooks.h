#pragma once

namespace lanmere {

class ProviderContainer;

// Registers every feature with the hooks the core offers (the session's sign-out steps, its
// avatar cache, the browser that message links open in). Runs once on each new container,
// before anything reads the session.
void installFeatureHooks(ProviderContainer &container);

} // namespace lanmere

#pragma once

class QQmlEngine;

namespace lanmere {

class ProviderContainer;

// Readies an engine for the "app" module: pairs it with the container (which must outlive every
// object the engine creates) and installs what its views rely on. The host and the screen tests
// both go through here, so tests run the views the way the client does.
void prepareAppEngine(QQmlEngine &engine, ProviderContainer &container);

} // namespace lanmere

#pragma once

class QQmlEngine;

namespace lanmere {

class ProviderContainer;

// Readies an engine for the app's QML modules: pairs it with the container (which must outlive
// every object the engine creates) and gives it the client's network access for remote images
// (web-only, over the one image disk cache), and installs the stored interface language, which
// then retranslates the engine on every change. The host and the screen tests
// both go through here, so tests run the views the way the client does.
void prepareAppEngine(QQmlEngine &engine, ProviderContainer &container);

} // namespace lanmere

#pragma once

class QObject;
class QQmlEngine;

namespace lanmere {

class ProviderContainer;

// Each QML engine works against exactly one provider container: the host pairs its engine with
// the application's container, a test pairs its own engine with a container full of fakes.
// The engine only points at the container (no ownership); the container must outlive every
// QML object the engine creates, so the owner destroys the engine's objects first.
void attachContainer(QQmlEngine &engine, ProviderContainer &container);

// The container attached to the engine, or nullptr.
ProviderContainer *containerOf(const QQmlEngine *engine);

// The container of the engine that created a QML object (through qmlEngine()). Without one it
// reports a QML warning naming the object's type and `who` and returns nullptr, so a type
// used in an engine without a container fails visibly instead of crashing.
ProviderContainer *requireContainer(const QObject *qmlObject, const char *who);

} // namespace lanmere

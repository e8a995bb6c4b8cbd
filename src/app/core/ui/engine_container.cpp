/*
 * Pairs an engine with its container through a small named child object of the engine, which holds
 * the pointer. attachContainer() creates or re-points that child, and the two lookups find it
 * again by name.
 */
#include "core/ui/engine_container.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQmlInfo>

#include "core/state/provider_container.h"

namespace lanmere {

namespace {

// Lives as a direct child of the engine, so the link ends with the engine.
class ContainerLink final : public QObject
{
public:
    ContainerLink(QQmlEngine &engine, ProviderContainer &container)
        : QObject(&engine)
        , container(&container)
    {
        // linkOf() searches for this exact name, so both literals must stay equal.
        setObjectName(QStringLiteral("lanmere.containerLink"));
    }

    ProviderContainer *container;
};

ContainerLink *linkOf(const QQmlEngine *engine)
{
    if (!engine)
        return nullptr;
    // findChild is not const but does not change the engine.
    return const_cast<QQmlEngine *>(engine)->findChild<ContainerLink *>(
        QStringLiteral("lanmere.containerLink"), Qt::FindDirectChildrenOnly);
}

} // namespace

void attachContainer(QQmlEngine &engine, ProviderContainer &container)
{
    // Re-pointing keeps a single link per engine; objects that already fetched the old container
    // keep it.
    if (ContainerLink *link = linkOf(&engine))
        link->container = &container;
    else
        new ContainerLink(engine, container);
}

ProviderContainer *containerOf(const QQmlEngine *engine)
{
    ContainerLink *link = linkOf(engine);
    return link ? link->container : nullptr;
}

ProviderContainer *requireContainer(const QObject *qmlObject, const char *who)
{
    // qmlEngine() gives null for an object that QML did not create, which leads to the plain
    // qWarning below.
    QQmlEngine *engine = qmlObject ? qmlEngine(qmlObject) : nullptr;
    if (ProviderContainer *container = containerOf(engine))
        return container;
    if (engine)
        qmlWarning(qmlObject) << who << ": this engine has no provider container attached";
    else
        qWarning("%s: created outside a QML engine, no provider container", who);
    return nullptr;
}

} // namespace lanmere

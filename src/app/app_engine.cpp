#include "app_engine.h"

#include "core/ui/engine_container.h"

namespace lanmere {

void prepareAppEngine(QQmlEngine &engine, ProviderContainer &container)
{
    attachContainer(engine, container);
}

} // namespace lanmere

#include "moment_notifier.h"

#include <memory>

#include "core/services/api/session_hooks.h"
#include "core/state/provider_container.h"

namespace lanmere {

MomentNotifier::MomentNotifier(QObject *parent) : Notifier<MomentState>(MomentState{}, parent) {}

void MomentNotifier::reset()
{
    setState(MomentState{});
    m_page = 1;
    m_likesInFlight.clear();
}

void MomentNotifier::hookIntoSession(SessionHooks &hooks)
{
    hooks.addSignOutHook([](ProviderContainer &container) {
        if (container.contains(momentProvider))
            container.read(momentProvider)->reset();
    });
}

const Provider<MomentNotifier> momentProvider{"moment", [](ProviderContainer &) {
    return std::make_shared<MomentNotifier>();
}};

} // namespace lanmere

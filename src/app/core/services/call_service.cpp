#include "core/services/call_service.h"

namespace lanmere {

CallService::CallService() = default;

CallService::~CallService() = default;

void CallService::restoreCall()
{
    setState(state().restored());
}

QCoro::Task<bool> CallService::restoreIncomingCallFromSystem()
{
    co_return false;
}

const Provider<CallService> callServiceProvider{"callService", [](ProviderContainer &) {
    return std::make_shared<CallService>();
}};

} // namespace lanmere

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

QCoro::Task<bool> CallService::startCall(QString, QString, std::optional<QString>, CallType)
{
    CallServiceState next = state();
    next.errorMessage = kUnavailableText;
    setState(std::move(next));
    co_return false;
}

QCoro::Task<bool> CallService::chooseVideoCamera()
{
    co_return true;
}

QCoro::Task<bool> prepareDesktopVideoCamera(std::shared_ptr<CallService> service, CallType type)
{
    if (type != CallType::Video || !service)
        co_return true;
    QCoro::Task<bool> choice = service->chooseVideoCamera();
    co_return co_await std::move(choice);
}

const Provider<CallService> callServiceProvider{"callService", [](ProviderContainer &) {
    return std::make_shared<CallService>();
}};

} // namespace lanmere

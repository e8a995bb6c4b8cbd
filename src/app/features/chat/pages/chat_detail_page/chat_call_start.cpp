/*
 * Takes a one-to-one call from the button press to the call page in a single coroutine. _startCall
 * launches run() detached, and run() goes through camera preparation, finding the peer, starting
 * the call and pushing the page, in that order. The object can go away during each wait, so run()
 * holds it through a QPointer and checks it, along with the page's mounted state, before going on.
 * A missing peer or a refused start ends in showFailure; a cancelled preparation ends silently.
 */
#include "features/chat/pages/chat_detail_page/chat_call_start.h"

#include "core/router/app_router.h"
#include "core/services/call_service.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/call/widgets/desktop_camera_call_setup.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

// The call page's place on the root stack, as the call pages bring it forward.
const QString kCallPage = QStringLiteral("CallPage");
const QString kCallRoute = QStringLiteral("/call");

} // namespace

ChatCallStart::ChatCallStart(ProviderContainer &container, ChatPageInputs inputs, ChatHeader &header, QObject *parent)
    : QObject(parent), m_container(container), m_inputs(std::move(inputs)), m_header(header)
{
}

ChatCallStart::~ChatCallStart() = default;

void ChatCallStart::_startCall(CallType type)
{
    startDetached(run(this, type));
}

QCoro::Task<> ChatCallStart::run(QPointer<ChatCallStart> self, CallType type)
{
    // No check is needed yet: _startCall passes a live object, and nothing has been awaited so
    // far.
    ProviderContainer &container = self->m_container;
    const std::shared_ptr<CallService> service = container.read(callServiceProvider);
    DesktopCameraCaller caller;
    caller.container = &container;
    caller.isShown = [self] { return self && self->isMounted(); };
    QCoro::Task<bool> prepare = prepareDesktopVideoCamera(std::move(caller), service, type);
    const bool prepared = co_await std::move(prepare);
    if (!prepared || !self || !self->isMounted())
        co_return;

    std::optional<Chat> details = self->m_header.details();
    std::optional<QString> peer = privatePeerId(details, self->m_header.sources().row);
    if (!peer) {
        // Not loaded yet: the details may still name the peer. The chat id is no user id, so
        // it is never called in the peer's place.
        const std::shared_ptr<FetchedValue<std::optional<Chat>>> holder =
            container.read(chatDetailProvider(self->m_inputs.chatId));
        QCoro::Task<std::optional<Chat>> loading = holder->value();
        details = co_await std::move(loading);
        if (!self || !self->isMounted())
            co_return;
        // The header's row is read again, since it may have changed during the wait.
        peer = privatePeerId(details, self->m_header.sources().row);
        if (!peer) {
            self->showFailure(std::nullopt);
            co_return;
        }
    }
    // Name and avatar fall back separately: details with a name but no avatar give the loaded name
    // and the page's own avatar.
    const QString name = details && details->name ? *details->name : self->m_inputs.name;
    const std::optional<QString> avatar = details && details->avatar ? details->avatar : self->m_inputs.avatar;

    GlobalHaptics::medium(&container);
    QCoro::Task<bool> start = service->startCall(*peer, name, avatar, type);
    const bool started = co_await std::move(start);
    if (!self || !self->isMounted())
        co_return;
    if (!started) {
        self->showFailure(service->state().errorMessage);
        co_return;
    }
    // Detached, so run() ends here and does not wait on the call page.
    startDetached(container.read(appRouterProvider)->pushPage(kCallPage, {}, PageKind::IOSPage, kCallRoute));
}

void ChatCallStart::showFailure(const std::optional<QString> &reason)
{
    // A null reason and an empty one both give the general text, so the bar never shows blank.
    m_container.read(appSnackBarProvider)
        ->plain(reason && !reason->isEmpty() ? *reason : QStringLiteral("发起通话失败"));
}

} // namespace lanmere

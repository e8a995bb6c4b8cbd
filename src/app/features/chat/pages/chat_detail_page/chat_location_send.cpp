/*
 * Sends the device's current position as a location message, in one detached coroutine. It checks
 * the location service, then the permission, then waits for a position, and a failure at any step
 * ends the run. After the message is sent, the chat's list preview is updated, the timeline
 * scrolls down and a light haptic follows. The object can disappear at each wait, so the guarded
 * pointer is tested again after every one.
 */
#include "features/chat/pages/chat_detail_page/chat_location_send.h"

#include "core/platform/location_source.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/chat_detail_page/chat_composer.h"
#include "features/chat/pages/chat_detail_page/chat_timeline.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/chat/utils/location_map.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

ChatLocationSend::ChatLocationSend(ProviderContainer &container, Inputs inputs, QObject *parent)
    : QObject(parent), m_container(container), m_inputs(std::move(inputs))
{
}

QString ChatLocationSend::addressText(double latitude, double longitude)
{
    return LocationMap::coordinatePair(latitude, longitude, QStringLiteral(", "));
}

void ChatLocationSend::_sendCurrentLocation()
{
    startDetached(send(this));
}

QCoro::Task<> ChatLocationSend::send(QPointer<ChatLocationSend> self)
{
    // Taken before the first wait, so later steps reach the container, the location source and the
    // snack bars without going through self.
    ProviderContainer &container = self->m_container;
    const std::shared_ptr<LocationSource> source = container.read(locationSourceProvider);
    const std::shared_ptr<AppSnackBar> bars = container.read(appSnackBarProvider);
    if (!source->isServiceEnabled()) {
        // The system's settings open whether or not the page is still mounted; only the warning
        // depends on it.
        source->openLocationSettings();
        if (self && self->mounted())
            bars->warning(QStringLiteral("请先开启定位服务"));
        co_return;
    }
    LocationSource::Permission permission = source->checkPermission();
    // Only a plain denial leads to a request. A permanent one skips it and opens the app's
    // settings below.
    if (permission == LocationSource::Permission::denied) {
        QCoro::Task<LocationSource::Permission> asking = source->requestPermission();
        permission = co_await std::move(asking);
        if (!self)
            co_return;
    }
    // Covers the answer just given as well as the state found at the start, so a refused request
    // ends here with the warning.
    if (permission != LocationSource::Permission::granted) {
        if (permission == LocationSource::Permission::deniedForever)
            source->openAppSettings();
        if (self->mounted())
            bars->warning(QStringLiteral("未获得定位权限，无法发送位置"));
        co_return;
    }
    QCoro::Task<LocationSource::Fix> locating = source->currentPosition();
    const LocationSource::Fix fix = co_await std::move(locating);
    if (!self)
        co_return;
    // No position means that locating failed, and the fix then supplies the error text.
    if (!fix.position) {
        if (self->mounted())
            bars->error(QStringLiteral("发送位置失败: ") + fix.error);
        co_return;
    }
    const double latitude = fix.position->latitude;
    const double longitude = fix.position->longitude;
    const std::shared_ptr<MessageListNotifier> list = container.read(messageListProvider(self->m_inputs.chatId));
    // The message's address is the coordinate pair itself, joined by a comma and a space; no place
    // name is looked up.
    QCoro::Task<std::optional<QString>> sending = list->sendLocationMessage(addressText(latitude, longitude), latitude,
                                                                            longitude);
    const std::optional<QString> error = co_await std::move(sending);
    // Once the page is gone the outcome is dropped: neither an error nor the preview, scroll or
    // haptic follows, though the message may have been sent.
    if (!self || !self->mounted())
        co_return;
    if (error) {
        self->m_inputs.composer->_showMessageSendError(*error);
        co_return;
    }
    self->m_inputs.composer->_updateChatListPreview(ChatListPreview::location());
    // The timeline may be absent, but the composer is used unchecked, so the inputs must supply
    // one.
    if (self->m_inputs.timeline)
        self->m_inputs.timeline->_scrollToBottom();
    GlobalHaptics::light(&container);
}

} // namespace lanmere

#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "core/utils/scheduler.h"

namespace lanmere {

class ProviderContainer;

// A clicked message toast: the window comes to the front and, 300 ms later, the chat opens
// as a routed page with the name, picture and kind the chat list holds for it (a private chat
// when the list does not hold it). Call toasts ("call:" payloads) and empty payloads do nothing.
class NotificationTap final : public QObject
{
    Q_OBJECT
public:
    static constexpr Scheduler::Duration kDelay{300};
    static const QString kCallPayloadPrefix; // "call:"

    // The container must outlive this object.
    explicit NotificationTap(ProviderContainer &container);
    ~NotificationTap() override;

    void onNotificationTap(const std::optional<QString> &payload);
    void navigateToChat(const QString &chatId);

private:
    ProviderContainer &m_container;
};

} // namespace lanmere

#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

#include "core/state/provider.h"

namespace lanmere {

// Push registration. The desktop has no push channel, so nothing registers here; the service
// only holds what a session may have set and forgets it when the session ends.
class PushNotificationService
{
public:
    virtual ~PushNotificationService() = default;

    const std::optional<QString> &token() const { return m_token; }
    bool isRegistered() const { return m_registered; }

    // The registration step after sign-in: there is no push channel here, so it ends at once
    // and registers nothing.
    virtual QCoro::Task<> registerDevice();
    // Forgets the token and the registration state; sends nothing.
    virtual QCoro::Task<> clearToken();

protected:
    std::optional<QString> m_token;
    bool m_registered = false;
};

extern const Provider<PushNotificationService> pushNotificationServiceProvider;

} // namespace lanmere

/*
 * Holds the signed-in user's uuid as a snapshot taken at construction. The value is never updated
 * in place: a session change that alters it invalidates the provider, and the next read builds a
 * new object.
 */
#include "core/services/api/current_user_uuid.h"

#include "core/services/api/auth_service.h"
#include "core/state/provider_container.h"

namespace lanmere {

namespace {
QString uuidOf(const AuthState &state)
{
    return state.user ? state.user->uuid : QString();
}
} // namespace

CurrentUserUuid::CurrentUserUuid(ProviderContainer &container)
{
    const std::shared_ptr<AuthService> session = container.read(authServiceProvider);
    m_value = uuidOf(session->state());
    ProviderContainer *owner = &container;
    AuthService *source = session.get();
    m_sessionChanged = QObject::connect(source, &NotifierBase::stateChanged, [this, owner, source] {
        // Comparing with the snapshot filters out state changes that keep the same user.
        if (uuidOf(source->state()) != m_value)
            owner->invalidate(currentUserUuidProvider); // disposes this: nothing may follow
    });
}

CurrentUserUuid::~CurrentUserUuid()
{
    dispose();
}

void CurrentUserUuid::dispose()
{
    // Runs again from the destructor after an earlier dispose(); disconnecting a dead connection
    // does nothing.
    QObject::disconnect(m_sessionChanged);
}

const Provider<CurrentUserUuid> currentUserUuidProvider{"currentUserUuid", [](ProviderContainer &container) {
    return std::make_shared<CurrentUserUuid>(container);
}};

} // namespace lanmere

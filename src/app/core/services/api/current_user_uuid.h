#pragma once

#include <QMetaObject>
#include <QString>

#include "core/state/provider.h"

namespace lanmere {

class ProviderContainer;

// The signed-in user's uuid ("" without a user) as providers depend on it. It follows the
// session and invalidates itself only when the uuid really changes (sign-in, sign-out,
// another account), so whatever read it while being built is disposed and built again for the
// new user, while token refreshes and profile updates leave it alone.
class CurrentUserUuid
{
public:
    explicit CurrentUserUuid(ProviderContainer &container);
    ~CurrentUserUuid();
    CurrentUserUuid(const CurrentUserUuid &) = delete;
    CurrentUserUuid &operator=(const CurrentUserUuid &) = delete;

    const QString &value() const { return m_value; }

    void dispose();

private:
    QString m_value;
    QMetaObject::Connection m_sessionChanged;
};

extern const Provider<CurrentUserUuid> currentUserUuidProvider;

} // namespace lanmere

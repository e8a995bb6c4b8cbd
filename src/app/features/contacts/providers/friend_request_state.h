#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/contacts/models/friend_request.h"

namespace lanmere {

struct FriendRequestState
{
    QList<FriendRequestItem> requests; // as normalizeFriendRequests kept them
    bool isLoading = false;
    std::optional<QString> error;

    // The same requests with a new loading flag and error (none when not given).
    FriendRequestState copyWith(bool loading, std::optional<QString> newError = std::nullopt) const
    {
        return {requests, loading, std::move(newError)};
    }

    // Incoming requests still waiting for the user's answer.
    int pendingIncomingCount() const;

    friend bool operator==(const FriendRequestState &, const FriendRequestState &) = default;
};

// Drops, in input order, a request whose non-empty id was seen before, and a pending request
// from the same sender to the same receiver as an earlier pending one (a request with
// neither party is never dropped by that rule). Everything else is kept.
QList<FriendRequestItem> normalizeFriendRequests(const QList<FriendRequestItem> &requests);

} // namespace lanmere

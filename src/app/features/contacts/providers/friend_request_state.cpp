/*
 * Counts the pending incoming requests and thins a list of repeats, where the first occurrence
 * wins and two sets remember the ids and pending pairs already met.
 */
#include "friend_request_state.h"

#include <QSet>

#include <algorithm>

namespace lanmere {

int FriendRequestState::pendingIncomingCount() const
{
    return int(std::count_if(requests.cbegin(), requests.cend(), [](const FriendRequestItem &request) {
        return request.isIncoming() && request.status == QLatin1String("pending");
    }));
}

QList<FriendRequestItem> normalizeFriendRequests(const QList<FriendRequestItem> &requests)
{
    QList<FriendRequestItem> kept;
    QSet<QString> seenIds;
    QSet<QString> seenPendingPairs;
    for (const FriendRequestItem &request : requests) {
        // An empty id is not recorded, so requests without one are not taken for repeats of each
        // other.
        if (!request.id.isEmpty()) {
            if (seenIds.contains(request.id))
                continue;
            seenIds.insert(request.id);
        }
        if (request.status == QLatin1String("pending")) {
            // Sender "7" and receiver "9" give "7:9", while the opposite request gives "9:7" and
            // is kept; ":" alone means both are empty.
            const QString pair = request.senderId + QLatin1Char(':') + request.receiverId;
            if (pair != QLatin1String(":")) {
                if (seenPendingPairs.contains(pair))
                    continue;
                seenPendingPairs.insert(pair);
            }
        }
        kept.append(request);
    }
    return kept;
}

} // namespace lanmere

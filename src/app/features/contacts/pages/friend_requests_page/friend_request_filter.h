#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include "features/contacts/models/friend_request.h"

namespace lanmere {

// The friend-request screen's choice of what to list, in the order its bar offers them.
enum class FriendRequestFilter { all, pending, handled };

// A new list in input order: every request, those whose status is "pending", or those that are
// handled (any other status, words the client does not know included).
QList<FriendRequestItem> filterFriendRequests(const QList<FriendRequestItem> &requests, FriendRequestFilter filter);

// The status chip of a request: "待处理" (incoming, pending), "等待通过" (sent, pending),
// "已通过", "已拒绝", and "已处理" for any other status.
QString friendRequestStatusLabel(const FriendRequestItem &request);
QColor friendRequestStatusColor(const FriendRequestItem &request);

} // namespace lanmere

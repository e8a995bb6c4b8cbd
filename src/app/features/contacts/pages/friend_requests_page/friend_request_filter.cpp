/*
 * Selects friend requests for the list and gives each its status chip. Label and colour are both
 * taken from chipOf, so they cannot disagree for the same request.
 */
#include "features/contacts/pages/friend_requests_page/friend_request_filter.h"

namespace lanmere {

namespace {

// Colours are written as 0xAARRGGBB; the leading FF makes them opaque.
constexpr QRgb kAccent = 0xFF6366F1;
constexpr QRgb kOrange = 0xFFE99917;
constexpr QRgb kGreen = 0xFF4FAE4E;
constexpr QRgb kGrey = 0xFF8A8A8A;

struct StatusChip
{
    const char *label;
    QRgb color;
};

// Direction matters only while a request is pending. The status is matched exactly, case included,
// so "Pending" would take the last chip.
StatusChip chipOf(const FriendRequestItem &request)
{
    if (request.status == QLatin1String("pending"))
        return request.isIncoming() ? StatusChip{"待处理", kAccent} : StatusChip{"等待通过", kOrange};
    if (request.status == QLatin1String("accepted"))
        return {"已通过", kGreen};
    if (request.status == QLatin1String("rejected"))
        return {"已拒绝", kGrey};
    return {"已处理", kGrey};
}

} // namespace

QList<FriendRequestItem> filterFriendRequests(const QList<FriendRequestItem> &requests, FriendRequestFilter filter)
{
    if (filter == FriendRequestFilter::all)
        return requests;
    QList<FriendRequestItem> kept;
    for (const FriendRequestItem &request : requests) {
        // For the pending filter the right side is false, which keeps the requests whose
        // isHandled() is false; for handled it is true.
        if (request.isHandled() == (filter == FriendRequestFilter::handled))
            kept.append(request);
    }
    return kept;
}

QString friendRequestStatusLabel(const FriendRequestItem &request)
{
    // The labels are narrow literals with Chinese text, so they are decoded as UTF-8.
    return QString::fromUtf8(chipOf(request).label);
}

QColor friendRequestStatusColor(const FriendRequestItem &request)
{
    return QColor::fromRgba(chipOf(request).color);
}

} // namespace lanmere

#pragma once

#include <QList>

#include <boost/json/value.hpp>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace lanmere {

class ApiClient;

// What one load of the notifications page brought. A list left absent keeps what the page
// showed: "my moments" and "my likes" after a refused request, any list the load did not reach
// because a reply had the wrong shape.
struct MomentNotificationsData
{
    std::optional<QList<boost::json::value>> myMoments;
    std::optional<QList<boost::json::value>> likedMoments;
    // Comments, then received likes; newest "created_at" text first.
    std::optional<QList<boost::json::value>> notifications;
};

// The four lists, one request after another. Received items not newer than `clearedAtMs`
// (the newest item the user cleared) are left out.
QCoro::Task<MomentNotificationsData> loadMomentNotifications(std::shared_ptr<ApiClient> client,
                                                             std::optional<qint64> clearedAtMs);

// The time of a received item in milliseconds, when its "created_at" reads as one.
std::optional<qint64> notificationTimeMs(const boost::json::value &item);

} // namespace lanmere

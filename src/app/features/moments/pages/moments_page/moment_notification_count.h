#pragma once

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

class ApiClient;

// The number behind the feed's bell: the user's moment comments and received likes, all of
// them without a last-read time, else those created strictly after it (an entry whose
// "created_at" is missing or does not read is not counted). A list that fails to load counts
// as empty.
QCoro::Task<int> loadMomentNotificationCount(std::shared_ptr<ApiClient> client, std::optional<Timestamp> lastRead);

} // namespace lanmere

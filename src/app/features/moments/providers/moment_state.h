#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/moments/models/moment.h"
#include "features/moments/models/topic.h"

namespace lanmere {

// The moments square as one value, replaced whole on every change.
struct MomentState
{
    QList<Moment> moments{}; // the server's order, pages appended as they came
    QList<Topic> hotTopics{};
    bool isLoading = false;     // the first page is on its way
    bool isLoadingMore = false; // a next page is on its way
    std::optional<QString> error{};
    std::optional<QString> successMessage{};
    bool hasMore = true;
    bool isInitialized = false; // a first page load has ended, whatever its outcome
    int unreadCount = 0;        // moment events from the socket since last cleared

    friend bool operator==(const MomentState &, const MomentState &) = default;
};

} // namespace lanmere

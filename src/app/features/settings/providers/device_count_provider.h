#pragma once

#include <optional>

#include "core/services/api/api_response.h"
#include "core/state/fetched_value.h"
#include "core/state/provider.h"

namespace lanmere {

// How many devices the account is signed in on, beside the settings home's devices entry and
// the privacy page's sessions entry. Asked once over the shared REST client and kept until it
// is invalidated or the client is rebuilt; watchers see it computing (no value) meanwhile. Any
// failure leaves it failed, which readers show as one device (shownDeviceCount()).
extern const Provider<FetchedValue<int>> deviceCountProvider;

// The count a "/user/devices" reply gives: the distinct trimmed, non-empty device ids, or the
// number of entries when none has an id. Nothing for a refusal, a reply without data, or data
// of the wrong shape (a "devices" that is not a list, an entry that is not an object).
std::optional<int> deviceCountOf(const ApiResponse<> &reply);

// What a reader shows: nothing while computing, 1 once failed, else the count.
std::optional<int> shownDeviceCount(const FetchedValue<int> &count);

} // namespace lanmere

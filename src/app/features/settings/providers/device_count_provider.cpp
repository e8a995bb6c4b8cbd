/*
 * Asks the server for the device list and reduces it to a number. The provider's fetch runs
 * fetchCount(), which hands the reply to deviceCountOf(); a reply that gives no count becomes a
 * failure carrying the reply's message. shownDeviceCount() then turns the fetched value into what
 * a reader displays.
 */
#include "features/settings/providers/device_count_provider.h"

#include <QSet>

#include <boost/json/value.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

namespace {

// Takes the client by value, so the coroutine itself keeps it alive while the request is under
// way.
QCoro::Task<Fetched<int>> fetchCount(std::shared_ptr<ApiClient> client)
{
    // An invalidation right after another read of the list still wants the server's newest count.
    const ApiResponse<> reply = co_await client->get("/user/devices", {}, GetThrottle::WaitOut);
    const std::optional<int> count = deviceCountOf(reply);
    if (!count)
        co_return Fetched<int>::failure(reply.message());
    co_return Fetched<int>::success(*count);
}

} // namespace

std::optional<int> deviceCountOf(const ApiResponse<> &reply)
{
    if (!reply.isSuccess() || !reply.data() || !reply.data()->is_object())
        return std::nullopt;
    const boost::json::object &data = reply.data()->get_object();
    const auto found = data.find("devices");
    // A missing or null list means zero devices, whereas a list of the wrong type below gives no
    // count at all.
    if (found == data.end() || found->value().is_null())
        return 0;
    if (!found->value().is_array())
        return std::nullopt;
    const boost::json::array &devices = found->value().get_array();
    QSet<QString> ids;
    for (const boost::json::value &entry : devices) {
        if (!entry.is_object())
            return std::nullopt;
        const QString id = QString::fromStdString(json::JsonFields(entry.get_object()).textForm("device_id")).trimmed();
        if (!id.isEmpty())
            ids.insert(id);
    }
    // Entries with the ids "a", " a " and "" give 1: the first two are the same once trimmed, and
    // blank ones are left out as soon as one id exists. Three entries that all lack an id give 3.
    return ids.isEmpty() ? int(devices.size()) : int(ids.size());
}

std::optional<int> shownDeviceCount(const FetchedValue<int> &count)
{
    if (count.isFailed())
        return 1;
    return count.state();
}

const Provider<FetchedValue<int>> deviceCountProvider{
    "deviceCount",
    [](ProviderContainer &container) {
        std::shared_ptr<ApiClient> client = container.read(apiClientProvider);
        return std::make_shared<FetchedValue<int>>(
            FetchedValue<int>::FallibleFetch([client = std::move(client)] { return fetchCount(client); }));
    }};

} // namespace lanmere

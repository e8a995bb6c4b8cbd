/*
 * Fetches the server settings and keeps two copies, one in memory and one in the preferences with
 * the time it was stored. An unforced read tries memory, then a stored copy that is still fresh,
 * then the server; a forced one goes straight to the server. When the server gives no settings,
 * the answer is the memory copy, else the stored copy of any age, else the defaults, together with
 * a failure message. The copies live in a shared State that running coroutines hold, so a request
 * can finish after the service is gone.
 */
#include "system_settings_service.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/services/api/api_client.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"
#include "core/utils/scheduler.h"

namespace lanmere {

const QString SystemSettingsService::kCacheKey = QStringLiteral("system_settings_cache");
const QString SystemSettingsService::kCacheTimeKey = QStringLiteral("system_settings_cache_time");

// The client is shared, but the preferences are only pointed to: they must outlive the service and
// any request still running on this State.
struct SystemSettingsService::State
{
    std::shared_ptr<ApiClient> client;
    Preferences *preferences;
    std::optional<SystemSettings> memory;

    // A missing time counts as 0, which makes the age the whole of nowMs().
    qint64 storedAge() const
    {
        return Scheduler::global().nowMs() - preferences->getInt(kCacheTimeKey).value_or(0);
    }

    // With `ignoreExpiry` an old copy will do, as when the server cannot be reached. A copy aged
    // exactly kFreshForMs still counts as fresh.
    std::optional<SystemSettings> loadStored(bool ignoreExpiry) const
    {
        if (!ignoreExpiry && storedAge() > kFreshForMs)
            return std::nullopt;
        return loadCachedSystemSettings(*preferences);
    }

    void store(const SystemSettings &settings)
    {
        // A copy that cannot be stored only costs a fetch at the next start.
        preferences->setString(kCacheKey, json::writeString(settings.toJson()));
        preferences->setInt(kCacheTimeKey, Scheduler::global().nowMs());
    }
};

SystemSettingsService::SystemSettingsService(std::shared_ptr<ApiClient> client)
    : SystemSettingsService(std::move(client), Platform::preferences())
{
}

// Takes the address of `preferences`, so a temporary must not be passed.
SystemSettingsService::SystemSettingsService(std::shared_ptr<ApiClient> client, Preferences &preferences)
    : d(std::make_shared<State>(State{std::move(client), &preferences, std::nullopt}))
{
}

QCoro::Task<SystemSettings> SystemSettingsService::getSettings(bool forceRefresh, GetThrottle throttle)
{
    return settingsOf(fetch(d, forceRefresh, throttle));
}

QCoro::Task<SystemSettingsService::Reading> SystemSettingsService::readSettings(bool forceRefresh, GetThrottle throttle)
{
    return fetch(d, forceRefresh, throttle);
}

// Takes the task by value, so it lives in this coroutine until the reading arrives. The failure
// message is dropped: callers get the fallback without learning that it is one.
QCoro::Task<SystemSettings> SystemSettingsService::settingsOf(QCoro::Task<Reading> reading)
{
    Reading read = co_await std::move(reading);
    co_return std::move(read.settings);
}

// Works on its own share of State instead of the service's `d`, since the service may be destroyed
// while the request is running.
QCoro::Task<SystemSettingsService::Reading> SystemSettingsService::fetch(std::shared_ptr<State> state,
                                                                         bool forceRefresh, GetThrottle throttle)
{
    // Age is checked for the stored copy only. Once a copy is in memory, unforced reads get it
    // whatever its age, until a forced fetch replaces it or clearCache() drops it.
    if (!forceRefresh) {
        // Copies: the memory copy must stay whole for the next caller.
        if (state->memory)
            co_return Reading{*state->memory, std::nullopt};
        if (std::optional<SystemSettings> stored = state->loadStored(false)) {
            state->memory = stored;
            co_return Reading{*stored, std::nullopt};
        }
    }

    const ApiResponse<SystemSettings> reply
        = co_await state->client->get("/app/settings", {}, &SystemSettings::fromJson, throttle);
    // Only this branch writes the stored time, so hasFreshCache() does not turn true through a
    // fetch that failed; SystemSettingsNotifier relies on that after its background refresh.
    if (reply.isSuccess() && reply.data()) {
        state->memory = *reply.data();
        state->store(*reply.data());
        co_return Reading{*reply.data(), std::nullopt};
    }

    // A copy already in memory wins over the stored one. The fallback chosen here becomes the
    // memory copy, but it is not written to the preferences.
    if (!state->memory)
        state->memory = state->loadStored(true).value_or(SystemSettings{});
    // A reply that said "ok" without settings is no copy either.
    co_return Reading{*state->memory, reply.isSuccess() ? api_detail::unexpectedFailureMessage() : reply.message()};
}

// Accepts a stored copy of any age and keeps it in memory, without asking the server. A caller
// that minds the age has to ask hasFreshCache() as well.
std::optional<SystemSettings> SystemSettingsService::getCachedSettings()
{
    if (!d->memory)
        d->memory = d->loadStored(true);
    return d->memory;
}

std::optional<SystemSettings> SystemSettingsService::settingsInMemory() const
{
    return d->memory;
}

// Judges by the stored time alone, not by whether the copy can be read. The test for at least 1
// keeps a missing time from passing as fresh while nowMs() itself is still small.
bool SystemSettingsService::hasFreshCache() const
{
    const qint64 storedAt = d->preferences->getInt(kCacheTimeKey).value_or(0);
    return storedAt >= 1 && Scheduler::global().nowMs() - storedAt <= kFreshForMs;
}

// All three go together: memory alone would still answer reads, and a time left behind would
// report a fresh cache with no copy.
void SystemSettingsService::clearCache()
{
    d->memory.reset();
    d->preferences->remove(kCacheKey);
    d->preferences->remove(kCacheTimeKey);
}

QCoro::Task<qint64> SystemSettingsService::syncOfficialContacts()
{
    // Keeps State alive across the wait, after which `this` may no longer exist.
    const std::shared_ptr<State> state = d;
    const ApiResponse<> reply = co_await state->client->post("/user-settings/sync-official-contacts");
    if (!reply.isSuccess() || !reply.data())
        co_return 0;
    const boost::json::object *data = reply.data()->if_object();
    const boost::json::value *added = data ? data->if_contains("added") : nullptr;
    // Only a JSON integer counts: {"added": 3} gives 3, {"added": "3"} gives 0. A failed request
    // gives 0 too, so the caller cannot tell it from nothing added.
    co_return added && added->is_int64() ? added->get_int64() : 0;
}

// Reads the stored copy without a service or a client.
std::optional<SystemSettings> loadCachedSystemSettings()
{
    return loadCachedSystemSettings(Platform::preferences());
}

// Gives nothing when the copy is absent, empty, not JSON or refused by SystemSettings::fromJson().
// The age is not looked at; loadStored() does that beforehand.
std::optional<SystemSettings> loadCachedSystemSettings(const Preferences &preferences)
{
    const std::optional<QString> text = preferences.getString(SystemSettingsService::kCacheKey);
    if (!text || text->isEmpty())
        return std::nullopt;
    const std::optional<boost::json::value> parsed = json::parseText(*text);
    return parsed ? SystemSettings::fromJson(*parsed) : std::nullopt;
}

} // namespace lanmere

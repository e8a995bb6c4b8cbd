#pragma once

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/services/api/api_client.h"
#include "core/services/api/system_settings.h"

namespace lanmere {

class Preferences;

// Fetches the server's settings and keeps the last copy in memory and in the preferences
// ("system_settings_cache" with its time in "system_settings_cache_time") for 30 minutes.
// Reading the settings never fails: without the server it falls back to the memory copy,
// the stored copy whatever its age, and the built-in defaults, in that order.
//
// Copies share one state, so a request under way outlives the service it was started on.
class SystemSettingsService
{
public:
    // What a read gave, and whether the server's copy is in it.
    struct Reading
    {
        SystemSettings settings;
        // The fetch from the server failed (the REST client's message): `settings` is the
        // fallback (memory copy, stored copy or defaults).
        std::optional<QString> failure;
    };

    static constexpr qint64 kFreshForMs = 30 * 60 * 1000;
    static const QString kCacheKey; // "system_settings_cache"
    static const QString kCacheTimeKey; // "system_settings_cache_time"

    // The preferences default to Platform::preferences(); both must outlive the service.
    explicit SystemSettingsService(std::shared_ptr<ApiClient> client);
    SystemSettingsService(std::shared_ptr<ApiClient> client, Preferences &preferences);

    // The memory copy, else a fresh stored copy, else the server; `forceRefresh` goes to
    // the server first. What it gives becomes the memory copy. GetThrottle::WaitOut is for
    // a reload that must see a change the server just made: its request waits out the
    // REST client's repeat window instead of falling back to the memory copy.
    QCoro::Task<SystemSettings> getSettings(bool forceRefresh = false, GetThrottle throttle = GetThrottle::Refuse);
    // getSettings, telling also whether a fetch it made failed.
    QCoro::Task<Reading> readSettings(bool forceRefresh = false, GetThrottle throttle = GetThrottle::Refuse);
    // The settings of a reading, once it is there.
    static QCoro::Task<SystemSettings> settingsOf(QCoro::Task<Reading> reading);
    // The memory copy, else the stored copy whatever its age (which then becomes the memory
    // copy), else nothing. Never asks the server.
    std::optional<SystemSettings> getCachedSettings();
    // The memory copy only: nothing before a read or fetch has put one there.
    std::optional<SystemSettings> settingsInMemory() const;
    // A stored copy exists and is at most 30 minutes old.
    bool hasFreshCache() const;
    // Forgets the memory and the stored copy.
    void clearCache();
    // Asks the server to add the official contacts; how many it added, 0 on any failure.
    QCoro::Task<qint64> syncOfficialContacts();

private:
    struct State;
    static QCoro::Task<Reading> fetch(std::shared_ptr<State> state, bool forceRefresh, GetThrottle throttle);

    std::shared_ptr<State> d;
};

// The stored copy whatever its age; nothing when absent, empty or unreadable.
std::optional<SystemSettings> loadCachedSystemSettings();
std::optional<SystemSettings> loadCachedSystemSettings(const Preferences &preferences);

} // namespace lanmere

#pragma once

#include <QPointer>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/services/api/system_settings.h"
#include "core/services/api/system_settings_service.h"
#include "core/state/notifier.h"
#include "core/state/single_flight.h"

namespace lanmere {

struct SystemSettingsState
{
    std::optional<SystemSettings> settings; // none until the first load ends
    bool isLoading = false;
    // The first load could not reach the server's copy (the REST client's message): `settings`
    // holds the fallback (the stored copy or the built-in defaults) all the same.
    std::optional<QString> failure = std::nullopt;

    friend bool operator==(const SystemSettingsState &, const SystemSettingsState &) = default;
};

// The server settings as an asynchronous value: the cached copy at once (whatever its age,
// refreshed in the background when older than 30 minutes), else a forced fetch. Reading them
// never fails; a first fetch that failed is recorded in the state beside the fallback it gave.
class SystemSettingsNotifier : public Notifier<SystemSettingsState>
{
public:
    explicit SystemSettingsNotifier(std::shared_ptr<SystemSettingsService> service);

    // The settings, after the first load when it is still under way.
    QCoro::Task<SystemSettings> settings();

private:
    QCoro::Task<SystemSettingsService::Reading> firstLoad();
    static QCoro::Task<> applyFirstLoad(QPointer<SystemSettingsNotifier> self);
    static QCoro::Task<> refreshInBackground(QPointer<SystemSettingsNotifier> self,
                                             std::shared_ptr<SystemSettingsService> service);

    std::shared_ptr<SystemSettingsService> m_service;
    SingleFlight<SystemSettingsService::Reading> m_load;
};

// A list of ids taken from the settings, without repeats, in the settings' order; none
// while the settings have not loaded. Follows every change of the settings.
class OfficialIdsNotifier : public Notifier<std::optional<QStringList>>
{
public:
    using Select = QStringList (*)(const SystemSettings &);

    OfficialIdsNotifier(std::shared_ptr<SystemSettingsNotifier> settings, Select select);

private:
    void update();

    std::shared_ptr<SystemSettingsNotifier> m_settings;
    Select m_select;
};

} // namespace lanmere

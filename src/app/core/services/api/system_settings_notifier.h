#pragma once

#include <QPointer>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/services/api/system_settings.h"
#include "core/state/notifier.h"
#include "core/state/single_flight.h"

namespace lanmere {

class SystemSettingsService;

struct SystemSettingsState
{
    std::optional<SystemSettings> settings; // none until the first load ends
    bool isLoading = false;

    friend bool operator==(const SystemSettingsState &, const SystemSettingsState &) = default;
};

// The server settings as an asynchronous value: the cached copy at once (whatever its age,
// refreshed in the background when older than 30 minutes), else a forced fetch.
class SystemSettingsNotifier : public Notifier<SystemSettingsState>
{
public:
    explicit SystemSettingsNotifier(std::shared_ptr<SystemSettingsService> service);

    // The settings, after the first load when it is still under way.
    QCoro::Task<SystemSettings> settings();

private:
    QCoro::Task<SystemSettings> firstLoad();
    static QCoro::Task<> applyFirstLoad(QPointer<SystemSettingsNotifier> self);
    static QCoro::Task<> refreshInBackground(QPointer<SystemSettingsNotifier> self,
                                             std::shared_ptr<SystemSettingsService> service);

    std::shared_ptr<SystemSettingsService> m_service;
    SingleFlight<SystemSettings> m_load;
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

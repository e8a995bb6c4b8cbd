/*
 * Publishes the server settings as observable state, and lists of ids drawn from them. On
 * construction SystemSettingsNotifier shows the cached copy and refreshes it if stale, or reports
 * loading and runs a forced first load. Both paths are coroutines that outlive the call that
 * started them, so they hold the notifier only through a QPointer and check it after waiting.
 * OfficialIdsNotifier listens to those changes and recomputes its list each time.
 */
#include "system_settings_notifier.h"

namespace lanmere {

SystemSettingsNotifier::SystemSettingsNotifier(std::shared_ptr<SystemSettingsService> service)
    : m_service(std::move(service))
{
    std::optional<SystemSettings> cached = m_service->getCachedSettings();
    if (!cached) {
        // The loading state goes in before the load starts: the coroutine runs at once, and if it
        // ended without waiting, a later setState() here would overwrite its result.
        setState({std::nullopt, true});
        applyFirstLoad(this);
        return;
    }
    setState({std::move(cached), false});
    if (!m_service->hasFreshCache())
        refreshInBackground(this, m_service);
}

QCoro::Task<SystemSettings> SystemSettingsNotifier::settings()
{
    // The value is passed as a parameter, so the coroutine owns a copy that a later state change
    // cannot touch.
    if (state().settings)
        return [](SystemSettings settings) -> QCoro::Task<SystemSettings> { co_return settings; }(*state().settings);
    return SystemSettingsService::settingsOf(firstLoad());
}

QCoro::Task<SystemSettingsService::Reading> SystemSettingsNotifier::firstLoad()
{
    // Joins the load under way; the service is kept by the work, not by this notifier.
    return m_load.run([service = m_service] { return service->readSettings(true); });
}

QCoro::Task<> SystemSettingsNotifier::applyFirstLoad(QPointer<SystemSettingsNotifier> self)
{
    // `self` is used without a check only before the first wait; afterwards the notifier may be
    // gone or disposed.
    QCoro::Task<SystemSettingsService::Reading> loading = self->firstLoad();
    SystemSettingsService::Reading read = co_await std::move(loading);
    if (self && !self->isDisposed())
        self->setState({std::move(read.settings), false, std::move(read.failure)});
}

QCoro::Task<> SystemSettingsNotifier::refreshInBackground(QPointer<SystemSettingsNotifier> self,
                                                          std::shared_ptr<SystemSettingsService> service)
{
    const SystemSettings settings = co_await service->getSettings(true);
    // A fetch that failed stored nothing fresh and leaves the value as it was.
    if (!self || self->isDisposed() || !service->hasFreshCache())
        co_return;
    // Replaces the whole state, which leaves `failure` empty.
    self->setState({settings, false});
}

OfficialIdsNotifier::OfficialIdsNotifier(std::shared_ptr<SystemSettingsNotifier> settings, Select select)
    : m_settings(std::move(settings)), m_select(select)
{
    connect(m_settings.get(), &NotifierBase::stateChanged, this, &OfficialIdsNotifier::update);
    // The settings may have loaded before the connection was made, and no signal would come for
    // that, so the list is computed once here.
    update();
}

// No value means the settings have not loaded; an empty list means they have and name no ids. Of
// repeats the first stays: "a", "b", "a" gives "a", "b".
void OfficialIdsNotifier::update()
{
    std::optional<QStringList> ids;
    if (const std::optional<SystemSettings> &settings = m_settings->state().settings) {
        ids = m_select(*settings);
        ids->removeDuplicates();
    }
    setState(std::move(ids));
}

} // namespace lanmere

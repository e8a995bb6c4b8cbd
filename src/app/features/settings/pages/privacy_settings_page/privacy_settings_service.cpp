/*
 * Keeps one live record of privacy choices in step with the preferences and the server. start()
 * runs loadSettings(), which publishes the kept record, requests the server's copy and merges it
 * in, sparing the keys that set() noted in m_changedWhileLoading. Updates go through set(), which
 * changes the record and then the preference; those for shared choices, two-step apart, go through
 * putWithRollback(), which also sends the key and undoes the change on failure. m_loaded marks the
 * end of the first load: it releases loaded() and stops the noting of keys.
 */
#include "features/settings/pages/privacy_settings_page/privacy_settings_service.h"

#include <QPointer>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/one_shot.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"

namespace lanmere {

namespace {

using namespace privacy_fields;

// Overloaded on the value's type, as toJson() is below, so that set() and putWithRollback() can be
// written once for text and switch fields.
void store(Preferences &preferences, const QString &key, const QString &value)
{
    preferences.setString(key, value);
}

void store(Preferences &preferences, const QString &key, bool value)
{
    preferences.setBool(key, value);
}

boost::json::value toJson(const QString &value)
{
    return jsonText(value);
}

boost::json::value toJson(bool value)
{
    return boost::json::value(value);
}

} // namespace


PrivacySettingsService::PrivacySettingsService(std::shared_ptr<ApiClient> client, Preferences &preferences)
    : Notifier<PrivacySettings>(PrivacySettings{}), m_client(std::move(client)), m_preferences(preferences),
      m_loaded(OneShot<bool>::create())
{
}

PrivacySettingsService::~PrivacySettingsService() = default;

void PrivacySettingsService::start()
{
    startDetached(loadSettings());
}

QCoro::Task<> PrivacySettingsService::loaded()
{
    // The copy keeps the one-shot alive while waiting, even if the service is destroyed.
    const std::shared_ptr<OneShot<bool>> loaded = m_loaded;
    co_await *loaded;
}

QCoro::Task<> PrivacySettingsService::loadSettings()
{
    const QPointer<PrivacySettingsService> self(this);
    const std::shared_ptr<OneShot<bool>> loaded = m_loaded;
    const PrivacySettings local = PrivacySettings::fromPreferences(m_preferences);
    setState(local);
    m_changedWhileLoading.clear();
    const std::shared_ptr<ApiClient> client = m_client;
    const ApiResponse<> reply = co_await client->get(kPath);
    if (!self || self->isDisposed()) {
        // Completed here too, or whoever awaits loaded() would wait on for a service that is gone.
        loaded->complete(false);
        co_return;
    }
    if (reply.isSuccess() && reply.data() && reply.data()->is_object()) {
        // Merged over the record as it was before the request, so later choices have to be copied
        // back below. If phone search was switched off while a reply saying true was on its way,
        // its key is in the set and false stays.
        PrivacySettings merged = PrivacySettings::fromJson(*reply.data(), local);
        // What the user chose meanwhile is newer than the copy the server sent before it.
        const PrivacySettings &current = state();
        for (const PrivacyTextField &field : kAllTexts) {
            if (m_changedWhileLoading.contains(field.key()))
                merged.*field.member = current.*field.member;
        }
        for (const PrivacyFlagField &field : kAllFlags) {
            if (m_changedWhileLoading.contains(field.key()))
                merged.*field.member = current.*field.member;
        }
        merged.biometricEnabled = current.biometricEnabled;
        merged.appLockEnabled = current.appLockEnabled;
        merged.autoLockTime = current.autoLockTime;
        setState(merged);
        merged.saveSharedTo(m_preferences);
    }
    m_changedWhileLoading.clear();
    // A failed reply ends the load as well, with the local record left standing.
    loaded->complete(true);
}

template<typename T>
void PrivacySettingsService::set(const PrivacyField<T> &field, const T &value)
{
    if (isDisposed())
        return;
    // Once the first load is over no merge can overwrite a choice, so nothing needs noting.
    if (!m_loaded->isDone())
        m_changedWhileLoading.insert(field.key());
    PrivacySettings next = state();
    next.*field.member = value;
    setState(next);
    store(m_preferences, field.key(), value);
}

// The field must have a server key, since that key names the body's only entry: switching phone
// search off sends {"allow_phone_search": false}. Both parameters are taken by value because the
// coroutine can outlive the caller's arguments.
template<typename T>
QCoro::Task<ApiResponse<>> PrivacySettingsService::putWithRollback(PrivacyField<T> field, T value)
{
    const QPointer<PrivacySettingsService> self(this);
    // Read before set() overwrites it.
    const T old = state().*field.member;
    set(field, value);
    boost::json::object body;
    body[field.serverKey] = toJson(value);
    const std::shared_ptr<ApiClient> client = m_client;
    QCoro::Task<ApiResponse<>> sending = client->put(kPath, std::move(body));
    ApiResponse<> reply = co_await std::move(sending);
    // The value this update replaced comes back, into whatever the record holds by now.
    if (self && !reply.isSuccess())
        self->set(field, old);
    co_return reply;
}

QCoro::Task<ApiResponse<>> PrivacySettingsService::updateLastSeenVisibility(QString value)
{
    return putWithRollback(lastSeen, std::move(value));
}

QCoro::Task<ApiResponse<>> PrivacySettingsService::updatePhoneVisibility(QString value)
{
    return putWithRollback(phone, std::move(value));
}

QCoro::Task<ApiResponse<>> PrivacySettingsService::updateGroupInvitePermission(QString value)
{
    return putWithRollback(groups, std::move(value));
}

QCoro::Task<ApiResponse<>> PrivacySettingsService::updateAllowPhoneSearch(bool value)
{
    return putWithRollback(phoneSearch, value);
}

QCoro::Task<ApiResponse<>> PrivacySettingsService::updateAllowShortIdSearch(bool value)
{
    return putWithRollback(shortIdSearch, value);
}

QCoro::Task<ApiResponse<>> PrivacySettingsService::updateDeviceLock(bool value)
{
    return putWithRollback(deviceLock, value);
}

QCoro::Task<ApiResponse<>> PrivacySettingsService::updateAutoDeleteAccount(QString value)
{
    return putWithRollback(autoDelete, std::move(value));
}

void PrivacySettingsService::updateTwoStep(bool value)
{
    set(twoStep, value);
}

void PrivacySettingsService::updateBiometric(bool value)
{
    set(biometric, value);
}

void PrivacySettingsService::updateAppLock(bool value)
{
    set(appLock, value);
}

void PrivacySettingsService::updateAutoLockTime(QString value)
{
    set(autoLock, value);
}

const Provider<PrivacySettingsService> privacySettingsProvider{
    "privacySettings", [](ProviderContainer &container) {
        auto service = std::make_shared<PrivacySettingsService>(container.read(apiClientProvider), Platform::preferences());
        // QCoro tasks run at once up to their first suspension, so the kept record is in place
        // before the service is handed out.
        service->start();
        return service;
    }};

} // namespace lanmere

#pragma once

#include <QSet>
#include <QString>

#include <QCoroTask>

#include <boost/json/value.hpp>

#include <memory>

#include "core/services/api/api_response.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/settings/pages/privacy_settings_page/privacy_settings.h"

namespace lanmere {

class ApiClient;
class Preferences;
template<typename T>
class OneShot;

// The application's one record of privacy choices. Shows the kept record at once, then merges
// the server's copy in; each update changes the record before anything else, keeps the choice
// and, for a choice the server shares, sends that one key. The server has the last word: a
// shared choice it refuses (or cannot be told of) returns to the value the update replaced,
// in the record and in the preferences. That holds for every shared choice, the visibility
// choices and the device lock included: kept as set, a choice the server never took (who
// sees the user, whether a new device needs a code) would be a failure shown as success.
class PrivacySettingsService : public Notifier<PrivacySettings>
{
    Q_OBJECT
public:
    static constexpr char kPath[] = "/user/privacy";

    // Starts with the defaults; start() loads.
    PrivacySettingsService(std::shared_ptr<ApiClient> client, Preferences &preferences);
    ~PrivacySettingsService() override;

    // The kept record at once, then the server's copy merged over it. Choices changed while
    // the copy is on its way keep the user's value.
    void start();
    // Ends when the first server copy has been taken in (or refused).
    QCoro::Task<> loaded();

    // Each completes with the server's reply once its work is done; a local choice (and a
    // shared one the server took) answers code 0.
    QCoro::Task<ApiResponse<>> updateLastSeenVisibility(QString value);
    QCoro::Task<ApiResponse<>> updatePhoneVisibility(QString value);
    QCoro::Task<ApiResponse<>> updateGroupInvitePermission(QString value);
    QCoro::Task<ApiResponse<>> updateAllowPhoneSearch(bool value);
    QCoro::Task<ApiResponse<>> updateAllowShortIdSearch(bool value);
    QCoro::Task<ApiResponse<>> updateDeviceLock(bool value);
    QCoro::Task<ApiResponse<>> updateAutoDeleteAccount(QString value);
    void updateTwoStep(bool value);
    void updateBiometric(bool value);
    void updateAppLock(bool value);
    void updateAutoLockTime(QString value);

private:
    QCoro::Task<> loadSettings();
    // The record's field at once, then the preference.
    template<typename T>
    void set(const PrivacyField<T> &field, const T &value);
    // set(), then the one key to the server; a failure restores what this call replaced.
    template<typename T>
    QCoro::Task<ApiResponse<>> putWithRollback(PrivacyField<T> field, T value);

    std::shared_ptr<ApiClient> m_client;
    Preferences &m_preferences;
    std::shared_ptr<OneShot<bool>> m_loaded;
    // The choices (by preference key) changed while the first server copy is on its way.
    QSet<QString> m_changedWhileLoading;
};

// Kept for the container's life; a new service (loading again) when the shared client changes.
extern const Provider<PrivacySettingsService> privacySettingsProvider;

} // namespace lanmere

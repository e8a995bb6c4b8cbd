#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>

#include "core/state/fetched_value.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/settings/pages/privacy_settings_page/account_deletion_form.h"
#include "features/settings/pages/privacy_settings_page/passcode_form.h"
#include "features/settings/pages/privacy_settings_page/password_change_form.h"
#include "features/settings/pages/privacy_settings_page/privacy_settings_service.h"
#include "features/settings/pages/privacy_settings_page/two_step_form.h"

namespace lanmere {

class BiometricAuth;

// The privacy and security page: who sees what, how the account is secured, the sessions,
// automatic deletion, the blocked users and deleting the account. The record is the long-lived
// service's; the page counts the blocked users, shows the device count, ends other sessions
// and opens the security dialogs.
class PrivacySettingsViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant texts READ texts NOTIFY changed)
    // The four section titles, upper-cased: privacy, security, sessions, account.
    Q_PROPERTY(QStringList sectionTitles READ sectionTitles NOTIFY changed)
    Q_PROPERTY(QString lastSeen READ lastSeen NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString groups READ groups NOTIFY changed)
    Q_PROPERTY(bool allowPhoneSearch READ allowPhoneSearch NOTIFY changed)
    Q_PROPERTY(bool allowShortIdSearch READ allowShortIdSearch NOTIFY changed)
    Q_PROPERTY(bool twoStep READ twoStep NOTIFY changed)
    Q_PROPERTY(bool deviceLock READ deviceLock NOTIFY changed)
    Q_PROPERTY(bool biometric READ biometric NOTIFY changed)
    // The biometric row shows only once the device said it can check biometrics.
    Q_PROPERTY(bool biometricShown READ biometricShown NOTIFY changed)
    Q_PROPERTY(QString appLockText READ appLockText NOTIFY changed)
    Q_PROPERTY(QString autoLock READ autoLock NOTIFY changed)
    Q_PROPERTY(QString autoDelete READ autoDelete NOTIFY changed)
    // "..." while counting, else "3 台设备".
    Q_PROPERTY(QString deviceCountText READ deviceCountText NOTIFY changed)
    // "..." until the first count ended, else the count.
    Q_PROPERTY(QString blockedCountText READ blockedCountText NOTIFY changed)
    // The picker sheet open now: its header, its choices and the current one.
    Q_PROPERTY(bool pickerOpen READ pickerOpen NOTIFY pickerChanged)
    Q_PROPERTY(QString pickerHeader READ pickerHeader NOTIFY pickerChanged)
    Q_PROPERTY(QStringList pickerChoices READ pickerChoices NOTIFY pickerChanged)
    Q_PROPERTY(QString pickerCurrent READ pickerCurrent NOTIFY changed)
    Q_PROPERTY(lanmere::PasscodeForm *passcodeForm READ passcodeForm CONSTANT)
    Q_PROPERTY(lanmere::TwoStepForm *twoStepForm READ twoStepForm CONSTANT)
    Q_PROPERTY(lanmere::PasswordChangeForm *passwordForm READ passwordForm CONSTANT)
    Q_PROPERTY(lanmere::AccountDeletionForm *deletionForm READ deletionForm CONSTANT)
public:
    enum Picker { NoPicker, LastSeenPicker, PhonePicker, GroupsPicker, AutoLockPicker, AutoDeletePicker };
    Q_ENUM(Picker)

    static constexpr Scheduler::Duration kUpdatedBarTime{1000};

    explicit PrivacySettingsViewModel(QObject *parent = nullptr);
    ~PrivacySettingsViewModel() override;

    QVariant texts() const;
    QStringList sectionTitles() const;
    QString lastSeen() const { return settings().lastSeenVisibility; }
    QString phone() const { return settings().phoneVisibility; }
    QString groups() const { return settings().groupInvitePermission; }
    bool allowPhoneSearch() const { return settings().allowPhoneSearch; }
    bool allowShortIdSearch() const { return settings().allowShortIdSearch; }
    bool twoStep() const { return settings().twoStepEnabled; }
    bool deviceLock() const { return settings().deviceLockEnabled; }
    bool biometric() const { return settings().biometricEnabled; }
    bool biometricShown() const { return m_canCheckBiometrics; }
    QString appLockText() const;
    QString autoLock() const { return settings().autoLockTime; }
    QString autoDelete() const { return settings().autoDeleteAccount; }
    QString deviceCountText() const;
    QString blockedCountText() const;
    bool pickerOpen() const { return m_picker != NoPicker; }
    QString pickerHeader() const;
    QStringList pickerChoices() const;
    QString pickerCurrent() const;
    PasscodeForm *passcodeForm() { return &m_passcode; }
    TwoStepForm *twoStepForm() { return &m_twoStep; }
    PasswordChangeForm *passwordForm() { return &m_password; }
    AccountDeletionForm *deletionForm() { return &m_deletion; }

    // A row with a value: a selection click, then its sheet or dialog.
    Q_INVOKABLE void openPicker(int picker);
    Q_INVOKABLE void choose(const QString &choice);
    Q_INVOKABLE void closePicker();
    Q_INVOKABLE void setAllowPhoneSearch(bool on);
    Q_INVOKABLE void setAllowShortIdSearch(bool on);
    Q_INVOKABLE void setDeviceLock(bool on);
    Q_INVOKABLE void setTwoStep(bool on);
    Q_INVOKABLE void setBiometric(bool on);
    Q_INVOKABLE void openPasscode();
    Q_INVOKABLE void openPasswordChange();
    Q_INVOKABLE void openDevices();
    Q_INVOKABLE void openBlockedUsers();
    Q_INVOKABLE void terminateOthers();
    Q_INVOKABLE void deleteAccount();

Q_SIGNALS:
    void changed();
    void pickerChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;

private:
    using Self = QPointer<PrivacySettingsViewModel>;

    const PrivacySettings &settings() const;
    void floatingBar(const QString &text, Scheduler::Duration shownFor);
    // Once the server has answered a shared choice: `onTaken` when it took it, else its reason.
    void announceOutcome(QCoro::Task<ApiResponse<>> update, std::function<void()> onTaken);

    static QCoro::Task<> checkBiometrics(Self self);
    static QCoro::Task<> loadBlockedCount(Self self);
    static QCoro::Task<> enableBiometric(Self self);
    static QCoro::Task<> endOtherSessions(Self self);
    static QCoro::Task<> visitBlockedUsers(Self self);

    std::shared_ptr<PrivacyPageServices> m_services;
    std::shared_ptr<BiometricAuth> m_biometrics;
    StateFeed<PrivacySettingsService> m_settings;
    StateFeed<FetchedValue<int>> m_deviceCount;
    PasscodeForm m_passcode;
    TwoStepForm m_twoStep;
    PasswordChangeForm m_password;
    AccountDeletionForm m_deletion;
    Picker m_picker = NoPicker;
    bool m_canCheckBiometrics = false;
    bool m_loadingBlocked = true;
    int m_blockedCount = 0;
};

} // namespace lanmere

#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "core/services/api/system_settings_notifier.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"

namespace lanmere {

class AppRouter;
class AppSnackBar;
class AuthService;

// Binds a phone number to the account with an SMS code: digit-only fields, the code request
// with its 60-second countdown, the binding, then back to the page below with true, or home
// when the page was reached by the redirect. Both buttons wait for the server's SMS service
// (the settings' "sms_bind_ready"; not ready while they load or failed) and for the request
// under way. The client checks neither the number's length nor its prefix.
class BindPhoneViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool smsReady READ smsReady NOTIFY changed)
    // A send or a bind runs.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool canPress READ canPress NOTIFY changed)
    Q_PROPERTY(int countdown READ countdown NOTIFY changed)
    Q_PROPERTY(QString sendButtonText READ sendButtonText NOTIFY changed)
    // A page lies below: the top bar offers the way back.
    Q_PROPERTY(bool hasPageBelow READ hasPageBelow NOTIFY changed)
public:
    static constexpr int kCountdownSeconds = 60;
    static constexpr Scheduler::Duration kTick{1000};

    explicit BindPhoneViewModel(QObject *parent = nullptr);
    ~BindPhoneViewModel() override;

    QString phone() const { return m_phone; }
    QString code() const { return m_code; }
    // Each keeps only the digits of what was typed or pasted.
    void setPhone(const QString &text);
    void setCode(const QString &text);

    bool smsReady() const;
    bool loading() const { return m_loading; }
    bool canPress() const { return smsReady() && !m_loading; }
    int countdown() const { return m_countdown; }
    QString sendButtonText() const;
    bool hasPageBelow() const { return m_hasPageBelow; }

    // "获取验证码": nothing while the countdown runs.
    Q_INVOKABLE void sendCode();
    // "确认绑定".
    Q_INVOKABLE void bind();

Q_SIGNALS:
    void phoneChanged();
    void codeChanged();
    void changed();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;

private:
    void setLoading(bool loading);
    void startCountdown();
    void tick();
    void showMessage(const QString &text);
    void finishBinding();

    std::shared_ptr<AuthService> m_auth;
    std::shared_ptr<AppRouter> m_router;
    std::shared_ptr<AppSnackBar> m_bars;
    StateFeed<SystemSettingsNotifier> m_settings;
    std::unique_ptr<SingleTimer> m_timer;
    QString m_phone;
    QString m_code;
    bool m_loading = false;
    int m_countdown = 0;
    bool m_hasPageBelow = false;
};

} // namespace lanmere

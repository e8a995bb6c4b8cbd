#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"

namespace lanmere {

class AppRouter;
class AuthService;

// The password reset by SMS code: the four fields with their filters, the code request with
// its 60-second countdown, the ordered checks, the message line and, 1200 ms after a reset,
// the way back to the sign-in page with the account's user name. The message line is the
// view model's error (a failure) or notice (a success). (The base is written
// qualified: the QML type registration only finds a base by its full name.)
class ForgotPasswordViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY newPasswordChanged)
    Q_PROPERTY(QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY confirmPasswordChanged)
    Q_PROPERTY(bool sendingCode READ sendingCode NOTIFY sendingCodeChanged)
    Q_PROPERTY(int countdownSeconds READ countdownSeconds NOTIFY countdownSecondsChanged)
    Q_PROPERTY(QString sendButtonText READ sendButtonText NOTIFY countdownSecondsChanged)
    Q_PROPERTY(bool canSendCode READ canSendCode NOTIFY canSendCodeChanged)
public:
    static constexpr int kPhoneLength = 11;
    static constexpr int kCodeLength = 6;
    static constexpr int kPasswordMaxLength = 20;
    static constexpr int kCountdownSeconds = 60;
    static constexpr Scheduler::Duration kTick{1000};
    static constexpr Scheduler::Duration kCloseDelay{1200};

    explicit ForgotPasswordViewModel(QObject *parent = nullptr);
    ~ForgotPasswordViewModel() override;

    QString phone() const { return m_phone; }
    QString code() const { return m_code; }
    QString newPassword() const { return m_newPassword; }
    QString confirmPassword() const { return m_confirmPassword; }
    // Each keeps what its field takes; a text it changes is signalled back to the field.
    void setPhone(const QString &text);
    void setCode(const QString &text);
    void setNewPassword(const QString &text);
    void setConfirmPassword(const QString &text);

    bool sendingCode() const { return m_sendingCode; }
    int countdownSeconds() const { return m_countdownSeconds; }
    QString sendButtonText() const;
    bool canSendCode() const { return !m_sendingCode && m_countdownSeconds == 0; }

    Q_INVOKABLE void sendCode();
    Q_INVOKABLE void submit();
    // Back to the sign-in page: closes this page when there is one below, else the route "login".
    Q_INVOKABLE void goBack();

Q_SIGNALS:
    void phoneChanged();
    void codeChanged();
    void newPasswordChanged();
    void confirmPasswordChanged();
    void sendingCodeChanged();
    void countdownSecondsChanged();
    void canSendCodeChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    void runSendCode(QString phone);
    void runReset(QString phone, QString code, QString newPassword);
    void keepField(QString &field, const QString &typed, const QString &kept, void (ForgotPasswordViewModel::*changed)());
    void startCountdown();
    void tick();
    void setSendingCode(bool sending);
    void showMessage(const QString &text, bool isError);
    void closeWithUserName(const QString &userName);

    std::shared_ptr<AuthService> m_auth;
    std::shared_ptr<AppRouter> m_router;
    std::unique_ptr<SingleTimer> m_countdown;
    std::unique_ptr<SingleTimer> m_close;
    QString m_phone;
    QString m_code;
    QString m_newPassword;
    QString m_confirmPassword;
    bool m_sendingCode = false;
    int m_countdownSeconds = 0;
};

} // namespace lanmere

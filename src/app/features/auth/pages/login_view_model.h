#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "core/services/api/api_response.h"
#include "core/ui/view_model.h"
#include "features/auth/pages/desktop_qr_login.h"
#include "features/auth/pages/device_lock_view_model.h"

namespace lanmere {

class AppRouter;
class AuthService;

// The sign-in page: password login with its checks in order, the device-lock challenge the
// server can ask for after a correct password, the agreement box, the way to password reset
// (whose result can fill the user name), registration and the agreements, and QR mode.
//
// The fields stay in the page: login() takes their texts, and the user name returned from
// password reset comes back through usernameReturned().
class LoginViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool agreedToTerms READ agreedToTerms NOTIFY changed)
    Q_PROPERTY(bool obscurePassword READ obscurePassword NOTIFY changed)
    Q_PROPERTY(QString passwordToggleTip READ passwordToggleTip NOTIFY changed)
    Q_PROPERTY(bool showQrLogin READ showQrLogin NOTIFY changed)
    Q_PROPERTY(lanmere::DesktopQrLogin *qr READ qr NOTIFY qrChanged)
    Q_PROPERTY(lanmere::DeviceLockViewModel *deviceLock READ deviceLock NOTIFY deviceLockChanged)
public:
    static constexpr int kUsernameMaxLength = 20;
    static constexpr int kUsernameMinLength = 3;
    static constexpr int kPasswordMinLength = 6;
    static const QString kDeviceLockBroken; // "设备锁验证信息异常，请重试"

    explicit LoginViewModel(QObject *parent = nullptr);
    ~LoginViewModel() override;

    bool agreedToTerms() const { return m_agreedToTerms; }
    bool obscurePassword() const { return m_obscurePassword; }
    QString passwordToggleTip() const;
    bool showQrLogin() const { return m_qr && m_qr->isOpen(); }
    DesktopQrLogin *qr() const { return m_qr; }
    DeviceLockViewModel *deviceLock() const { return m_deviceLock; }

    // The login button (and Enter in either field).
    Q_INVOKABLE void login(const QString &username, const QString &password);
    // Every edit of either field.
    Q_INVOKABLE void clearError();
    Q_INVOKABLE void setAgreement(bool agreed);
    Q_INVOKABLE void toggleObscurePassword();
    Q_INVOKABLE void openDesktopQrLogin();
    Q_INVOKABLE void closeDesktopQrLogin();
    Q_INVOKABLE void openForgotPassword();
    Q_INVOKABLE void openRegister();
    // An AgreementType.
    Q_INVOKABLE void openAgreement(int type);

Q_SIGNALS:
    void changed();
    void qrChanged();
    void deviceLockChanged();
    // Password reset closed with this user name: the page puts it in the field.
    void usernameReturned(const QString &username);

protected:
    void attach(ProviderContainer &container) override;

private:
    void submit(QString username, QString password);
    void handleDeviceLockChallenge(const ApiResponse<> &response);
    void onDeviceLockFinished(bool verified);
    void showError(const QString &text);
    void goHome();

    std::shared_ptr<AuthService> m_auth;
    std::shared_ptr<AppRouter> m_router;
    DesktopQrLogin *m_qr = nullptr;
    DeviceLockViewModel *m_deviceLock = nullptr;
    bool m_agreedToTerms = false;
    bool m_obscurePassword = true;
};

} // namespace lanmere

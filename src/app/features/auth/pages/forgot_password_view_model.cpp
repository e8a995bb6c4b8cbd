/*
 * Resets a password in two requests that share the phone field: sendCode() asks for the SMS code
 * and submit() sends the code with the new password. Each checks its input first, then runs its
 * request, and the reply ends in showMessage(). A sent code starts a countdown that blocks the
 * next request, and a finished reset starts the close timer, which hands the user name to the page
 * below. attach() must have run before either request can start.
 */
#include "features/auth/pages/forgot_password_view_model.h"

#include <QVariantMap>

#include <boost/json/value.hpp>

#include "core/platform/haptics.h"
#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/state/provider_container.h"
#include "core/utils/json/json_fields.h"
#include "features/auth/auth_input_filters.h"

namespace lanmere {

using namespace auth_input;

ForgotPasswordViewModel::ForgotPasswordViewModel(QObject *parent) : ViewModel(parent) {}

ForgotPasswordViewModel::~ForgotPasswordViewModel() = default;

void ForgotPasswordViewModel::attach(ProviderContainer &container)
{
    // The service, the router and both timers are set together here, so a non-null m_auth or
    // m_router elsewhere means that the timers exist too.
    m_auth = container.read(authServiceProvider);
    m_router = container.read(appRouterProvider);
    m_countdown = std::make_unique<SingleTimer>(container.scheduler());
    m_close = std::make_unique<SingleTimer>(container.scheduler());
}

// Any change to a field clears the message line.
void ForgotPasswordViewModel::keepField(QString &field, const QString &typed, const QString &kept,
                                        void (ForgotPasswordViewModel::*changed)())
{
    if (setField(field, typed, kept, changed))
        setError(QString());
}

void ForgotPasswordViewModel::setPhone(const QString &text)
{
    keepField(m_phone, text, digitsOnly(text, kPhoneLength), &ForgotPasswordViewModel::phoneChanged);
}

void ForgotPasswordViewModel::setCode(const QString &text)
{
    keepField(m_code, text, digitsOnly(text, kCodeLength), &ForgotPasswordViewModel::codeChanged);
}

void ForgotPasswordViewModel::setNewPassword(const QString &text)
{
    keepField(m_newPassword, text, limited(text, kPasswordMaxLength), &ForgotPasswordViewModel::newPasswordChanged);
}

void ForgotPasswordViewModel::setConfirmPassword(const QString &text)
{
    keepField(m_confirmPassword, text, limited(text, kPasswordMaxLength),
             &ForgotPasswordViewModel::confirmPasswordChanged);
}

QString ForgotPasswordViewModel::sendButtonText() const
{
    // Reads "60s" down to "1s", then the plain label at 0. It has no signal of its own and is read
    // again on countdownSecondsChanged.
    return m_countdownSeconds >= 1 ? QString::number(m_countdownSeconds) + QLatin1Char('s') : QStringLiteral("获取验证码");
}

void ForgotPasswordViewModel::sendCode()
{
    if (!m_auth || !canSendCode())
        return;
    const QString phone = m_phone.trimmed();
    if (!isValidPhone(phone)) {
        showMessage(QStringLiteral("请输入正确的手机号"), true);
        return;
    }
    runSendCode(phone);
}

void ForgotPasswordViewModel::runSendCode(QString phone)
{
    setSendingCode(true);
    setError(QString());
    run(m_auth->sendPasswordResetCode(std::move(phone)), [this](ApiResponse<> reply) {
        // The sending flag is cleared for both outcomes, but only a success starts the countdown,
        // so a refused request can be repeated at once.
        setSendingCode(false);
        if (!reply.isSuccess()) {
            showMessage(reply.message(), true);
            return;
        }
        startCountdown();
        showMessage(QStringLiteral("验证码已发送"), false);
    });
}

void ForgotPasswordViewModel::startCountdown()
{
    m_countdownSeconds = kCountdownSeconds;
    Q_EMIT countdownSecondsChanged();
    Q_EMIT canSendCodeChanged();
    // The timer fires once per start, so tick() has to start it again for every further second.
    m_countdown->start(kTick, [this] { tick(); });
}

void ForgotPasswordViewModel::tick()
{
    // From 60, the first tick shows 59 and the 59th shows 1; the 60th takes the branch below, sets
    // 0 and does not restart the timer. canSendCode only changes at the two ends of the countdown,
    // so the steps between signal the seconds alone.
    if (m_countdownSeconds > 1) {
        --m_countdownSeconds;
        Q_EMIT countdownSecondsChanged();
        m_countdown->start(kTick, [this] { tick(); });
        return;
    }
    m_countdownSeconds = 0;
    Q_EMIT countdownSecondsChanged();
    Q_EMIT canSendCodeChanged();
}

void ForgotPasswordViewModel::submit()
{
    if (!m_auth || busy())
        return;
    // The checks run in field order and stop at the first failure, so the message line names one
    // problem at a time and no request goes out.
    const QString phone = m_phone.trimmed();
    const QString code = m_code.trimmed();
    if (!isValidPhone(phone)) {
        showMessage(QStringLiteral("请输入正确的手机号"), true);
        return;
    }
    if (code.size() < 4) {
        showMessage(QStringLiteral("请输入短信验证码"), true);
        return;
    }
    // Lengths 6 and 20 both pass. The password is measured and sent untrimmed, so spaces count as
    // characters.
    if (m_newPassword.size() < 6 || m_newPassword.size() > kPasswordMaxLength) {
        showMessage(QStringLiteral("新密码需要6-20位"), true);
        return;
    }
    if (m_confirmPassword != m_newPassword) {
        showMessage(QStringLiteral("两次输入的密码不一致"), true);
        return;
    }
    Haptics::system().mediumImpact();
    runReset(phone, code, m_newPassword);
}

void ForgotPasswordViewModel::runReset(QString phone, QString code, QString newPassword)
{
    setBusy(true);
    setError(QString());
    run(m_auth->resetPasswordByCode(std::move(phone), std::move(code), std::move(newPassword)),
        [this](ApiResponse<> reply) {
            setBusy(false);
            if (!reply.isSuccess()) {
                showMessage(reply.message(), true);
                return;
            }
            // The user name is optional in the reply: without a data object, or with a blank name,
            // it stays empty and the message leaves the account out.
            QString userName;
            if (reply.data() && reply.data()->is_object())
                userName = QString::fromStdString(json::JsonFields(reply.data()->get_object()).textForm("username"))
                               .trimmed();
            showMessage(userName.isEmpty() ? QStringLiteral("密码已重置，请重新登录")
                                           : QStringLiteral("密码已重置，账号：") + userName,
                        false);
            // The name is captured by value because the reply no longer exists when the timer
            // fires.
            m_close->start(kCloseDelay, [this, userName] { closeWithUserName(userName); });
        });
}

void ForgotPasswordViewModel::closeWithUserName(const QString &userName)
{
    // With no page below there is nobody to take a result, so the name is dropped and the sign-in
    // route is opened directly.
    if (!m_router->canPop()) {
        m_router->go(QStringLiteral("/login"));
        return;
    }
    // The key must match the one LoginViewModel looks for when this page closes; an empty map
    // means no name to fill in.
    QVariantMap result;
    if (!userName.isEmpty())
        result.insert(QStringLiteral("username"), userName);
    m_router->pop(result);
}

void ForgotPasswordViewModel::goBack()
{
    if (!m_router)
        return;
    if (m_router->canPop())
        m_router->pop();
    else
        m_router->go(QStringLiteral("/login"));
}

void ForgotPasswordViewModel::setSendingCode(bool sending)
{
    // canSendCode depends on this flag, so a real change signals both properties and a repeated
    // value signals neither.
    if (m_sendingCode == sending)
        return;
    m_sendingCode = sending;
    Q_EMIT sendingCodeChanged();
    Q_EMIT canSendCodeChanged();
}

void ForgotPasswordViewModel::showMessage(const QString &text, bool isError)
{
    if (isError) {
        // A reply without a message still gets a text, so a failure never leaves the line empty.
        setError(!text.isEmpty() ? text : QStringLiteral("操作失败"));
        Haptics::system().heavyImpact();
    } else {
        setNotice(!text.isEmpty() ? text : QStringLiteral("操作成功"));
    }
}

} // namespace lanmere

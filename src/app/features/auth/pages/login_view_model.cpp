#include "login_view_model.h"

#include <QJSValue>
#include <QPointer>
#include <QRegularExpression>
#include <QVariantMap>

#include <boost/json/value.hpp>

#include "core/i18n/app_localizations.h"
#include "core/i18n/language_notifier.h"
#include "core/i18n/language_provider.h"
#include "core/platform/haptics.h"
#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/services/device_service.h"
#include "core/state/provider_container.h"
#include "core/utils/json/json_fields.h"
#include "features/auth/pages/agreement_type.h"

namespace lanmere {

const QString LoginViewModel::kDeviceLockBroken = QStringLiteral("设备锁验证信息异常，请重试");

namespace {

bool isValidUsername(const QString &username)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9_]+$"));
    return pattern.match(username).hasMatch();
}

// The user name a closed password-reset page handed back: a map whose "username" is a text
// that is not blank.
std::optional<QString> returnedUsername(const QVariant &result)
{
    const QVariant plain = result.canConvert<QJSValue>() && result.typeId() == qMetaTypeId<QJSValue>()
                               ? result.value<QJSValue>().toVariant()
                               : result;
    if (plain.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant username = plain.toMap().value(QStringLiteral("username"));
    if (username.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString trimmed = username.toString().trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

LoginViewModel::LoginViewModel(QObject *parent) : ViewModel(parent) {}

LoginViewModel::~LoginViewModel() = default;

void LoginViewModel::attach(ProviderContainer &container)
{
    m_auth = container.read(authServiceProvider);
    m_router = container.read(appRouterProvider);
    // Why the session ended (signed in elsewhere, expired): said once, here, then forgotten.
    if (m_auth->state().status == AuthStatus::Unauthenticated) {
        const std::optional<QString> reason = m_auth->takeError();
        if (reason && !reason->trimmed().isEmpty())
            m_errorMessage = reason->trimmed();
        Q_EMIT changed();
    }
    m_language = container.read(languageProvider);
    m_qr = new DesktopQrLogin(container, [this] { goHome(); }, this);
    connect(m_qr, &DesktopQrLogin::changed, this, &LoginViewModel::changed);
    Q_EMIT qrChanged();
}

QString LoginViewModel::passwordToggleTip() const
{
    return m_obscurePassword ? QStringLiteral("显示密码") : QStringLiteral("隐藏密码");
}

QString LoginViewModel::text(const char *key) const
{
    const AppLanguage language = m_language ? m_language->state() : AppLanguage(AppLanguage::zhCN);
    return AppLocalizations(language).get(QString::fromLatin1(key));
}

void LoginViewModel::showError(const QString &text)
{
    m_errorMessage = text;
    Haptics::system().heavyImpact();
    Q_EMIT changed();
}

void LoginViewModel::clearError()
{
    if (m_errorMessage.isEmpty())
        return;
    m_errorMessage.clear();
    Q_EMIT changed();
}

void LoginViewModel::setAgreement(bool agreed)
{
    m_agreedToTerms = agreed;
    if (m_qr)
        m_qr->setAgreed(agreed);
    Q_EMIT changed();
}

void LoginViewModel::toggleObscurePassword()
{
    m_obscurePassword = !m_obscurePassword;
    Q_EMIT changed();
}

void LoginViewModel::openDesktopQrLogin()
{
    if (m_qr)
        m_qr->open(m_agreedToTerms);
}

void LoginViewModel::closeDesktopQrLogin()
{
    if (m_qr)
        m_qr->close();
}

void LoginViewModel::login(const QString &username, const QString &password)
{
    if (m_loading || !m_auth)
        return;
    if (!m_agreedToTerms)
        return showError(text("please_agree_terms"));
    const QString name = username.trimmed();
    if (name.isEmpty())
        return showError(text("please_enter_username"));
    if (!isValidUsername(name))
        return showError(text("username_format_error"));
    if (name.size() < kUsernameMinLength)
        return showError(text("username_min_length"));
    if (password.isEmpty())
        return showError(text("please_enter_password"));
    if (password.size() < kPasswordMinLength)
        return showError(text("password_min_length"));
    // The password goes out exactly as typed, as registration and reset store it.
    submit(name, password);
}

QCoro::Task<> LoginViewModel::submit(QString username, QString password)
{
    QPointer<LoginViewModel> self(this);
    Haptics::system().mediumImpact();
    m_loading = true;
    Q_EMIT changed();
    const QString deviceId = DeviceService::getDeviceId().value_or(QString());
    const QString deviceName = DeviceService::getDeviceName();
    const std::shared_ptr<AuthService> auth = m_auth;
    const ApiResponse<> response
        = co_await auth->login(std::move(username), std::move(password), deviceId, deviceName);
    if (!self)
        co_return;
    m_loading = false;
    // This page says why the sign-in failed; a later visit must not say it again.
    auth->takeError();
    Q_EMIT changed();
    if (response.code() == 0)
        goHome();
    else if (response.code() == 1001)
        handleDeviceLockChallenge(response);
    else
        showError(response.message());
}

void LoginViewModel::handleDeviceLockChallenge(const ApiResponse<> &response)
{
    const boost::json::value *data = response.data() ? &*response.data() : nullptr;
    if (!data || !data->is_object())
        return showError(kDeviceLockBroken);
    const QString ticket
        = QString::fromStdString(json::JsonFields(data->get_object()).textForm("verify_ticket"));
    if (ticket.isEmpty())
        return showError(kDeviceLockBroken);
    m_deviceLock = new DeviceLockViewModel(m_auth, ticket, this);
    connect(m_deviceLock, &DeviceLockViewModel::finished, this, &LoginViewModel::onDeviceLockFinished);
    Q_EMIT deviceLockChanged();
}

void LoginViewModel::onDeviceLockFinished(bool verified)
{
    // The dialog goes, and with it the code it held.
    if (m_deviceLock) {
        m_deviceLock->deleteLater();
        m_deviceLock = nullptr;
        Q_EMIT deviceLockChanged();
    }
    if (verified)
        goHome();
}

void LoginViewModel::openForgotPassword()
{
    if (m_router)
        waitForPasswordReset();
}

QCoro::Task<> LoginViewModel::waitForPasswordReset()
{
    QPointer<LoginViewModel> self(this);
    const std::shared_ptr<AppRouter> router = m_router;
    const QString location = QStringLiteral("/forgot-password");
    const QVariant result = co_await router->push(location);
    if (!self)
        co_return;
    if (const std::optional<QString> username = returnedUsername(result)) {
        Q_EMIT usernameReturned(*username);
        clearError();
    }
}

void LoginViewModel::openRegister()
{
    if (m_router)
        m_router->go(QStringLiteral("/register"));
}

void LoginViewModel::openAgreement(int type)
{
    if (m_router)
        openAgreementPage(*m_router, type == int(AgreementType::privacyPolicy) ? AgreementType::privacyPolicy
                                                                             : AgreementType::userAgreement);
}

void LoginViewModel::goHome()
{
    if (m_router)
        m_router->go(QStringLiteral("/home"));
}

} // namespace lanmere

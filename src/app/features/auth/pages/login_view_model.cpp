/*
 * Takes the user from the sign-in form to the home page by three routes that all end in goHome():
 * a password accepted at once, a device-lock challenge that was passed, or a QR login. login()
 * checks the input and submit() sends it; the reply's code then picks between home, a new
 * challenge object and an error. The QR helper and the challenge are child objects whose signals
 * lead back here. attach() supplies the services and the QR helper, and before it the actions that
 * need them do nothing.
 */
#include "login_view_model.h"

#include <QJSValue>
#include <QRegularExpression>
#include <QVariantMap>

#include <boost/json/value.hpp>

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

// Accepts ASCII letters, digits and underscores only, at least one of them, so "li_99" passes
// while "li-99" and an empty name do not.
bool isValidUsername(const QString &username)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9_]+$"));
    return pattern.match(username).hasMatch();
}

// The user name a closed password-reset page handed back: a map whose "username" is a text
// that is not blank.
std::optional<QString> returnedUsername(const QVariant &result)
{
    // A page can be closed from QML with a JavaScript object, which arrives wrapped in a QJSValue
    // and must be unwrapped before the map test. ForgotPasswordViewModel passes a QVariantMap
    // directly. Any other result, such as an invalid variant, yields no name.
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
            setError(reason->trimmed());
    }
    m_qr = new DesktopQrLogin(container, [this] { goHome(); }, this);
    // showQrLogin is read from the QR helper but notifies through this object's changed(), so the
    // helper's signal is passed on; without this the page would not notice QR mode opening or
    // closing.
    connect(m_qr, &DesktopQrLogin::changed, this, &LoginViewModel::changed);
    Q_EMIT qrChanged();
}

QString LoginViewModel::passwordToggleTip() const
{
    return m_obscurePassword ? QStringLiteral("显示密码") : QStringLiteral("隐藏密码");
}

void LoginViewModel::showError(const QString &text)
{
    setError(text);
    Haptics::system().heavyImpact();
}

void LoginViewModel::clearError()
{
    setError(QString());
}

void LoginViewModel::setAgreement(bool agreed)
{
    // Stored before the QR helper is told, because a changed() it emits is relayed at once and
    // bindings then read this flag.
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
    // The helper keeps its own copy of the agreement, and a box ticked before attach() never
    // reached it, so the present value is passed along.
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
    if (busy() || !m_auth)
        return;
    // The first failed check decides the message. With the box ticked, "a-" is reported for its
    // format although it is also too short, while "ab" passes the format and fails the minimum of
    // 3.
    if (!m_agreedToTerms)
        return showError(trId("please_agree_terms"));
    const QString name = username.trimmed();
    if (name.isEmpty())
        return showError(trId("please_enter_username"));
    if (!isValidUsername(name))
        return showError(trId("username_format_error"));
    if (name.size() < kUsernameMinLength)
        return showError(trId("username_min_length"));
    if (password.isEmpty())
        return showError(trId("please_enter_password"));
    if (password.size() < kPasswordMinLength)
        return showError(trId("password_min_length"));
    // The password goes out exactly as typed, as registration and reset store it.
    submit(name, password);
}

void LoginViewModel::submit(QString username, QString password)
{
    Haptics::system().mediumImpact();
    setBusy(true);
    // A device without an id still signs in, with an empty id.
    const QString deviceId = DeviceService::getDeviceId().value_or(QString());
    const QString deviceName = DeviceService::getDeviceName();
    // The lambda holds its own reference to the service, which it needs for takeError().
    run(m_auth->login(std::move(username), std::move(password), deviceId, deviceName),
        [this, auth = m_auth](ApiResponse<> response) {
            setBusy(false);
            // This page says why the sign-in failed; a later visit must not say it again.
            auth->takeError();
            if (response.code() == 0)
                goHome();
            else if (response.code() == 1001)
                handleDeviceLockChallenge(response);
            else
                showError(response.message());
        });
}

void LoginViewModel::handleDeviceLockChallenge(const ApiResponse<> &response)
{
    // Missing data, data that is not an object and an empty ticket all end in the same message,
    // since a code cannot be verified without its ticket.
    const boost::json::value *data = response.data() ? &*response.data() : nullptr;
    if (!data || !data->is_object())
        return showError(kDeviceLockBroken);
    const QString ticket
        = QString::fromStdString(json::JsonFields(data->get_object()).textForm("verify_ticket"));
    if (ticket.isEmpty())
        return showError(kDeviceLockBroken);
    // Made a child of this object and kept until onDeviceLockFinished(); the signal below tells
    // the page that there is a challenge to show.
    m_deviceLock = new DeviceLockViewModel(m_auth, ticket, this);
    connect(m_deviceLock, &DeviceLockViewModel::finished, this, &LoginViewModel::onDeviceLockFinished);
    Q_EMIT deviceLockChanged();
}

void LoginViewModel::onDeviceLockFinished(bool verified)
{
    // The dialog goes, and with it the code it held.
    if (m_deviceLock) {
        // This runs inside the challenge's own finished signal, so deleting it directly would
        // destroy the sender while it is still emitting. The pointer is cleared before the signal
        // so that the page reads null and lets go of the object.
        m_deviceLock->deleteLater();
        m_deviceLock = nullptr;
        Q_EMIT deviceLockChanged();
    }
    if (verified)
        goHome();
}

void LoginViewModel::openForgotPassword()
{
    if (!m_router)
        return;
    // The callback runs with the result of the closed page. Only a returned user name clears the
    // error line; leaving the reset page without one keeps the earlier message.
    run(m_router->push(QStringLiteral("/forgot-password")), [this](QVariant result) {
        if (const std::optional<QString> username = returnedUsername(result)) {
            Q_EMIT usernameReturned(*username);
            clearError();
        }
    });
}

void LoginViewModel::openRegister()
{
    if (m_router)
        m_router->go(QStringLiteral("/register"));
}

void LoginViewModel::openAgreement(int type)
{
    // Any number other than privacyPolicy opens the user agreement.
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

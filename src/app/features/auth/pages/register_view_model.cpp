/*
 * Creates an account in two steps on one page. Step 0 takes the user name and password, with a
 * running check whether the name is free, and nextStep() lets the user on once these hold. Step 1
 * takes the nickname, avatar and invite code, and registerAccount() checks them and starts the
 * request. That request is a coroutine that may outlive the page, so it works on copies and looks
 * whether the page still exists before touching it. attach() must come first, as it supplies the
 * services and loads the invite-code rule.
 */
#include "features/auth/pages/register_view_model.h"

#include <QPointer>

#include "core/platform/haptics.h"
#include "core/router/app_router.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/system_settings_service.h"
#include "core/services/device_service.h"
#include "core/services/upload_service_provider.h"
#include "core/state/provider_container.h"
#include "features/auth/auth_input_filters.h"
#include "features/auth/new_account_avatar.h"
#include "features/auth/pages/agreement_type.h"
#include "features/auth/username_availability.h"

namespace lanmere {

using namespace auth_input;

namespace {

const QString kLogin = QStringLiteral("/login");

} // namespace

RegisterViewModel::RegisterViewModel(QObject *parent) : ViewModel(parent) {}

RegisterViewModel::~RegisterViewModel() = default;

void RegisterViewModel::attach(ProviderContainer &container)
{
    // Kept for later reads when registering, so the container has to outlive that use. A non-null
    // pointer also marks this object as attached, which nextStep(), goBack() and registerAccount()
    // test before using the router or the availability check.
    m_container = &container;
    m_auth = container.read(authServiceProvider);
    m_router = container.read(appRouterProvider);
    m_availability = std::make_unique<UsernameAvailability>(container.read(apiClientProvider), container.scheduler());
    // The check's result is not copied: usernameStatus() asks for it each time, and this
    // connection tells the page when to read it again.
    QObject::connect(m_availability.get(), &UsernameAvailability::changed, this,
                     &RegisterViewModel::usernameStatusChanged);
    loadRegisterSettings();
}

void RegisterViewModel::loadRegisterSettings()
{
    // Until the settings arrive the current rule stands, and a reply that agrees with it signals
    // nothing.
    run(m_container->read(systemSettingsServiceProvider)->getSettings(), [this](SystemSettings loaded) {
        if (loaded.requireInviteCode == m_requireInviteCode)
            return;
        m_requireInviteCode = loaded.requireInviteCode;
        Q_EMIT requireInviteCodeChanged();
    });
}

void RegisterViewModel::setUsername(const QString &text)
{
    // An unchanged name stops here, so it neither clears the error nor starts another availability
    // check.
    if (!setField(m_username, text, userNameCharacters(text, kUsernameMaxLength), &RegisterViewModel::usernameChanged))
        return;
    setError(QString());
    if (m_availability)
        m_availability->nameChanged(m_username);
}

void RegisterViewModel::setPassword(const QString &text)
{
    if (setField(m_password, text, limited(text, kPasswordMaxLength), &RegisterViewModel::passwordChanged))
        setError(QString());
}

void RegisterViewModel::setConfirmPassword(const QString &text)
{
    if (setField(m_confirmPassword, text, limited(text, kPasswordMaxLength), &RegisterViewModel::confirmPasswordChanged))
        setError(QString());
}

void RegisterViewModel::setNickname(const QString &text)
{
    if (setField(m_nickname, text, limited(text, kNicknameMaxLength), &RegisterViewModel::nicknameChanged))
        setError(QString());
}

void RegisterViewModel::setInviteCode(const QString &text)
{
    // The invite code leaves the error line alone.
    setField(m_inviteCode, text, text, &RegisterViewModel::inviteCodeChanged);
}

void RegisterViewModel::setAgreedToTerms(bool agreed)
{
    if (agreed == m_agreedToTerms)
        return;
    m_agreedToTerms = agreed;
    Q_EMIT agreedToTermsChanged();
}

QString RegisterViewModel::avatarSource() const
{
    // The picked path becomes a file URL, the form a QML image source takes; it is empty while no
    // picture is chosen.
    return m_avatarPath ? QUrl::fromLocalFile(*m_avatarPath).toString() : QString();
}

QString RegisterViewModel::avatarName() const
{
    return m_nickname.isEmpty() ? QStringLiteral("?") : m_nickname;
}

RegisterViewModel::UsernameStatus RegisterViewModel::usernameStatus() const
{
    // A name that is too short shows no status, whatever the check last reported, so a result for
    // a longer name does not linger after characters are deleted.
    if (!m_availability || m_username.trimmed().size() < UsernameAvailability::kMinLength)
        return UsernameStatus::None;
    switch (m_availability->status()) {
    case UsernameAvailability::Status::Checking:
        return UsernameStatus::Checking;
    case UsernameAvailability::Status::Available:
        return UsernameStatus::Available;
    case UsernameAvailability::Status::Taken:
        return UsernameStatus::Taken;
    // Unknown and Pending show nothing: there is no answer for the page to display yet.
    case UsernameAvailability::Status::Unknown:
    case UsernameAvailability::Status::Pending:
        break;
    }
    return UsernameStatus::None;
}

QString RegisterViewModel::inviteCodeHint() const
{
    return m_requireInviteCode ? QStringLiteral("总机号码（必填）") : QStringLiteral("总机号码（选填）");
}

void RegisterViewModel::nextStep()
{
    if (!m_container)
        return;
    // The checks follow the fields from top to bottom and the first failure is the one shown.
    if (m_username.isEmpty())
        return showError(QStringLiteral("请输入用户名"));
    if (m_username.size() < UsernameAvailability::kMinLength)
        return showError(QStringLiteral("用户名至少3位"));
    // A taken name is reported before the waiting test, with the check's own message where it has
    // one.
    if (m_availability->status() == UsernameAvailability::Status::Taken)
        return showError(m_availability->message().value_or(QStringLiteral("该用户名已被使用")));
    // An answer still awaited holds the user on this step, so a name cannot slip through before
    // its result is known.
    if (m_availability->isAwaited())
        return showError(QStringLiteral("正在检查用户名可用性..."));
    if (m_password.isEmpty())
        return showError(QStringLiteral("请输入密码"));
    if (m_password.size() < 6)
        return showError(QStringLiteral("密码至少6位"));
    if (m_confirmPassword != m_password)
        return showError(QStringLiteral("两次输入的密码不一致"));
    Haptics::system().mediumImpact();
    setStep(1);
}

void RegisterViewModel::goBack()
{
    if (!m_container)
        return;
    Haptics::system().selectionClick();
    // From the second step this only returns to the first and leaves all fields filled; from the
    // first it leaves for the sign-in page.
    if (m_currentStep == 1)
        setStep(0);
    else
        m_router->go(kLogin);
}

void RegisterViewModel::goToLogin()
{
    if (m_router)
        m_router->go(kLogin);
}

void RegisterViewModel::pickAvatar(const QUrl &file)
{
    // A remote URL or an empty path is ignored, and an avatar picked earlier stays.
    if (!file.isLocalFile() || file.toLocalFile().isEmpty())
        return;
    m_avatarPath = file.toLocalFile();
    Q_EMIT avatarChanged();
}

void RegisterViewModel::openAgreement(int type)
{
    // The number comes from the page and is cast to the enum, so anything but the two known values
    // is ignored.
    if (m_router && (type == int(AgreementType::userAgreement) || type == int(AgreementType::privacyPolicy)))
        openAgreementPage(*m_router, AgreementType(type));
}

void RegisterViewModel::registerAccount()
{
    if (!m_container || busy())
        return;
    if (!m_agreedToTerms)
        return showError(QStringLiteral("请先阅读并同意用户协议和隐私政策"));
    if (m_nickname.isEmpty())
        return showError(QStringLiteral("请输入昵称"));
    // Trimmed before the test, so a code of spaces counts as missing when one is required; when it
    // is optional, runRegistration() sends no code at all.
    const QString inviteCode = m_inviteCode.trimmed();
    if (m_requireInviteCode && inviteCode.isEmpty())
        return showError(QStringLiteral("当前注册必须填写邀请码"));
    Haptics::system().mediumImpact();
    runRegistration(inviteCode);
}

QCoro::Task<> RegisterViewModel::runRegistration(QString inviteCode)
{
    // Set before the first suspension, so a second press of the button is turned away by the
    // busy() test in registerAccount().
    setBusy(true);
    // Becomes null when the page is destroyed. Together with the copies below it lets the
    // coroutine go on after the await without reading a member of a page that is gone.
    const QPointer<RegisterViewModel> self(this);
    const std::shared_ptr<AuthService> auth = m_auth;
    const std::shared_ptr<AppRouter> router = m_router;
    const QString deviceId = DeviceService::getDeviceId().value_or(QString());
    const QString deviceName = DeviceService::getDeviceName();
    // Taken now: the page may be gone when the reply comes, the avatar must still follow.
    const std::optional<QString> avatarPath = m_avatarPath;
    const std::shared_ptr<UploadService> uploads = m_container->read(uploadServiceProvider);
    const std::shared_ptr<ApiClient> client = m_container->read(apiClientProvider);
    // The members are read here, before the await, while this object certainly exists.
    QCoro::Task<ApiResponse<>> request
        = auth->registerAccount(m_username, m_password, m_nickname, deviceId, deviceName,
                                inviteCode.isEmpty() ? std::nullopt : std::optional<QString>(inviteCode));
    const ApiResponse<> reply = co_await std::move(request);
    // Comes before the page test on purpose: the upload needs only the local copies, and a user
    // who has left the page still gets the chosen avatar. It needs the new account's uuid, so it
    // is skipped when the service holds no user.
    if (reply.isSuccess() && avatarPath && auth->state().user)
        uploadNewAccountAvatar(uploads, client, auth, *avatarPath, auth->state().user->uuid);
    // From here on members are used, so a destroyed page ends the coroutine; neither the error nor
    // the move to the home page applies then.
    if (!self)
        co_return;
    if (!reply.isSuccess()) {
        setBusy(false);
        showError(reply.message().isEmpty() ? QStringLiteral("注册失败") : reply.message());
        co_return;
    }
    setBusy(false);
    router->go(QStringLiteral("/home"));
}

void RegisterViewModel::setStep(int step)
{
    // Steps are 0 and 1; setting the current one again signals nothing.
    if (step == m_currentStep)
        return;
    m_currentStep = step;
    Q_EMIT currentStepChanged();
}

void RegisterViewModel::showError(const QString &text)
{
    setError(text);
    Haptics::system().heavyImpact();
}

} // namespace lanmere

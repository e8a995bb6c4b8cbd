/*
 * Drives the privacy page: turns the settings record, device count and blocked count into display
 * texts, and the user's taps into service updates, dialogs and page pushes. attach() must come
 * first, since it gathers the services into one bundle shared with the dialog forms;
 * onFirstFrameShown() then starts the slower checks. A picker is opened with openPicker(), read
 * through the picker getters and ended by choose() or closePicker(), with m_picker holding which
 * one is open. Longer work runs in detached static coroutines that test self before using it after
 * a wait, because the view model may be gone by then.
 */
#include "features/settings/pages/privacy_settings_page/privacy_settings_view_model.h"

#include <boost/json/value.hpp>

#include "core/platform/biometric_auth.h"
#include "core/router/app_router.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/auth_service.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/settings/providers/device_count_provider.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

const QString kWaiting = QStringLiteral("...");
const QString kFailed = QStringLiteral("操作失败，请重试");

} // namespace

PrivacySettingsViewModel::PrivacySettingsViewModel(QObject *parent)
    : ViewModel(parent), m_passcode(this), m_twoStep(this), m_password(this), m_deletion(this)
{
}

PrivacySettingsViewModel::~PrivacySettingsViewModel() = default;

void PrivacySettingsViewModel::attach(ProviderContainer &container)
{
    auto services = std::make_shared<PrivacyPageServices>();
    services->container = &container;
    services->api = container.read(apiClientProvider);
    services->auth = container.read(authServiceProvider);
    services->router = container.read(appRouterProvider);
    services->bars = container.read(appSnackBarProvider);
    services->dialogs = container.read(appDialogsProvider);
    m_biometrics = container.read(biometricAuthProvider);
    m_settings.follow(container, privacySettingsProvider, this, [this] { Q_EMIT changed(); });
    // A replaced service has to be put into the shared bundle as well, or updates would go to the
    // old one. The test covers a call that comes before m_services is assigned below.
    m_settings.onReplaced([this] {
        if (m_services)
            m_services->service = m_settings.get();
    });
    services->service = m_settings.get();
    m_deviceCount.follow(container, deviceCountProvider, this, [this] { Q_EMIT changed(); });
    m_services = services;
    for (SecurityDialogForm *form : std::initializer_list<SecurityDialogForm *>{&m_passcode, &m_twoStep, &m_password, &m_deletion})
        form->setServices(services);
}

// Both coroutines read m_biometrics and m_services unchecked, so attach() must have run.
void PrivacySettingsViewModel::onFirstFrameShown()
{
    startDetached(checkBiometrics(this));
    startDetached(loadBlockedCount(this));
}

const PrivacySettings &PrivacySettingsViewModel::settings() const
{
    // Static because a reference is returned; it stands in until a service is followed.
    static const PrivacySettings defaults;
    return m_settings.get() ? m_settings->state() : defaults;
}

QVariant PrivacySettingsViewModel::texts() const
{
    return trIds({"privacy", "online_status", "phone_number", "groups", "privacy_hint", "two_step_verification",
                  "add_extra_protection", "biometric_unlock", "use_biometric_to_unlock", "app_lock_password",
                  "auto_lock", "active_sessions", "terminate_all_other_devices", "auto_delete_account",
                  "auto_delete_hint", "blocked_users", "delete_my_account"});
}

QStringList PrivacySettingsViewModel::sectionTitles() const
{
    QStringList titles;
    for (const char *id : {"privacy", "security", "active_sessions", "account"})
        titles.append(trId(id).toUpper());
    return titles;
}

QString PrivacySettingsViewModel::appLockText() const
{
    return trId(settings().appLockEnabled ? "set" : "not_set");
}

// A count of 3 gives "3 " and the translated word; until there is a count to show, the row reads
// "...".
QString PrivacySettingsViewModel::deviceCountText() const
{
    const std::shared_ptr<FetchedValue<int>> count = m_deviceCount.get();
    const std::optional<int> shown = count ? shownDeviceCount(*count) : std::nullopt;
    return shown ? QString::number(*shown) + u' ' + trId("devices_count") : kWaiting;
}

QString PrivacySettingsViewModel::blockedCountText() const
{
    return m_loadingBlocked ? kWaiting : QString::number(m_blockedCount);
}

QString PrivacySettingsViewModel::pickerHeader() const
{
    switch (m_picker) {
    case LastSeenPicker:
        return QStringLiteral("谁可以看到你的") + trId("online_status");
    case PhonePicker:
        return QStringLiteral("谁可以看到你的") + trId("phone_number");
    case GroupsPicker:
        return trId("who_can_add_to_group");
    case AutoLockPicker:
        return QStringLiteral("自动锁定时间");
    case AutoDeletePicker:
        return QStringLiteral("账号自动注销时间");
    case NoPicker:
        break;
    }
    return {};
}

// The three visibility pickers fall to the default case and share one list.
QStringList PrivacySettingsViewModel::pickerChoices() const
{
    switch (m_picker) {
    case AutoLockPicker:
        return autoLockChoices();
    case AutoDeletePicker:
        return autoDeleteChoices();
    case NoPicker:
        return {};
    default:
        return visibilityChoices();
    }
}

QString PrivacySettingsViewModel::pickerCurrent() const
{
    switch (m_picker) {
    case LastSeenPicker:
        return lastSeen();
    case PhonePicker:
        return phone();
    case GroupsPicker:
        return groups();
    case AutoLockPicker:
        return autoLock();
    case AutoDeletePicker:
        return autoDelete();
    case NoPicker:
        break;
    }
    return {};
}

// The number is range-checked before the cast, which relies on NoPicker being the lowest value of
// the enum and AutoDeletePicker the highest. A new picker has to go between them, or the bound
// must move.
void PrivacySettingsViewModel::openPicker(int picker)
{
    if (!m_services || picker <= NoPicker || picker > AutoDeletePicker)
        return;
    GlobalHaptics::selection(container());
    m_picker = Picker(picker);
    Q_EMIT pickerChanged();
    Q_EMIT changed();
}

void PrivacySettingsViewModel::closePicker()
{
    // Without this return, closing twice would signal a change that did not happen.
    if (m_picker == NoPicker)
        return;
    m_picker = NoPicker;
    Q_EMIT pickerChanged();
}

// Only a text from the open picker's list is accepted: "1 分钟" does nothing while the phone picker
// is open, and neither does a second tap after the picker has closed.
void PrivacySettingsViewModel::choose(const QString &choice)
{
    if (!m_services || m_picker == NoPicker || !pickerChoices().contains(choice))
        return;
    GlobalHaptics::selection(container());
    // Copied first, because closePicker() resets m_picker and the switch still needs it.
    const Picker picker = m_picker;
    closePicker();
    PrivacySettingsService &service = *m_services->service;
    switch (picker) {
    case LastSeenPicker:
    case PhonePicker:
    case GroupsPicker: {
        const char *title = picker == LastSeenPicker ? "online_status" : picker == PhonePicker ? "phone_number" : "groups";
        // The service has already changed the record when this task is returned; what is left to
        // wait for is the server's reply.
        QCoro::Task<ApiResponse<>> update = picker == LastSeenPicker ? service.updateLastSeenVisibility(choice)
                                            : picker == PhonePicker  ? service.updatePhoneVisibility(choice)
                                                                     : service.updateGroupInvitePermission(choice);
        const QString done = QStringLiteral("已更新") + trId(title) + QStringLiteral("设置");
        announceOutcome(std::move(update), [this, done] { floatingBar(done, kUpdatedBarTime); });
        break;
    }
    case AutoLockPicker:
        // Kept on the device only, so there is no reply to announce.
        service.updateAutoLockTime(choice);
        break;
    case AutoDeletePicker: {
        // Choosing "3 个月" announces "账号将在 3 个月 不活跃后自动注销", once the server has taken it.
        const QString done = QStringLiteral("账号将在 ") + choice + QStringLiteral(" 不活跃后自动注销");
        announceOutcome(service.updateAutoDeleteAccount(choice), [this, done] { m_services->bar(done); });
        break;
    }
    case NoPicker:
        break;
    }
}

// Reads m_services unchecked; choose() has tested it before this can be reached.
void PrivacySettingsViewModel::floatingBar(const QString &text, Scheduler::Duration shownFor)
{
    m_services->bars->showPlain({text, shownFor, {}, SnackBarForm::floating});
}

// Waits for the reply, then either runs onTaken or shows the server's message, with kFailed in
// place of an empty one.
void PrivacySettingsViewModel::announceOutcome(QCoro::Task<ApiResponse<>> update, std::function<void()> onTaken)
{
    // A refused choice has returned to its old value, so its success text would be false.
    run(std::move(update), [this, onTaken = std::move(onTaken)](const ApiResponse<> &reply) {
        if (reply.isSuccess())
            onTaken();
        else
            m_services->bar(reply.message().isEmpty() ? kFailed : reply.message());
    });
}

void PrivacySettingsViewModel::setAllowPhoneSearch(bool on)
{
    // The switch returns silently when the server refuses.
    if (m_services)
        startDetached(m_services->service->updateAllowPhoneSearch(on));
}

void PrivacySettingsViewModel::setAllowShortIdSearch(bool on)
{
    if (m_services)
        startDetached(m_services->service->updateAllowShortIdSearch(on));
}

void PrivacySettingsViewModel::setDeviceLock(bool on)
{
    if (m_services)
        startDetached(m_services->service->updateDeviceLock(on));
}

// Handed to the two-step form instead of the service, so the record is not written here.
void PrivacySettingsViewModel::setTwoStep(bool on)
{
    m_twoStep.change(on);
}

// Only switching on asks for verification; switching off is written at once.
void PrivacySettingsViewModel::setBiometric(bool on)
{
    if (!m_services)
        return;
    if (on) {
        startDetached(enableBiometric(this));
        return;
    }
    m_services->service->updateBiometric(false);
    m_services->bar(QStringLiteral("已关闭生物识别解锁"));
}

void PrivacySettingsViewModel::openPasscode()
{
    GlobalHaptics::selection(container());
    m_passcode.show();
}

void PrivacySettingsViewModel::openPasswordChange()
{
    GlobalHaptics::selection(container());
    m_password.show();
}

void PrivacySettingsViewModel::openDevices()
{
    if (!m_services)
        return;
    GlobalHaptics::selection(container());
    startDetached(m_services->router->pushPage(QStringLiteral("DevicesPage"), {{QStringLiteral("embedded"), false}}));
}

void PrivacySettingsViewModel::openBlockedUsers()
{
    if (!m_services)
        return;
    GlobalHaptics::selection(container());
    startDetached(visitBlockedUsers(this));
}

void PrivacySettingsViewModel::terminateOthers()
{
    if (!m_services)
        return;
    GlobalHaptics::selection(container());
    startDetached(endOtherSessions(this));
}

void PrivacySettingsViewModel::deleteAccount()
{
    GlobalHaptics::selection(container());
    m_deletion.start();
}

// An exception from the check counts as no support, so m_canCheckBiometrics is set either way and
// the page is told.
QCoro::Task<> PrivacySettingsViewModel::checkBiometrics(Self self)
{
    // Copied so the object lasts through the wait even if the view model goes.
    const std::shared_ptr<BiometricAuth> biometrics = self->m_biometrics;
    bool supported = false;
    try {
        QCoro::Task<bool> checking = biometrics->canCheckBiometrics();
        supported = co_await std::move(checking);
    } catch (...) {
        supported = false;
    }
    if (!self)
        co_return;
    self->m_canCheckBiometrics = supported;
    Q_EMIT self->changed();
}

// Three outcomes: an exception shows the failure text, a plain false ends without a word, and only
// true writes the setting. The record is not touched before that, so a failure leaves nothing to
// undo.
QCoro::Task<> PrivacySettingsViewModel::enableBiometric(Self self)
{
    const std::shared_ptr<BiometricAuth> biometrics = self->m_biometrics;
    BiometricAuth::Options options;
    options.biometricOnly = true;
    options.useErrorDialogs = true;
    options.stickyAuth = true;
    options.sensitiveTransaction = true;
    bool verified = false;
    bool failed = false;
    try {
        QCoro::Task<bool> asking = biometrics->authenticate(QStringLiteral("验证身份以启用生物识别解锁"), options);
        verified = co_await std::move(asking);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        self->m_services->bar(QStringLiteral("生物识别验证失败"));
        co_return;
    }
    if (!verified)
        co_return;
    self->m_services->service->updateBiometric(true);
    self->m_services->bar(QStringLiteral("已启用生物识别解锁"));
}

QCoro::Task<> PrivacySettingsViewModel::loadBlockedCount(Self self)
{
    const std::shared_ptr<ApiClient> api = self->m_services->api;
    const ApiResponse<> reply = co_await api->get("/user/blocked");
    if (!self)
        co_return;
    // An absent or null list counts as 0 and an array as its size; a failed reply or a list of
    // another type leaves the count alone. After a count of 3, a failed recount still shows 3.
    if (reply.isSuccess() && reply.data() && reply.data()->is_object()) {
        const boost::json::value *list = reply.data()->get_object().if_contains("list");
        if (!list || list->is_null())
            self->m_blockedCount = 0;
        else if (list->is_array())
            self->m_blockedCount = int(list->get_array().size());
    }
    // Cleared after a failure too, so the row stops showing "...". Nothing here sets it again,
    // which is why a recount leaves the old number visible.
    self->m_loadingBlocked = false;
    Q_EMIT self->changed();
}

// Counts again once the pushed page's task ends, since the list may have changed there.
QCoro::Task<> PrivacySettingsViewModel::visitBlockedUsers(Self self)
{
    const std::shared_ptr<AppRouter> router = self->m_services->router;
    QCoro::Task<QVariant> visiting = router->pushPage(QStringLiteral("BlockedUsersPage"), {});
    co_await std::move(visiting);
    // The row keeps the old number while counting again.
    if (!self)
        co_return;
    QCoro::Task<> counting = loadBlockedCount(self);
    co_await std::move(counting);
}

QCoro::Task<> PrivacySettingsViewModel::endOtherSessions(Self self)
{
    GlobalHaptics::medium(self->container());
    // Held apart from self, so the dialog and the request have their services whatever becomes of
    // the view model.
    const std::shared_ptr<const PrivacyPageServices> services = self->m_services;
    QCoro::Task<bool> asking = services->confirm(QStringLiteral("终止所有其他会话"),
                                                 QStringLiteral("确定要登出其他所有设备吗？这将终止除当前设备外的所有登录会话。"),
                                                 QStringLiteral("终止"), "terminateOthers");
    // The wait comes before the test of self, as || goes left to right, so self is checked after
    // the dialog is answered. A declined dialog ends here with nothing sent.
    if (!co_await std::move(asking) || !self)
        co_return;
    QCoro::Task<ApiResponse<>> ending = services->api->post("/user/sessions/terminate-others");
    const ApiResponse<> reply = co_await std::move(ending);
    if (!self)
        co_return;
    if (!reply.isSuccess()) {
        services->bar(reply.message().isEmpty() ? kFailed : reply.message());
        co_return;
    }
    services->bar(QStringLiteral("已终止所有其他会话"));
    // Only a successful call makes the old device count stale; invalidating the provider has the
    // count worked out anew.
    self->container()->invalidate(deviceCountProvider);
}

} // namespace lanmere

/*
 * Loads the account's sessions and the version text for the devices page and holds what QML reads.
 * attach() takes the services from the container, and the first frame starts load() and
 * loadVersion() as detached coroutines. load() passes the parsed, deduplicated list to
 * setLoaded(), then showDevices() rebuilds the rows and emits changed(). The page can be destroyed
 * while a coroutine waits, so the static ones hold it through a QPointer and test that after a
 * co_await before touching it again.
 */
#include "features/settings/pages/devices_page/devices_view_model.h"

#include <boost/json/value.hpp>

#include "core/router/app_router.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/device_service.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

// Rows are keyed by device id, which dedupeDevices() leaves unique in the list.
DevicesViewModel::DevicesViewModel(QObject *parent)
    : ViewModel(parent),
      m_rows([](const DeviceSessionRow &row) { return row.deviceId; }, DeviceSessionRow::roles())
{
}

DevicesViewModel::~DevicesViewModel() = default;

void DevicesViewModel::attach(ProviderContainer &container)
{
    m_api = container.read(apiClientProvider);
    m_router = container.read(appRouterProvider);
    m_bars = container.read(appSnackBarProvider);
    m_dialogs = container.read(appDialogsProvider);
    m_auth = container.read(authServiceProvider);
}

void DevicesViewModel::onInputsReady()
{
    // Embedded, the top page is the shell showing this one: either leaves when the session does.
    if (!m_router->pages().isEmpty())
        m_shownOn = m_router->pages().constLast().id;
}

// The two tasks run independently: a slow version lookup does not hold back the list, and each
// emits changed() when it has something to show.
void DevicesViewModel::onFirstFrameShown()
{
    startDetached(load(this));
    startDetached(loadVersion(this));
}

QVariant DevicesViewModel::texts() const
{
    return trIds({"devices", "current_device", "link_new_device", "scan_qr_code", "login_to_other_device",
                  "scan_qr_code_hint", "active_sessions", "no_other_devices", "suspicious_device_hint",
                  "terminate_all_other_devices", "terminate", "logout", "logging_out", "logout_hint"});
}

QString DevicesViewModel::currentTitle() const
{
    // Always the phone's type name, whatever the session's own type.
    return m_current && !m_current->deviceName.isEmpty() ? m_current->deviceName : deviceTypeName(QStringLiteral("android"));
}

QString DevicesViewModel::currentSubtitle() const
{
    // The version, then a slot that nothing fills, then the address when it is known.
    QString subtitle = m_versionText + QStringLiteral(" · ");
    if (m_current && !m_current->ip.isEmpty())
        subtitle += QStringLiteral(" · ") + m_current->ip;
    return subtitle;
}

// Counts the rows, so this device is not included.
QString DevicesViewModel::sessionCountText() const
{
    return QString::number(sessionCount()) + u' ' + trId("devices_count");
}

// The first load sets m_refreshing too, so a pull during it starts nothing.
void DevicesViewModel::refresh()
{
    if (container() && !m_refreshing)
        startDetached(load(this));
}

QCoro::Task<> DevicesViewModel::load(Self self)
{
    // Set before the first co_await, so a refresh() that comes while the request runs already sees
    // it.
    self->setRefreshing(true);
    // A copy of the pointer keeps the client alive through the request even if the page goes away.
    const std::shared_ptr<ApiClient> api = self->m_api;
    const ApiResponse<> reply = co_await api->get("/user/devices");
    if (!self)
        co_return;
    self->setRefreshing(false);
    // Taken after the reply, so the time spent waiting does not count against the entries'
    // fallback time.
    const Timestamp now = Timestamp::fromSchedulerTime(self->container()->scheduler().now());
    std::optional<QList<DeviceInfo>> devices;
    if (reply.isSuccess() && reply.data() && !reply.data()->is_null())
        devices = DeviceInfo::listFromJson(*reply.data(), now);
    // A refusal or a list that does not read keeps what is shown.
    if (devices)
        self->setLoaded(dedupeDevices(*devices));
    // Cleared on a refused or unreadable reply as well, otherwise the page would stay on its
    // spinner.
    self->m_loading = false;
    self->showDevices();
}

QCoro::Task<> DevicesViewModel::loadVersion(Self self)
{
    const std::shared_ptr<SystemSettingsNotifier> notifier = self->container()->read(systemSettingsProvider);
    const SystemSettings settings = co_await notifier->settings();
    if (!self)
        co_return;
    const QString version = settings.systemVersion.trimmed();
    // A blank version falls back to fixed text, so the subtitle does not begin with the separator
    // once this has run.
    self->m_versionText = version.isEmpty() ? QStringLiteral("1.0.0") : version;
    Q_EMIT self->changed();
}

void DevicesViewModel::setLoaded(QList<DeviceInfo> devices)
{
    const Timestamp now = Timestamp::fromSchedulerTime(container()->scheduler().now());
    // Must come before the move below, which empties `devices`. Nothing is emitted here; load()
    // calls showDevices() next.
    m_current = pickCurrentDevice(devices, DeviceService::getDeviceId(), now);
    m_devices = std::move(devices);
}

void DevicesViewModel::showDevices()
{
    const Timestamp now = Timestamp::fromSchedulerTime(container()->scheduler().now());
    // With no current device the id is empty and hides no row, since dedupeDevices() has dropped
    // blank ids.
    const QString currentId = m_current ? m_current->deviceId : QString();
    QList<DeviceSessionRow> rows;
    for (const DeviceInfo &device : std::as_const(m_devices)) {
        if (device.deviceId != currentId)
            rows.append(DeviceSessionRow::of(device, now));
    }
    m_rows.setItems(std::move(rows));
    Q_EMIT changed();
}

void DevicesViewModel::setRefreshing(bool refreshing)
{
    if (m_refreshing == refreshing)
        return;
    m_refreshing = refreshing;
    Q_EMIT changed();
}

// Compares the page id noted in onInputsReady() with the router's present stack. performLogout()
// asks this before navigating, so that it does not send the router to sign-in a second time.
bool DevicesViewModel::stillShown() const
{
    if (!m_shownOn)
        return false;
    const QList<PageEntry> &pages = m_router->pages();
    return std::any_of(pages.cbegin(), pages.cend(), [this](const PageEntry &page) { return page.id == *m_shownOn; });
}

void DevicesViewModel::showBar(const QString &text)
{
    m_bars->showPlain({text, PlainSnackBar::kDefaultTime, {}, SnackBarForm::bottomEdge});
}

void DevicesViewModel::showFailure(const QString &fixedText, const QString &errorText)
{
    m_bars->showPlain({fixedText + errorText, PlainSnackBar::kDefaultTime, QColor::fromRgba(AppSnackBar::kFailureColour),
                       SnackBarForm::bottomEdge});
}

// Gives the index of the chosen button: 0 for cancel, 1 for confirm, in the order of the list
// below. A member coroutine without a QPointer, it must not touch the page after its co_await; the
// local `dialogs` is there for that. Callers test their own `self` once it returns.
QCoro::Task<int> DevicesViewModel::ask(QString title, QString message, QString cancel, QString confirm,
                                       const char *confirmName)
{
    const std::shared_ptr<AppDialogs> dialogs = m_dialogs;
    const int dialog = dialogs->open(
        kAppDialogComponent,
        {{QStringLiteral("title"), title},
         {QStringLiteral("message"), message},
         {QStringLiteral("buttons"), QVariantList{appDialogButton(cancel, "reject", "deviceDialogCancel"),
                                                  appDialogButton(confirm, "destructive", confirmName)}}});
    // No dialog was opened, so there is no answer to wait for; the caller sees a dismissal.
    if (dialog == 0)
        co_return AppDialogs::kDismissed;
    QCoro::Task<int> answering = dialogs->result(dialog);
    co_return co_await std::move(answering);
}

} // namespace lanmere

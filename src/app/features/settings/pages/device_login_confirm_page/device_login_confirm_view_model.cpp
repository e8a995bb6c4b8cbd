/*
 * Reads the status of a scanned sign-in ticket from the API and posts the user's confirmation of
 * it. The read starts after the first frame, and view() then turns the loading flag, the error and
 * the status into the one view to show, which in turn decides whether reload() or confirm() may
 * start. Both requests are detached coroutines that hold a guarded pointer, since the page can be
 * destroyed before the reply comes. The ticket id must be set before the first frame, because
 * setting it starts no read.
 */
#include "features/settings/pages/device_login_confirm_page/device_login_confirm_view_model.h"

#include <exception>

#include <boost/json/value.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

const QString kReadFailed = QStringLiteral("获取登录信息失败");
const QString kConfirmFailed = QStringLiteral("确认登录失败");

// The server's own message wins; the fallback shows only when that message is empty.
QString failureText(const ApiResponse<> &reply, const QString &fallback)
{
    return reply.message().isEmpty() ? fallback : reply.message();
}

} // namespace

DeviceLoginConfirmViewModel::DeviceLoginConfirmViewModel(QObject *parent) : ViewModel(parent) {}

DeviceLoginConfirmViewModel::~DeviceLoginConfirmViewModel() = default;

void DeviceLoginConfirmViewModel::attach(ProviderContainer &container)
{
    m_api = container.read(apiClientProvider);
    m_bars = container.read(appSnackBarProvider);
}

void DeviceLoginConfirmViewModel::setTicketId(const QString &ticketId)
{
    if (m_ticketId == ticketId)
        return;
    m_ticketId = ticketId;
    Q_EMIT ticketIdChanged();
}

void DeviceLoginConfirmViewModel::onFirstFrameShown()
{
    startDetached(loadTicketInfo(this));
}

QString DeviceLoginConfirmViewModel::view() const
{
    // The order matters: loading hides everything else, and an error outranks the status, so a
    // failed confirmation shows its error although the ticket's status has not changed.
    if (m_loading)
        return QStringLiteral("loading");
    if (!error().isEmpty())
        return QStringLiteral("error");
    // Exact comparisons: a status in another case is no known state, so it asks.
    if (m_status == QLatin1String("expired"))
        return QStringLiteral("expired");
    if (m_status == QLatin1String("confirmed"))
        return QStringLiteral("confirmed");
    return QStringLiteral("confirm");
}

void DeviceLoginConfirmViewModel::reload()
{
    if (container() && !m_loading && !m_confirming && view() == QLatin1String("error"))
        startDetached(loadTicketInfo(this));
}

void DeviceLoginConfirmViewModel::confirm()
{
    // While a confirmation runs the error is empty and view() still says "confirm", so
    // m_confirming is what stops a second tap.
    if (container() && !m_confirming && view() == QLatin1String("confirm"))
        startDetached(confirmLogin(this));
}

void DeviceLoginConfirmViewModel::decline()
{
    // Stays open during a confirmation, so the page cannot close with false while the server may
    // still accept it.
    if (!m_confirming)
        close(false);
}

QCoro::Task<> DeviceLoginConfirmViewModel::loadTicketInfo(Self self)
{
    self->m_loading = true;
    self->setError(QString());
    Q_EMIT self->changed();
    try {
        // The local copy keeps the client alive across the co_await even if the page, and its own
        // pointer, are destroyed meanwhile.
        const std::shared_ptr<ApiClient> api = self->m_api;
        // The scanned ticket stays one path segment; an empty one is sent nowhere.
        const ApiPath path{QStringLiteral("auth"), QStringLiteral("qr-login"), QStringLiteral("status"), self->m_ticketId};
        const ApiResponse<> reply = co_await api->get(path);
        if (!self)
            co_return;
        // A successful reply with absent or null data is treated as a failed read.
        if (reply.isSuccess() && reply.data() && !reply.data()->is_null()) {
            const std::optional<LoginTicketInfo> info = LoginTicketInfo::fromJson(*reply.data());
            if (info) {
                self->m_info = info;
                self->m_status = info->status;
            } else {
                self->setError(kReadFailed);
            }
        } else {
            self->setError(failureText(reply, kReadFailed));
        }
    } catch (const std::exception &) {
        // The exception may arrive after the page is gone, so the pointer is checked here as well.
        if (!self)
            co_return;
        self->setError(kReadFailed);
    }
    self->m_loading = false;
    Q_EMIT self->changed();
}

QCoro::Task<> DeviceLoginConfirmViewModel::confirmLogin(Self self)
{
    self->m_confirming = true;
    self->setError(QString());
    Q_EMIT self->changed();
    try {
        const std::shared_ptr<ApiClient> api = self->m_api;
        const ApiPath path{QStringLiteral("auth"), QStringLiteral("qr-login"), QStringLiteral("confirm"), self->m_ticketId};
        const ApiResponse<> reply = co_await api->post(path);
        if (!self)
            co_return;
        if (reply.isSuccess()) {
            self->m_bars->showPlain({QStringLiteral("已确认登录桌面设备"), PlainSnackBar::kDefaultTime, {}, SnackBarForm::floating});
            // Stays confirming: the page is leaving and must not be confirmed twice.
            self->close(true);
            co_return;
        }
        self->setError(failureText(reply, kConfirmFailed));
    } catch (const std::exception &) {
        if (!self)
            co_return;
        self->setError(kConfirmFailed);
    }
    // Only failures get here; clearing the flag lets reload() and decline() work again.
    self->m_confirming = false;
    Q_EMIT self->changed();
}

} // namespace lanmere

// Ending sessions and signing out, from the devices page.
#include <exception>

#include "core/platform/haptics.h"
#include "core/router/app_router.h"
#include "core/services/api/api_client.h"
#include "core/services/api/auth_service.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/contacts/providers/contact_provider.h"
#include "features/settings/pages/devices_page/devices_view_model.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

// Position of the confirming button in the dialogs' button lists, where cancel is 0. Callers
// compare with this one value, so a dismissal counts as a no.
constexpr int kConfirmButton = 1;

} // namespace

const QUrl DevicesViewModel::kLogoutDialog(QStringLiteral("qrc:/Lanmere/Settings/pages/devices_page/LogoutDialog.qml"));
const QString DevicesViewModel::kChickAnimation = QStringLiteral("assets/emoji/lottie/hatched_chick.json");

void DevicesViewModel::terminate(const QString &deviceId)
{
    if (container())
        startDetached(endSession(this, deviceId, false));
}

void DevicesViewModel::swipeTerminate(const QString &deviceId)
{
    if (container())
        startDetached(endSession(this, deviceId, true));
}

void DevicesViewModel::terminateAll()
{
    if (container())
        startDetached(endOtherSessions(this));
}

// Goes through the router the page already holds; the push runs detached, so nothing here waits
// for the scanner to close.
void DevicesViewModel::linkDevice()
{
    if (!container())
        return;
    Haptics::system().selectionClick();
    startDetached(m_router->push(QStringLiteral("/scan")));
}

// The flag is set only once the answer is yes, so it does not stop a second dialog from opening;
// performLogout() tests it again for that reason.
void DevicesViewModel::logout()
{
    if (container() && !m_loggingOut)
        startDetached(askLogout(this));
}

// Asks, sends the delete request, and only then drops the session from the list. A tap asks once;
// a swipe asks a general question first and then the one naming the device. `deviceId` is taken by
// value because it must outlive the caller across the waits, and giveBack refers to the
// coroutine's own copy. Each early exit with the page still there calls giveBack(), or a swiped
// row would stay away while its session lives on.
QCoro::Task<> DevicesViewModel::endSession(Self self, QString deviceId, bool swiped)
{
    // A row swiped away comes back unless its session ends.
    const auto giveBack = [&self, &deviceId, swiped] {
        // Does nothing for a tap, whose row never left, or once the page is gone.
        if (self && swiped)
            Q_EMIT self->swipeReturned(deviceId);
    };
    try {
        if (swiped) {
            QCoro::Task<int> asking = self->ask(self->trId("terminate_device_session"), self->trId("confirm_terminate_device"),
                                                self->trId("cancel"), self->trId("terminate"), "deviceSwipeConfirm");
            const int answer = co_await std::move(asking);
            if (!self || answer != kConfirmButton) {
                giveBack();
                co_return;
            }
        }
        Haptics::system().mediumImpact();
        // Looked up after the swipe question, since a refresh may have replaced the list while it
        // was open. The iterator is used only to build the message, before the next co_await,
        // because it would not survive another such change.
        const auto found = std::find_if(self->m_devices.cbegin(), self->m_devices.cend(),
                                        [&](const DeviceInfo &device) { return device.deviceId == deviceId; });
        if (found == self->m_devices.cend()) {
            giveBack();
            co_return;
        }
        const QString message = QStringLiteral("确定要终止 ") + deviceDisplayName(*found) + QStringLiteral(" 的会话吗？");
        QCoro::Task<int> asking = self->ask(QStringLiteral("终止设备会话"), message, QStringLiteral("取消"),
                                            QStringLiteral("终止"), "deviceTerminateConfirm");
        const int answer = co_await std::move(asking);
        if (!self || answer != kConfirmButton) {
            giveBack();
            co_return;
        }
        // Held locally so the client outlives the page if that closes during the request.
        const std::shared_ptr<ApiClient> api = self->m_api;
        // The id as the server stored it, as one path segment whatever it holds.
        const ApiPath path{QStringLiteral("user"), QStringLiteral("devices"), deviceId};
        const ApiResponse<> reply = co_await api->deleteRequest(path);
        if (!self)
            co_return;
        // A refusal brings the row back without a message; the failure bar is for exceptions.
        if (!reply.isSuccess()) {
            giveBack();
            co_return;
        }
        // Searches by id again rather than reusing `found`, as the list may have changed during
        // the dialog and the request.
        self->m_devices.removeIf([&](const DeviceInfo &device) { return device.deviceId == deviceId; });
        self->showDevices();
        self->showBar(QStringLiteral("已终止该设备会话"));
    } catch (const std::exception &error) {
        giveBack();
        if (self)
            self->showFailure(QStringLiteral("操作失败: "), QString::fromUtf8(error.what()));
    }
}

// Asks once, has the server end the other sessions in one request, then trims the held list to
// match instead of loading it again.
QCoro::Task<> DevicesViewModel::endOtherSessions(Self self)
{
    try {
        Haptics::system().mediumImpact();
        QCoro::Task<int> asking = self->ask(self->trId("terminate_all_other_devices"), self->trId("confirm_terminate_all"),
                                            self->trId("cancel"), self->trId("terminate_all"), "deviceTerminateAllConfirm");
        const int answer = co_await std::move(asking);
        if (!self || answer != kConfirmButton)
            co_return;
        const std::shared_ptr<ApiClient> api = self->m_api;
        const ApiResponse<> reply = co_await api->post("/user/devices/terminate-others");
        // On a refusal the list stays as it was and no bar is shown.
        if (!self || !reply.isSuccess())
            co_return;
        // Read after the reply, so a refresh that finished meanwhile is respected. With devices a,
        // b and c and a current, only a stays in m_devices, and showDevices() then leaves no rows.
        const QString currentId = self->m_current ? self->m_current->deviceId : QString();
        self->m_devices.removeIf([&](const DeviceInfo &device) { return device.deviceId != currentId; });
        self->showDevices();
        self->showBar(self->trId("all_devices_terminated"));
    } catch (const std::exception &error) {
        if (self)
            self->showFailure(self->trId("operation_failed") + QStringLiteral(": "), QString::fromUtf8(error.what()));
    }
}

// Opens its own component rather than going through ask(), because it also passes a hint and an
// animation. The button order is the same, so kConfirmButton applies here too.
QCoro::Task<> DevicesViewModel::askLogout(Self self)
{
    Haptics::system().mediumImpact();
    const std::shared_ptr<AppDialogs> dialogs = self->m_dialogs;
    const int dialog = dialogs->open(
        kLogoutDialog,
        {{QStringLiteral("title"), self->trId("confirm_logout")},
         {QStringLiteral("hint"), self->trId("logout_hint")},
         {QStringLiteral("animation"), kChickAnimation},
         {QStringLiteral("buttons"), QVariantList{appDialogButton(self->trId("cancel"), "reject", "logoutCancel"),
                                                  appDialogButton(self->trId("logout"), "destructive", "logoutConfirm")}}});
    // The dialog did not open, which leaves the user signed in.
    if (dialog == 0)
        co_return;
    QCoro::Task<int> answering = dialogs->result(dialog);
    const int answer = co_await std::move(answering);
    if (self && answer == kConfirmButton)
        co_await performLogout(self);
}

QCoro::Task<> DevicesViewModel::performLogout(Self self)
{
    // Two sign-out dialogs may both be confirmed; the second one stops here.
    if (self->m_loggingOut)
        co_return;
    // Set before the first co_await, so logout() and a second confirmation see it at once. It is
    // cleared only when signing out throws, which makes the row usable again; after a success it
    // stays set.
    self->m_loggingOut = true;
    Q_EMIT self->changed();
    Haptics::system().mediumImpact();
    try {
        // This reference is used only before the wait below, while the page is known to exist.
        ProviderContainer &container = *self->container();
        // The lists of the session being left go first, so nothing of it shows meanwhile.
        if (container.contains(chatListProvider))
            container.read(chatListProvider)->reset();
        if (container.contains(contactListProvider))
            container.read(contactListProvider)->reset();
        // The local pointer keeps the service alive until logout() finishes, even if the page is
        // destroyed on the way.
        const std::shared_ptr<AuthService> auth = self->m_auth;
        co_await auth->logout();
        // The session service's first step may already have sent the router to sign-in.
        if (self && self->stillShown())
            self->m_router->go(QStringLiteral("/login"));
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        self->m_loggingOut = false;
        Q_EMIT self->changed();
        // Built here rather than through showFailure(), which places its bar at the bottom edge;
        // this one floats.
        self->m_bars->showPlain({QStringLiteral("退出失败: ") + QString::fromUtf8(error.what()), PlainSnackBar::kDefaultTime,
                                 QColor::fromRgba(AppSnackBar::kFailureColour), SnackBarForm::floating});
    }
}

} // namespace lanmere

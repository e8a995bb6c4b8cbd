/*
 * Deletes the account in two stages: warn() asks and then opens this dialog, and submit() checks
 * the typed input before deleteAccount() sends the request. After success the client's data is
 * cleared, the session is signed out and the router goes to the login page, in that order. warn()
 * and deleteAccount() run detached and may outlive the form, so they test `self` after a wait
 * before touching it.
 */
#include "features/settings/pages/privacy_settings_page/account_deletion_form.h"

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/platform/secure_store.h"
#include "core/router/app_router.h"
#include "core/services/api/api_client.h"
#include "core/services/api/auth_service.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/utils/detached_task.h"
#include "features/settings/pages/privacy_settings_page/secret_digest.h"
#include "features/wallet/services/wallet_status_cache.h"

namespace lanmere {

void AccountDeletionForm::start()
{
    if (attached())
        startDetached(warn(this));
}

void AccountDeletionForm::sendCode()
{
    requestCode(&AuthService::sendDeleteAccountCode);
}

QCoro::Task<> AccountDeletionForm::warn(Self self)
{
    GlobalHaptics::medium(self->services().container);
    // A shared copy keeps the services alive across the wait, even if the form is destroyed
    // meanwhile.
    const std::shared_ptr<const PrivacyPageServices> services = self->sharedServices();
    QCoro::Task<bool> asking = services->confirm(
        QStringLiteral("删除账号"),
        QStringLiteral("⚠️ 警告：此操作不可逆！\n\n删除账号后，你的所有聊天记录、群组、频道等数据将被永久删除，无法恢复。"),
        QStringLiteral("继续"), "deleteAccountContinue");
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    auto *form = static_cast<AccountDeletionForm *>(self.data());
    // Emptied before the dialog opens, so it does not show the word or code from an earlier
    // attempt.
    form->m_confirmWord.clear();
    form->m_code.clear();
    Q_EMIT form->changed();
    form->setOpen(true);
}

void AccountDeletionForm::submit()
{
    if (!attached() || !isOpen())
        return;
    // Exactly the word, nothing trimmed.
    if (m_confirmWord != QStringLiteral("DELETE")) {
        services().bar(QStringLiteral("请正确输入 DELETE"));
        return;
    }
    // Spaces around the code are dropped: " 1234 " is sent as "1234", and blanks alone count as
    // empty.
    const QString code = m_code.trimmed();
    if (code.isEmpty()) {
        services().bar(QStringLiteral("请输入短信验证码"));
        return;
    }
    // The local copy goes to the coroutine, so the field can be emptied first.
    m_code.clear();
    setOpen(false);
    m_deleting = true;
    Q_EMIT changed();
    startDetached(deleteAccount(this, code));
}

QCoro::Task<> AccountDeletionForm::deleteAccount(Self self, QString code)
{
    const std::shared_ptr<const PrivacyPageServices> services = self->sharedServices();
    // Ends the progress state on success, refusal and exception alike. A second call is harmless:
    // an exception after the reply runs it again, and it just stores false and emits.
    const auto finished = [&self] {
        if (!self)
            return;
        auto *form = static_cast<AccountDeletionForm *>(self.data());
        form->m_deleting = false;
        Q_EMIT form->changed();
    };
    try {
        // The code rides as a query value, never in the path.
        QCoro::Task<ApiResponse<>> deleting =
            services->api->deleteRequest(kPath, {{QStringLiteral("code"), code}});
        const ApiResponse<> reply = co_await std::move(deleting);
        finished();
        if (!reply.isSuccess()) {
            if (self)
                services->bar(reply.message());
            co_return;
        }
        // The server has accepted the deletion by now, so clearing and signing out go ahead even
        // when the form is gone; just the message and the navigation depend on it.
        QCoro::Task<> clearing = clearClientData();
        co_await std::move(clearing);
        QCoro::Task<> leaving = services->auth->logout();
        co_await std::move(leaving);
        if (!self)
            co_return;
        services->bar(QStringLiteral("账号已删除"));
        services->router->go(QStringLiteral("/login"));
    } catch (...) {
        finished();
        if (self)
            services->bar(QStringLiteral("删除失败，请重试"));
    }
}

QCoro::Task<> AccountDeletionForm::clearClientData()
{
    Platform::preferences().clear();
    WalletStatusCache::instance().clear();
    SecureStore &store = Platform::secureStore();
    // The secrets sit in the secure store, each under its own key; one removal finishes before the
    // next starts.
    for (const char *key : {kAppLockPasscodeKey, kTwoStepPasswordKey}) {
        QCoro::Task<SecureStoreResult> removing = store.remove(QString::fromLatin1(key));
        co_await std::move(removing);
    }
}

} // namespace lanmere

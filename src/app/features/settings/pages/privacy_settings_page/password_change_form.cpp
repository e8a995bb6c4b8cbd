/*
 * Takes a user from an empty password dialog to the login page, signed out, by way of a
 * text-message code. submit() checks the trimmed fields, sets m_submitting and starts change()
 * detached. That coroutine sends the request, shows the server's message and, on success, empties
 * and closes the dialog, waits for the key backup and signs out. m_submitting stays true from
 * submit() until the reply, and meanwhile turns away a second submit and a cancel.
 */
#include "features/settings/pages/privacy_settings_page/password_change_form.h"

#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/one_shot.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "core/utils/with_deadline.h"

namespace lanmere {

namespace {

constexpr int kNewPasswordMinimum = 6;

} // namespace

void PasswordChangeForm::show()
{
    if (!attached())
        return;
    m_code.clear();
    m_password.clear();
    m_confirmation.clear();
    Q_EMIT changed();
    setOpen(true);
}

void PasswordChangeForm::sendCode()
{
    requestCode(&AuthService::sendPasswordChangeCode);
}

void PasswordChangeForm::cancel()
{
    if (!m_submitting)
        SecurityDialogForm::cancel();
}

void PasswordChangeForm::submit()
{
    if (!attached() || !isOpen() || m_submitting)
        return;
    const QString code = m_code.trimmed();
    const QString password = m_password.trimmed();
    const QString confirmation = m_confirmation.trimmed();
    // Lengths are counted after trimming, so "abc12 " has 5 characters and is refused.
    if (code.isEmpty() || password.size() < kNewPasswordMinimum || confirmation.size() < kNewPasswordMinimum) {
        services().bar(QStringLiteral("请完整填写验证码和新密码"));
        return;
    }
    if (password != confirmation) {
        services().bar(QStringLiteral("两次输入的新密码不一致"));
        return;
    }
    m_submitting = true;
    Q_EMIT changed();
    startDetached(change(this, code, password));
}

QCoro::Task<> PasswordChangeForm::change(Self self, QString code, QString password)
{
    // Held here because the sign-out below goes on even if the form is destroyed; only the last
    // step, the move to the login page, needs the form alive.
    const std::shared_ptr<const PrivacyPageServices> services = self->sharedServices();
    QCoro::Task<ApiResponse<>> changing = services->auth->changePasswordByCode(code, password);
    const ApiResponse<> reply = co_await std::move(changing);
    if (!self)
        co_return;
    auto *form = static_cast<PasswordChangeForm *>(self.data());
    // Reset before the reply is judged, so a refused change can be submitted again.
    form->m_submitting = false;
    Q_EMIT form->changed();
    services->bar(reply.message());
    // A refusal keeps the dialog and what was typed.
    if (!reply.isSuccess())
        co_return;
    form->m_code.clear();
    form->m_password.clear();
    form->m_confirmation.clear();
    form->setOpen(false);
    // Signing out before the backup is rewrapped would leave it under the old password.
    if (const std::shared_ptr<OneShot<bool>> refresh = services->auth->keyBackupRefresh()) {
        QCoro::Task<bool> waiting = waitAtMost(refresh, kBackupWait, services->container->scheduler());
        co_await std::move(waiting);
    }
    QCoro::Task<> leaving = services->auth->logout();
    co_await std::move(leaving);
    if (self)
        services->router->go(QStringLiteral("/login"));
}

} // namespace lanmere

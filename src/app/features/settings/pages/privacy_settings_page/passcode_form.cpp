/*
 * Sets, changes or removes the app lock passcode. show() reads whether the lock is on, which picks
 * the title and decides if remove() may act. submit() checks the input and closes the dialog
 * before the detached save() runs. Both coroutines finish with the secure store first, then switch
 * the lock setting through the service if the form still exists.
 */
#include "features/settings/pages/privacy_settings_page/passcode_form.h"

#include "core/platform/platform.h"
#include "core/platform/secure_store.h"
#include "core/utils/detached_task.h"
#include "features/settings/pages/privacy_settings_page/privacy_settings_service.h"
#include "features/settings/pages/privacy_settings_page/secret_digest.h"

namespace lanmere {

namespace {

constexpr int kPasscodeLength = 6;

} // namespace

QString PasscodeForm::title() const
{
    return m_removable ? QStringLiteral("修改锁定密码") : QStringLiteral("设置应用锁定密码");
}

void PasscodeForm::show()
{
    if (!attached())
        return;
    // Read once per opening, so the title and remove() go by the same state while the dialog is
    // shown.
    m_removable = services().service->state().appLockEnabled;
    m_passcode.clear();
    m_confirmation.clear();
    Q_EMIT changed();
    setOpen(true);
}

void PasscodeForm::submit()
{
    if (!attached() || !isOpen())
        return;
    // Only the length is checked, whatever the characters.
    if (m_passcode.size() != kPasscodeLength) {
        services().bar(QStringLiteral("请输入6位数字密码"));
        return;
    }
    // Reached with six characters only: "123" entered twice gets the length message instead.
    if (m_passcode != m_confirmation) {
        services().bar(QStringLiteral("两次密码不一致"));
        return;
    }
    // Takes the passcode and empties the field in one step, so the form keeps no copy after
    // closing.
    const QString passcode = std::exchange(m_passcode, QString());
    m_confirmation.clear();
    setOpen(false);
    startDetached(save(this, passcode));
}

void PasscodeForm::remove()
{
    if (!attached() || !isOpen() || !m_removable)
        return;
    setOpen(false);
    startDetached(forget(this));
}

QCoro::Task<> PasscodeForm::save(Self self, QString passcode)
{
    // Without a keyring nothing is kept; the lock still follows the user's choice.
    QCoro::Task<bool> keeping = keepSecretDigest(Platform::secureStore(), QString::fromLatin1(kAppLockPasscodeKey), passcode);
    co_await std::move(keeping);
    if (!self)
        co_return;
    self->services().service->updateAppLock(true);
    self->services().bar(QStringLiteral("已设置锁定密码"));
}

QCoro::Task<> PasscodeForm::forget(Self self)
{
    QCoro::Task<SecureStoreResult> removing = Platform::secureStore().remove(QString::fromLatin1(kAppLockPasscodeKey));
    co_await std::move(removing);
    if (!self)
        co_return;
    self->services().service->updateAppLock(false);
    self->services().bar(QStringLiteral("已移除锁定密码"));
}

} // namespace lanmere

/*
 * Sends a refused message's error down one of two paths, a help dialog or a warning bar. The
 * public entry filters and trims the text, then detaches a coroutine that first decides on the
 * help, possibly waiting for a settings refresh, and only then shows something.
 */
#include "features/chat/pages/chat_detail_page/chat_send_errors.h"

#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/utils/strict_crypto_error.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

// The mounted callback is called without a null test, so it must hold a function.
ChatSendErrors::ChatSendErrors(ProviderContainer &container, std::function<bool()> mounted, QObject *parent)
    : QObject(parent), m_container(container), m_mounted(std::move(mounted))
{
}

void ChatSendErrors::_showMessageSendError(const QString &error)
{
    const QString text = error.trimmed();
    if (text.isEmpty() || !m_mounted())
        return;
    startDetached(_presentMessageSendError(this, text));
}

QString ChatSendErrors::strictCryptoHelpText(const QString &error)
{
    return strictCryptoDisplayMessage(error) + QStringLiteral("\n\n处理方法：\n"
                                                              "1. 先让双方都升级到最新版客户端\n"
                                                              "2. 双方都重新登录一次\n"
                                                              "3. 重新进入当前会话后再发送\n"
                                                              "4. 如果只是刚在后台切到严格模式，也请稍等几秒后重试");
}

// The answer depends on the error text alone. The refresh only holds back the help until it has
// finished, and settings not loaded yet count as not strict. Members are used only before the
// await, so the object may go away during it.
QCoro::Task<bool> ChatSendErrors::_shouldShowStrictCryptoHelp(QString error)
{
    if (!isStrictCryptoError(error))
        co_return false;
    const std::optional<SystemSettings> &cached = m_container.read(systemSettingsProvider)->state().settings;
    if (!cached || cached->messageCryptoMode != MessageCryptoMode::Strict) {
        const std::shared_ptr<SystemSettingsService> service = m_container.read(systemSettingsServiceProvider);
        QCoro::Task<SystemSettings> refresh = service->getSettings(true);
        co_await std::move(refresh);
    }
    co_return true;
}

// Static, with the object passed as a QPointer, because the page can close while the settings are
// fetched. The first use of self needs no test: the coroutine starts running inside the caller's
// own method.
QCoro::Task<> ChatSendErrors::_presentMessageSendError(QPointer<ChatSendErrors> self, QString error)
{
    QCoro::Task<bool> asking = self->_shouldShowStrictCryptoHelp(error);
    const bool help = co_await std::move(asking);
    // The page may have been destroyed or hidden during the await; then neither message is shown.
    if (!self || !self->m_mounted())
        co_return;
    if (!help && !isStrictCryptoError(error)) {
        self->m_container.read(appSnackBarProvider)->warning(error);
        co_return;
    }
    const std::shared_ptr<AppDialogs> dialogs = self->m_container.read(appDialogsProvider);
    QCoro::Task<int> dialog = dialogs->show(QStringLiteral("严格加密发送失败"), strictCryptoHelpText(error),
                                            {QStringLiteral("知道了")});
    co_await std::move(dialog);
}

} // namespace lanmere

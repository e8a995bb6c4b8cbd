/*
 * Holds the chat service's constructor and its message crypto helpers, which read or refresh the
 * mode through the settings service and turn failures into texts for the user. The mode is not
 * kept here. Refusals and failures are recognised by fragments of their Chinese wording, so a
 * change of wording at their source changes what these helpers decide.
 */
#include "chat_service.h"

#include "core/services/api/chat_service_p.h"
#include "core/services/api/system_settings_service.h"

namespace lanmere {

Q_LOGGING_CATEGORY(lcChatService, "lanmere.chat")

namespace {

// Empty both when the prefix is missing and when nothing follows it; the caller treats the two
// alike and keeps the whole text.
QString afterPrefix(const QString &text, QLatin1String prefix)
{
    return text.startsWith(prefix) ? text.mid(prefix.size()).trimmed() : QString();
}

struct StrictFailureText
{
    QStringList causes; // any of them in the failure's text
    const char *send;
    const char *edit;
};

// Built once, on the first call. The order of the rows matters, because the search takes the first
// that matches.
const QList<StrictFailureText> &strictFailureTexts()
{
    static const QList<StrictFailureText> texts{
        {{QStringLiteral("没有可用的加密设备")},
         "严格加密模式下，对方当前还没有可用的加密设备，请让对方登录最新版客户端后，再重新进入会话发送。",
         "严格加密模式下，对方当前还没有可用的加密设备，请让对方登录最新版客户端后再重试编辑。"},
        {{QStringLiteral("未升级到加密版本")},
         "严格加密模式下，会话里仍有设备未升级到加密版本。请双方更新到最新版客户端，并重新登录后再发送。",
         "严格加密模式下，会话里仍有设备未升级到加密版本。请双方更新到最新版客户端，并重新登录后再重试编辑。"},
        {{QStringLiteral("注册设备密钥失败")},
         "严格加密模式下，本机加密密钥注册失败。请重新登录一次后，再重试发送消息。",
         "严格加密模式下，本机加密密钥注册失败。请重新登录一次后，再重试编辑消息。"},
        {{QStringLiteral("保存设备公钥失败"), QStringLiteral("数据库未升级")},
         "严格加密模式下，服务端设备密钥存储尚未升级完成。请重启最新后端服务后，再重新发送消息。",
         "严格加密模式下，服务端设备密钥存储尚未升级完成。请重启最新后端服务后，再重试编辑消息。"},
        {{QStringLiteral("加密封装失败")},
         "严格加密模式下，本次消息加密封装失败。请稍后重试，或重新进入会话后再试。",
         "严格加密模式下，本次编辑的加密封装失败。请稍后重试，或重新进入会话后再试。"},
    };
    return texts;
}

} // namespace

ChatService::ChatService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<E2EEService> e2ee,
                         std::shared_ptr<SystemSettingsService> systemSettings)
    : m_apiClient(std::move(apiClient)), m_e2ee(std::move(e2ee)), m_systemSettings(std::move(systemSettings))
{
}

QCoro::Task<MessageCryptoMode> ChatService::loadMessageCryptoMode()
{
    // The settings service never fails: without the server it gives its last copy or its
    // defaults (plain).
    const auto settings = m_systemSettings;
    // The local pointer lives in the coroutine's frame, so the settings service outlasts the wait
    // even if this object does not. No member is touched after the wait.
    const SystemSettings current = co_await settings->getSettings(true);
    co_return current.messageCryptoMode;
}

QCoro::Task<> ChatService::refreshMessageCryptoMode()
{
    const auto settings = m_systemSettings;
    // The settings returned are dropped; the mode itself is read through loadMessageCryptoMode().
    co_await settings->getSettings(true, GetThrottle::WaitOut);
}

bool ChatService::shouldRetryAfterCryptoModeRefresh(const QString &message, CryptoAction action)
{
    const QString text = message.trimmed();
    if (text.isEmpty())
        return false;
    // Encryption having been switched off concerns sends and edits alike, so the action is not
    // looked at.
    if (text.contains(QStringLiteral("当前系统已关闭消息加密")))
        return true;
    // The demand for encryption is worded per action: the text about sending does not make an edit
    // retry, nor the reverse.
    return action == CryptoAction::Edit ? text.contains(QStringLiteral("严格加密模式下，编辑消息必须使用端到端加密"))
                                        : text.contains(QStringLiteral("严格加密模式下，消息必须使用端到端加密发送"));
}

QString ChatService::normalizeCryptoExceptionMessage(const QString &failure, const QString &fallback)
{
    const QString text = failure.trimmed();
    if (text.isEmpty())
        return fallback;
    // One prefix is removed: "Exception: abc" gives "abc", and a bare "Exception:" stays as it is.
    const QString rest = afterPrefix(text, QLatin1String("Exception:"));
    return rest.isEmpty() ? text : rest;
}

QString ChatService::strictCryptoFailureMessage(const QString &failure, CryptoAction action)
{
    const bool edit = action == CryptoAction::Edit;
    // The fallback contains none of the causes in the table, so an empty failure comes out as this
    // general text.
    const QString text = normalizeCryptoExceptionMessage(
        failure, edit ? QStringLiteral("严格加密模式下，当前会话暂时无法编辑加密消息")
                      : QStringLiteral("严格加密模式下，当前会话暂时无法发送加密消息"));
    // A text with both "注册设备密钥失败" and "加密封装失败" gets the advice on key registration, whose row
    // comes first.
    for (const StrictFailureText &row : strictFailureTexts()) {
        for (const QString &cause : row.causes) {
            if (text.contains(cause))
                return QString::fromUtf8(edit ? row.edit : row.send);
        }
    }
    // A failure that no row knows is shown in its own words.
    return text;
}

} // namespace lanmere

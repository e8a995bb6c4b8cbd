/*
 * Carries out the message menu's choices on one message of the open chat. run() looks the message
 * up in the chat's list, copies it and dispatches by action name: some choices finish at once,
 * some become signals for the view, and the rest are coroutines started detached. Those coroutines
 * can outlive this object, so they hold a QPointer to it where they need it after a wait and test
 * it before touching members. Open and reveal share one path that yields a local file, downloading
 * it when the cache has none. After dispose(), mounted() is false.
 */
#include "features/chat/pages/chat_detail_page/chat_message_actions.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "core/platform/platform.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/chat_service.h"
#include "core/services/api/chat_service_provider.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/chat_detail_page/chat_composer.h"
#include "features/chat/pages/chat_detail_page/chat_pinned_strip.h"
#include "features/chat/pages/chat_detail_page/message_delete_burst.h"
#include "features/chat/pages/chat_detail_page/pinned_message_fields.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/message_list_notifier.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/chat/services/favorite_message_service.h"
#include "features/chat/utils/message_file_cache.h"
#include "shared/utils/file_manager.h"
#include "shared/utils/file_open_policy.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace cache = message_file_cache;

// The container is kept by reference, so it must outlive this object. The snack bar is read once
// here and shared by every later message.
ChatMessageActions::ChatMessageActions(ProviderContainer &container, ChatActionsInputs inputs, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_inputs(std::move(inputs))
    , m_snackBar(container.read(appSnackBarProvider))
    , m_fileManager(std::make_shared<DesktopFileManager>())
{
}

ChatMessageActions::~ChatMessageActions() = default;

void ChatMessageActions::setFileManager(std::shared_ptr<FileManager> fileManager)
{
    m_fileManager = std::move(fileManager);
}

std::shared_ptr<MessageListNotifier> ChatMessageActions::messageList() const
{
    return m_container.read(messageListProvider(m_inputs.chatId));
}

// Returns a copy, not a pointer into the list, so the caller's message stays valid when the list
// changes during a wait.
std::optional<MessageItem> ChatMessageActions::findMessage(const QString &messageId) const
{
    for (const MessageItem &message : messageList()->state()) {
        if (message.id == messageId)
            return message;
    }
    return std::nullopt;
}

void ChatMessageActions::run(const QString &action, const QString &messageId)
{
    const std::optional<MessageItem> found = findMessage(messageId);
    // A menu can stay open while its message leaves the list or the page closes; both cases end
    // here without a word to the user. An action name that matches no branch below also does
    // nothing.
    if (!found || m_disposed)
        return;
    const MessageItem &message = *found;
    if (action == QLatin1String("reply"))
        _handleReply(message);
    else if (action == QLatin1String("copy"))
        _handleCopy(message);
    else if (action == QLatin1String("forward"))
        Q_EMIT forwardRequested(message.id);
    else if (action == QLatin1String("favorite"))
        startDetached(_toggleFavoriteMessage(message));
    else if (action == QLatin1String("saveAs"))
        _handleSaveAs(message);
    else if (action == QLatin1String("showInFolder"))
        startDetached(_handleShowInFolder(message));
    else if (action == QLatin1String("openFile"))
        startDetached(_handleOpenFile(message));
    else if (action == QLatin1String("edit"))
        _handleEdit(message);
    else if (action == QLatin1String("revoke"))
        startDetached(_revokeMessage(message));
    else if (action == QLatin1String("pin"))
        startDetached(_handlePinMessage(message));
    else if (action == QLatin1String("select"))
        Q_EMIT selectRequested(message.id);
    else if (action == QLatin1String("delete")) {
        // The burst is announced before the delete starts, while the message is still in the list,
        // so a view can still find where to play it.
        _playDeleteAnimation();
        startDetached(_deleteMessageLocally(message));
    }
}

void ChatMessageActions::plainBar(const QString &text)
{
    // The mounted() test sits inside this helper, so callers only need to know that the object
    // still exists. defaultBar() and redBar() have no such test: after a wait their callers must
    // check mounted() themselves.
    if (mounted())
        m_snackBar->plain(text, AppSnackBar::kShortShownFor);
}

void ChatMessageActions::defaultBar(const QString &text)
{
    m_snackBar->plain(text);
}

void ChatMessageActions::redBar(const QString &text, int shownForMs)
{
    m_snackBar->plain(text, Scheduler::Duration(shownForMs), QColor::fromRgba(AppSnackBar::kFailureColour));
}

void ChatMessageActions::_handleReply(const MessageItem &message)
{
    GlobalHaptics::selection(&m_container);
    if (m_inputs.composer)
        m_inputs.composer->replyTo(message);
}

void ChatMessageActions::_handleCopy(const MessageItem &message)
{
    // A file message puts its name on the clipboard. Without a name, or with an empty one, it
    // falls back to the content like the other types.
    const bool namedFile = message.type == MessageItemType::File && message.fileName && !message.fileName->isEmpty();
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(namedFile ? *message.fileName : message.content);
    GlobalHaptics::light(&m_container);
}

QCoro::Task<> ChatMessageActions::_handleReaction(MessageItem message, QString emoji)
{
    // The coroutine may resume after the page deleted this object. The QPointer turns null then,
    // and it must be tested before mounted() is called through it.
    QPointer<ChatMessageActions> self(this);
    GlobalHaptics::light(&m_container);
    const std::shared_ptr<AuthService> session = m_container.read(authServiceProvider);
    const QString uuid = session->state().user ? session->state().user->uuid : QString();
    const QString nickname = session->state().user ? session->state().user->nickname : QString();
    // Decides between adding and removing: the same emoji from the same user takes the reaction
    // back. If the user gave a heart and picks a heart again, it is removed; a different emoji is
    // added beside it.
    const bool given = std::any_of(message.reactions.cbegin(), message.reactions.cend(),
                                   [&](const MessageReaction &reaction) {
                                       return reaction.userId == uuid && reaction.emoji == emoji;
                                   });
    const std::shared_ptr<MessageListNotifier> list = messageList();
    QCoro::Task<bool> change = given ? list->removeReaction(message.id, emoji)
                                     : list->addReaction(message.id, emoji, nickname);
    const bool ok = co_await std::move(change);
    if (!ok && self && self->mounted())
        self->redBar(QStringLiteral("操作失败"), 1000);
}

// The message and the name are taken by value because the coroutine frame must own them across the
// download. Nothing after the wait touches this object, so no QPointer is needed here.
QCoro::Task<WebFileDownloadResult> ChatMessageActions::ensureCached(MessageItem message, QString name)
{
    const QString path = cache::filePath(cache::mediaCacheDir(), message, name);
    // The presence of a regular file at the cache path is the whole test; its size and contents
    // are not compared with the message. A folder of that name does not count.
    if (QFileInfo(path).isFile())
        co_return WebFileDownloadResult{path, QString()};
    plainBar(QStringLiteral("正在下载文件..."));
    // StrictMode makes a malformed address an invalid QUrl instead of letting Qt repair it into a
    // different one.
    const QUrl url(cache::fullMediaUrl(message.mediaUrl.value_or(QString())), QUrl::StrictMode);
    QCoro::Task<WebFileDownloadResult> download =
        WebFileDownload::download(url, path, WebFileDownload::Target::Replace);
    co_return co_await std::move(download);
}

QCoro::Task<QString> ChatMessageActions::cachedFileOrBar(MessageItem message, QString name, QString failure)
{
    // An own message still sending is its own file: the server has no copy yet.
    if (const QString local = cache::localFileOf(message); !local.isEmpty())
        co_return local;
    if (!message.mediaUrl || message.mediaUrl->isEmpty()) {
        plainBar(QStringLiteral("文件不存在"));
        co_return QString();
    }
    QPointer<ChatMessageActions> self(this);
    QCoro::Task<WebFileDownloadResult> caching = ensureCached(message, name);
    const WebFileDownloadResult cached = co_await std::move(caching);
    // An empty path tells the open and reveal callers to stop. Here it covers a page that closed
    // during the download, so no file or folder pops up afterwards.
    if (!self || !self->mounted())
        co_return QString();
    if (!cached.ok())
        self->plainBar(failure + cached.error);
    co_return cached.path;
}

QCoro::Task<> ChatMessageActions::_handleOpenFile(MessageItem message)
{
    QPointer<ChatMessageActions> self(this);
    QCoro::Task<QString> caching = cachedFileOrBar(message, cache::openName(message), QStringLiteral("打开失败: "));
    const QString path = co_await std::move(caching);
    // An empty path has already been dealt with in cachedFileOrBar(), so a second bar here would
    // only repeat it.
    if (!self || path.isEmpty())
        co_return;
    QCoro::Task<file_open_policy::Outcome> opening =
        file_open_policy::open(m_container.read(appDialogsProvider), Platform::urlLauncher(), path);
    const file_open_policy::Outcome outcome = co_await std::move(opening);
    if (self && outcome == file_open_policy::Outcome::Failed)
        self->plainBar(QStringLiteral("打开失败: ") + file_open_policy::failureReason());
}

QCoro::Task<> ChatMessageActions::_handleShowInFolder(MessageItem message)
{
    QPointer<ChatMessageActions> self(this);
    QCoro::Task<QString> caching = cachedFileOrBar(message, cache::revealName(message), QStringLiteral("操作失败: "));
    const QString path = co_await std::move(caching);
    if (!self || path.isEmpty())
        co_return;
    // The local shared_ptr keeps the file manager alive through the wait, even if setFileManager()
    // swaps it or this object is deleted meanwhile.
    const std::shared_ptr<FileManager> fileManager = m_fileManager;
    QCoro::Task<bool> showing = fileManager->showItem(path);
    const bool shown = co_await std::move(showing);
    if (self && !shown)
        self->plainBar(QStringLiteral("操作失败: ") + QStringLiteral("无法启动文件管理器"));
}

void ChatMessageActions::_handleSaveAs(const MessageItem &message)
{
    if (!message.mediaUrl || message.mediaUrl->isEmpty()) {
        plainBar(QStringLiteral("无法保存：文件不存在"));
        return;
    }
    // Only the id goes out with the signal. The save itself starts when the view calls
    // saveFileTo() with the chosen place; if the user cancels, nothing has to be undone.
    Q_EMIT saveAsRequested(message.id, QStringLiteral("保存文件"),
                           cache::proposedSaveName(message, m_container.scheduler().nowMs()));
}

void ChatMessageActions::saveFileTo(const QString &messageId, const QUrl &file)
{
    // The message is looked up again because it may have left the list while the dialog was open.
    // A missing message or a target that is not a local file ends the save without a bar.
    const std::optional<MessageItem> message = findMessage(messageId);
    if (message && file.isLocalFile())
        startDetached(_saveTo(*message, file.toLocalFile()));
}

QCoro::Task<> ChatMessageActions::_saveTo(MessageItem message, QString path)
{
    QPointer<ChatMessageActions> self(this);
    // The dialog asked the user before a file there is replaced.
    if (const QString local = cache::localFileOf(message); !local.isEmpty()) {
        // QFile::copy() refuses to overwrite an existing file, so the old one has to go first.
        QFile::remove(path);
        QFile source(local);
        plainBar(source.copy(path) ? QStringLiteral("文件已保存") : QStringLiteral("保存失败: ") + source.errorString());
        co_return;
    }
    const QUrl url(cache::fullMediaUrl(message.mediaUrl.value_or(QString())), QUrl::StrictMode);
    QCoro::Task<WebFileDownloadResult> download = WebFileDownload::download(url, path, WebFileDownload::Target::Replace);
    const WebFileDownloadResult saved = co_await std::move(download);
    // Testing the pointer is enough here, since plainBar() checks mounted() on its own. The file
    // is written even when the page has gone; just the bar is dropped.
    if (!self)
        co_return;
    self->plainBar(saved.ok() ? QStringLiteral("文件已保存") : QStringLiteral("保存失败: ") + saved.error);
}

QCoro::Task<> ChatMessageActions::_handlePinMessage(MessageItem message)
{
    QPointer<ChatMessageActions> self(this);
    const std::shared_ptr<ChatService> service = m_container.read(chatServiceProvider);
    QCoro::Task<ApiResponse<>> pinning = service->pinMessage(m_inputs.chatId, message.id);
    const ApiResponse<> reply = co_await std::move(pinning);
    if (!self || !self->mounted())
        co_return;
    if (!reply.isSuccess()) {
        // The client's own failures (no connection, time-outs) carry no server message.
        if (reply.code() < 0)
            self->defaultBar(QStringLiteral("置顶失败: ") + reply.message());
        else
            self->defaultBar(reply.message().isEmpty() ? QStringLiteral("置顶失败") : reply.message());
        co_return;
    }
    // The id and preview built from the message are the fallback. The server's values replace them
    // one by one, so a reply that holds an id but no text keeps the local preview.
    QString id = message.id;
    QString text = buildPinnedMessagePreview(message);
    if (reply.data() && reply.data()->is_object()) {
        const boost::json::object &data = reply.data()->get_object();
        id = readPinnedMessageId(data).value_or(id);
        text = readPinnedMessageText(data).value_or(text);
    }
    // The strip is updated from this reply directly, without another request to the server.
    if (self->m_inputs.pinned)
        self->m_inputs.pinned->setPinnedMessage(id, text);
    self->defaultBar(QStringLiteral("消息已置顶"));
}

QCoro::Task<> ChatMessageActions::_revokeMessage(MessageItem message)
{
    QPointer<ChatMessageActions> self(this);
    GlobalHaptics::medium(&m_container);
    QCoro::Task<bool> revoking = messageList()->revokeMessage(message.id);
    const bool ok = co_await std::move(revoking);
    if (!ok && self && self->mounted())
        self->redBar(QStringLiteral("撤回失败"));
}

void ChatMessageActions::_handleEdit(const MessageItem &message)
{
    // Both refusals come before the haptic and the composer, so a rejected edit leaves the
    // composer as it was.
    if (message.type != MessageItemType::Text) {
        defaultBar(QStringLiteral("只能编辑文本消息"));
        return;
    }
    // Whole hours, rounded down: an age of 48 h 59 min gives 48 and still passes, while 49 h gives
    // 49 and is refused.
    const std::int64_t ageHours =
        (m_container.scheduler().nowMs() - message.createdAt.toMsSinceEpoch()) / (60LL * 60 * 1000);
    if (ageHours > kEditHours) {
        defaultBar(QStringLiteral("超过48小时的消息无法编辑"));
        return;
    }
    GlobalHaptics::selection(&m_container);
    if (m_inputs.composer)
        m_inputs.composer->startEdit(message);
}

QCoro::Task<> ChatMessageActions::_toggleFavoriteMessage(MessageItem message)
{
    // A message needs a seq of at least 1 as well as a settled status: seq 0 is refused even when
    // the status is neither Sending nor Failed.
    if (message.status == MessageStatus::Sending || message.status == MessageStatus::Failed || message.seq < 1) {
        m_snackBar->warning(QStringLiteral("消息发送完成后才可收藏"));
        co_return;
    }
    const std::shared_ptr<AuthService> session = m_container.read(authServiceProvider);
    // A missing user and a blank uuid both become an empty string, so the one test below covers
    // both.
    const QString account = session->state().user ? session->state().user->uuid.trimmed() : QString();
    if (account.isEmpty()) {
        m_snackBar->warning(QStringLiteral("当前账号信息异常，请重新登录后再试"));
        co_return;
    }
    QString chatName;
    const std::shared_ptr<FetchedValue<std::optional<Chat>>> details =
        m_container.read(chatDetailProvider(m_inputs.chatId));
    // Three things can be absent: the loaded state, the chat inside it and the chat's name. Each
    // must be tested before the next is dereferenced.
    if (details->state() && *details->state() && (**details->state()).name)
        chatName = (**details->state()).name->trimmed();
    // The name falls back step by step. A chat named with blanks trims to nothing and takes the
    // page's name; if that is blank too, a general label is used.
    if (chatName.isEmpty() && m_inputs.pageName)
        chatName = m_inputs.pageName().trimmed();
    if (chatName.isEmpty())
        chatName = QStringLiteral("当前会话");

    QPointer<ChatMessageActions> self(this);
    QCoro::Task<std::optional<bool>> toggling = FavoriteMessageService::toggleFavorite(account, message, chatName);
    // Three outcomes: true means now collected, false means removed again, and no value means
    // failure. Testing the optional alone would mix up the first two.
    const std::optional<bool> collected = co_await std::move(toggling);
    if (!self || !self->mounted())
        co_return;
    // A list that could not be stored is a failure, never reported as done.
    if (!collected)
        self->redBar(QStringLiteral("操作失败"));
    else
        self->m_snackBar->success(*collected ? QStringLiteral("收藏成功，可在收藏里查看") : QStringLiteral("已取消收藏"));
}

void ChatMessageActions::_playDeleteAnimation()
{
    if (m_disposed)
        return;
    GlobalHaptics::medium(&m_container);
    // Ids count up from 1 and are not reused. Two quick deletes play as 1 and 2, and if 2 finishes
    // first the list still holds 1.
    const int id = m_nextBurst++;
    m_bursts.append(id);
    Q_EMIT burstStarted(id);
    Q_EMIT burstsChanged();
}

QCoro::Task<> ChatMessageActions::_deleteMessageLocally(MessageItem message)
{
    GlobalHaptics::medium(&m_container);
    // The message goes by id, and neither this object nor a result is used after the wait, so
    // there is no QPointer and no bar.
    QCoro::Task<> deleting = messageList()->deleteMessage(message.id);
    co_await std::move(deleting);
}

QVariantList ChatMessageActions::bursts() const
{
    QVariantList list;
    for (int id : m_bursts)
        list.append(id);
    return list;
}

int ChatMessageActions::burstDuration() const
{
    return kBurstDurationMs;
}

void ChatMessageActions::burstFinished(int id)
{
    // An id that is unknown or already removed stops here, so burstEnded goes out once per burst
    // even if the view reports it twice, or reports it after dispose().
    if (!m_bursts.removeOne(id))
        return;
    Q_EMIT burstEnded(id);
    Q_EMIT burstsChanged();
}

void ChatMessageActions::dispose()
{
    // The flag is set and the list emptied before the first signal. A slot that calls back into
    // burstFinished() or reads bursts() then sees no burst left, and run() can start no new one.
    m_disposed = true;
    const QList<int> playing = std::exchange(m_bursts, {});
    for (int id : playing)
        Q_EMIT burstEnded(id);
    if (!playing.isEmpty())
        Q_EMIT burstsChanged();
}

} // namespace lanmere

/*
 * Drives the forward sheet: opening it stores the message ids, the target model offers the other
 * chats, and a choice starts a detached coroutine that checks the target, closes the sheet and
 * sends. forwardTo copies the ids, the bulk flag and the callback before it first suspends, so
 * later changes to the members do not alter what it sends. The page can go away during an await,
 * so a coroutine must test its QPointer and mounted() before it touches members again.
 */
#include "features/chat/pages/chat_detail_page/chat_forward.h"

#include <QPointer>

#include "core/services/api/chat.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/chat_detail_page/chat_top_toasts.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/providers/message_list_notifier.h"
#include "features/chat/providers/message_list_provider.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

// A chat without an avatar gives an empty string, so the role holds a string for every row.
QList<DiffListModel<ChatItem>::Role> targetRoles()
{
    return {
        {"chatId", [](const ChatItem &chat) { return QVariant(chat.id); }},
        {"name", [](const ChatItem &chat) { return QVariant(chat.name); }},
        {"avatar", [](const ChatItem &chat) { return QVariant(chat.avatar.value_or(QString())); }},
    };
}

} // namespace

ChatForward::ChatForward(ProviderContainer &container, QString chatId, std::function<bool()> mounted,
                         ChatTopToasts *toasts, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_chatId(std::move(chatId))
    , m_mounted(std::move(mounted))
    , m_toasts(toasts)
    , m_snackBar(container.read(appSnackBarProvider))
    , m_targets([](const ChatItem &chat) { return chat.id; }, targetRoles())
{
    m_chatList.follow(container, chatListProvider, this, [this] { updateTargets(); });
    updateTargets();
}

ChatForward::~ChatForward() = default;

// Rebuilds the whole list, pinned chats before regular ones: with A and B pinned, C regular and B
// open, the rows are A, C. Without a chat list the model is emptied.
void ChatForward::updateTargets()
{
    const std::shared_ptr<ChatListNotifier> list = m_chatList.get();
    QList<ChatItem> rows;
    if (list) {
        for (const QList<ChatItem> *part : {&list->state().pinnedChats, &list->state().regularChats}) {
            for (const ChatItem &chat : *part) {
                if (chat.id != m_chatId)
                    rows.append(chat);
            }
        }
    }
    m_targets.setItems(std::move(rows));
}

// The wording follows the bulk flag, not the number of ids, so a selection of one still reads "转发
// 1 条消息到...".
QString ChatForward::title() const
{
    if (!m_bulk)
        return QStringLiteral("转发到...");
    return QStringLiteral("转发 ") + QString::number(m_messageIds.size()) + QStringLiteral(" 条消息到...");
}

// All three fields are set before the signal, because title, height fractions and open state share
// sheetChanged and are read again on it.
void ChatForward::openSheet(QStringList messageIds, bool bulk)
{
    m_messageIds = std::move(messageIds);
    m_bulk = bulk;
    m_sheetOpen = true;
    Q_EMIT sheetChanged();
}

void ChatForward::_showForwardDialog(const QString &messageId)
{
    GlobalHaptics::selection(&m_container);
    m_finished = nullptr;
    openSheet({messageId}, false);
}

void ChatForward::_showForwardDialogForMultiple(QStringList messageIds, std::function<void()> finished)
{
    // An empty selection leaves the sheet and the stored callback as they were.
    if (messageIds.isEmpty())
        return;
    m_finished = std::move(finished);
    openSheet(std::move(messageIds), true);
}

// Closing keeps the ids and the callback; the next opening replaces them. A repeated call emits
// nothing.
void ChatForward::closeSheet()
{
    if (!m_sheetOpen)
        return;
    m_sheetOpen = false;
    Q_EMIT sheetChanged();
}

void ChatForward::chooseTarget(const QString &chatId)
{
    // The id is looked up in the current rows, so a chat that has left the list, or the open chat
    // itself, gives a negative row and is ignored.
    const int row = m_targets.rowOfId(chatId);
    if (!m_sheetOpen || row < 0)
        return;
    // The row is copied into the coroutine's parameter, so a list refresh during the check cannot
    // change or free the target.
    startDetached(forwardTo(m_targets.items().at(row)));
}

// The order of the tests decides the answer. Private chats pass without a fetch, then a role of 2
// or more passes whatever the other settings. Below that a channel refuses, even if canSendMessage
// is true, and only a group depends on that flag.
QCoro::Task<ChatForward::TargetCheck> ChatForward::checkTarget(ChatItem target)
{
    if (target.type == ChatItemType::Private)
        co_return TargetCheck::Allowed;
    const std::shared_ptr<FetchedValue<std::optional<Chat>>> details = m_container.read(chatDetailProvider(target.id));
    QCoro::Task<std::optional<Chat>> loading = details->value();
    const std::optional<Chat> chat = co_await std::move(loading);
    // Details that cannot be loaded do not stop the forward: the server decides.
    if (!chat || chat->myRole >= 2)
        co_return TargetCheck::Allowed;
    if (target.type == ChatItemType::Channel)
        co_return TargetCheck::AdminsOnly;
    co_return chat->canSendMessage ? TargetCheck::Allowed : TargetCheck::Muted;
}

QCoro::Task<> ChatForward::forwardTo(ChatItem target)
{
    // Becomes null when the object is destroyed, which a plain `this` could not show after an
    // await.
    QPointer<ChatForward> self(this);
    const QStringList messageIds = m_messageIds;
    const bool bulk = m_bulk;
    std::function<void()> finished = m_finished;

    QCoro::Task<TargetCheck> checking = checkTarget(target);
    const TargetCheck check = co_await std::move(checking);
    if (!self || !self->mounted())
        co_return;
    if (check != TargetCheck::Allowed) {
        self->closeSheet();
        self->m_toasts->_showTopToast(check == TargetCheck::AdminsOnly ? QStringLiteral("仅管理员可发布内容，无法转发")
                                                                       : QStringLiteral("该群组已禁言，无法转发"));
        co_return;
    }
    // A sheet closed meanwhile forwards nothing.
    if (!self->m_sheetOpen)
        co_return;
    // Closed before the first send: chooseTarget refuses while the sheet is closed, so a second
    // tap cannot send the same messages again.
    self->closeSheet();
    if (!bulk) {
        // constFirst() needs a non-empty list; the single-message path opens the sheet with
        // exactly one id.
        QCoro::Task<bool> forwarding = self->_forwardMessageTo(messageIds.constFirst(), target.id, target.name);
        co_await std::move(forwarding);
        co_return;
    }
    // Holding the shared pointer keeps the notifier alive across the awaits in the loop.
    const std::shared_ptr<MessageListNotifier> list = m_container.read(messageListProvider(m_chatId));
    int forwarded = 0;
    // Each send is awaited before the next starts, which keeps the order of the ids. A failure is
    // left out of the count but does not stop the loop: three ids with the second failing report
    // 2.
    for (const QString &messageId : messageIds) {
        QCoro::Task<bool> forwarding = list->forwardMessage(messageId, target.id);
        if (co_await std::move(forwarding))
            ++forwarded;
        // Leaving the page ends the loop here: the remaining ids are not sent, and neither the
        // toast nor `finished` follows.
        if (!self || !self->mounted())
            co_return;
    }
    self->m_toasts->_showTopToast(QStringLiteral("已转发 ") + QString::number(forwarded) + QStringLiteral(" 条消息到 ")
                                  + target.name);
    if (finished)
        finished();
}

// Takes its strings by value because the coroutine frame must own them across the await. The
// result is returned even when the page has gone; only the toast or snack bar is skipped.
QCoro::Task<bool> ChatForward::_forwardMessageTo(QString messageId, QString targetId, QString targetName)
{
    QPointer<ChatForward> self(this);
    GlobalHaptics::medium(&m_container);
    QCoro::Task<bool> forwarding = m_container.read(messageListProvider(m_chatId))->forwardMessage(messageId, targetId);
    const bool ok = co_await std::move(forwarding);
    if (!self || !self->mounted())
        co_return ok;
    if (ok)
        self->m_toasts->_showTopToast(QStringLiteral("已转发到 ") + targetName);
    else
        self->m_snackBar->plain(QStringLiteral("转发失败"), AppSnackBar::kPlainShownFor,
                                QColor::fromRgba(AppSnackBar::kFailureColour));
    co_return ok;
}

} // namespace lanmere

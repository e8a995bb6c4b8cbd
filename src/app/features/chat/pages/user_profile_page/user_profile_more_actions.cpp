// The more-options sheet's actions: the contact, its remark, sharing the contact, the message
// search and clearing the history.

#include <QClipboard>
#include <QGuiApplication>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/router/app_router.h"
#include "core/services/api/api_client.h"
#include "core/services/api/chat_service.h"
#include "core/services/api/message_content.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "core/utils/json/json_fields.h"
#include "features/chat/pages/search_messages_page/search_messages_page_opener.h"
#include "features/chat/pages/user_profile_page/user_profile_rules.h"
#include "features/chat/pages/user_profile_page/user_profile_view_model.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/chat/providers/message_list_store.h"
#include "features/contacts/providers/contact_provider.h"
#include "features/wallet/utils/grapheme_limit.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

// The removing button's place in the dialog's button list, counted from 0; cancel is 0.
constexpr int kRemoveButton = 1;
constexpr std::int64_t kContactCardType = 10;

// Gives nothing when the reply holds no object or its uuid is absent or null. A uuid that has no
// text form comes back as an empty string instead, so callers test for both.
std::optional<QString> createdChatUuid(const ApiResponse<> &reply)
{
    if (!reply.data() || !reply.data()->is_object())
        return std::nullopt;
    const boost::json::value *uuid = reply.data()->get_object().if_contains("uuid");
    if (!uuid || uuid->is_null())
        return std::nullopt;
    return QString::fromStdString(json::textForm(*uuid).value_or(std::string()));
}

} // namespace

// Adding goes straight to the server, removing asks first. Only a confirmed and successful removal
// changes isContact here; a sent request leaves it false.
void UserProfileViewModel::toggleContact()
{
    if (!container())
        return;
    const QString target = m_state.targetId(m_inputs);
    const std::shared_ptr<ContactListNotifier> contacts = m_contacts.get();
    if (!m_state.isContact) {
        run(contacts->addContact(target), [this](bool sent) {
            // "/contact/add" answers a friend request waiting for the other user (the user
            // search reads the same code so), not a contact: saying "added" and showing the
            // user as a contact would be false until they accept. The list says when.
            if (sent)
                showSuccess(QStringLiteral("已向 ") + displayName() + QStringLiteral(" 发送好友申请，等待对方通过"));
            else
                showFailure(QStringLiteral("添加失败，请重试"));
        });
        return;
    }
    const std::shared_ptr<AppDialogs> dialogs = container()->read(appDialogsProvider);
    const int dialog = dialogs->open(
        kAppDialogComponent,
        {{QStringLiteral("title"), QStringLiteral("移除联系人")},
         {QStringLiteral("message"), QStringLiteral("确定要将 ") + displayName() + QStringLiteral(" 从联系人中移除吗？")},
         {QStringLiteral("buttons"), QVariantList{appDialogButton(QStringLiteral("取消"), "reject", "removeContactCancel"),
                                                  appDialogButton(QStringLiteral("移除"), "destructive", "removeContactConfirm")}}});
    if (dialog == 0)
        return;
    // The target and the notifier were taken before the dialog opened, so the answer applies to
    // the user the dialog named, even if the profile's state changed while it was open.
    run(dialogs->result(dialog), [this, contacts, target](int answer) {
        if (answer != kRemoveButton)
            return;
        run(contacts->removeContact(target), [this](bool removed) {
            if (!removed) {
                showFailure(QStringLiteral("移除失败，请重试"));
                return;
            }
            UserProfileState next = m_state;
            next.isContact = false;
            setState(std::move(next));
            showBar(QStringLiteral("已将 ") + displayName() + QStringLiteral(" 从联系人中移除"));
        });
    });
}

// saveRemark() applies this again, so the limit holds whatever text it is given.
QString UserProfileViewModel::limitRemark(const QString &text) const
{
    return keepGraphemes(text, user_profile::kRemarkMaxLength);
}

void UserProfileViewModel::saveRemark(const QString &text)
{
    if (!container())
        return;
    // Cut first and trimmed after, so leading spaces use up places of the limit and the saved
    // remark may end up shorter than it. An empty remark is sent like any other.
    const QString remark = limitRemark(text).trimmed();
    const QString target = m_state.targetId(m_inputs);
    // Named now: the contact list's answer to the change may rename the user's row meanwhile.
    const QString chatName = user_profile::chatNameAfterRemark(remark, m_state, m_inputs);
    run(m_contacts->updateRemark(target, remark), [this, remark, target, chatName](bool saved) {
        if (!saved) {
            showFailure(QStringLiteral("备注保存失败，请重试"));
            return;
        }
        UserProfileState next = m_state;
        next.remark = remark;
        setState(std::move(next));
        // The chat's row is renamed directly, so the new name does not wait for the refresh, which
        // runs detached and is not awaited.
        m_chatList->updatePrivateChatDisplayName(chatName, target);
        startDetached(m_chatList->silentRefresh(true));
        showBar(QStringLiteral("备注已保存"));
    });
}

void UserProfileViewModel::copyShareText()
{
    QGuiApplication::clipboard()->setText(shareText());
    showBar(QStringLiteral("联系人信息已复制"), AppSnackBar::kSuccessColour, AppSnackBar::kCopiedShownFor);
}

// Sends this profile's user as a card to a friend in two steps: the reply to createPrivateChat
// yields the uuid of the chat with the friend, then sendCardTo() sends into it. friendName serves
// only the final message.
void UserProfileViewModel::sendContactCard(const QString &friendId, const QString &friendName)
{
    if (!container())
        return;
    run(m_chats->createPrivateChat(friendId), [this, friendName](ApiResponse<> reply) {
        const std::optional<QString> uuid = createdChatUuid(reply);
        if (!reply.isSuccess() || !reply.data() || !uuid || uuid->isEmpty()) {
            // A reply can succeed and still lack a usable uuid. Its message would not explain a
            // failure then, so that case shares the fixed text with code -1.
            showFailure(reply.code() == -1 || reply.isSuccess() ? QStringLiteral("发送失败，请重试") : reply.message());
            return;
        }
        sendCardTo(*uuid, friendName);
    });
}

void UserProfileViewModel::sendCardTo(QString chatUuid, QString friendName)
{
    MessageContent content;
    // Built only now, once the chat is known, so the card carries the profile as it stands at
    // sending.
    content.contact = user_profile::contactCard(m_state, m_inputs);
    // Through the chat service, which seals the card where the server asks for it.
    run(m_chats->sendMessage(chatUuid, content, kContactCardType), [this, friendName](ApiResponse<Message> reply) {
        if (!reply.isSuccess()) {
            showFailure(reply.code() == -1 ? QStringLiteral("发送失败，请重试") : reply.message());
            return;
        }
        showSuccess(QStringLiteral("已将 ") + displayName() + QStringLiteral(" 的名片发送给 ") + friendName);
    });
}

void UserProfileViewModel::searchMessages()
{
    if (container())
        startDetached(openUserSearchMessagesPage(*container()->read(appRouterProvider), m_inputs.userId,
                                                 m_inputs.nameOrDefault()));
}

// Asks for the private chat first, because clearing works by chat id while the profile knows the
// user. forBoth is passed along and decides in clearFor() which history goes.
void UserProfileViewModel::clearChatHistory(bool forBoth)
{
    if (!container())
        return;
    run(m_chats->createPrivateChat(m_state.targetId(m_inputs)), [this, forBoth](ApiResponse<> reply) {
        if (!reply.isSuccess() || !reply.data())
            return;
        // Kept in the state, where other actions that need the chat, such as toggleMute() and
        // showMediaList(), look for it.
        m_state.privateChatId = createdChatUuid(reply);
        if (!m_state.privateChatId || m_state.privateChatId->isEmpty()) {
            showBar(QStringLiteral("清空失败，请重试"));
            return;
        }
        clearFor(*m_state.privateChatId, forBoth);
    });
}

// chatId is taken by value because the caller passes a string held in m_state, which may be
// replaced before the reply comes; the callback keeps its own copy for the same reason.
void UserProfileViewModel::clearFor(QString chatId, bool forBoth)
{
    // The conditional calls only the chosen function, so one request is made and never both.
    QCoro::Task<ApiResponse<>> clearing = forBoth ? m_chats->clearChatHistoryForBoth(chatId) : m_chats->clearChatHistory(chatId);
    run(std::move(clearing), [this, chatId, forBoth](ApiResponse<> reply) {
        if (!reply.isSuccess()) {
            showBar(reply.code() == -1 ? QStringLiteral("清空失败，请重试") : reply.message());
            return;
        }
        // The stored copy goes too, or the list's rebuild would show it again until the
        // server's "chat_history_cleared" frame arrives.
        message_list::deleteStoredChatMessages(chatId);
        // Has to come after the deletion: a list rebuilt earlier could read the old messages once
        // more.
        container()->invalidate(messageListProvider(chatId));
        // Detached, so the message below does not wait for the chat list to be fetched.
        startDetached(m_chatList->refresh());
        showBar(forBoth ? QStringLiteral("已为双方清空聊天记录") : QStringLiteral("聊天记录已清空"));
    });
}

} // namespace lanmere

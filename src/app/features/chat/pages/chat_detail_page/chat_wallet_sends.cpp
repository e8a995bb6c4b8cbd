/*
 * Opens the wallet's page for a red packet or a transfer, waits for it to close and adds what it
 * created to the chat's message list as a local message. Both flows are coroutines that hold the
 * object through a QPointer and check it and mounted() after each wait before touching members
 * again. The page's result goes through jsonOf and bodyOf, and one that is not a valid descriptor
 * ends the flow without a message to the user. A transfer also needs the other user's id, which
 * may have to be loaded before its page can open.
 */
#include "features/chat/pages/chat_detail_page/chat_wallet_sends.h"

#include <QJsonDocument>

#include <boost/json.hpp>

#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "core/utils/json/json_write.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/wallet/models/red_packet_info.h"
#include "features/wallet/models/transfer_info.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

const QString kRedPacketPage = QStringLiteral("SendRedPacketPage");
const QString kTransferPage = QStringLiteral("TransferPage");
const QString kUnnamed = QStringLiteral("用户");

// Takes JSON text or a variant map, which is first written out as text. Any other type, empty text
// or a syntax error gives none; the error code overload reports bad syntax without throwing.
std::optional<boost::json::value> jsonOf(const QVariant &result)
{
    QByteArray text;
    if (result.typeId() == QMetaType::QString)
        text = result.toString().toUtf8();
    else if (result.typeId() == QMetaType::QVariantMap)
        text = QJsonDocument::fromVariant(result).toJson(QJsonDocument::Compact);
    if (text.isEmpty())
        return std::nullopt;
    boost::system::error_code error;
    boost::json::value json = boost::json::parse(std::string_view(text.constData(), size_t(text.size())), error);
    if (error)
        return std::nullopt;
    return json;
}

// Parses the result into the descriptor and writes it back, so the message body has the
// descriptor's own form whether the page closed with an object or with text. A value the
// descriptor does not accept gives none.
template<typename Descriptor>
std::optional<QString> bodyOf(const QVariant &result)
{
    const std::optional<boost::json::value> json = jsonOf(result);
    if (!json)
        return std::nullopt;
    const std::optional<Descriptor> descriptor = Descriptor::fromJson(*json);
    if (!descriptor)
        return std::nullopt;
    return json::writeString(descriptor->toJson());
}

// The other user of a private chat: the details' peer, else the chat list row's user id (a
// transfer takes a user id, not the uuid).
std::optional<QString> receiverOf(const std::optional<Chat> &details, const std::optional<ChatItem> &row)
{
    // An empty id counts as missing, so details that carry one still fall back to the row.
    if (details && details->targetUserId && !details->targetUserId->isEmpty())
        return details->targetUserId;
    if (row && row->peerUserId && !row->peerUserId->isEmpty())
        return row->peerUserId;
    return std::nullopt;
}

QVariant avatarInput(const std::optional<QString> &avatar)
{
    // A missing and an empty avatar both become an invalid QVariant, so the page has one form of
    // "no avatar" to handle.
    return avatar && !avatar->isEmpty() ? QVariant(*avatar) : QVariant();
}

} // namespace

ChatWalletSends::ChatWalletSends(ProviderContainer &container, ChatPageInputs inputs, ChatHeader &header,
                                 QObject *parent)
    : QObject(parent), m_container(container), m_inputs(std::move(inputs)), m_header(header)
{
}

std::optional<QString> ChatWalletSends::redPacketBody(const QVariant &result)
{
    return bodyOf<RedPacketInfo>(result);
}

std::optional<QString> ChatWalletSends::transferBody(const QVariant &result)
{
    return bodyOf<TransferInfo>(result);
}

QString ChatWalletSends::chatName(const std::optional<Chat> &details) const
{
    // The details' name wins, then the name the page was opened with, then kUnnamed. Empty names
    // are passed over, so the result is never empty.
    const QString name = details && details->name && !details->name->isEmpty() ? *details->name : m_inputs.name;
    return name.isEmpty() ? kUnnamed : name;
}

std::pair<std::optional<QString>, QString> ChatWalletSends::ownSender() const
{
    // Without a user there is no avatar and the name is the message list's own. A user with an
    // empty nickname gets that same name but keeps the avatar.
    const std::optional<User> &user = m_container.read(authServiceProvider)->state().user;
    if (!user)
        return {std::nullopt, MessageListNotifier::kOwnSenderName};
    return {user->avatar, user->nickname.isEmpty() ? MessageListNotifier::kOwnSenderName : user->nickname};
}

void ChatWalletSends::_sendRedPacket()
{
    startDetached(sendRedPacket(this));
}

QCoro::Task<> ChatWalletSends::sendRedPacket(QPointer<ChatWalletSends> self)
{
    ProviderContainer &container = self->m_container;
    // Details that are not loaded do not hold the page up: the name falls back in chatName and the
    // avatar stays unset.
    const std::optional<Chat> details = self->m_header.details();
    const QVariantMap inputs{{QStringLiteral("chatId"), self->m_inputs.chatId},
                             {QStringLiteral("name"), self->chatName(details)},
                             {QStringLiteral("avatar"), avatarInput(details ? details->avatar : std::nullopt)},
                             {QStringLiteral("isGroup"), self->m_inputs.chatType == ChatType::Group}};
    QCoro::Task<QVariant> page = container.read(appRouterProvider)->pushPage(kRedPacketPage, inputs);
    const QVariant result = co_await std::move(page);
    // The conversation may have closed while the wallet's page was open; its result is then
    // dropped.
    if (!self || !self->mounted())
        co_return;
    const std::optional<QString> body = redPacketBody(result);
    if (!body)
        co_return;
    const auto [avatar, nickname] = self->ownSender();
    container.read(messageListProvider(self->m_inputs.chatId))->addRedPacketMessage(*body, avatar, nickname);
}

void ChatWalletSends::_transfer()
{
    // Only a private chat has a single other user to receive the transfer, so other chats stop
    // here.
    if (m_inputs.chatType == ChatType::Private)
        startDetached(transfer(this));
}

QCoro::Task<> ChatWalletSends::transfer(QPointer<ChatWalletSends> self)
{
    ProviderContainer &container = self->m_container;
    std::optional<Chat> details = self->m_header.details();
    // Tries what the header already holds first, so the usual case opens the page without waiting
    // for a fetch.
    std::optional<QString> receiver = receiverOf(details, self->m_header.sources().row);
    if (!receiver) {
        // Not loaded yet: the details may still name the peer.
        const std::shared_ptr<FetchedValue<std::optional<Chat>>> holder =
            container.read(chatDetailProvider(self->m_inputs.chatId));
        QCoro::Task<std::optional<Chat>> loading = holder->value();
        details = co_await std::move(loading);
        // The fetch may outlast the page, so self is checked before the header is read again.
        if (!self || !self->mounted())
            co_return;
        // The row is read afresh along with the loaded details, since it may have changed during
        // the wait.
        receiver = receiverOf(details, self->m_header.sources().row);
        if (!receiver) {
            // Neither source names the other user even after loading, so the transfer page is not
            // opened without a receiver.
            container.read(appSnackBarProvider)->warning(QStringLiteral("操作失败，请重试"));
            co_return;
        }
    }
    // If the details had to be fetched, the name and avatar come from the fetched ones too.
    const QVariantMap inputs{{QStringLiteral("receiverId"), *receiver},
                             {QStringLiteral("name"), self->chatName(details)},
                             {QStringLiteral("avatar"), avatarInput(details ? details->avatar : std::nullopt)}};
    QCoro::Task<QVariant> page = container.read(appRouterProvider)->pushPage(kTransferPage, inputs);
    const QVariant result = co_await std::move(page);
    if (!self || !self->mounted())
        co_return;
    const std::optional<QString> body = transferBody(result);
    if (!body)
        co_return;
    const auto [avatar, nickname] = self->ownSender();
    // The body comes last here but first in addRedPacketMessage.
    container.read(messageListProvider(self->m_inputs.chatId))->addTransferMessage(avatar, nickname, *body);
}

} // namespace lanmere

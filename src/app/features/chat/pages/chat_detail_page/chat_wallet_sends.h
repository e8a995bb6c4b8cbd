#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <optional>

#include "features/chat/pages/chat_detail_page/chat_header.h"

namespace lanmere {

class ProviderContainer;

// The red-packet and transfer choices of the attachment sheet: the wallet's page for this
// chat, and the local item of what it created until the server's message arrives. A page
// closed without a result changes nothing; the chat list's preview is left alone.
class ChatWalletSends : public QObject
{
    Q_OBJECT
public:
    ChatWalletSends(ProviderContainer &container, ChatPageInputs inputs, ChatHeader &header, QObject *parent = nullptr);

    void _sendRedPacket();
    // Private chats: to the other user, never to the chat itself.
    void _transfer();

    // A page's result as the descriptor's JSON text (RedPacketInfo or TransferInfo), or none
    // when it is not one. Pages close with the descriptor as an object or as JSON text.
    static std::optional<QString> redPacketBody(const QVariant &result);
    static std::optional<QString> transferBody(const QVariant &result);

private:
    static QCoro::Task<> sendRedPacket(QPointer<ChatWalletSends> self);
    static QCoro::Task<> transfer(QPointer<ChatWalletSends> self);
    bool mounted() const { return m_inputs.mounted && m_inputs.mounted(); }
    QString chatName(const std::optional<Chat> &details) const;
    // The signed-in user's avatar and nickname ("我" without one).
    std::pair<std::optional<QString>, QString> ownSender() const;

    ProviderContainer &m_container;
    ChatPageInputs m_inputs;
    ChatHeader &m_header;
};

} // namespace lanmere

#include "offline_message_sender.h"

#include "core/services/api/chat_service_provider.h"
#include "core/state/provider_container.h"

namespace lanmere {

namespace {

QCoro::Task<OfflineMessageSendResult> sendQueued(std::shared_ptr<ChatService> chat, OfflineMessage message)
{
    if (message.type != OfflineMessageType::Text || !message.content || message.content->trimmed().isEmpty())
        co_return OfflineMessageSendResult::PermanentFailure;
    MessageContent content;
    content.text = *message.content; // as typed, blanks included
    try {
        const ApiResponse<Message> reply
            = co_await chat->sendMessage(message.chatId, content, Message::Text, message.id);
        if (reply.isSuccess() && reply.data())
            co_return OfflineMessageSendResult::Success;
        co_return reply.code() > 0 ? OfflineMessageSendResult::PermanentFailure : OfflineMessageSendResult::Retry;
    } catch (...) {
        co_return OfflineMessageSendResult::Retry;
    }
}

} // namespace

OfflineMessageQueue::Sender offlineMessageSender(ProviderContainer &container)
{
    return [&container](OfflineMessage message) {
        return sendQueued(container.read(chatServiceProvider), std::move(message));
    };
}

} // namespace lanmere

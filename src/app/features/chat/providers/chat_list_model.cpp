#include "features/chat/providers/chat_list_model.h"

#include "features/chat/providers/chat_list_notifier.h"

namespace lanmere {

ChatListModel::ChatListModel(ChatListNotifier &notifier, QObject *parent)
    : DiffListModel<ChatItem>([](const ChatItem &item) { return item.id; },
                              {{"chatId", [](const ChatItem &item) { return QVariant(item.id); }},
                               {"isPinned", [](const ChatItem &item) { return QVariant(item.isPinned); }}},
                              parent),
      m_notifier(&notifier)
{
    setItems(notifier.state().allChats());
    QObject::connect(&notifier, &NotifierBase::stateChanged, this, [this] {
        if (m_notifier)
            scheduleUpdate(m_notifier->state().allChats());
    });
}

} // namespace lanmere

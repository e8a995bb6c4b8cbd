#include "features/chat/providers/message_list_model.h"

#include "features/chat/providers/message_list_notifier.h"

namespace lanmere {

MessageListModel::MessageListModel(MessageListNotifier &notifier, QObject *parent)
    : DiffListModel<MessageItem>([](const MessageItem &item) { return item.id; },
                                 {{"messageId", [](const MessageItem &item) { return QVariant(item.id); }}}, parent),
      m_notifier(&notifier)
{
    setItems(notifier.state());
    QObject::connect(&notifier, &NotifierBase::stateChanged, this, [this] {
        if (m_notifier)
            scheduleUpdate(m_notifier->state());
    });
}

} // namespace lanmere

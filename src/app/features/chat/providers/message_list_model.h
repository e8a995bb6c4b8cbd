#pragma once

#include <QPointer>

#include "core/state/diff_list_model.h"
#include "features/chat/providers/message_item.h"

namespace lanmere {

class MessageListNotifier;

// The rows of one message list for a list view, newest first, moved by differences once per
// event-loop pass so the view animates inserts and removals instead of resetting.
class MessageListModel : public DiffListModel<MessageItem>
{
public:
    explicit MessageListModel(MessageListNotifier &notifier, QObject *parent = nullptr);

private:
    QPointer<MessageListNotifier> m_notifier;
};

} // namespace lanmere

#pragma once

#include <QPointer>

#include "core/state/diff_list_model.h"
#include "features/chat/providers/chat_provider.h"

namespace lanmere {

class ChatListNotifier;

// The chat list's rows for a list view, pinned ones first, moved by differences. A burst of
// changes within one event-loop pass (a reconnect's refresh and the pushed messages after
// it) reaches the view as one update of the last state.
class ChatListModel : public DiffListModel<ChatItem>
{
public:
    explicit ChatListModel(ChatListNotifier &notifier, QObject *parent = nullptr);

    // What a row draws, computed here so the view only lays it out.
    static QList<Role> rowRoles();

private:
    QPointer<ChatListNotifier> m_notifier;
};

} // namespace lanmere

#pragma once

#include <QObject>
#include <QPointer>

#include "core/state/provider.h"

namespace lanmere {

// Which conversation page marked a chat open last (ChatListNotifier::activeChatId), so a page
// that goes away clears only its own mark: two pages of one chat may live at once (a pushed
// copy, a content pane built again). The mark belongs to the chat list it was made on: a new
// list (another signed-in user) comes with a new mark that nobody holds.
class ActiveChatMark
{
public:
    void mark(const QObject *page);
    bool isMarkedBy(const QObject *page) const;

private:
    QPointer<const QObject> m_page;
};

// Built again whenever chatListProvider is.
extern const Provider<ActiveChatMark> activeChatMarkProvider;

} // namespace lanmere

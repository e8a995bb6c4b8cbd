#pragma once

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <optional>

#include "core/state/provider.h"
#include "core/ui/state_feed.h"
#include "features/chat/pages/search_page/search_matcher.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/contacts/providers/contact_provider.h"

namespace lanmere {

class ProviderContainer;

// The chat and contact names a search compares its query with, read and matched on a worker
// thread of their own, so neither 15,000 pinyin conversions nor the containment checks of a
// keystroke ever run on the UI thread. The lists are followed from the first use on: each
// change hands the worker the new lists, whose names it reads at once (only names it has not
// read before are converted). Matches run after every change handed over before them.
class SearchNameIndex : public QObject
{
    Q_OBJECT
public:
    struct Matches
    {
        QList<ChatItem> chats;
        QList<ContactItem> contacts;
    };
    // A caller's count of queries asked: a match whose number is no longer the count when the
    // worker reaches it was overtaken by a newer query and is skipped.
    using Round = std::shared_ptr<const std::atomic<quint64>>;

    explicit SearchNameIndex(ProviderContainer &container);
    ~SearchNameIndex() override;

    // What `query` finds (SearchMatcher) in the lists as last handed over; nothing when
    // `round` has moved on from `asked` by the time the worker gets to it.
    QFuture<std::optional<Matches>> match(const QString &query, Round round, quint64 asked);

    // Lists are being read.
    bool isReading() const { return m_readsPending > 0; }

Q_SIGNALS:
    // Readings of `names` new names reached the worker's index.
    void readingsAdded(int names);
    // New lists went to the worker: a query shown should be matched again.
    void listsChanged();

private:
    struct Worker;

    void handOverLists();

    std::shared_ptr<Worker> m_worker;
    // One thread: the worker's state is touched by one job at a time, in the order given.
    QThreadPool m_pool;
    int m_readsPending = 0;
    StateFeed<ChatListNotifier> m_chatList;
    StateFeed<ContactListNotifier> m_contactList;
};

// The application's one name index, so names read for one search stay read for the next;
// made when the chat list first loads (or a search page opens first).
extern const Provider<SearchNameIndex> searchNameIndexProvider;

} // namespace lanmere

#include "features/chat/pages/search_page/search_name_index.h"

#include "core/state/provider_container.h"
#include "core/utils/off_thread.h"
#include "features/chat/providers/chat_list_provider.h"

namespace lanmere {

const Provider<SearchNameIndex> searchNameIndexProvider(
    "searchNameIndex", [](ProviderContainer &container) { return std::make_shared<SearchNameIndex>(container); });

// Touched only by the pool's one thread, apart from the atomics.
struct SearchNameIndex::Worker
{
    PinyinIndex index;
    SearchMatcher::ReadChats chats;
    SearchMatcher::ReadContacts contacts;
    // The last lists handed over: an older hand-over still queued has nothing left to do.
    std::atomic<quint64> listsHandedOver{0};
    std::atomic<bool> abandoned{false};
};

SearchNameIndex::SearchNameIndex(ProviderContainer &container) : m_worker(std::make_shared<Worker>())
{
    m_pool.setMaxThreadCount(1);
    m_chatList.follow(container, chatListProvider, this, [this] { handOverLists(); });
    m_contactList.follow(container, contactListProvider, this, [this] { handOverLists(); });
    handOverLists();
}

SearchNameIndex::~SearchNameIndex()
{
    // Work under way stops at its next name and work queued skips; the pool waits for both.
    m_worker->abandoned.store(true, std::memory_order_relaxed);
}

void SearchNameIndex::handOverLists()
{
    // Shared, never copied or joined: the chat list changes with every message, and the worker
    // keeps these lists until the next change.
    QList<ChatItem> pinned;
    QList<ChatItem> regular;
    if (const auto list = m_chatList.get()) {
        pinned = list->state().pinnedChats;
        regular = list->state().regularChats;
    }
    QList<ContactItem> contacts;
    if (const auto list = m_contactList.get())
        contacts = list->state();
    const quint64 handOver = ++m_worker->listsHandedOver;
    ++m_readsPending;
    runOffThread(m_pool, [worker = m_worker, handOver, pinned = std::move(pinned), regular = std::move(regular),
                          contacts = std::move(contacts)]() mutable {
        if (worker->listsHandedOver.load() != handOver || worker->abandoned.load(std::memory_order_relaxed))
            return 0;
        const SearchMatcher matcher(worker->index);
        worker->chats = matcher.read(std::move(pinned), std::move(regular));
        worker->contacts = matcher.read(std::move(contacts));
        return matcher.readNames(worker->chats, worker->abandoned) + matcher.readNames(worker->contacts, worker->abandoned);
    }).then(this, [this](int added) {
        --m_readsPending;
        if (added > 0)
            Q_EMIT readingsAdded(added);
    });
    Q_EMIT listsChanged();
}

QFuture<std::optional<SearchNameIndex::Matches>> SearchNameIndex::match(const QString &query, Round round,
                                                                        quint64 asked)
{
    return runOffThread(m_pool, [worker = m_worker, query, round = std::move(round), asked]() -> std::optional<Matches> {
        if (round->load() != asked || worker->abandoned.load(std::memory_order_relaxed))
            return std::nullopt;
        const SearchMatcher matcher(worker->index);
        return Matches{matcher.chats(worker->chats, query), matcher.contacts(worker->contacts, query)};
    });
}

} // namespace lanmere

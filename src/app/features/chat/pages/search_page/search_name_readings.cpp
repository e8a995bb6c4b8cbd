/*
 * Turns chat and contact names into pinyin entries on a pool thread and adopts them into the index
 * on this object's own thread. A list change either starts a reading or, while one runs, is only
 * noted; the end of that reading starts the next with the lists as they then stand. The set of
 * names handed over passes from one reading to the next, which is why two of them must not
 * overlap.
 */
#include "features/chat/pages/search_page/search_name_readings.h"

#include "core/state/provider_container.h"
#include "core/utils/off_thread.h"
#include "features/chat/pages/search_page/search_matcher.h"
#include "features/chat/providers/chat_list_provider.h"

namespace lanmere {

const Provider<SearchNameReadings> searchNameReadingsProvider(
    "searchNameReadings", [](ProviderContainer &container) {
        return std::make_shared<SearchNameReadings>(container, container.read(pinyinIndexProvider));
    });

SearchNameReadings::SearchNameReadings(ProviderContainer &container, std::shared_ptr<PinyinIndex> index)
    : m_index(std::move(index))
{
    // Connected before the first future is set, so the end of no reading is missed.
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &SearchNameReadings::readingEnded);
    m_chatList.follow(container, chatListProvider, this, [this] { listsChanged(); });
    m_contactList.follow(container, contactListProvider, this, [this] { listsChanged(); });
    // Reads the lists that are there already, without waiting for a change.
    listsChanged();
}

// The job shares ownership of the flag and the reader, so it can go on using both after this
// object is gone.
SearchNameReadings::~SearchNameReadings()
{
    // A reading under way stops at its next name; its result goes nowhere.
    m_abandoned->store(true, std::memory_order_relaxed);
}

void SearchNameReadings::listsChanged()
{
    if (m_running) {
        // One flag is enough for several changes, since the follow-up takes the current lists
        // whole.
        m_changedMeanwhile = true;
        return;
    }
    startReading();
}

void SearchNameReadings::startReading()
{
    Names names;
    if (const auto chats = m_chatList.get()) {
        names.pinned = chats->state().pinnedChats;
        names.regular = chats->state().regularChats;
    }
    if (const auto contacts = m_contactList.get())
        names.contacts = contacts->state();
    if (names.pinned.isEmpty() && names.regular.isEmpty() && names.contacts.isEmpty())
        return;
    m_running = true;
    m_changedMeanwhile = false;
    // The lists are shared with the reading, not copied; the reading owns all it touches.
    m_watcher.setFuture(runOffThread(
        [reader = m_reader, abandoned = m_abandoned, names = std::move(names)] {
            return readNew(*reader, names, *abandoned);
        }));
}

void SearchNameReadings::readingEnded()
{
    // Cleared before the follow-up below, which sets it again if it has names to read.
    m_running = false;
    Readings readings = m_watcher.result();
    for (auto &[name, entry] : readings)
        m_index->adopt(name, std::move(entry));
    // Started before the signal goes out, so a slot that asks isReading() already sees the
    // follow-up running.
    if (m_changedMeanwhile)
        startReading();
    if (!readings.empty())
        Q_EMIT readingsAdded(int(readings.size()));
}

SearchNameReadings::Readings SearchNameReadings::readNew(Reader &reader, const Names &names,
                                                         const std::atomic<bool> &abandoned)
{
    Readings readings;
    const auto readName = [&](const QString &name) {
        // Asked for each name: once abandoned, the remaining names fall through without
        // conversion. A chat and a contact both called "Ana" give one reading.
        if (abandoned.load(std::memory_order_relaxed) || reader.handedOver.contains(name))
            return;
        reader.handedOver.insert(name);
        readings.emplace_back(name, reader.index.read(name));
    };
    for (const ChatItem &chat : names.pinned)
        readName(chat.name);
    for (const ChatItem &chat : names.regular)
        readName(chat.name);
    for (const ContactItem &contact : names.contacts)
        readName(contact.name);
    return readings;
}

} // namespace lanmere

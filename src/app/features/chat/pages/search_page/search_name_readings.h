#pragma once

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "core/state/provider.h"
#include "core/ui/state_feed.h"
#include "core/utils/pinyin_index.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/contacts/providers/contact_provider.h"

namespace lanmere {

class ProviderContainer;

// Works out the pinyin of every chat and contact name on a pool thread as the lists load and
// change, and hands the readings to the application's pinyin index, so a search keystroke
// finds them made instead of converting up to 15,000 names on the UI thread. Only names not
// read before are converted; one reading runs at a time, and changes meanwhile are read
// together once it ends. A name a keystroke meets before its reading lands is converted there
// as before.
class SearchNameReadings : public QObject
{
    Q_OBJECT
public:
    using Readings = std::vector<std::pair<QString, PinyinIndex::Entry>>;

    // Follows the container's chat and contact lists from now on.
    SearchNameReadings(ProviderContainer &container, std::shared_ptr<PinyinIndex> index);
    ~SearchNameReadings() override;

    // A reading is running or due.
    bool isReading() const { return m_running; }

Q_SIGNALS:
    // Readings of `names` new names reached the index.
    void readingsAdded(int names);

private:
    struct Names
    {
        QList<ChatItem> pinned;
        QList<ChatItem> regular;
        QList<ContactItem> contacts;
    };

    void listsChanged();
    void startReading();
    void readingEnded();
    // Used by one reading at a time, on whichever pool thread runs it.
    struct Reader
    {
        PinyinIndex index; // for its syllables; it keeps no names
        QSet<QString> handedOver;
    };
    static Readings readNew(Reader &reader, const Names &names, const std::atomic<bool> &abandoned);

    std::shared_ptr<PinyinIndex> m_index;
    std::shared_ptr<Reader> m_reader = std::make_shared<Reader>();
    std::shared_ptr<std::atomic<bool>> m_abandoned = std::make_shared<std::atomic<bool>>(false);
    QFutureWatcher<Readings> m_watcher;
    bool m_running = false;
    bool m_changedMeanwhile = false;
    StateFeed<ChatListNotifier> m_chatList;
    StateFeed<ContactListNotifier> m_contactList;
};

// The readings of the container's lists, kept for as long as those lists: built when the chat
// list first loads (or a search page opens first).
extern const Provider<SearchNameReadings> searchNameReadingsProvider;

} // namespace lanmere

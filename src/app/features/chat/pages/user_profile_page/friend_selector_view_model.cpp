/*
 * Feeds one row model from two sources, the contact list and the chat list. A change in either
 * runs the same full rebuild, and rows are keyed by entry id.
 */
#include "features/chat/pages/user_profile_page/friend_selector_view_model.h"

#include "features/chat/providers/chat_list_provider.h"

namespace lanmere {

namespace {

QList<DiffListModel<FriendEntry>::Role> friendEntryRoles()
{
    return {
        {"entryId", [](const FriendEntry &entry) { return QVariant(entry.id); }},
        {"name", [](const FriendEntry &entry) { return QVariant(entry.name); }},
        {"avatar", [](const FriendEntry &entry) { return QVariant(entry.avatar.value_or(QString())); }},
        {"usernameLine",
         [](const FriendEntry &entry) {
             return QVariant(entry.username && !entry.username->isEmpty() ? u'@' + *entry.username : QString());
         }},
    };
}

} // namespace

FriendSelectorViewModel::FriendSelectorViewModel(QObject *parent)
    : ViewModel(parent), m_entries([](const FriendEntry &entry) { return entry.id; }, friendEntryRoles())
{
}

FriendSelectorViewModel::~FriendSelectorViewModel() = default;

void FriendSelectorViewModel::attach(ProviderContainer &container)
{
    // Both feeds are followed before the first rebuild, since rebuild() reads the state of the two
    // of them whichever one changed.
    m_contacts.follow(container, contactListProvider, this, [this] { rebuild(); });
    m_chats.follow(container, chatListProvider, this, [this] { rebuild(); });
    rebuild();
}

void FriendSelectorViewModel::rebuild()
{
    // Read before setItems replaces the rows, so the signal marks only a change between empty and
    // filled: going from 3 entries to 5 emits nothing.
    const bool wasEmpty = empty();
    m_entries.setItems(buildFriendEntries(m_contacts->state(), m_chats->state()));
    if (wasEmpty != empty())
        Q_EMIT entriesChanged();
}

} // namespace lanmere

#pragma once

#include <QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

#include "core/state/diff_list_model.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/chat/pages/user_profile_page/friend_selector_entries.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/contacts/providers/contact_provider.h"

namespace lanmere {

// The people the friend selector offers, built again on every change of the contact list or
// of the chat list, so a contact added while the sheet is open shows up in it.
class FriendSelectorViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // Roles: entryId, name, avatar, usernameLine ("@" + username, or empty).
    Q_PROPERTY(QAbstractItemModel *entries READ entries CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY entriesChanged)
public:
    explicit FriendSelectorViewModel(QObject *parent = nullptr);
    ~FriendSelectorViewModel() override;

    QAbstractItemModel *entries() { return &m_entries; }
    const QList<FriendEntry> &entryList() const { return m_entries.items(); }
    bool empty() const { return m_entries.rowCount() == 0; }

Q_SIGNALS:
    void entriesChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    void rebuild();

    DiffListModel<FriendEntry> m_entries;
    StateFeed<ContactListNotifier> m_contacts;
    StateFeed<ChatListNotifier> m_chats;
};

} // namespace lanmere

#pragma once

#include <QAbstractItemModel>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "core/services/api/chat_member.h"
#include "core/state/diff_list_model.h"
#include "core/state/fetched_value.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "features/contacts/providers/contact_provider.h"

namespace lanmere {

class ApiClient;

// One contact the add-member sheet may offer.
struct AddMemberCandidate
{
    ContactItem contact;
    QString userId;     // the trimmed uuid
    QString searchText; // the contact's, kept for the filter
    bool selected = false;

    friend bool operator==(const AddMemberCandidate &, const AddMemberCandidate &) = default;
};

// The add-member sheet of a group: the contacts that are not members yet (a contact without a
// uuid never is a candidate), filtered after a 120 ms typing pause, picked in order and added
// in one request. The selection outlives the filter: hidden picks stay counted and are sent.
// The sheet calls start() each time it opens.
class AddMemberSheetViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString chatId READ chatId WRITE setChatId NOTIFY inputsChanged)
    // The field's text as typed; the list follows it after the pause.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Roles: userId, name, avatar, nicknameColor, emojiAvatar, handle, selected.
    Q_PROPERTY(QAbstractItemModel *candidates READ candidates CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY candidatesChanged)
    // "未找到联系人" while a filter applies, else "没有可添加的联系人".
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY candidatesChanged)
    Q_PROPERTY(bool loadingContacts READ loadingContacts NOTIFY stateChanged)
    Q_PROPERTY(bool adding READ adding NOTIFY stateChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY stateChanged)
    // "添加", or "添加(n)" with n picked.
    Q_PROPERTY(QString addText READ addText NOTIFY stateChanged)

public:
    static constexpr Scheduler::Duration kFilterPause{120};

    explicit AddMemberSheetViewModel(QObject *parent = nullptr);
    ~AddMemberSheetViewModel() override;

    QString chatId() const { return m_chatId; }
    void setChatId(const QString &chatId);
    QString query() const { return m_typed; }
    void setQuery(const QString &query);
    QAbstractItemModel *candidates() { return &m_rows; }
    const QList<AddMemberCandidate> &candidateList() const { return m_rows.items(); }
    bool empty() const { return m_rows.rowCount() == 0; }
    QString emptyText() const;
    bool loadingContacts() const { return m_loadingContacts; }
    bool adding() const { return m_adding; }
    int selectedCount() const { return int(m_selected.size()); }
    const QStringList &selectedIds() const { return m_selected; }
    QString addText() const;

    // The sheet opened: a fresh selection and filter, the contacts loaded (a spinner only
    // while the store holds none).
    Q_INVOKABLE void start();
    Q_INVOKABLE void toggle(const QString &userId);
    Q_INVOKABLE void add();

Q_SIGNALS:
    void inputsChanged();
    void queryChanged();
    void candidatesChanged();
    void stateChanged();
    // The members were added: the sheet closes, the profile reloads.
    void added();

protected:
    void attach(ProviderContainer &container) override;

private:
    void onContactsChanged();
    void followMembers();
    void refilter();
    void setLoadingContacts(bool loading);
    void setAdding(bool adding);

    QString m_chatId;
    QString m_typed;
    QString m_filter; // applied after the pause
    QStringList m_selected;
    bool m_loadingContacts = false;
    bool m_adding = false;
    // Every contact with a uuid, in the store's order, with its search text.
    QList<AddMemberCandidate> m_pool;
    QSet<QString> m_memberIds;
    // Indices into m_pool of the contacts not yet members.
    QList<qsizetype> m_eligible;
    bool m_eligibleStale = true;
    // The query the rows shown answer; none once they must be built again.
    std::optional<QString> m_shownNeedle;
    DiffListModel<AddMemberCandidate> m_rows;
    std::shared_ptr<ApiClient> m_client;
    StateFeed<ContactListNotifier> m_contacts;
    StateFeed<FetchedValue<QList<ChatMember>>> m_members;
    std::unique_ptr<SingleTimer> m_pause;
};

} // namespace lanmere

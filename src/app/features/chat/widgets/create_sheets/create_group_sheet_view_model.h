#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "core/services/api/system_settings_notifier.h"
#include "core/state/diff_list_model.h"
#include "core/ui/state_feed.h"
#include "core/utils/scheduler.h"
#include "features/chat/widgets/create_sheets/create_sheet_view_model.h"
#include "features/contacts/providers/contact_provider.h"

namespace lanmere {

// A contact the sheet lists: a member row or, for a selected contact, a chip.
struct GroupMemberRow
{
    QString uuid; // trimmed
    QString contactId;
    QString name;
    QString avatar;
    bool online = false;
    bool selected = false;

    friend bool operator==(const GroupMemberRow &, const GroupMemberRow &) = default;
};

// The create-group sheet: the shared form plus members picked from the contacts. Members are
// kept by trimmed uuid in the order they were picked, also those a reload dropped from the
// contact list; contacts without a uuid are never offered.
class CreateGroupSheetViewModel : public lanmere::CreateSheetViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool contactsLoading READ contactsLoading NOTIFY changed)
    Q_PROPERTY(QString hintText READ hintText NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyDetail READ emptyDetail NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    // Roles of both: uuid, contactId, name, avatar, online, selected.
    Q_PROPERTY(QAbstractItemModel *candidates READ candidates CONSTANT)
    Q_PROPERTY(QAbstractItemModel *chips READ chips CONSTANT)
    Q_PROPERTY(int candidateCount READ candidateCount NOTIFY changed)
    Q_PROPERTY(int chipCount READ chipCount NOTIFY changed)
public:
    static constexpr Scheduler::Duration kSearchDebounce{120};

    explicit CreateGroupSheetViewModel(QObject *parent = nullptr);
    ~CreateGroupSheetViewModel() override;

    QString searchText() const { return m_searchText; }
    // The list follows kSearchDebounce after the last change.
    void setSearchText(const QString &text);
    bool contactsLoading() const { return m_contactsLoading; }
    bool friendsOnly() const;
    QString hintText() const;
    QString emptyTitle() const;
    QString emptyDetail() const;
    int selectedCount() const { return int(m_selected.size()); }
    QStringList selectedUuids() const { return m_selected; }
    QAbstractItemModel *candidates() { return &m_candidates; }
    QAbstractItemModel *chips() { return &m_chips; }
    int candidateCount() const { return m_candidates.rowCount(); }
    int chipCount() const { return m_chips.rowCount(); }
    bool canCreate() const override;

    Q_INVOKABLE void toggle(const QString &uuid);
    // "刷新好友": a forced load of the contacts.
    Q_INVOKABLE void reloadContacts();

Q_SIGNALS:
    void searchTextChanged();

protected:
    void attach(ProviderContainer &container) override;
    QCoro::Task<ChatOperationResult> request(std::optional<QString> avatarUrl) override;
    ChatType chatType() const override { return ChatType::Group; }
    const char *failedKey() const override { return "create_group_failed"; }
    const char *cropTitleKey() const override { return "crop_group_avatar"; }

private:
    QCoro::Task<> ensureContactsLoaded();
    QCoro::Task<> forceLoad();
    void rebuild();

    StateFeed<ContactListNotifier> m_contacts;
    StateFeed<SystemSettingsNotifier> m_settings;
    std::unique_ptr<SingleTimer> m_debounce;
    QString m_searchText;
    QString m_query; // the debounced search text, trimmed and lower-cased
    QStringList m_selected;
    bool m_contactsLoading = true;
    DiffListModel<GroupMemberRow> m_candidates;
    DiffListModel<GroupMemberRow> m_chips;
};

} // namespace lanmere

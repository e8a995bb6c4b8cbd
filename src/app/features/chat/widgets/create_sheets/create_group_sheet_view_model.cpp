/*
 * Lets the user pick group members from the contacts and creates the group with them. The held
 * contacts, the debounced query and the picked uuids all meet in rebuild(), which refills the
 * candidate and chip models; contact changes, toggles and the search timer end there. A settings
 * change just emits changed, because it alters the hint texts and not the rows. Contact loading
 * runs beside this in coroutines that drive the loading flag, and the base class calls request()
 * once canCreate() allows it.
 */
#include "features/chat/widgets/create_sheets/create_group_sheet_view_model.h"

#include <QHash>
#include <QPointer>

#include "core/services/api/system_settings_providers.h"
#include "core/state/provider_container.h"

namespace lanmere {

namespace {

QList<DiffListModel<GroupMemberRow>::Role> memberRoles()
{
    return {
        {"uuid", [](const GroupMemberRow &row) { return QVariant(row.uuid); }},
        {"contactId", [](const GroupMemberRow &row) { return QVariant(row.contactId); }},
        {"name", [](const GroupMemberRow &row) { return QVariant(row.name); }},
        {"avatar", [](const GroupMemberRow &row) { return QVariant(row.avatar); }},
        {"online", [](const GroupMemberRow &row) { return QVariant(row.online); }},
        {"selected", [](const GroupMemberRow &row) { return QVariant(row.selected); }},
    };
}

QString rowKey(const GroupMemberRow &row)
{
    // The contact id keeps two contacts that share a uuid apart as separate candidate rows.
    return row.uuid + QLatin1Char('/') + row.contactId;
}

QString trimmedUuid(const ContactItem &contact)
{
    return contact.uuid ? contact.uuid->trimmed() : QString();
}

GroupMemberRow memberRow(const ContactItem &contact, const QString &uuid, bool selected)
{
    return GroupMemberRow{uuid, contact.id, contact.name, contact.avatar.value_or(QString()), contact.isOnline,
                          selected};
}

} // namespace

CreateGroupSheetViewModel::CreateGroupSheetViewModel(QObject *parent)
    : CreateSheetViewModel(false, parent)
    , m_candidates(rowKey, memberRoles(), this)
    , m_chips(rowKey, memberRoles(), this)
{
}

CreateGroupSheetViewModel::~CreateGroupSheetViewModel() = default;

void CreateGroupSheetViewModel::attach(ProviderContainer &container)
{
    // The base class goes first: it fetches the chat list that request() needs later.
    CreateSheetViewModel::attach(container);
    // The timer needs the container's scheduler, so it can't exist before attach.
    m_debounce = std::make_unique<SingleTimer>(container.scheduler());
    m_contacts.follow(container, contactListProvider, this, [this] { rebuild(); });
    m_settings.follow(container, systemSettingsProvider, this, [this] { Q_EMIT changed(); });
    // A list already held shows at once, without a spinner.
    m_contactsLoading = m_contacts->state().isEmpty();
    // Fills the models from the contacts already held, before the load below has finished.
    rebuild();
    ensureContactsLoaded();
}

QCoro::Task<> CreateGroupSheetViewModel::ensureContactsLoaded()
{
    // The sheet can be destroyed while a load is awaited, so self is checked before members are
    // touched again. The local shared pointer keeps the notifier alive until the coroutine ends.
    QPointer<CreateGroupSheetViewModel> self(this);
    const std::shared_ptr<ContactListNotifier> contacts = m_contacts.get();
    co_await contacts->initialize();
    if (!self)
        co_return;
    // The contacts are fetched here if the notifier calls for a refresh; forceLoad skips that
    // question.
    if (contacts->shouldRefresh()) {
        co_await contacts->loadFromServer(false);
        if (!self)
            co_return;
    }
    m_contactsLoading = false;
    Q_EMIT changed();
}

void CreateGroupSheetViewModel::reloadContacts()
{
    if (m_contacts.get())
        forceLoad();
}

QCoro::Task<> CreateGroupSheetViewModel::forceLoad()
{
    QPointer<CreateGroupSheetViewModel> self(this);
    m_contactsLoading = true;
    Q_EMIT changed();
    const std::shared_ptr<ContactListNotifier> contacts = m_contacts.get();
    co_await contacts->loadFromServer(true);
    if (!self)
        co_return;
    m_contactsLoading = false;
    Q_EMIT changed();
}

void CreateGroupSheetViewModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
    if (!m_debounce)
        return;
    m_debounce->start(kSearchDebounce, [this] {
        // Read when the timer fires, so it takes the latest text: " Ann " becomes "ann".
        m_query = m_searchText.trimmed().toLower();
        rebuild();
    });
}

bool CreateGroupSheetViewModel::friendsOnly() const
{
    const std::shared_ptr<SystemSettingsNotifier> settings = m_settings.get();
    // False until the settings have loaded, so the general texts show first.
    return settings && settings->state().settings && settings->state().settings->groupInviteRequireFriend;
}

QString CreateGroupSheetViewModel::hintText() const
{
    return friendsOnly() ? QStringLiteral("后台已开启“非好友不可拉群”，这里只显示好友联系人")
                         : QStringLiteral("按昵称、备注或用户名搜索好友并邀请入群");
}

QString CreateGroupSheetViewModel::emptyTitle() const
{
    // Tests the debounced query and not the typed text, so the title matches the list on show.
    return m_query.isEmpty() ? QStringLiteral("暂无可邀请的好友成员") : QStringLiteral("未找到匹配的好友");
}

QString CreateGroupSheetViewModel::emptyDetail() const
{
    return friendsOnly() ? QStringLiteral("当前后台限制为仅可邀请好友入群，请先添加好友后再创建群聊")
                         : QStringLiteral("请先添加好友，或下拉刷新联系人列表后重试");
}

bool CreateGroupSheetViewModel::canCreate() const
{
    // The base class's create() goes through this override, so a group can't be requested without
    // a picked member.
    return CreateSheetViewModel::canCreate() && !m_selected.isEmpty();
}

void CreateGroupSheetViewModel::toggle(const QString &uuid)
{
    const QString trimmed = uuid.trimmed();
    if (trimmed.isEmpty())
        return;
    // Picking again goes to the end: with A and B picked, toggling A twice leaves B, A.
    if (!m_selected.removeOne(trimmed))
        m_selected.append(trimmed);
    rebuild();
}

QCoro::Task<ChatOperationResult> CreateGroupSheetViewModel::request(std::optional<QString> avatarUrl)
{
    // Every picked uuid in picking order, also those whose contact left the list.
    return chatList()->createGroupFromServer(std::move(avatarUrl), isPublic(), m_selected, name().trimmed());
}

void CreateGroupSheetViewModel::rebuild()
{
    const QList<ContactItem> contacts = m_contacts.get() ? m_contacts->state() : QList<ContactItem>();
    // The pointers refer to elements of the local contacts list, which must stay unchanged and
    // alive until the chips are built.
    QHash<QString, const ContactItem *> byUuid; // a later contact of a uuid replaces an earlier one
    QList<GroupMemberRow> candidates;
    for (const ContactItem &contact : contacts) {
        const QString uuid = trimmedUuid(contact);
        if (uuid.isEmpty())
            continue;
        // Recorded before the query is applied, so a search that hides a picked contact from the
        // candidates doesn't remove its chip.
        byUuid.insert(uuid, &contact);
        if (contact.matchesQuery(m_query))
            candidates.append(memberRow(contact, uuid, m_selected.contains(uuid)));
    }
    QList<GroupMemberRow> chips;
    for (const QString &uuid : std::as_const(m_selected)) {
        // A picked uuid without a contact gets no chip but stays in m_selected: three picks with
        // one contact gone give chipCount 2 and selectedCount 3.
        if (const ContactItem *contact = byUuid.value(uuid))
            chips.append(memberRow(*contact, uuid, true));
    }
    m_candidates.setItems(std::move(candidates));
    m_chips.setItems(std::move(chips));
    Q_EMIT changed();
}

} // namespace lanmere

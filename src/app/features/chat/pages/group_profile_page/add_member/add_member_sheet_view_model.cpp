/*
 * Offers the user's contacts who are not yet in the chat, lets several be selected and sends them
 * to the server in one request. Contacts build m_pool, members decide which of it is eligible, and
 * refilter() turns that and the query into the rows shown. A change of either source marks the
 * eligible list stale; a new query alone reuses it. The selection is kept by user id apart from
 * the rows, so it survives filtering until start() clears it.
 */
#include "features/chat/pages/group_profile_page/add_member/add_member_sheet_view_model.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/state/provider_container.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/utils/group_failure_text.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

// Falls back from the contact's name to the username, then to a general word, so a row is not left
// without a name.
QString candidateName(const ContactItem &contact)
{
    if (!contact.name.isEmpty())
        return contact.name;
    if (contact.username && !contact.username->isEmpty())
        return *contact.username;
    return QStringLiteral("用户");
}

} // namespace

// Rows are identified by user id, which lets a single row be updated or removed; the table gives
// the roles that QML reads.
AddMemberSheetViewModel::AddMemberSheetViewModel(QObject *parent)
    : ViewModel(parent),
      m_rows([](const AddMemberCandidate &c) { return c.userId; },
             {
                 {"userId", [](const AddMemberCandidate &c) { return QVariant(c.userId); }},
                 {"name", [](const AddMemberCandidate &c) { return QVariant(candidateName(c.contact)); }},
                 {"avatar", [](const AddMemberCandidate &c) { return QVariant(c.contact.avatar.value_or(QString())); }},
                 {"nicknameColor",
                  [](const AddMemberCandidate &c) { return QVariant(c.contact.nicknameColor.value_or(QString())); }},
                 {"emojiAvatar",
                  [](const AddMemberCandidate &c) { return QVariant(c.contact.emojiAvatar.value_or(QString())); }},
                 {"handle",
                  [](const AddMemberCandidate &c) {
                      return QVariant(c.contact.username ? u'@' + *c.contact.username : QString());
                  }},
                 {"selected", [](const AddMemberCandidate &c) { return QVariant(c.selected); }},
             },
             this)
{
}

AddMemberSheetViewModel::~AddMemberSheetViewModel() = default;

// May come before or after attach(): without a container followMembers() does nothing, and
// attach() calls it again.
void AddMemberSheetViewModel::setChatId(const QString &chatId)
{
    if (chatId == m_chatId)
        return;
    m_chatId = chatId;
    Q_EMIT inputsChanged();
    followMembers();
}

void AddMemberSheetViewModel::attach(ProviderContainer &container)
{
    m_client = container.read(apiClientProvider);
    m_pause = std::make_unique<SingleTimer>(container.scheduler());
    m_contacts.follow(container, contactListProvider, this, [this] { onContactsChanged(); });
    followMembers();
    // Takes in contacts already loaded, without waiting for their next change.
    onContactsChanged();
}

void AddMemberSheetViewModel::followMembers()
{
    if (!container() || m_chatId.isEmpty())
        return;
    m_members.follow(*container(), chatMembersProvider(m_chatId), this, [this] {
        QSet<QString> ids;
        // Loading or failed: nobody is left out.
        if (const std::optional<QList<ChatMember>> &members = m_members->state()) {
            for (const ChatMember &member : *members)
                ids.insert(member.userId);
        }
        m_memberIds = std::move(ids);
        m_eligibleStale = true;
        refilter();
    });
}

void AddMemberSheetViewModel::onContactsChanged()
{
    const std::shared_ptr<ContactListNotifier> contacts = m_contacts.get();
    if (!contacts)
        return;
    m_pool.clear();
    for (const ContactItem &contact : contacts->state()) {
        // The uuid is both the row's id and what the request sends, so a contact without one
        // cannot be offered.
        const QString uuid = contact.uuid ? contact.uuid->trimmed() : QString();
        if (!uuid.isEmpty())
            m_pool.append(AddMemberCandidate{contact, uuid, contact.searchText(), false});
    }
    m_eligibleStale = true;
    refilter();
}

void AddMemberSheetViewModel::refilter()
{
    // Each keystroke filters the candidates: the members are left out once per change of
    // the contacts or members, not on every keystroke.
    if (m_eligibleStale) {
        m_eligible.clear();
        // Stores positions in m_pool, found from each element's address within the list. With Ann,
        // Ben and Cy in the pool and Ben a member, the result is 0 and 2. Rebuilding the pool
        // makes these positions void, which is why onContactsChanged() marks them stale.
        for (const AddMemberCandidate &candidate : std::as_const(m_pool)) {
            if (!m_memberIds.contains(candidate.userId))
                m_eligible.append(&candidate - m_pool.constData());
        }
        m_eligibleStale = false;
        // The rows shown came from the old eligible list, so narrowing them could miss newly
        // eligible people; clearing the needle forces a full build.
        m_shownNeedle.reset();
    }
    const QString needle = ContactItem::searchNeedle(m_filter);
    // Going from "an" to "ann" narrows the present rows; going from "an" to "ben", or back to "a",
    // builds them again from the eligible list.
    if (m_shownNeedle && needle.contains(*m_shownNeedle)) {
        // A longer query finds only candidates already shown: it can only take rows away.
        QList<QString> gone;
        // Ids are gathered first and removed after the loop, so the list is not changed while it
        // is being walked.
        for (const AddMemberCandidate &candidate : m_rows.items()) {
            if (!ContactItem::searchTextHasNeedle(candidate.searchText, needle))
                gone.append(candidate.userId);
        }
        if (!gone.isEmpty())
            m_rows.removeIds(gone);
    } else {
        QList<AddMemberCandidate> shown;
        for (const qsizetype index : std::as_const(m_eligible)) {
            const AddMemberCandidate &candidate = m_pool.at(index);
            if (!ContactItem::searchTextHasNeedle(candidate.searchText, needle))
                continue;
            shown.append(candidate);
            // Pool entries are made unselected, so the mark is restored here from m_selected. A
            // selected person hidden by the query stays selected and comes back marked.
            shown.last().selected = m_selected.contains(candidate.userId);
        }
        m_rows.setItems(std::move(shown));
    }
    m_shownNeedle = needle;
    Q_EMIT candidatesChanged();
}

QString AddMemberSheetViewModel::emptyText() const
{
    // Judged by the applied filter, not the text being typed, so the words fit the rows on screen.
    return m_filter.isEmpty() ? QStringLiteral("没有可添加的联系人") : QStringLiteral("未找到联系人");
}

void AddMemberSheetViewModel::setQuery(const QString &query)
{
    if (query == m_typed)
        return;
    m_typed = query;
    Q_EMIT queryChanged();
    if (!m_pause)
        return;
    // Reads m_typed when the timer fires, so the filter gets the newest text and not the one that
    // started the pause.
    m_pause->start(kFilterPause, [this] {
        m_filter = m_typed;
        refilter();
    });
}

QString AddMemberSheetViewModel::addText() const
{
    // With three people selected the button reads "添加(3)".
    return m_selected.isEmpty() ? QStringLiteral("添加") : QStringLiteral("添加(%1)").arg(m_selected.size());
}

void AddMemberSheetViewModel::setLoadingContacts(bool loading)
{
    if (loading == m_loadingContacts)
        return;
    m_loadingContacts = loading;
    Q_EMIT stateChanged();
}

void AddMemberSheetViewModel::setAdding(bool adding)
{
    if (adding == m_adding)
        return;
    m_adding = adding;
    Q_EMIT stateChanged();
}

// Resets the sheet for a new use, shows the contacts at hand and then refreshes them if the store
// asks for it.
void AddMemberSheetViewModel::start()
{
    const std::shared_ptr<ContactListNotifier> contacts = m_contacts.get();
    if (!contacts)
        return;
    if (m_pause)
        m_pause->cancel();
    m_selected.clear();
    m_typed.clear();
    m_filter.clear();
    Q_EMIT queryChanged();
    // The rows carry the selection just cleared: they are built again, not narrowed.
    m_shownNeedle.reset();
    refilter();
    Q_EMIT stateChanged();
    // Loading shows only when there are no contacts yet; otherwise the refresh runs behind the
    // rows already shown.
    setLoadingContacts(contacts->state().isEmpty());
    // The store is a parameter and not a capture: a coroutine copies its parameters into its
    // frame, while captures would vanish with this lambda when start() returns.
    auto load = [](std::shared_ptr<ContactListNotifier> store) -> QCoro::Task<> {
        co_await store->initialize();
        if (store->shouldRefresh())
            co_await store->loadFromServer();
    };
    run(load(contacts), [this] { setLoadingContacts(false); });
}

void AddMemberSheetViewModel::toggle(const QString &userId)
{
    // removeOne() reports whether the id was there, so one call both unselects and tells if it
    // must be added instead.
    if (!m_selected.removeOne(userId))
        m_selected.append(userId);
    const int row = m_rows.rowOfId(userId);
    // A candidate that is not among the rows has no row to redraw, yet its selection still
    // changes.
    if (row >= 0) {
        AddMemberCandidate changed = m_rows.items().at(row);
        changed.selected = m_selected.contains(userId);
        m_rows.upsert({changed});
    }
    Q_EMIT stateChanged();
}

void AddMemberSheetViewModel::add()
{
    // Also stops a second tap from sending the same request while the first is out.
    if (!container() || m_selected.isEmpty() || m_adding)
        return;
    setAdding(true);
    const QStringList ids = m_selected;
    boost::json::array userIds;
    for (const QString &id : ids)
        userIds.emplace_back(id.toStdString());
    // Two selected people give {"user_ids": ["u1", "u2"]}.
    boost::json::object body{{"user_ids", std::move(userIds)}};
    run(m_client->post(ApiPath{QStringLiteral("chat"), m_chatId, QStringLiteral("members")}, boost::json::value(body)),
        [this, count = ids.size()](ApiResponse<> reply) {
            // Done before the outcome is looked at, so the button is freed after a failure as
            // well.
            setAdding(false);
            const std::shared_ptr<AppSnackBar> bars = container()->read(appSnackBarProvider);
            if (!reply.isSuccess()) {
                bars->plain(groupFailureText(reply, QStringLiteral("添加失败: ")), AppSnackBar::kPlainShownFor,
                            QColor::fromRgba(AppSnackBar::kFailureColour));
                // The selection is kept, so the user can try again without picking everyone anew.
                return;
            }
            Q_EMIT added();
            bars->plainSuccess(QStringLiteral("已添加 ") + QString::number(count) + QStringLiteral(" 位成员"));
        });
}

} // namespace lanmere

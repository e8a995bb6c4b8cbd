/*
 * Keeps the contacts screen in step with three followed stores: contacts and official ids lead to
 * rebuild, friend requests to updateBadge. rebuild runs the whole chain of filtering, grouping,
 * letters and status texts, then hands the result to m_rows, which empty() and firstRowOf read in
 * turn. setQuery and the minute tick enter the same chain, so the rows have a single writer. Row
 * actions take an index into the current rows and go through the router or, when embedded, mostly
 * through the shell's providers.
 */
#include "features/contacts/pages/contacts_page/contacts_view_model.h"

#include <QPointer>

#include "core/platform/haptics.h"
#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/system_settings_providers.h"
#include "core/state/provider_container.h"
#include "core/utils/pinyin_index.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

// An absent value becomes an empty string, so the role holds a string in either case.
QVariant text(const std::optional<QString> &value)
{
    return QVariant(value.value_or(QString()));
}

// The roles only read from the prepared view. What depends on the clock or the official ids is
// worked out in rebuild, so a role read needs neither.
QList<DiffListModel<ContactRowView>::Role> contactRowRoles()
{
    using View = ContactRowView;
    return {
        {"contactId", [](const View &v) { return QVariant(v.row.contact.key()); }},
        {"userId", [](const View &v) { return QVariant(v.row.contact.id); }},
        {"name", [](const View &v) { return QVariant(v.row.contact.name); }},
        {"avatar", [](const View &v) { return text(v.row.contact.avatar); }},
        {"nicknameColor", [](const View &v) { return text(v.row.contact.nicknameColor); }},
        {"premiumType", [](const View &v) { return text(v.row.contact.premiumType); }},
        {"emojiStatus", [](const View &v) { return text(v.row.contact.emojiAvatar); }},
        {"official", [](const View &v) { return QVariant(v.official); }},
        {"online", [](const View &v) { return QVariant(v.row.contact.isOnline); }},
        {"statusText", [](const View &v) { return QVariant(v.status.text); }},
        {"statusOnline", [](const View &v) { return QVariant(v.status.online); }},
        {"section", [](const View &v) { return QVariant(v.row.section); }},
        {"divider", [](const View &v) { return QVariant(!v.row.lastInSection); }},
    };
}

} // namespace

// The contact's key is the row's identity in the list model, and the same value is exposed as the
// contactId role.
ContactsViewModel::ContactsViewModel(QObject *parent)
    : ViewModel(parent), m_rows([](const ContactRowView &v) { return v.row.contact.key(); }, contactRowRoles())
{
}

ContactsViewModel::~ContactsViewModel() = default;

void ContactsViewModel::attach(ProviderContainer &container)
{
    // rebuild dereferences m_pinyin, so it is set before following the feeds whose callbacks call
    // rebuild.
    m_pinyin = container.read(pinyinIndexProvider);
    m_contacts.follow(container, contactListProvider, this, [this] { rebuild(); });
    m_officials.follow(container, officialUsersProvider, this, [this] { rebuild(); });
    m_requests.follow(container, friendRequestProvider, this, [this] { updateBadge(); });
    // The timer must exist before tick, which starts it without a check.
    m_minute = std::make_unique<SingleTimer>(container.scheduler());
    tick();
    // Rows and badge are first filled here from whatever the stores already hold, without waiting
    // for a change.
    rebuild();
    updateBadge();
}

void ContactsViewModel::onFirstFrameShown()
{
    // Whoever signs in later gets a screen of their own; this one stays as it was made.
    if (!container()->read(authServiceProvider)->state().isAuthenticated())
        return;
    // Both completions are empty because the screen takes its data from the followed stores, not
    // from the results of these calls.
    run(m_contacts->initialize(), [] {});
    run(m_requests->load(), [] {});
}

void ContactsViewModel::tick()
{
    // Each firing rebuilds and then starts the timer again, so a new minute is counted only after
    // the previous rebuild is done.
    m_minute->start(kMinuteTick, [this] {
        rebuild();
        tick();
    });
}

void ContactsViewModel::rebuild()
{
    // setQuery can run before attach. The query is then only stored, and the rebuild at the end of
    // attach applies it.
    if (!m_contacts.get())
        return;
    const std::optional<QStringList> &officials = m_officials->state();
    // One time is taken for the whole pass, so two contacts last seen at the same moment get the
    // same age text.
    const Timestamp now = Timestamp::fromSchedulerTime(container()->scheduler().now());
    QList<ContactRow> rows = groupContacts(filterContacts(m_contacts->state(), m_query), *m_pinyin);
    // Taken before the loop below, which moves the rows away.
    m_letters = sectionLetters(rows);
    QList<ContactRowView> views;
    views.reserve(rows.size());
    for (ContactRow &row : rows) {
        // While the official ids have no value no row is official, and a contact without a uuid
        // cannot be one.
        const bool official = officials && row.contact.uuid && officials->contains(*row.contact.uuid);
        // Built before the row is moved into its view on the next line, because it reads
        // row.contact.
        ContactStatusLine status = ContactStatusLine::of(row.contact, now);
        views.append({std::move(row), std::move(status), official});
    }
    // empty() looks at m_rows, so the old answer has to be saved before setItems replaces the
    // contents.
    const bool wasEmpty = empty();
    m_rows.setItems(std::move(views));
    // This signal announces letters and empty as well, so it waits until both m_letters and m_rows
    // are new.
    Q_EMIT rowsChanged();
    if (wasEmpty != empty())
        Q_EMIT emptyTextsChanged();
}

void ContactsViewModel::updateBadge()
{
    const QString badge = badgeFor(m_requests->state().pendingIncomingCount());
    // The texts are compared, not the counts: going from 120 to 130 pending requests leaves "99+"
    // and sends no signal.
    if (badge == m_badgeText)
        return;
    m_badgeText = badge;
    Q_EMIT badgeChanged();
}

QString ContactsViewModel::badgeFor(int pending)
{
    if (pending <= 0)
        return {};
    return pending < 100 ? QString::number(pending) : QStringLiteral("99+");
}

void ContactsViewModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    const bool hadQuery = !m_query.isEmpty();
    m_query = query;
    Q_EMIT queryChanged();
    // The empty texts depend only on whether there is a query. Typing from "" to "a" changes them;
    // going from "a" to "an" does not.
    if (hadQuery != !m_query.isEmpty())
        Q_EMIT emptyTextsChanged();
    rebuild();
}

QString ContactsViewModel::emptyTitle() const
{
    return trId(m_query.isEmpty() ? "no_contacts_yet" : "no_contacts_found");
}

QString ContactsViewModel::emptyHint() const
{
    return m_query.isEmpty() ? trId("click_to_add_friends") : QString();
}

int ContactsViewModel::firstRowOf(const QString &letter) const
{
    // The index refers to the rows as filtered now, so it should be used before another rebuild
    // changes them.
    const QList<ContactRowView> &views = m_rows.items();
    for (int row = 0; row < views.size(); ++row) {
        if (views.at(row).row.section == letter)
            return row;
    }
    return -1;
}

void ContactsViewModel::showLetter(const QString &letter)
{
    if (letter == m_dragLetter)
        return;
    m_dragLetter = letter;
    Q_EMIT dragLetterChanged();
}

void ContactsViewModel::hideLetter()
{
    // An empty letter means hidden. Going through showLetter makes a second hide in a row silent.
    showLetter(QString());
}

void ContactsViewModel::selectionClick()
{
    Haptics::system().selectionClick();
}

void ContactsViewModel::push(const QString &location)
{
    // There is no container until the model is attached; a call before that is dropped.
    if (!container())
        return;
    const std::shared_ptr<AppRouter> router = container()->read(appRouterProvider);
    router->push(location);
}

void ContactsViewModel::openPanelOrPush(DesktopPanelType panel, const QString &location)
{
    if (!container())
        return;
    if (embedded())
        container()->read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(panel));
    else
        push(location);
}

void ContactsViewModel::addPerson()
{
    openPanelOrPush(DesktopPanelType::searchUsers, QStringLiteral("/search-users"));
}

void ContactsViewModel::openFriendRequests()
{
    openPanelOrPush(DesktopPanelType::friendRequests, QStringLiteral("/contacts/friend-requests"));
}

void ContactsViewModel::openChat(int row)
{
    if (!container() || row < 0 || row >= m_rows.rowCount())
        return;
    // Copied rather than referenced: a rebuild can replace the rows while the chat is being
    // created, and the callback still needs the name and avatar.
    const ContactItem contact = m_rows.items().at(row).row.contact;
    const std::shared_ptr<ChatListNotifier> chats = container()->read(chatListProvider);
    run(chats->createPrivateChatFromServer(contact.avatar, contact.id, contact.name),
        [this, contact](std::optional<ChatItem> chat) {
            ProviderContainer &c = *container();
            // No chat means the request failed: a notice is shown for four seconds and neither
            // selection nor route changes.
            if (!chat) {
                c.read(appSnackBarProvider)->plain(QStringLiteral("无法打开聊天"), kOpenChatFailureShownFor);
                return;
            }
            if (embedded()) {
                // The info is set before the id, so a listener woken by the new id already finds
                // the matching name and avatar.
                c.read(selectedChatInfoProvider)
                    ->setState(std::make_shared<const SelectedChatInfo>(
                        SelectedChatInfo{chat->id, contact.name, contact.avatar, ChatType::Private}));
                c.read(selectedChatIdProvider)->setState(chat->id);
                return;
            }
            AppLocations::ChatQuery query;
            query.name = contact.name;
            query.type = ChatType::Private;
            query.avatar = contact.avatar;
            push(AppLocations::chat(chat->id, query));
        });
}

void ContactsViewModel::openProfile(int row)
{
    if (row < 0 || row >= m_rows.rowCount())
        return;
    const ContactItem &contact = m_rows.items().at(row).row.contact;
    // An absent or empty uuid falls back to the contact's id.
    push(AppLocations::userProfile(contact.uuid && !contact.uuid->isEmpty() ? *contact.uuid : contact.id));
}

} // namespace lanmere

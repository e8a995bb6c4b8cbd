/*
 * Turns each change of the composer's text or cursor into an optional mention query and lists the
 * members that match it. A new query and a change in the followed members both lead to refresh(),
 * which alone fills the model and reports whether the picker is shown. The mentioned ids are kept
 * apart from the query, so closing the picker leaves them in place until takeMentioned() hands
 * them over.
 */
#include "features/chat/pages/chat_detail_page/chat_mention_picker.h"

#include <utility>

#include "core/state/provider_container.h"
#include "features/chat/providers/chat_detail_providers.h"

namespace lanmere {

ChatMentionPicker::ChatMentionPicker(ProviderContainer &container, QString chatId, std::function<QString()> ownUuid,
                                     QObject *parent)
    : QObject(parent),
      m_container(container),
      m_chatId(std::move(chatId)),
      m_ownUuid(std::move(ownUuid)),
      m_model([](const ChatMember &member) { return member.userId; },
              {
                  {"userId", [](const ChatMember &member) { return QVariant(member.userId); }},
                  {"displayName", [](const ChatMember &member) { return QVariant(mentions::displayName(member)); }},
                  {"usernameLine",
                   [](const ChatMember &member) {
                       return QVariant(member.username.isEmpty() ? QString() : QLatin1Char('@') + member.username);
                   }},
                  {"avatar", [](const ChatMember &member) { return QVariant(member.avatar); }},
                  {"nicknameColor",
                   [](const ChatMember &member) { return QVariant(member.nicknameColor.value_or(QString())); }},
                  {"premiumType",
                   [](const ChatMember &member) { return QVariant(member.premiumType.value_or(QString())); }},
                  {"emojiAvatar",
                   [](const ChatMember &member) { return QVariant(member.emojiAvatar.value_or(QString())); }},
                  {"badge", [](const ChatMember &member) { return QVariant(mentions::badge(member.role)); }},
              },
              this)
{
}

ChatMentionPicker::~ChatMentionPicker() = default;

std::optional<ChatMember> ChatMentionPicker::candidate(const QString &userId) const
{
    // Searches only the rows now listed, so a picked member must be looked up before close()
    // empties the model.
    for (const ChatMember &member : m_model.items()) {
        if (member.userId == userId)
            return member;
    }
    return std::nullopt;
}

void ChatMentionPicker::detect(const QString &text, int cursor)
{
    // detectQuery() needs a cursor within the text; for any other the current query stays as it
    // is.
    if (cursor < 0 || cursor > text.size())
        return;
    setQuery(mentions::detectQuery(text, cursor));
}

void ChatMentionPicker::close()
{
    setQuery(std::nullopt);
}

void ChatMentionPicker::addMentioned(const QString &userId)
{
    // Mentioning the same member twice still sends the id once.
    if (!m_mentionedUserIds.contains(userId))
        m_mentionedUserIds.append(userId);
}

QStringList ChatMentionPicker::takeMentioned()
{
    return std::exchange(m_mentionedUserIds, {});
}

void ChatMentionPicker::setQuery(std::optional<MentionQuery> query)
{
    if (query == m_query)
        return;
    m_query = std::move(query);
    // Following starts with the first real query and goes on after the picker closes, so reopening
    // needs no new subscription.
    if (m_query && !m_members.isFollowing())
        m_members.follow(m_container, chatMembersProvider(m_chatId), this, [this] { refresh(); });
    refresh();
}

void ChatMentionPicker::refresh()
{
    QList<ChatMember> shownMembers;
    // With no query, or no member list yet, the empty list stands and the picker hides.
    if (const auto members = m_members.get(); m_query && members && members->state())
        shownMembers = mentions::candidates(*members->state(), m_query->query, m_ownUuid());
    m_model.setItems(std::move(shownMembers));
    // The signal is sent only when visibility flips; new rows in an open picker are reported by
    // the model.
    if (shown() != m_wasShown) {
        m_wasShown = shown();
        Q_EMIT shownChanged();
    }
}

} // namespace lanmere

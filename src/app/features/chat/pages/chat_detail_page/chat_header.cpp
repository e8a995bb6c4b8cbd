/*
 * Keeps the top bar's values in step with the page inputs, chat details, contacts, chat list and
 * typists. The feeds and the typing signal all lead to update(), which takes a snapshot through
 * sources(), passes it to the header rule functions and stores and signals only what differs. The
 * property getters read those stored results.
 */
#include "features/chat/pages/chat_detail_page/chat_header.h"

#include "core/state/provider_container.h"
#include "features/chat/pages/chat_detail_page/chat_input_gate.h"
#include "features/chat/pages/chat_detail_page/chat_typing_users.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/chat_list_provider.h"

namespace lanmere {

ChatHeader::ChatHeader(ProviderContainer &container, ChatPageInputs inputs, ChatTypingUsers *typing, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_typing(typing)
{
    const auto changed = [this] { update(); };
    m_details.follow(container, chatDetailProvider(m_inputs.chatId), this, changed);
    m_contacts.follow(container, contactListProvider, this, changed);
    m_chatList.follow(container, chatListProvider, this, changed);
    // `typing` may be null; update() then works with an empty list of typists.
    if (typing)
        connect(typing, &ChatTypingUsers::changed, this, changed);
    // Fills the stored values once, without waiting for a source to change.
    update();
}

ChatHeader::~ChatHeader() = default;

std::optional<Chat> ChatHeader::details() const
{
    const auto details = m_details.get();
    if (!details || !details->state())
        return std::nullopt;
    return *details->state();
}

ChatHeaderSources ChatHeader::sources() const
{
    ChatHeaderSources sources;
    sources.chatType = m_inputs.chatType;
    sources.chatId = m_inputs.chatId;
    sources.pageName = m_inputs.name;
    sources.pageAvatar = m_inputs.avatar;
    if (const auto details = m_details.get())
        sources.detailsState = detailsStateOf(*details);
    sources.details = details();
    if (const auto chatList = m_chatList.get())
        sources.row = findCurrentChatItem(chatList->state().allChats(), m_inputs.chatId);
    // Must come after the details and the row are set, since the contact lookup reads both. A feed
    // that has nothing leaves its field at the default.
    if (const auto contacts = m_contacts.get())
        sources.contact = findPrivateContact(m_inputs.chatType, sources.details, sources.row, m_inputs.chatId,
                                             contacts->state());
    return sources;
}

void ChatHeader::update()
{
    const ChatHeaderSources now = sources();
    const QStringList typists = m_typing ? m_typing->names() : QStringList();
    ChatHeaderIdentity identity = headerIdentity(now);
    ChatHeaderSubtitle subtitle = headerSubtitle(now.chatType, now.detailsState, now.details, typists);
    // Identity and subtitle share one signal, so a change in either announces both.
    if (identity != m_identity || subtitle != m_subtitle) {
        m_identity = std::move(identity);
        m_subtitle = std::move(subtitle);
        Q_EMIT changed();
    }
    const auto chatList = m_chatList.get();
    const std::int64_t total = chatList ? backBadgeTotal(chatList->state().allChats(), m_inputs.chatId) : 0;
    // The badge is compared by its count and has its own signal, so a new total alone does not
    // emit changed(). The stored total starts at 0, so a first total of 0 leaves the text empty
    // and emits nothing.
    if (total != m_backTotal) {
        m_backTotal = total;
        m_backBadge = backBadgeText(total);
        Q_EMIT backBadgeChanged();
    }
}

} // namespace lanmere

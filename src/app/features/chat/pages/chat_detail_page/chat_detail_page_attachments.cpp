// The attach button's sheet with the sends it starts, and the voice recording bar.

#include "features/chat/pages/chat_detail_page/chat_detail_page_state.h"

#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"

namespace lanmere {

// Runs last of the attach steps in initState(), because m_composer, m_timeline and *m_header are
// handed over here and must already exist.
void ChatDetailPageState::attachAttachments()
{
    ProviderContainer &container = *this->container();
    // Reads m_mounted at every call, so a part that asks after dispose() has begun gets false.
    const std::function<bool()> mounted = [this] { return m_mounted; };
    const ChatPageInputs inputs{m_chatId, m_chatType, m_name, m_avatar, embedded(), mounted};
    m_locationSend = new ChatLocationSend(container, {m_chatId, mounted, m_composer, m_timeline}, this);
    m_walletSends = new ChatWalletSends(container, inputs, *m_header, this);
    ChatAttachments::Inputs attachmentInputs{
        m_chatId, m_chatType, mounted, [this](bool capturing) { setCapturingFromCamera(capturing); },
        m_composer, m_timeline, {}};
    // Each action captures the page and looks up its member when it runs, so the sheet keeps no
    // pointers of its own to the meeting or the sends.
    attachmentInputs.actions = {
        {QStringLiteral("meeting"), [this] { startDetached(m_meeting->_showMeetingStartOptionsCompact()); }},
        {QStringLiteral("location"), [this] { m_locationSend->_sendCurrentLocation(); }},
        {QStringLiteral("redPacket"), [this] { m_walletSends->_sendRedPacket(); }},
        {QStringLiteral("transfer"), [this] { m_walletSends->_transfer(); }},
        {QStringLiteral("favorites"), [this] { m_headerActions->_openFavoriteMessages(); }},
    };
    m_attachments = new ChatAttachments(container, std::move(attachmentInputs), this);
    m_voiceRecord = new ChatVoiceRecord(container, {m_chatId, mounted, m_composer, m_timeline}, this);
    // The sheet and the voice bar are reached through hooks, which dispose() empties, so callers
    // test them before use.
    m_hooks.showAttachmentOptions = [this] { m_attachments->_showAttachmentOptions(); };
    m_hooks.startVoiceRecord = [this] { m_voiceRecord->_startVoiceRecord(); };
}

} // namespace lanmere

/*
 * Keeps the current InputGate in step with its sources and carries out the join request. Every
 * followed provider leads to update(), which gathers a fresh InputGateSources, lets
 * chooseInputGate decide and emits changed() only when the result differs. The mute feed depends
 * on the signed-in user, so a session change replaces it before the gate is chosen again. A join
 * runs detached and ends in finishJoin, which reports the outcome and, on success, invalidates the
 * details that the gate is derived from.
 */
#include "features/chat/pages/chat_detail_page/chat_input_area.h"

#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/chat_list_provider.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

ChatInputArea::ChatInputArea(ProviderContainer &container, Inputs inputs, QObject *parent)
    : QObject(parent), m_container(container), m_inputs(std::move(inputs))
{
    const auto changed = [this] { update(); };
    m_details.follow(container, chatDetailProvider(m_inputs.chatId), this, changed);
    // The contacts and the chat list are followed only as triggers: update() never reads these
    // feeds, but asks the hasPeerContact callback instead.
    m_contacts.follow(container, contactListProvider, this, changed);
    m_chatList.follow(container, chatListProvider, this, changed);
    m_session.follow(container, authServiceProvider, this, [this] {
        followMute();
        update();
    });
    // Must come after the session feed is set up, because ownUuid() reads the user from it.
    followMute();
    update();
}

ChatInputArea::~ChatInputArea() = default;

QString ChatInputArea::ownUuid() const
{
    const std::shared_ptr<AuthService> session = m_session.get();
    if (!session || !session->state().user)
        return {};
    return session->state().user->uuid;
}

// The mute state is kept per user: another user follows another one, none without a user.
void ChatInputArea::followMute()
{
    const QString uuid = ownUuid();
    // Nothing to do when the user is the same and a feed exists exactly when there is a user. The
    // second test also covers the first call, where both uuids are empty and no feed exists.
    if (uuid == m_muteUuid && (uuid.isEmpty() == !m_mute))
        return;
    m_muteUuid = uuid;
    // Dropping the old feed first leaves no mute state behind when nobody is signed in, so another
    // user's mute cannot reach the gate.
    m_mute.reset();
    if (uuid.isEmpty())
        return;
    m_mute = std::make_unique<StateFeed<FetchedValue<std::optional<MuteStatus>>>>();
    m_mute->follow(m_container, myMuteStatusProvider({m_inputs.chatId, uuid}), this, [this] { update(); });
}

void ChatInputArea::update()
{
    InputGateSources sources;
    sources.chatType = m_inputs.chatType;
    if (const auto details = m_details.get()) {
        sources.detailsState = details->isFailed()    ? DetailsState::Failed
                               : details->isLoading() ? DetailsState::Loading
                                                      : DetailsState::Loaded;
        // Details loaded as none and details not there yet both leave this empty; detailsState
        // tells them apart.
        if (details->state())
            sources.details = *details->state();
    }
    // Without a callback the peer counts as no contact, which gives a private chat the friend-only
    // notice.
    sources.hasPeerContact = m_inputs.hasPeerContact && m_inputs.hasPeerContact();
    sources.ownUuid = ownUuid();
    if (const auto mute = m_mute ? m_mute->get() : nullptr; mute && mute->state())
        sources.mute = *mute->state();
    sources.now = m_container.scheduler().now();
    InputGate gate = chooseInputGate(sources);
    // The text is compared too, so a mute going from 5 to 4 minutes left still emits, while a
    // change that leaves the bar alike does not.
    if (gate == m_gate)
        return;
    m_gate = std::move(gate);
    Q_EMIT changed();
}

QString ChatInputArea::kindName() const
{
    switch (m_gate.kind) {
    case InputGateKind::Composer:
        return QStringLiteral("composer");
    case InputGateKind::FriendOnlyNotice:
        return QStringLiteral("friendOnly");
    case InputGateKind::MutedBar:
        return QStringLiteral("muted");
    case InputGateKind::JoinButton:
        return QStringLiteral("join");
    case InputGateKind::PendingRequestBar:
        return QStringLiteral("pending");
    }
    return {};
}

void ChatInputArea::_joinChat()
{
    // The request is made while this object surely exists; the coroutine then holds only a guarded
    // pointer to it.
    startDetached(join(this, m_container.read(chatListProvider)->joinChatFromServer(m_inputs.chatId)));
}

QCoro::Task<> ChatInputArea::join(QPointer<ChatInputArea> self, QCoro::Task<JoinChatResult> request)
{
    const JoinChatResult result = co_await std::move(request);
    // The object may be destroyed during the wait, so the pointer is tested before its members. A
    // missing mounted callback counts as not mounted, and the result is dropped.
    if (self && self->m_inputs.mounted && self->m_inputs.mounted())
        self->finishJoin(result);
}

void ChatInputArea::finishJoin(const JoinChatResult &result)
{
    const bool channel = m_inputs.chatType == ChatType::Channel;
    const std::shared_ptr<AppSnackBar> bars = m_container.read(appSnackBarProvider);
    const auto detailsAgain = [this] { m_container.invalidate(chatDetailProvider(m_inputs.chatId)); };
    // The result's own text wins when it is not empty, otherwise the fixed one is shown.
    const auto orFixed = [](const std::optional<QString> &text, QString fixed) {
        return text && !text->isEmpty() ? *text : fixed;
    };
    if (result.succeeded && result.requiresApproval) {
        bars->plain(orFixed(result.message, channel ? QStringLiteral("已提交订阅申请，请等待审批")
                                                    : QStringLiteral("已提交加入申请，请等待审批")));
        detailsAgain();
    } else if (result.succeeded) {
        detailsAgain();
        bars->plain(channel ? QStringLiteral("已订阅频道") : QStringLiteral("已加入群组"));
    } else {
        // A failed join leaves the details as they are, so the button stays for another try.
        bars->plain(orFixed(result.error, channel ? QStringLiteral("订阅失败") : QStringLiteral("加入失败")));
    }
}

} // namespace lanmere

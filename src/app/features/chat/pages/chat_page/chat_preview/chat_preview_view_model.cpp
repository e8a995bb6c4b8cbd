/*
 * Drives the preview card of one chat: it takes a copy of the chat from the list, loads recent
 * messages and, for a private chat, the peer's status, and turns them into bubbles and a subtitle.
 * Loading starts once both the container and a chat id are there, in whichever order they come.
 * Taps do not act on the chat here; they go through close(), which plays the closing time, emits
 * finished and then reports the choice by signal.
 */
#include "features/chat/pages/chat_page/chat_preview/chat_preview_view_model.h"

#include <QPointer>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "core/platform/haptics.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/auth_service.h"
#include "core/state/diff_list_model.h"
#include "core/state/provider_container.h"
#include "core/theme/chat_background.h"
#include "core/theme/theme_provider.h"
#include "features/chat/pages/chat_page/chat_preview/chat_preview_menu.h"
#include "features/chat/pages/chat_page/chat_preview/chat_preview_subtitle.h"
#include "features/chat/pages/chat_page/chat_preview/preview_bubble.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/settings/providers/bubble_color_provider.h"

namespace lanmere {

// The id is the message's position in the loaded list as text. It identifies the row to the diff
// model, so it must be unique within the list.
struct ChatPreviewViewModel::Row
{
    QString id;
    PreviewBubble bubble;
};

namespace {

// The card's colours when the wallpaper has no gradient of its own (a solid or picture one).
const QList<quint32> kFallbackGradient{0xFFE8D5E0, 0xFFD4C5E0, 0xFFC5D0E8};

} // namespace

ChatPreviewViewModel::ChatPreviewViewModel(QObject *parent) : ViewModel(parent)
{
    // Busy from the start, so empty() does not report an empty chat before the first answer.
    setBusy(true);
    using Model = DiffListModel<Row>;
    // Makes a role getter from a pointer to a PreviewBubble member, so each role below is one name
    // and one field.
    const auto field = [](auto member) {
        return [member](const Row &row) { return QVariant::fromValue(row.bubble.*member); };
    };
    m_bubbles = std::make_unique<Model>([](const Row &row) { return row.id; },
                                        QList<Model::Role>{
                                            {"isOwn", field(&PreviewBubble::isOwn)},
                                            {"timeText", field(&PreviewBubble::timeText)},
                                            {"emojiForm", field(&PreviewBubble::emojiForm)},
                                            {"emojiAsset", field(&PreviewBubble::emojiAsset)},
                                            {"emojiText", field(&PreviewBubble::emojiText)},
                                            {"text", field(&PreviewBubble::text)},
                                            {"bubbleColor", field(&PreviewBubble::bubbleColor)},
                                            {"textColor", field(&PreviewBubble::textColor)},
                                            {"showBadge", field(&PreviewBubble::showBadge)},
                                            {"badgeLetter", field(&PreviewBubble::badgeLetter)},
                                            {"senderColor", field(&PreviewBubble::senderColor)},
                                            {"showName", field(&PreviewBubble::showName)},
                                            {"senderName", field(&PreviewBubble::senderName)},
                                        });
}

ChatPreviewViewModel::~ChatPreviewViewModel() = default;

void ChatPreviewViewModel::attach(ProviderContainer &container)
{
    m_container = &container;
    m_client = container.read(apiClientProvider);
    m_closeTimer = std::make_unique<SingleTimer>(container.scheduler());
    m_background.follow(container, chatBackgroundProvider, this, [this] { Q_EMIT backgroundChanged(); });
    m_bubbleColors.follow(container, bubbleColorProvider, this, [this] { updateBubbles(); });
    Q_EMIT backgroundChanged();
    // An id set before attach could not load anything without the container, so the load starts
    // here. When the id comes later, setChatId() starts it.
    if (!m_chatId.isEmpty())
        start();
}

void ChatPreviewViewModel::setChatId(const QString &chatId)
{
    // The preview belongs to the chat it opened for.
    if (m_started || chatId == m_chatId)
        return;
    m_chatId = chatId;
    Q_EMIT chatChanged();
    if (m_container)
        start();
}

void ChatPreviewViewModel::start()
{
    // Set first, so from here on setChatId() ignores another id, also when the chat is not found
    // below.
    m_started = true;
    const QList<ChatItem> rows = m_container->read(chatListProvider)->state().allChats();
    const auto row = std::find_if(rows.begin(), rows.end(), [this](const ChatItem &item) { return item.id == m_chatId; });
    // A copy, so the name, menu and subtitle stay as they were even if the list later changes or
    // drops the chat.
    if (row != rows.end())
        m_chat = *row;
    Q_EMIT chatChanged();
    if (!m_chat) {
        // Nothing to show: the list no longer holds it.
        setBusy(false);
        Q_EMIT messagesChanged();
        return;
    }
    const AuthState &session = m_container->read(authServiceProvider)->state();
    // Needed before the messages arrive, since the bubbles use it to tell own messages from
    // others. Signed out, it is empty.
    m_ownUserId = session.user ? session.user->uuid : QString();
    loadMessages(m_chat->id);
    // Only a private chat has a single peer whose status can be asked for. Without a peer id the
    // chat's own id is used.
    if (m_chat->type == ChatItemType::Private)
        loadUserStatus(m_chat->peerUserId.value_or(m_chat->id));
}

void ChatPreviewViewModel::loadMessages(const QString &chatId)
{
    const QueryParameters query{{QStringLiteral("chat_id"), chatId},
                                {QStringLiteral("limit"), QString::number(kMessageLimit)}};
    // A preview opened again right away still gets its own answer.
    run(m_client->get(ApiPath("/message/list"), query, GetThrottle::WaitOut), [this](ApiResponse<> response) {
        // A failed or null answer leaves m_messages empty, and loading still ends below, so the
        // card shows as empty and does not stay busy.
        if (response.isSuccess() && response.data() && !response.data()->is_null()) {
            m_messages = PreviewMessage::listFromData(&*response.data());
            updateBubbles();
        }
        // Busy must be cleared before the signal, because empty() reads it and would still answer
        // false.
        setBusy(false);
        Q_EMIT messagesChanged();
    });
}

void ChatPreviewViewModel::loadUserStatus(const QString &peerId)
{
    run(m_client->get(ApiPath{QStringLiteral("user"), peerId}, {}, GetThrottle::WaitOut),
        [this](ApiResponse<> response) { showUserStatus(response); });
}

// A failed or malformed answer changes nothing, so the subtitle keeps to the row's time label.
void ChatPreviewViewModel::showUserStatus(const ApiResponse<> &response)
{
    if (!response.isSuccess() || !response.data() || !response.data()->is_object())
        return;
    const boost::json::object &user = response.data()->get_object();
    // An integer 1 only; another kind counts as absent.
    const auto status = user.find("status");
    // Boost.JSON keeps signed and unsigned integers as separate kinds and the getters need the
    // right one, so each is tested before it is read. The values true, 1.0 and "1" do not count as
    // online.
    m_online = status != user.end()
               && ((status->value().is_int64() && status->value().get_int64() == 1)
                   || (status->value().is_uint64() && status->value().get_uint64() == 1));
    const auto lastSeen = user.find("last_seen");
    // A missing or non-string value leaves m_lastSeen as it was.
    if (lastSeen != user.end() && lastSeen->value().is_string()) {
        const boost::json::string &text = lastSeen->value().get_string();
        m_lastSeen = Timestamp::parseLenient(std::string_view(text.data(), text.size()));
    }
    Q_EMIT statusChanged();
}

// Runs when messages arrive and again when the bubble colours change, always from the stored
// messages, so a new colour needs no request. The ids are positions, so the same message keeps its
// id over a recolouring.
void ChatPreviewViewModel::updateBubbles()
{
    if (!m_bubbleColors.get() || !m_chat)
        return;
    const BubbleColors colors = m_bubbleColors->state();
    const bool isPrivate = m_chat->type == ChatItemType::Private;
    QList<Row> rows;
    rows.reserve(m_messages.size());
    for (qsizetype i = 0; i < m_messages.size(); ++i)
        rows.append(Row{QString::number(i), PreviewBubble::of(m_messages[i], isPrivate, m_ownUserId, colors)});
    m_bubbles->setItems(std::move(rows));
}

QString ChatPreviewViewModel::name() const
{
    return m_chat ? m_chat->name : QString();
}

QString ChatPreviewViewModel::avatar() const
{
    return m_chat ? m_chat->avatar.value_or(QString()) : QString();
}

// For a private chat this is the peer's id, with the same fallback as the status request; groups
// and channels use the chat's id.
QString ChatPreviewViewModel::colorKey() const
{
    if (!m_chat)
        return QString();
    return m_chat->type == ChatItemType::Private ? m_chat->peerUserId.value_or(m_chat->id) : m_chat->id;
}

QVariantList ChatPreviewViewModel::menuRows() const
{
    return m_chat ? ChatPreviewMenuRow::toVariantList(ChatPreviewMenuRow::rowsFor(*m_chat)) : QVariantList();
}

QString ChatPreviewViewModel::subtitle() const
{
    // Worked out at each read against the current time, so the text does not move on by itself;
    // the view reads it again on a notify signal.
    return m_chat ? ChatPreviewSubtitle::of(*m_chat, m_online, m_lastSeen, Timestamp::now()).text : QString();
}

bool ChatPreviewViewModel::online() const
{
    return m_chat && ChatPreviewSubtitle::of(*m_chat, m_online, m_lastSeen, Timestamp::now()).online;
}

bool ChatPreviewViewModel::empty() const
{
    // False while loading, so it means that loading ended with no messages, not that none have
    // come yet.
    return !busy() && m_messages.isEmpty();
}

QAbstractItemModel *ChatPreviewViewModel::messages() const
{
    return m_bubbles.get();
}

QList<QColor> ChatPreviewViewModel::gradientColors() const
{
    // The fallback stays unless the background has a gradient with at least one stop.
    QList<quint32> stops = kFallbackGradient;
    if (m_background.get()) {
        const ChatBackground &background = m_background->state();
        if (background.gradient && !background.gradient->isEmpty())
            stops = *background.gradient;
    }
    QList<QColor> colors;
    // Stops are 0xAARRGGBB, which fromRgba() reads with the alpha: 0xFFE8D5E0 becomes opaque red
    // 232, green 213, blue 224.
    for (const quint32 stop : stops)
        colors.append(QColor::fromRgba(stop));
    return colors;
}

void ChatPreviewViewModel::tapCard()
{
    // The action is only a filler here, since report() ignores it for every choice but Menu;
    // dismiss() does the same.
    close(Choice::Open, ChatPageViewModel::SwipeAction::Read);
}

void ChatPreviewViewModel::tapMenuRow(int row)
{
    if (!m_chat)
        return;
    // Rebuilt from the stored chat, so the index means the same row the view was given by
    // menuRows(). With four rows, 0 to 3 are accepted and others are ignored.
    const QList<ChatPreviewMenuRow> rows = ChatPreviewMenuRow::rowsFor(*m_chat);
    if (row < 0 || row >= rows.size())
        return;
    // Whatever the in-app vibration setting says.
    Haptics::system().selectionClick();
    close(Choice::Menu, rows[row].action);
}

void ChatPreviewViewModel::dismiss()
{
    close(Choice::None, ChatPageViewModel::SwipeAction::Read);
}

// Closes once: the first call sets m_closing, which stays set, and starts the timer. If the card
// is dismissed and delete is tapped before the time is up, that tap reports its action at once,
// while finished still comes from the first timer.
void ChatPreviewViewModel::close(Choice choice, ChatPageViewModel::SwipeAction action)
{
    if (m_closing) {
        // The first close is already under way; this tap's action still runs.
        report(choice, action);
        return;
    }
    // The timer exists only after attach(); before that a tap has no effect.
    if (!m_closeTimer)
        return;
    m_closing = true;
    Q_EMIT closingChanged();
    m_closeTimer->start(kAnimationLength, [this, choice, action] {
        // A listener of finished may destroy this object, so it is checked before the choice is
        // reported. The choice comes second so that listeners hear of the closing first.
        const QPointer<ChatPreviewViewModel> self(this);
        Q_EMIT finished();
        if (self)
            report(choice, action);
    });
}

// Sends at most one signal: nothing for a dismissal, openChosen for the card, and actionChosen
// with the row's action for the menu.
void ChatPreviewViewModel::report(Choice choice, ChatPageViewModel::SwipeAction action)
{
    switch (choice) {
    case Choice::None:
        return;
    case Choice::Open:
        Q_EMIT openChosen();
        return;
    case Choice::Menu:
        Q_EMIT actionChosen(action);
        return;
    }
}

} // namespace lanmere

/*
 * Gathers everything the rows depend on in one TimelineInputs value and hands it whole to the
 * message model after each change. Contacts, chat details and colours arrive through feeds, while
 * selection and highlight are set by calls; m_inputs keeps them all, so a model made later starts
 * with the current state. Scrolling is left to the view, which is asked for it by signals. Sending
 * dropped files and loading older pages go to the message list notifier.
 */
#include "features/chat/pages/chat_detail_page/chat_timeline.h"

#include <QPointer>
#include <QQmlEngine>

#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/chat_detail_page/attachment_rules.h"
#include "features/chat/pages/chat_detail_page/chat_list_preview.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/chat/providers/timeline_display.h"
#include "features/settings/providers/bubble_color_provider.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

ChatTimeline::ChatTimeline(ProviderContainer &container, QString chatId, ChatType chatType, QObject *parent)
    : QObject(parent),
      m_container(container),
      m_chatId(std::move(chatId)),
      m_chatType(chatType),
      m_highlightTimer(container.scheduler())
{
    // The chat type is fixed for this object's lifetime, so it is set once, before the inputs
    // first reach a model.
    m_inputs.chatType = m_chatType;
    m_list = container.watch(messageListProvider(m_chatId));
    m_list.setOnInvalidated([this] { followList(); });
    m_contacts.follow(container, contactListProvider, this, [this] { updateInputs(); });
    m_details.follow(container, chatDetailProvider(m_chatId), this, [this] { updateInputs(); });
    m_colors.follow(container, bubbleColorProvider, this, [this] { updateInputs(); });
    // Comes last, so that the feeds are already connected when the first model takes its inputs.
    followList();
}

ChatTimeline::~ChatTimeline() = default;

// A list built again (another signed-in user) gets a model of its own.
void ChatTimeline::followList()
{
    const std::shared_ptr<MessageListNotifier> list = m_list.get();
    if (!list)
        return;
    // Replacing the pointer destroys the former model, and Qt drops its signal connections with
    // it, so the ones made below are never doubled.
    m_model = std::make_unique<MessageListModel>(*list);
    // The unique_ptr owns the model; without this the QML engine could take ownership of the
    // parentless object and delete it too.
    QQmlEngine::setObjectOwnership(m_model.get(), QQmlEngine::CppOwnership);
    m_inputs.currentUserId = list->currentUserId();
    updateInputs();
    // The rows are built before modelChanged() goes out, so a view that takes the model finds it
    // filled.
    m_model->rebuildNow();
    // Reports only a flip between empty and not empty: going from three rows to five emits
    // nothing. The call at the end covers the rows built before the connections existed.
    const auto emptiness = [this] {
        const bool empty = isEmpty();
        if (empty != m_wasEmpty) {
            m_wasEmpty = empty;
            Q_EMIT emptyChanged();
        }
    };
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, this, emptiness);
    connect(m_model.get(), &QAbstractItemModel::rowsRemoved, this, emptiness);
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, emptiness);
    Q_EMIT modelChanged();
    emptiness();
}

// A feed without a value leaves the former names or colours in place. The details are different:
// they start empty on each pass, so the avatar rule is worked out anew from what is known now.
void ChatTimeline::updateInputs()
{
    if (const std::shared_ptr<ContactListNotifier> contacts = m_contacts.get())
        m_inputs.contactNames = timeline_display::contactDisplayNameMap(contacts->state());
    std::optional<Chat> details;
    if (const auto holder = m_details.get(); holder && holder->state())
        details = *holder->state();
    m_inputs.avatarTapEnabled = timeline_display::avatarTapEnabled(m_chatType, details);
    if (const std::shared_ptr<BubbleColorNotifier> colors = m_colors.get()) {
        m_inputs.outgoingColor = QColor::fromRgba(colors->state().outgoing);
        m_inputs.incomingColor = QColor::fromRgba(colors->state().incoming);
    }
    // With no model yet, the values wait in m_inputs until followList() makes one.
    if (m_model)
        m_model->setInputs(m_inputs);
}

QAbstractItemModel *ChatTimeline::model() const
{
    return m_model.get();
}

bool ChatTimeline::isEmpty() const
{
    // No model counts as empty, so the placeholder texts apply before the list exists.
    return !m_model || m_model->rowCount() == 0;
}

QString ChatTimeline::emptyTitle() const
{
    return QStringLiteral("暂无消息");
}

QString ChatTimeline::emptyHint() const
{
    switch (m_chatType) {
    case ChatType::Group:
        return QStringLiteral("发送第一条消息，开始群聊吧！");
    case ChatType::Channel:
        return QStringLiteral("频道内容将在这里显示");
    case ChatType::Private:
        break;
    }
    return QStringLiteral("发送消息开始聊天");
}

// Both limits are strict: an offset of 200 keeps the jump button hidden and 201 shows it, while a
// distance of 500 loads nothing and 499 asks for the older page. The signal goes out only when the
// button's state flips, not on each scroll step.
void ChatTimeline::_onScroll(qreal offsetFromNewest, qreal distanceToOldest)
{
    const bool show = offsetFromNewest > kJumpButtonOffset;
    if (show != m_showScrollToBottom) {
        m_showScrollToBottom = show;
        Q_EMIT showScrollToBottomChanged();
    }
    if (!m_isLoadingMore && distanceToOldest < kOlderPageDistance)
        _loadMoreMessages();
}

void ChatTimeline::_scrollToBottom()
{
    Q_EMIT scrollToBottomRequested();
}

void ChatTimeline::_scrollToMessage(const QString &messageId)
{
    // The list as it is now, with a change still waiting for the next pass applied.
    if (m_model && m_model->hasScheduledUpdate())
        m_model->rebuildNow();
    // A missing model and an unknown id both give -1 and end in the same notice. The row number is
    // valid only for the list as it stands now, which is why pending changes are applied first.
    const int row = m_model ? m_model->rowOf(messageId) : -1;
    if (row < 0) {
        m_container.read(appSnackBarProvider)
            ->plain(QStringLiteral("消息不在当前视图中"), kNotLoadedNoticeDuration);
        return;
    }
    Q_EMIT scrollToRowRequested(row);
    _highlightMessage(messageId);
}

// There is one highlighted id, so a new highlight replaces the former. The timer clears it after
// two seconds, and both steps push the inputs to the rows and notify QML.
void ChatTimeline::_highlightMessage(const QString &messageId)
{
    m_inputs.highlightedMessageId = messageId;
    if (m_model)
        m_model->setInputs(m_inputs);
    Q_EMIT highlightChanged();
    m_highlightTimer.start(kHighlightDuration, [this] {
        m_inputs.highlightedMessageId.clear();
        if (m_model)
            m_model->setInputs(m_inputs);
        Q_EMIT highlightChanged();
    });
}

QCoro::Task<> ChatTimeline::_loadMoreMessages()
{
    if (m_isLoadingMore)
        co_return;
    const std::shared_ptr<MessageListNotifier> list = m_list.get();
    if (!list)
        co_return;
    // Set before the load starts, so that scroll events arriving meanwhile are turned away by the
    // check above.
    setLoadingMore(true);
    QPointer<ChatTimeline> self(this);
    QCoro::Task<> loading = list->loadMoreMessages();
    co_await std::move(loading);
    // The page may have closed while the older messages were loading.
    if (self)
        self->setLoadingMore(false);
}

void ChatTimeline::setLoadingMore(bool loading)
{
    if (loading == m_isLoadingMore)
        return;
    m_isLoadingMore = loading;
    Q_EMIT loadingMoreChanged();
}

void ChatTimeline::_onDoubleTap()
{
    GlobalHaptics::light(&m_container);
}

void ChatTimeline::setDragging(bool dragging)
{
    if (dragging == m_isDragging)
        return;
    m_isDragging = dragging;
    Q_EMIT draggingChanged();
}

void ChatTimeline::_handleDroppedFiles(const QList<QUrl> &files)
{
    const std::shared_ptr<MessageListNotifier> list = m_list.get();
    if (!list)
        return;
    const std::shared_ptr<ChatListNotifier> chatList = m_container.read(chatListProvider);
    bool sent = false;
    // Sends are started one after another without waiting for any to finish, so a large file does
    // not hold up the rest.
    for (const QUrl &file : files) {
        // A dropped link or anything else that is not a file here is not ours to read.
        if (!file.isLocalFile())
            continue;
        const QString path = file.toLocalFile();
        ChatListPreview preview;
        switch (attachments::dropKindOf(path)) {
        case attachments::SendKind::Image: {
            // Dropped files have no size limit; a picture whose size cannot be read goes without.
            const std::optional<QSize> pixels = attachments::imagePixelSize(path);
            // Width and height are passed together or both left out, never one alone.
            startDetached(list->sendImageMessage(path, std::nullopt,
                                                 pixels ? std::optional<std::int64_t>(pixels->width()) : std::nullopt,
                                                 pixels ? std::optional<std::int64_t>(pixels->height()) : std::nullopt));
            preview = ChatListPreview::image();
            break;
        }
        case attachments::SendKind::Video:
            startDetached(list->sendVideoMessage(path));
            preview = ChatListPreview::video();
            break;
        case attachments::SendKind::File: {
            const QString name = attachments::lastPathSegment(path);
            startDetached(list->sendFileMessage(path, name));
            preview = ChatListPreview::droppedFile(name);
            break;
        }
        }
        // Runs for each file sent, so after a picture followed by a document the last preview
        // given is the document's.
        chatList->updateLastMessage(m_chatId, preview.text, preview.type);
        sent = true;
    }
    // One scroll for the whole drop, and none when every URL was skipped.
    if (sent)
        _scrollToBottom();
}

// The set replaces the former one completely; ids missing from it are no longer selected.
void ChatTimeline::setSelection(bool selectionMode, QSet<QString> selectedMessageIds)
{
    m_inputs.selectionMode = selectionMode;
    m_inputs.selectedMessageIds = std::move(selectedMessageIds);
    if (m_model)
        m_model->setInputs(m_inputs);
}

} // namespace lanmere

#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "core/services/api/chat.h"
#include "core/services/api/chat_type.h"
#include "core/state/fetched_value.h"
#include "core/ui/state_feed.h"
#include "core/utils/scheduler.h"
#include "features/chat/providers/message_list_model.h"
#include "features/chat/providers/message_list_notifier.h"
#include "features/contacts/providers/contact_provider.h"
#include "features/settings/providers/bubble_color_notifier.h"

namespace lanmere {

class ProviderContainer;

// The open conversation's message list: the timeline rows fed by the chat's messages, the
// contacts, the chat details, the bubble colours and the selection and highlight state, and the list's own
// operations (older pages one at a time, the jump to newest, the jump to a message with its
// highlight, the file-drop state). The conversation page makes one per page instance.
class ChatTimeline : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
    Q_PROPERTY(QAbstractItemModel *model READ model NOTIFY modelChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY emptyChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyHint READ emptyHint CONSTANT)
    Q_PROPERTY(bool showScrollToBottom READ showScrollToBottom NOTIFY showScrollToBottomChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY loadingMoreChanged)
    Q_PROPERTY(QString highlightedMessageId READ highlightedMessageId NOTIFY highlightChanged)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY draggingChanged)
public:
    static constexpr qreal kJumpButtonOffset = 200;
    static constexpr qreal kOlderPageDistance = 500;
    static constexpr Scheduler::Duration kHighlightDuration{2000};
    static constexpr Scheduler::Duration kNotLoadedNoticeDuration{1000};

    ChatTimeline(ProviderContainer &container, QString chatId, ChatType chatType, QObject *parent = nullptr);
    ~ChatTimeline() override;

    QAbstractItemModel *model() const;
    MessageListModel *timelineModel() const { return m_model.get(); }
    bool isEmpty() const;
    QString emptyTitle() const;
    QString emptyHint() const;
    bool showScrollToBottom() const { return m_showScrollToBottom; }
    bool isLoadingMore() const { return m_isLoadingMore; }
    QString highlightedMessageId() const { return m_inputs.highlightedMessageId; }
    bool isDragging() const { return m_isDragging; }

    // The list moved: how far the view is from the newest end and from the oldest loaded
    // end, in pixels. Shows the jump button beyond 200 px and asks for the older page
    // within 500 px of the oldest end.
    Q_INVOKABLE void _onScroll(qreal offsetFromNewest, qreal distanceToOldest);
    // The list animates to its newest end.
    Q_INVOKABLE void _scrollToBottom();
    // A loaded message is brought into view and highlighted; any other gives the notice
    // "消息不在当前视图中".
    Q_INVOKABLE void _scrollToMessage(const QString &messageId);
    void _highlightMessage(const QString &messageId);
    // At most one older page at a time.
    QCoro::Task<> _loadMoreMessages();

    // A double tap on a bubble: a light haptic, nothing else.
    Q_INVOKABLE void _onDoubleTap();

    Q_INVOKABLE void setDragging(bool dragging);
    // Files dropped on the page, sent in their order: pictures and videos by their
    // extension, anything else as a file named by its last path segment; no size limits.
    // URLs that are not local files are left alone.
    Q_INVOKABLE void _handleDroppedFiles(const QList<QUrl> &files);

    // The multi-select state the rows draw.
    void setSelection(bool selectionMode, QSet<QString> selectedMessageIds);

Q_SIGNALS:
    void modelChanged();
    void emptyChanged();
    void showScrollToBottomChanged();
    void loadingMoreChanged();
    void highlightChanged();
    void draggingChanged();
    // For the view: animate to the newest end; bring the row into view, centred.
    void scrollToBottomRequested();
    void scrollToRowRequested(int row);

private:
    void followList();
    void updateInputs();
    void setLoadingMore(bool loading);

    ProviderContainer &m_container;
    QString m_chatId;
    ChatType m_chatType;
    ProviderSubscription<MessageListNotifier> m_list;
    StateFeed<ContactListNotifier> m_contacts;
    StateFeed<FetchedValue<std::optional<Chat>>> m_details;
    StateFeed<BubbleColorNotifier> m_colors;
    std::unique_ptr<MessageListModel> m_model;
    TimelineInputs m_inputs;
    bool m_wasEmpty = true;
    bool m_showScrollToBottom = false;
    bool m_isLoadingMore = false;
    bool m_isDragging = false;
    SingleTimer m_highlightTimer;
};

} // namespace lanmere

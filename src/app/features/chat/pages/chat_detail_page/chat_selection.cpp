/*
 * Keeps the picked message ids and mirrors each change twice: into the timeline, whose rows draw
 * it, and to QML through changed(). The delete path runs from the request through a confirmation
 * dialog to a detached loop that removes one message after another; forwarding hands the ids over
 * and ends the selection from a callback. Both paths can outlive this object, so they hold it
 * through a QPointer and test that before touching members again.
 */
#include "features/chat/pages/chat_detail_page/chat_selection.h"

#include <QPointer>
#include <QSet>

#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/chat_detail_page/chat_forward.h"
#include "features/chat/pages/chat_detail_page/chat_timeline.h"
#include "features/chat/providers/message_list_notifier.h"
#include "features/chat/providers/message_list_provider.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

const QUrl kDeleteDialog(QStringLiteral("qrc:/Lanmere/Chat/pages/chat_detail_page/DeleteMessagesDialog.qml"));
// The dialog answer that means delete; with any other answer the selection stays as it is.
constexpr int kDeleteButton = 1;

} // namespace

ChatSelection::ChatSelection(ProviderContainer &container, QString chatId, std::function<bool()> mounted,
                             ChatTimeline *timeline, ChatForward *forward, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_chatId(std::move(chatId))
    , m_mounted(std::move(mounted))
    , m_timeline(timeline)
    , m_forward(forward)
{
}

ChatSelection::~ChatSelection() = default;

QString ChatSelection::barText() const
{
    return QStringLiteral("已选择 ") + QString::number(count()) + QStringLiteral(" 条消息");
}

QString ChatSelection::deleteTitle() const
{
    return QStringLiteral("删除 ") + QString::number(count()) + QStringLiteral(" 条消息");
}

// Called after each change of m_active or m_selected. The timeline gets the new set before
// changed() goes out, so handlers of the signal find both in step.
void ChatSelection::publish()
{
    if (m_timeline)
        m_timeline->setSelection(m_active, QSet<QString>(m_selected.cbegin(), m_selected.cend()));
    Q_EMIT changed();
}

void ChatSelection::_enterSelectionMode(const QString &messageId)
{
    GlobalHaptics::selection(&m_container);
    m_active = true;
    if (!m_selected.contains(messageId))
        m_selected.append(messageId);
    publish();
}

void ChatSelection::_toggleMessageSelection(const QString &messageId)
{
    GlobalHaptics::selection(&m_container);
    // removeOne() is both the test and the removal. With a and b picked, toggling a leaves b;
    // toggling b then empties the list, which also ends the mode.
    if (m_selected.removeOne(messageId)) {
        if (m_selected.isEmpty())
            m_active = false;
    } else {
        m_selected.append(messageId);
    }
    publish();
}

void ChatSelection::_exitSelectionMode()
{
    GlobalHaptics::selection(&m_container);
    m_active = false;
    m_selected.clear();
    publish();
}

void ChatSelection::_deleteSelectedMessages()
{
    // A nonzero id means a confirmation is already open, so a second request is ignored.
    if (!m_selected.isEmpty() && m_deleteDialog == 0)
        startDetached(confirmThenDelete());
}

QCoro::Task<> ChatSelection::confirmThenDelete()
{
    const std::shared_ptr<AppDialogs> dialogs = m_container.read(appDialogsProvider);
    m_deleteDialog = dialogs->open(kDeleteDialog, {{QStringLiteral("title"), deleteTitle()},
                                                   {QStringLiteral("count"), count()}});
    // No dialog was opened; the id stays 0, so the next request can try again.
    if (m_deleteDialog == 0)
        co_return;
    QPointer<ChatSelection> self(this);
    QCoro::Task<int> answering = dialogs->result(m_deleteDialog);
    const int answer = co_await std::move(answering);
    if (!self)
        co_return;
    // Cleared whatever the answer was, otherwise no later delete request would get past its check.
    self->m_deleteDialog = 0;
    if (answer == kDeleteButton && (!self->m_mounted || self->m_mounted()))
        self->confirmDelete();
}

void ChatSelection::confirmDelete()
{
    if (m_selected.isEmpty())
        return;
    GlobalHaptics::medium(&m_container);
    // Copied first, because leaving the selection mode clears m_selected.
    const QStringList ids = m_selected;
    _exitSelectionMode();
    startDetached(deleteInOrder(ids));
}

// The ids come by value so that the coroutine owns them while it is suspended. The shared pointer
// to the list likewise keeps the notifier alive between deletions.
QCoro::Task<> ChatSelection::deleteInOrder(QStringList messageIds)
{
    QPointer<ChatSelection> self(this);
    const std::shared_ptr<MessageListNotifier> list = m_container.read(messageListProvider(m_chatId));
    for (const QString &messageId : messageIds) {
        // Checked before each deletion: if the page goes away during the second of three, the
        // third is not started.
        if (!self || (self->m_mounted && !self->m_mounted()))
            co_return;
        QCoro::Task<> deleting = list->deleteMessage(messageId);
        co_await std::move(deleting);
    }
}

// Walks the loaded list, not the selection. With c, b, a loaded and a picked before c, the result
// is c, a.
QStringList ChatSelection::forwardOrder() const
{
    QStringList ordered;
    for (const MessageItem &message : m_container.read(messageListProvider(m_chatId))->state()) {
        if (m_selected.contains(message.id))
            ordered.append(message.id);
    }
    return ordered;
}

void ChatSelection::_forwardSelectedMessages()
{
    if (m_selected.isEmpty() || !m_forward)
        return;
    QPointer<ChatSelection> self(this);
    m_forward->_showForwardDialogForMultiple(forwardOrder(), [self] {
        if (self)
            self->_exitSelectionMode();
    });
}

} // namespace lanmere

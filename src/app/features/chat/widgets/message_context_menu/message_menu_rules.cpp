/*
 * Decides what a message's menu holds and where it opens. Data goes one way: the context gathers
 * chat type, settings and details, messageMenuCallbacks turns it and the message into flags,
 * messageMenuRows turns the flags into ordered rows, and toVariantList makes them readable in QML.
 * The time is passed in, so the same input gives the same menu. Placement is separate and depends
 * only on the window and the pointer.
 */
#include "features/chat/widgets/message_context_menu/message_menu_rules.h"

#include <QVariantMap>

#include "core/services/api/chat.h"
#include "features/chat/providers/message_item.h"

namespace lanmere {

namespace {

// These types gain the rows for saving and for showing in the folder; opening with the default
// application is for File alone.
bool isMenuMedia(MessageItemType type)
{
    return type == MessageItemType::Image || type == MessageItemType::Video || type == MessageItemType::File
           || type == MessageItemType::Voice;
}

bool isMenuWallet(MessageItemType type)
{
    return type == MessageItemType::RedPacket || type == MessageItemType::Transfer;
}

// Whole minutes since the message was made; a clock behind the message counts as none.
std::int64_t minutesSince(const Timestamp &createdAt, const Timestamp &now)
{
    // The division drops the remainder: 119,999 ms gives 1 and is inside a window of 2, while
    // 120,000 ms gives 2 and is outside.
    const std::int64_t elapsedMs = now.toMsSinceEpoch() - createdAt.toMsSinceEpoch();
    return elapsedMs / 60000;
}

} // namespace

MessageMenuContext MessageMenuContext::from(ChatType chatType, std::optional<std::int64_t> revokeMinutes,
                                            const std::optional<Chat> &details, Timestamp now)
{
    MessageMenuContext context;
    context.chatType = chatType;
    context.revokeMessageMinutes = revokeMinutes;
    // Without details the role stays absent and canPinMessages false, so neither pinning nor an
    // admin's recall is offered until they load.
    if (details) {
        context.myRole = details->myRole;
        context.canPinMessages = details->canPinMessages;
    }
    context.now = now;
    return context;
}

bool opensMessageMenu(const MessageItem &message)
{
    return !message.isDeleted && message.type != MessageItemType::System;
}

MessageMenuCallbacks messageMenuCallbacks(const MessageItem &message, const MessageMenuContext &context)
{
    // Only an absent setting falls back to the default. A given 0 is kept and takes own recall
    // away, since 0 minutes is not below 0.
    const std::int64_t window = context.revokeMessageMinutes.value_or(kDefaultRevokeMinutes);
    const std::int64_t role = context.myRole.value_or(0);
    const bool ownRecall = message.isOutgoing && minutesSince(message.createdAt, context.now) < window;
    // An admin's recall has no time limit and covers other members' messages, but only in a group
    // and from role 2 up.
    const bool adminRecall = context.chatType == ChatType::Group && role >= 2 && !message.isDeleted
                             && message.type != MessageItemType::System;
    const bool media = isMenuMedia(message.type);

    MessageMenuCallbacks callbacks;
    // All three conditions must hold: a message past sending with seq 0 still gets no favourite
    // row.
    callbacks.favorite = message.status != MessageStatus::Sending && message.status != MessageStatus::Failed
                         && message.seq >= 1;
    // Wider than the row it leads to: messageMenuRows also leaves editing out for red packets and
    // transfers.
    callbacks.edit = message.isOutgoing;
    callbacks.revoke = ownRecall || adminRecall;
    // Outside private chats either one is enough, the role or the chat's own permission.
    callbacks.pin = context.chatType != ChatType::Private && (role >= 2 || context.canPinMessages);
    callbacks.saveAs = media;
    callbacks.showInFolder = media;
    callbacks.openFile = message.type == MessageItemType::File;
    return callbacks;
}

QList<MessageMenuRow> messageMenuRows(const MessageItem &message, const MessageMenuCallbacks &callbacks)
{
    const bool media = isMenuMedia(message.type);
    // The order of the appends below is the order on screen.
    QList<MessageMenuRow> rows;
    rows.append({QStringLiteral("reply"), QStringLiteral("reply"), QStringLiteral("回复")});
    if (!isMenuWallet(message.type) && message.type != MessageItemType::System)
        rows.append({QStringLiteral("copy"), QStringLiteral("content_copy"), QStringLiteral("复制")});
    rows.append({QStringLiteral("forward"), QStringLiteral("forward"), QStringLiteral("转发")});
    if (callbacks.favorite)
        rows.append({QStringLiteral("favorite"), QStringLiteral("favorite_border"), QStringLiteral("收藏")});
    // The type is tested again beside the flag, so callbacks filled in by another caller cannot
    // put a save row on a text message.
    if (media && callbacks.saveAs)
        rows.append({QStringLiteral("saveAs"), QStringLiteral("save_alt"), QStringLiteral("存储到...")});
    if (media && callbacks.showInFolder)
        rows.append({QStringLiteral("showInFolder"), QStringLiteral("folder_open"),
                     QStringLiteral("在资源管理器中显示")});
    if (media && message.type == MessageItemType::File && callbacks.openFile)
        rows.append({QStringLiteral("openFile"), QStringLiteral("open_in_new"), QStringLiteral("使用默认应用打开")});
    if (callbacks.edit && message.isOutgoing && !isMenuWallet(message.type))
        rows.append({QStringLiteral("edit"), QStringLiteral("edit"), QStringLiteral("编辑")});
    if (callbacks.revoke)
        rows.append({QStringLiteral("revoke"), QStringLiteral("undo"), QStringLiteral("撤回")});
    if (callbacks.pin)
        rows.append({QStringLiteral("pin"), QStringLiteral("push_pin"), QStringLiteral("置顶")});
    rows.append({QStringLiteral("select"), QStringLiteral("check_circle_outline"), QStringLiteral("选择")});
    // The fourth value sets destructive, which the other rows leave at false.
    rows.append({QStringLiteral("delete"), QStringLiteral("delete"), QStringLiteral("删除"), true});
    return rows;
}

QVariantList toVariantList(const QList<MessageMenuRow> &rows)
{
    QVariantList list;
    for (const MessageMenuRow &row : rows) {
        // The view finds these by key, so a renamed key has to be renamed in QML too; nothing
        // checks it at compile time.
        list.append(QVariantMap{{QStringLiteral("action"), row.action},
                                {QStringLiteral("glyph"), row.glyph},
                                {QStringLiteral("text"), row.text},
                                {QStringLiteral("destructive"), row.destructive}});
    }
    return list;
}

QPointF messageMenuPlacement(QSizeF window, QPointF pointer)
{
    qreal left = pointer.x();
    // In a window 800 wide with the pointer at 700, 700 + 220 = 920 passes 780, so left becomes
    // 800 - 220 - 20 = 560.
    if (left + kMessageMenuWidth > window.width() - kMessageMenuMargin)
        left = window.width() - kMessageMenuWidth - kMessageMenuMargin;
    // Comes after the right-edge step so that it wins in a narrow window: at 200 wide that step
    // gives -40, and this makes it 20, letting the menu run over on the right.
    if (left < kMessageMenuMargin)
        left = kMessageMenuMargin;
    qreal top = pointer.y();
    // Uses the reserved 320, not the real height of the rows: in a window 600 high, a pointer at
    // 400 gives 600 - 320 - 20 = 260.
    if (top + kMessageMenuReservedHeight > window.height() - kMessageMenuMargin)
        top = window.height() - kMessageMenuReservedHeight - kMessageMenuMargin;
    if (top < kMessageMenuMargin)
        top = kMessageMenuMargin;
    return {left, top};
}

} // namespace lanmere

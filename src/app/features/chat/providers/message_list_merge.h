#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/chat/providers/message_item.h"

namespace lanmere::message_list {

// Newest first by createdAt; equal times keep their order.
void sortNewestFirst(QList<MessageItem> &items);

// The wallet id of a red-packet or transfer body (its trimmed "id"); nothing otherwise.
std::optional<QString> walletMessageId(const QString &content);
// "redPacket:<id>" or "transfer:<id>" for a wallet item with an id; nothing for the rest.
std::optional<QString> walletMessageKey(const MessageItem &item);

// One item per wallet key, in list order: a later item with a key seen before takes the
// earlier one's place when its seq is greater or when it is the server's copy of a local
// item; otherwise it is dropped.
QList<MessageItem> dedupeWalletMessages(const QList<MessageItem> &items);

// The held list combined with a loaded batch: held items the batch names (by id or wallet
// key) leave, and so do held server items not newer than the batch's newest that it lacks;
// items still sending or failed always stay.
QList<MessageItem> mergeLoadedMessages(const QList<MessageItem> &held, const QList<MessageItem> &batch);

// The items of an older page that the held list holds neither by id nor by wallet key, newest
// first. Only the page is keyed, so a long held list is read once and not copied.
QList<MessageItem> olderPageItemsNotHeld(const QList<MessageItem> &held, QList<MessageItem> page);

// Adds `fresh` (newest first) to `items` (newest first) where it lies: appended when it is all
// older than the last item, as an older page is; merged otherwise. Held items stay ahead of
// fresh ones with the same time, as a stable sort of both would leave them.
void insertNewestFirst(QList<MessageItem> &items, const QList<MessageItem> &fresh);

} // namespace lanmere::message_list

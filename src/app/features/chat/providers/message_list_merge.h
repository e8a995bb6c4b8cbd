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

// An older page added to the held list: its items that the list holds neither by id nor by
// wallet key, merged in newest first; nothing when there are none.
std::optional<QList<MessageItem>> appendOlderPage(const QList<MessageItem> &held, const QList<MessageItem> &page,
                                                  QList<MessageItem> *added = nullptr);

} // namespace lanmere::message_list

#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <optional>

#include "core/services/api/chat_type.h"
#include "core/utils/timestamp.h"

namespace lanmere {

struct Chat;
struct MessageItem;

// What decides a message's menu besides the message: the open chat's type, the server's
// recall window and the chat details (each absent until loaded), and the time now.
struct MessageMenuContext
{
    ChatType chatType = ChatType::Private;
    std::optional<std::int64_t> revokeMessageMinutes; // none: the settings have not loaded
    std::optional<std::int64_t> myRole;               // none: the details have not loaded
    bool canPinMessages = false;
    Timestamp now;

    static MessageMenuContext from(ChatType chatType, std::optional<std::int64_t> revokeMinutes,
                                   const std::optional<Chat> &details, Timestamp now);
};

// The actions a message's menu offers beyond those it always offers (reaction, reply, copy,
// forward, select, delete).
struct MessageMenuCallbacks
{
    bool favorite = false;
    bool edit = false;
    bool revoke = false;
    bool pin = false;
    bool saveAs = false;
    bool showInFolder = false;
    bool openFile = false;

    friend bool operator==(const MessageMenuCallbacks &, const MessageMenuCallbacks &) = default;
};

// One row of the action list, in its order; `action` names what choosing it runs.
struct MessageMenuRow
{
    QString action; // "reply", "copy", "forward", "favorite", "saveAs", "showInFolder",
                    // "openFile", "edit", "revoke", "pin", "select", "delete"
    QString glyph;
    QString text;
    bool destructive = false;

    friend bool operator==(const MessageMenuRow &, const MessageMenuRow &) = default;
};

// The recall window when the settings have not loaded.
inline constexpr std::int64_t kDefaultRevokeMinutes = 2;

// Recalled and system messages are drawn as lines and have no menu.
bool opensMessageMenu(const MessageItem &message);
MessageMenuCallbacks messageMenuCallbacks(const MessageItem &message, const MessageMenuContext &context);
QList<MessageMenuRow> messageMenuRows(const MessageItem &message, const MessageMenuCallbacks &callbacks);
// Maps of "action", "glyph", "text", "destructive", for the view.
QVariantList toVariantList(const QList<MessageMenuRow> &rows);

// The menu's top-left corner for a pointer in a window: kept 20 px inside the right and
// bottom edges for a 220 × 320 menu, and never above or left of 20.
QPointF messageMenuPlacement(QSizeF window, QPointF pointer);
inline constexpr qreal kMessageMenuWidth = 220;
inline constexpr qreal kMessageMenuReservedHeight = 320;
inline constexpr qreal kMessageMenuMargin = 20;

} // namespace lanmere

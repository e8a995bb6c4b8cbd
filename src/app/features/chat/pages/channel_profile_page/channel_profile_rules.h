#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "core/services/api/chat.h"

namespace lanmere::channel_profile {

// Where the channel's details stand: still on their way, without a usable answer (no
// connection, an unreadable reply), or answered (with a chat, or none when refused).
enum class Details { Loading, Failed, Answered };

// What the own role in the channel shows on its profile.
struct RoleGate
{
    int role = 0;
    bool moreButton = false;
    // "订阅者" and, with join approval, "订阅请求".
    bool adminSection = false;
    bool subscribeSection = false;
    // The "订阅请求" row, its menu item and the more button's dot (which still needs a
    // pending count above 0).
    bool joinRequests = false;
    bool menuLeave = false;
    bool menuDisband = false;

    friend bool operator==(const RoleGate &, const RoleGate &) = default;
};

// Loading or failed details show neither section nor the more button; answered details
// without a chat, or with a role of 0 or less, offer subscribing.
RoleGate roleGate(Details details, const std::optional<Chat> &chat);

// Below 10000 the plain number, else tens of thousands with one decimal and "万".
QString formatSubscriberCount(std::int64_t count);

// What "分享频道" copies: the prefix and the handle when the channel has a handle and a prefix
// is set, else its invite link; nothing when it has neither.
std::optional<QString> shareText(const std::optional<Chat> &chat, const QString &linkPrefix);

// The report sheet's reasons, in order, and moderation's id of each.
QStringList reportReasons();
QString reportReasonId(const QString &label);

} // namespace lanmere::channel_profile

#pragma once

#include <QString>

#include <optional>

#include "core/services/api/chat_type.h"

namespace lanmere {

// Builds the router's locations that carry outside values (ids from server rows, socket
// frames, payloads, a peer's message). Every value is percent-encoded as exactly one segment
// or one query value, so an id like "../../user/1?x=" cannot reach another page; the router's
// match gives it back unchanged. Absent optional values are left out of the query.
struct AppLocations
{
    struct ChatQuery
    {
        std::optional<QString> name;
        std::optional<QString> avatar;
        std::optional<ChatType> type;
        std::optional<QString> action;
        std::optional<QString> jumpTo; // a message id the conversation may scroll to
    };

    // "/chat/<id>?name=…&avatar=…&type=…&action=…&jump_to=…"
    static QString chat(const QString &chatId, const ChatQuery &query = {});
    // "/channel/<id>?name=…"
    static QString channel(const QString &channelId, const std::optional<QString> &name = std::nullopt);
    // "/group/edit/<id>"
    static QString groupEdit(const QString &chatId);
    // "/user/<id>?name=…&avatar=…&chat_id=…"
    static QString userProfile(const QString &userId, const std::optional<QString> &name = std::nullopt,
                               const std::optional<QString> &avatar = std::nullopt,
                               const std::optional<QString> &chatId = std::nullopt);
    // "/group/<id>/profile?name=…&avatar=…"
    static QString groupProfile(const QString &groupId, const std::optional<QString> &name = std::nullopt,
                                const std::optional<QString> &avatar = std::nullopt);
    // "/channel/<id>/profile?name=…&avatar=…"
    static QString channelProfile(const QString &channelId, const std::optional<QString> &name = std::nullopt,
                                  const std::optional<QString> &avatar = std::nullopt);
    // "/meeting/<id>?chat_id=…&name=…"
    static QString meeting(const QString &meetingId, const std::optional<QString> &chatId = std::nullopt,
                           const std::optional<QString> &name = std::nullopt);
    // "/wallet/payment-result?out_trade_no=…"
    static QString paymentResult(const QString &outTradeNo);
    // "/wallet", "/wallet/transactions", "/bind-phone".
    static QString wallet();
    static QString walletTransactions();
    static QString bindPhone();

    // The name of a chat kind as the "type" query carries it: "private", "group", "channel".
    static QString chatTypeName(ChatType type);
};

} // namespace lanmere

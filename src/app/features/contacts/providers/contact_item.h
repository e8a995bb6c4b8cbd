#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

namespace json {
class JsonFields;
}

// One row of the signed-in user's contact list, as "/contact/list" gives it. A plain value:
// changes make a new row.
struct ContactItem
{
    QString id;
    std::optional<QString> uuid;
    QString name;
    std::optional<QString> remark;
    std::optional<QString> username;
    std::optional<QString> avatar; // absolute
    std::optional<QString> phone;
    std::optional<QString> bio;
    bool isOnline = false;
    std::optional<Timestamp> lastSeen;
    std::optional<QString> emojiAvatar;
    std::optional<QString> nicknameColor;
    std::optional<QString> premiumType;

    // What copyWith may change; an absent value keeps the row's, so nothing can be cleared
    // through it. id, uuid and phone always stay.
    struct Changes
    {
        std::optional<QString> name = std::nullopt;
        std::optional<QString> remark = std::nullopt;
        std::optional<QString> username = std::nullopt;
        std::optional<QString> avatar = std::nullopt;
        std::optional<QString> bio = std::nullopt;
        std::optional<bool> isOnline = std::nullopt;
        std::optional<Timestamp> lastSeen = std::nullopt;
        std::optional<QString> emojiAvatar = std::nullopt;
        std::optional<QString> nicknameColor = std::nullopt;
        std::optional<QString> premiumType = std::nullopt;
    };

    // Strict: "id", "uuid" and "remark" take any scalar as text; "name"/"nickname" must be
    // text; the other texts text or null; "is_online" a bool or null; "last_seen" a strict
    // time. Anything else fails the row.
    static std::optional<ContactItem> fromJson(const boost::json::value &json);
    static ContactItem read(json::JsonFields &fields);

    ContactItem copyWith(const Changes &changes) const;

    // The row's key when lists are merged: the trimmed uuid, else the id.
    QString key() const;
    // Whether `userId` names this row (its id or its uuid).
    bool matchesUserId(const QString &userId) const;

    // name, remark, username, phone and bio, each trimmed and lower-cased, the non-empty
    // ones joined with one space; built on every read.
    QString searchText() const;
    // A blank query matches every row; otherwise the trimmed, lower-cased query must occur
    // in searchText (so it may run across the joining space).
    bool matchesQuery(const QString &query) const;
    // The same test against a searchText() the caller kept.
    static bool searchTextMatches(const QString &searchText, const QString &query);
    // The query as searchText() holds its words (trimmed, lower-cased), for a caller testing
    // many rows against one query: made once, not once per row.
    static QString searchNeedle(const QString &query);
    static bool searchTextHasNeedle(const QString &searchText, const QString &needle);
};

} // namespace lanmere

#pragma once

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace lanmere {

// One row of the user search ("/user/search-all"): a user, a group or a channel.
struct SearchResult
{
    QString id;
    QString name; // "name", else "nickname"
    std::optional<QString> username;
    std::optional<QString> avatar; // absolute; absent when empty
    std::optional<QString> bio;
    QString type = QStringLiteral("user"); // "user", "group", "channel" or the server's word
    qint64 memberCount = 0;
    bool isMember = false;
    bool isContact = false;         // only the JSON literal true
    bool hasPendingRequest = false; // only the JSON literal true
    std::optional<QString> nicknameColor;
    std::optional<QString> emojiAvatar;
    std::optional<QString> premiumType;

    // Strict: a field of the wrong kind (a numeric "name") fails the row, which is logged by
    // that field.
    static std::optional<SearchResult> fromJson(const boost::json::value &json);
    // The rows of a reply's list in its order; one row that fails fails the whole list.
    static std::optional<QList<SearchResult>> listFromJson(const boost::json::array &rows);

    bool isUser() const { return type == QLatin1String("user"); }
    bool isGroup() const { return type == QLatin1String("group"); }

    SearchResult copyWith(std::optional<bool> contact, std::optional<bool> pendingRequest) const;

    friend bool operator==(const SearchResult &, const SearchResult &) = default;
};

} // namespace lanmere

#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

namespace lanmere {

// A group the signed-in user shares with another user, as "/user/<id>/common-groups" lists it.
// Read leniently, as the common-groups page shows it: a field of the wrong kind counts as
// absent, so one odd field never hides the group.
struct CommonGroup
{
    QString id;
    std::optional<QString> name;
    std::optional<QString> avatar;
    std::int64_t memberCount = 0; // 0 when absent

    // Nothing for a record that is not an object or whose "id" is neither a number nor a
    // non-empty text.
    static std::optional<CommonGroup> read(const boost::json::value &record);
    // The groups of a list in order; records that cannot be read are left out and logged. A
    // value that is not a list holds none.
    static QList<CommonGroup> readList(const boost::json::value &groups);

    // The group as a page input carries it (through QML): "id", "memberCount" and, when
    // present, "name" and "avatar".
    QVariantMap toInput() const;
    // The group of such an input; nothing for anything else or without an id.
    static std::optional<CommonGroup> fromInput(const QVariant &input);

    // The record's name, or "群组".
    QString displayName() const;
    // The member count and " 位成员".
    QString memberLine() const;
    // The avatar as the page loads it: a path under "/uploads" follows the server URL, an
    // "http" address stays, anything else follows the server URL after a "/" (a path that
    // starts with another "/" so gets two); empty for an absent or empty avatar.
    static QString avatarUrl(const std::optional<QString> &avatar, const QString &serverUrl);

    friend bool operator==(const CommonGroup &, const CommonGroup &) = default;
};

} // namespace lanmere

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

#include "core/utils/json/json_fields.h"
#include "core/utils/timestamp.h"

namespace lanmere {

// The signed-in user's membership as the server reports it; read only.
struct MembershipInfo
{
    bool active = false;
    // Only "expired" and "cancelled" mean anything here, compared exactly.
    std::optional<QString> status;
    std::optional<std::int64_t> planId;
    std::optional<QString> planName;
    std::optional<QString> badgeLabel;
    std::optional<QString> premiumType;
    // A text that is not an ISO 8601 time gives none rather than failing the record.
    std::optional<Timestamp> expireAt;

    bool isExpired() const { return status == QStringLiteral("expired"); }
    bool isCancelled() const { return status == QStringLiteral("cancelled"); }

    static MembershipInfo read(json::JsonFields &fields);

    friend bool operator==(const MembershipInfo &, const MembershipInfo &) = default;
};

// One plan on sale. Amounts are wallet points, shown with "¥".
struct MembershipPlan
{
    std::int64_t id = 0;
    QString slug;
    QString name;
    std::int64_t durationDays = 0;
    double price = 0;
    double originalPrice = 0;
    QString badgeLabel;
    QString description;
    // Every entry in its text form: [1, "x"] gives "1" and "x".
    QStringList features;

    static MembershipPlan read(json::JsonFields &fields);

    friend bool operator==(const MembershipPlan &, const MembershipPlan &) = default;
};

// The reply of the membership page's one load: the membership, and the plans in reply order.
struct MembershipBundle
{
    std::optional<MembershipInfo> membership;
    QList<MembershipPlan> plans;

    // Strict about kinds: any listed key of another kind fails the whole bundle.
    static MembershipBundle read(json::JsonFields &fields);
    static std::optional<MembershipBundle> fromJson(const boost::json::value &json);

    friend bool operator==(const MembershipBundle &, const MembershipBundle &) = default;
};

} // namespace lanmere

#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "features/settings/models/membership.h"

namespace lanmere::membership_rules {

// The server never says a plan's kind; it is inferred from its texts and length. A tier is
// "yearly", "quarterly" or empty (none), the keys of the premium styling.
inline const QString kYearly = QStringLiteral("yearly");
inline const QString kQuarterly = QStringLiteral("quarterly");

QString inferPremiumType(const MembershipPlan *plan);
inline QString inferPremiumType(const MembershipPlan &plan)
{
    return inferPremiumType(&plan);
}

// The saving over the original price, rounded half away from zero; 0 when there is none.
std::int64_t saveAmount(const MembershipPlan &plan);
// Per day of the plan; the price itself for a plan without a length.
double pricePerDay(const MembershipPlan &plan);

// A stably sorted copy: yearly first and untiered last, then the larger saving, then for
// equal lengths the cheaper, else the longer.
QList<MembershipPlan> orderedPlans(const QList<MembershipPlan> &plans);
// The top plan is the first in display order; every plan sharing its id counts as top.
bool isTopPick(const MembershipPlan &plan, const QList<MembershipPlan> &plans);
std::optional<MembershipPlan> defaultPlan(const QList<MembershipPlan> &plans);
// The first plan in reply order with the selected id, else the default plan.
std::optional<MembershipPlan> selectedPlan(const QList<MembershipPlan> &plans, std::optional<std::int64_t> selectedId);
// The plan of the user's current membership, by id, then slug against the premium type,
// then name.
std::optional<MembershipPlan> membershipPlanMatch(const std::optional<MembershipInfo> &membership,
                                                  const QList<MembershipPlan> &plans);
// The first plan in display order of that tier.
std::optional<MembershipPlan> planForType(const QString &tier, const QList<MembershipPlan> &plans);

struct ComparisonItem
{
    QString tier;
    QString title;
    QString subtitle;

    friend bool operator==(const ComparisonItem &, const ComparisonItem &) = default;
};

// Yearly, then quarterly, each only when some plan has that tier.
QList<ComparisonItem> comparisonItems(const QList<MembershipPlan> &ordered);

} // namespace lanmere::membership_rules

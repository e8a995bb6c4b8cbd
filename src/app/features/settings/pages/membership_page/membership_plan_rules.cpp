/*
 * Decides how plans are classified, ranked and matched, without keeping any state.
 * inferPremiumType() is the base: its tier drives orderedPlans(), whose first entry is the default
 * plan and top pick. The lookups return copies, and an empty optional when nothing fits. Callers
 * may pass plans in reply order, since the functions that need display order sort for themselves.
 */
#include "features/settings/pages/membership_page/membership_plan_rules.h"

#include <algorithm>
#include <cmath>

namespace lanmere::membership_rules {

namespace {

// A lower rank sorts earlier; an empty or unknown tier shares the last place.
int tierRank(const QString &tier)
{
    if (tier == kYearly)
        return 0;
    if (tier == kQuarterly)
        return 1;
    return 2;
}

// Returns a copy, so the result outlives the list searched; planForType() relies on this when it
// searches a temporary.
template<typename Match>
std::optional<MembershipPlan> firstWhere(const QList<MembershipPlan> &plans, Match match)
{
    const auto found = std::find_if(plans.cbegin(), plans.cend(), match);
    return found == plans.cend() ? std::nullopt : std::optional<MembershipPlan>(*found);
}

} // namespace

QString inferPremiumType(const MembershipPlan *plan)
{
    if (!plan)
        return {};
    // The spaces keep the end of one text and the start of the next from forming a keyword
    // together. Lower case lets "Year" match.
    const QString text = (plan->name + u' ' + plan->badgeLabel + u' ' + plan->description).toLower();
    // Texts win over length, and yearly over quarterly: a 30-day plan with "year" in its
    // description is yearly, as is one that mentions both.
    if (text.contains(u"年") || text.contains(u"year"))
        return kYearly;
    if (text.contains(u"季") || text.contains(u"quarter"))
        return kQuarterly;
    // Length decides only when the texts say nothing: 365 days is yearly, 90 is quarterly, 30 has
    // no tier.
    if (plan->durationDays >= 300)
        return kYearly;
    if (plan->durationDays >= 80)
        return kQuarterly;
    return {};
}

std::int64_t saveAmount(const MembershipPlan &plan)
{
    if (plan.originalPrice <= plan.price)
        return 0;
    // 49.5 against 30 saves 19.5, which becomes 20; a difference below 0.5 becomes 0 and counts as
    // no saving.
    return std::llround(plan.originalPrice - plan.price);
}

double pricePerDay(const MembershipPlan &plan)
{
    // A zero or negative length would make the division meaningless, so the whole price is
    // returned.
    return plan.durationDays > 0 ? plan.price / double(plan.durationDays) : plan.price;
}

QList<MembershipPlan> orderedPlans(const QList<MembershipPlan> &plans)
{
    QList<MembershipPlan> ordered = plans;
    // Each criterion is consulted only on a tie in the one before. Two yearly plans that both save
    // 20 are ordered by length, 400 days before 365; with equal lengths the price decides. Full
    // ties keep their reply order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const MembershipPlan &a, const MembershipPlan &b) {
        const int rankA = tierRank(inferPremiumType(a));
        const int rankB = tierRank(inferPremiumType(b));
        if (rankA != rankB)
            return rankA < rankB;
        const std::int64_t saveA = saveAmount(a);
        const std::int64_t saveB = saveAmount(b);
        if (saveA != saveB)
            return saveA > saveB;
        if (a.durationDays == b.durationDays)
            return a.price < b.price;
        return a.durationDays > b.durationDays;
    });
    return ordered;
}

bool isTopPick(const MembershipPlan &plan, const QList<MembershipPlan> &plans)
{
    const std::optional<MembershipPlan> top = defaultPlan(plans);
    return top && top->id == plan.id;
}

std::optional<MembershipPlan> defaultPlan(const QList<MembershipPlan> &plans)
{
    if (plans.isEmpty())
        return std::nullopt;
    return orderedPlans(plans).constFirst();
}

std::optional<MembershipPlan> selectedPlan(const QList<MembershipPlan> &plans, std::optional<std::int64_t> selectedId)
{
    // An id that is no longer among the plans falls through to the default plan.
    if (selectedId) {
        if (auto plan = firstWhere(plans, [&](const MembershipPlan &p) { return p.id == *selectedId; }))
            return plan;
    }
    return defaultPlan(plans);
}

std::optional<MembershipPlan> membershipPlanMatch(const std::optional<MembershipInfo> &membership,
                                                  const QList<MembershipPlan> &plans)
{
    if (!membership || plans.isEmpty())
        return std::nullopt;
    // Each identifier is tried only when present, and a miss moves on to the next. A stale plan id
    // can therefore still be resolved by slug or by name.
    if (membership->planId) {
        if (auto plan = firstWhere(plans, [&](const MembershipPlan &p) { return p.id == *membership->planId; }))
            return plan;
    }
    if (!membership->premiumType.value_or(QString()).isEmpty()) {
        if (auto plan = firstWhere(plans, [&](const MembershipPlan &p) { return p.slug == *membership->premiumType; }))
            return plan;
    }
    if (!membership->planName.value_or(QString()).isEmpty())
        return firstWhere(plans, [&](const MembershipPlan &p) { return p.name == *membership->planName; });
    return std::nullopt;
}

std::optional<MembershipPlan> planForType(const QString &tier, const QList<MembershipPlan> &plans)
{
    return firstWhere(orderedPlans(plans), [&](const MembershipPlan &p) { return inferPremiumType(p) == tier; });
}

QList<ComparisonItem> comparisonItems(const QList<MembershipPlan> &ordered)
{
    // Only the presence of a tier matters, so the order of the list passed in does not affect the
    // result.
    const auto hasTier = [&](const QString &tier) {
        return std::any_of(ordered.cbegin(), ordered.cend(),
                           [&](const MembershipPlan &p) { return inferPremiumType(p) == tier; });
    };
    QList<ComparisonItem> items;
    if (hasTier(kYearly))
        items.append({kYearly, QStringLiteral("年费"), QStringLiteral("更省 · 适合长期使用")});
    if (hasTier(kQuarterly))
        items.append({kQuarterly, QStringLiteral("季费"), QStringLiteral("更灵活 · 适合先体验")});
    return items;
}

} // namespace lanmere::membership_rules

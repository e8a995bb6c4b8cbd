/*
 * Turns the plans of a bundle into the rows of the page's card list and defines what each row
 * exposes to QML. The plan rules decide the order, tier and top plan; membership_texts words the
 * labels when a role is read. A card holds the plan and its flags, so a change of selection yields
 * new cards with different flags under the same keys.
 */
#include "features/settings/pages/membership_page/membership_plan_card.h"

#include <QHash>

#include "features/settings/pages/membership_page/membership_plan_rules.h"
#include "features/settings/pages/membership_page/membership_texts.h"

namespace lanmere {

using namespace membership_texts;

QList<MembershipPlanCard> MembershipPlanCard::of(const QList<MembershipPlan> &plans,
                                                 const std::optional<MembershipPlan> &selected)
{
    // Taken from the same ordering as the loop below, so a top pick is the first card.
    const std::optional<MembershipPlan> top = membership_rules::defaultPlan(plans);
    QHash<std::int64_t, int> seen;
    QList<MembershipPlanCard> cards;
    for (const MembershipPlan &plan : membership_rules::orderedPlans(plans)) {
        MembershipPlanCard card;
        card.plan = plan;
        // The counter starts at 0 and rises after each use: ids 7, 9, 7 give "7#0", "9#0", "7#1".
        // Without it the two plans with id 7 would share a key.
        card.key = QString::number(plan.id) + u'#' + QString::number(seen[plan.id]++);
        card.tier = membership_rules::inferPremiumType(plan);
        // Both flags compare ids, so cards with a repeated id are marked together.
        card.topPick = top && top->id == plan.id;
        card.selected = selected && selected->id == plan.id;
        cards.append(std::move(card));
    }
    return cards;
}

QList<BasicDiffListModel<MembershipPlanCard>::Role> MembershipPlanCard::roles()
{
    using Card = MembershipPlanCard;
    return {
        {"cardKey", [](const Card &c) { return QVariant(c.key); }},
        {"planId", [](const Card &c) { return QVariant(qint64(c.plan.id)); }},
        {"name", [](const Card &c) { return QVariant(c.plan.name); }},
        {"tier", [](const Card &c) { return QVariant(c.tier); }},
        {"topPick", [](const Card &c) { return QVariant(c.topPick); }},
        {"selected", [](const Card &c) { return QVariant(c.selected); }},
        {"marketingLabel", [](const Card &c) { return QVariant(planMarketingLabel(c.plan, c.topPick)); }},
        {"supportCopy", [](const Card &c) { return QVariant(planSupportCopy(c.plan)); }},
        {"topPickReason", [](const Card &c) { return QVariant(topPickReason(c.plan)); }},
        {"priceText", [](const Card &c) { return QVariant(priceText(c.plan.price)); }},
        {"perDayText", [](const Card &c) { return QVariant(perDayText(c.plan)); }},
        {"originalPriceText",
         [](const Card &c) {
             // An original price of 40 over a price of 30 gives "¥40"; an equal or lower one gives
             // an empty text.
             return QVariant(c.plan.originalPrice > c.plan.price ? priceText(c.plan.originalPrice) : QString());
         }},
        {"saveText", [](const Card &c) { return QVariant(saveText(c.plan)); }},
        {"features", [](const Card &c) { return QVariant(c.plan.features); }},
    };
}

} // namespace lanmere

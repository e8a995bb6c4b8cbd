#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "core/state/diff_list_model.h"
#include "features/settings/models/membership.h"

namespace lanmere {

// One plan's card on the membership page, in display order.
struct MembershipPlanCard
{
    MembershipPlan plan;
    // The plan id and how many cards before carry it: ids from the server may repeat.
    QString key;
    QString tier;
    bool topPick = false;
    bool selected = false;

    // The cards of the bundle's plans, top plan first.
    static QList<MembershipPlanCard> of(const QList<MembershipPlan> &plans, const std::optional<MembershipPlan> &selected);

    // Roles: cardKey, planId, name, tier, topPick, selected, marketingLabel, supportCopy,
    // topPickReason, priceText, perDayText, originalPriceText (empty unless above the
    // price), saveText (empty without a saving), features.
    static QList<BasicDiffListModel<MembershipPlanCard>::Role> roles();

    friend bool operator==(const MembershipPlanCard &, const MembershipPlanCard &) = default;
};

} // namespace lanmere

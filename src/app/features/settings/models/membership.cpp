/*
 * Reads a JSON reply into an optional membership and a list of plans. A raw value enters through
 * fromJson, and the bundle's reader hands the nested records to the readers of the two smaller
 * types. Membership details that are missing stay absent, while a plan's missing numbers become
 * zero.
 */
#include "features/settings/models/membership.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include "core/services/api/record_fields.h"

namespace lanmere {

using records::qText;

MembershipInfo MembershipInfo::read(json::JsonFields &f)
{
    MembershipInfo info;
    info.active = f.boolean("active", false);
    info.status = qText(f.optionalTextView("status"));
    info.planId = f.optionalInteger("plan_id");
    info.planName = qText(f.optionalTextView("plan_name"));
    info.badgeLabel = qText(f.optionalTextView("badge_label"));
    info.premiumType = qText(f.optionalTextView("premium_type"));
    // May stay absent even for an active membership, so test it before use.
    if (const std::optional<std::string_view> expireAt = f.optionalTextView("expire_at"))
        info.expireAt = Timestamp::parseIso8601(*expireAt);
    return info;
}

MembershipPlan MembershipPlan::read(json::JsonFields &f)
{
    MembershipPlan plan;
    plan.id = f.integer("id", 0);
    plan.slug = qText(f.textView("slug"));
    plan.name = qText(f.textView("name"));
    plan.durationDays = f.integer("duration_days", 0);
    // A missing price reads as 0 and cannot be told from a real price of zero.
    plan.price = f.real("price", 0);
    plan.originalPrice = f.real("original_price", 0);
    plan.badgeLabel = qText(f.textView("badge_label"));
    plan.description = qText(f.textView("description"));
    if (const boost::json::array *features = f.array("features")) {
        for (const boost::json::value &feature : *features) {
            // A null entry has no text form to show.
            if (const std::optional<std::string> text = json::textForm(feature))
                plan.features.append(qText(*text));
        }
    }
    return plan;
}

MembershipBundle MembershipBundle::read(json::JsonFields &f)
{
    MembershipBundle bundle;
    bundle.membership = f.optionalRecord("membership", &MembershipInfo::read);
    for (MembershipPlan &plan : f.recordList("plans", &MembershipPlan::read))
        bundle.plans.append(std::move(plan));
    return bundle;
}

std::optional<MembershipBundle> MembershipBundle::fromJson(const boost::json::value &json)
{
    // The readers above return no verdict of their own; a mismatch of kinds shows here, as an
    // empty result.
    return records::readWhole<MembershipBundle>(json);
}

} // namespace lanmere

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "features/settings/models/membership.h"

namespace lanmere {

// What the membership page's texts and colours depend on: the membership and the selected
// plan (whose tier styles the page).
struct MembershipView
{
    std::optional<MembershipInfo> membership;
    std::optional<MembershipPlan> selected;

    bool active() const { return membership && membership->active; }
    // These look at the status alone: an active membership can be expired too.
    bool expired() const { return membership && membership->isExpired(); }
    bool cancelled() const { return membership && membership->isCancelled(); }
    // The selected plan's tier, empty for none.
    QString tier() const;
};

namespace membership_texts {

// "ACTIVE", "EXPIRED", "CANCELLED" or "UPGRADE".
QString statusLabel(const MembershipView &view);
// "warning", "neutral" or the tier: the premium styling key of the status chip.
QString statusStyle(const MembershipView &view);
quint32 statusColour(const MembershipView &view);
// Local time, "yyyy-MM-dd HH:mm:ss".
QString expiryText(const Timestamp &time);

QString heroTitle(const MembershipView &view);
QString heroSubtitle(const MembershipView &view);
QStringList heroHighlights(const MembershipView &view);
// The hero card's background stops, top-left to bottom-right.
QList<quint32> heroGradient(const QString &tier);
QString tipTitle(const MembershipView &view);
QStringList tipItems(const MembershipView &view);
QString comparisonTitle(const QString &tier);
QString comparisonSubtitle(const QString &tier);
// The line of the active membership's card.
QString activeCardLine(const MembershipView &view);
QString ctaLabel(const MembershipView &view);
QString statusFootnote(const MembershipView &view);

// A plan card's texts, by the plan's own tier.
QString planMarketingLabel(const MembershipPlan &plan, bool topPick);
QString planSupportCopy(const MembershipPlan &plan);
QString topPickReason(const MembershipPlan &plan);
// "¥" and the amount without decimals, rounded: 29.5 gives "¥30".
QString priceText(double amount);
// "约 ¥0.08/天".
QString perDayText(const MembershipPlan &plan);
// "立省 ¥20", or empty when the plan saves nothing.
QString saveText(const MembershipPlan &plan);

} // namespace membership_texts

} // namespace lanmere

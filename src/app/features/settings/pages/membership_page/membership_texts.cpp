/*
 * Chooses the membership page's wording and colours from a MembershipView, with no state of its
 * own. Most choices run through the membership's status first and fall back to the tier of the
 * selected plan, or to neutral wording. An active membership may also have an expired status, so
 * the order of the tests decides which text wins. Plan card texts depend on the plan alone, plus
 * the top pick flag for the marketing label.
 */
#include "features/settings/pages/membership_page/membership_texts.h"

#include <QDateTime>

#include <cmath>

#include "core/theme/premium_theme_tokens.h"
#include "features/settings/pages/membership_page/membership_plan_rules.h"

namespace lanmere {

using namespace membership_rules;

// A missing plan is passed as a null pointer, for which the inference returns an empty tier.
QString MembershipView::tier() const
{
    return inferPremiumType(selected ? &*selected : nullptr);
}

namespace membership_texts {

namespace {

// Colours are 0xAARRGGBB; the leading FF makes them opaque.
constexpr quint32 kExpiredColour = 0xFFF59E0B;
constexpr quint32 kCancelledColour = 0xFF64748B;

QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

// Empty both without a membership and for a membership without an end time, so callers need a
// single test.
std::optional<Timestamp> expiry(const MembershipView &view)
{
    return view.membership ? view.membership->expireAt : std::nullopt;
}

} // namespace

QString statusLabel(const MembershipView &view)
{
    // Active is tested first: a membership that is active and also has the expired status reads
    // "ACTIVE".
    if (view.active())
        return QStringLiteral("ACTIVE");
    if (view.expired())
        return QStringLiteral("EXPIRED");
    if (view.cancelled())
        return QStringLiteral("CANCELLED");
    return QStringLiteral("UPGRADE");
}

QString statusStyle(const MembershipView &view)
{
    // The active flag is not consulted here, so an expired status gives the warning style even on
    // an active membership. statusColour() tests in the same order, which keeps style and colour
    // in step.
    if (view.expired())
        return QStringLiteral("warning");
    if (view.cancelled())
        return QStringLiteral("neutral");
    // This is the tier of the plan selected on the page, which may differ from the plan the user
    // holds.
    return view.tier();
}

quint32 statusColour(const MembershipView &view)
{
    if (view.expired())
        return kExpiredColour;
    if (view.cancelled())
        return kCancelledColour;
    return PremiumThemeTokens::accent(view.tier());
}

QString expiryText(const Timestamp &time)
{
    return time.toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString heroTitle(const MembershipView &view)
{
    // "Premium" replaces only an absent name; a name that is present but empty is used as it is.
    const QString plan = view.membership ? view.membership->planName.value_or(QStringLiteral("Premium"))
                                         : QStringLiteral("Premium");
    if (view.active())
        return QStringLiteral("已开通 ") + plan;
    if (view.expired())
        return plan + QStringLiteral(" 已到期，可继续续费恢复权益");
    if (view.cancelled())
        return plan + QStringLiteral(" 已停用，可重新开通");
    // Reached when the membership is neither active, expired nor cancelled, or when there is none;
    // the title then advertises the selected plan.
    const QString tier = view.tier();
    if (tier == kYearly)
        return QStringLiteral("一次开通，全年保持 Premium 高阶身份");
    if (tier == kQuarterly)
        return QStringLiteral("先升级 1 个季度，立刻体验 Premium 权益");
    return QStringLiteral("解锁更高级的 Premium 身份");
}

QString heroSubtitle(const MembershipView &view)
{
    const std::optional<Timestamp> expireAt = expiry(view);
    // Both dated lines need an end time. Without one, an active or expired membership goes on to
    // the tests below and gets a line without a date.
    if (view.active() && expireAt)
        return QStringLiteral("有效期至 ") + expiryText(*expireAt);
    if (view.expired() && expireAt)
        return QStringLiteral("已于 ") + expiryText(*expireAt) + QStringLiteral(" 到期，续费后可恢复会员徽章和高级权益。");
    if (view.cancelled())
        return QStringLiteral("当前会员已停用，重新开通后可立即恢复 Premium 身份与高级权限。");
    const QString tier = view.tier();
    // A yearly tier can only come from a selected plan, so the dereference holds. A price of 98
    // for 365 days is 0.268 a day and reads "0.27".
    if (tier == kYearly)
        return QStringLiteral("年费方案更适合长期使用，约 ¥") + twoDecimals(pricePerDay(*view.selected))
               + QStringLiteral("/天，权益体验更完整。");
    if (tier == kQuarterly)
        return QStringLiteral("季度方案更灵活，先低门槛升级体验，再决定是否长期持有。");
    return QStringLiteral("会员徽章、更高上传限制、高级贴纸权限、更多会话置顶。");
}

QStringList heroHighlights(const MembershipView &view)
{
    if (view.active()) {
        // active() is true only with a membership, so it can be read directly here. An absent
        // badge and an empty one both lead to the default wording.
        const QString badge = view.membership->badgeLabel.value_or(QString());
        return {badge.isEmpty() ? QStringLiteral("Premium 身份已生效") : badge,
                expiry(view) ? QStringLiteral("到期前权益持续可用") : QStringLiteral("高级权益已解锁"),
                QStringLiteral("支持继续下次续费升级")};
    }
    if (view.expired())
        return {QStringLiteral("会员徽章待恢复"), QStringLiteral("续费后立即恢复权益"), QStringLiteral("历史身份可延续")};
    if (view.cancelled())
        return {QStringLiteral("当前状态已停用"), QStringLiteral("重新开通后即时恢复"), QStringLiteral("高级功能重新解锁")};
    // The length, saving and feature pills below all read the selected plan, so its absence must
    // be handled first.
    if (!view.selected)
        return {QStringLiteral("会员徽章"), QStringLiteral("高级权益"), QStringLiteral("更完整的 Premium 体验")};
    // One to three pills: 365 days with a saving of 20 and some features gives "365 天有效期", "立省
    // ¥20" and the first feature. A missing saving or feature shortens the list instead of leaving
    // an empty pill.
    QStringList pills{QString::number(view.selected->durationDays) + QStringLiteral(" 天有效期")};
    const QString saving = saveText(*view.selected);
    if (!saving.isEmpty())
        pills.append(saving);
    if (!view.selected->features.isEmpty())
        pills.append(view.selected->features.constFirst());
    return pills;
}

// The number of stops varies, five for yearly and three for no tier, so whatever draws the
// gradient must not assume a fixed count.
QList<quint32> heroGradient(const QString &tier)
{
    if (tier == kYearly)
        return {0xFF020202, 0xFF060606, 0xFF100C05, 0xFF1D1506, 0xFF2B1E08};
    if (tier == kQuarterly)
        return PremiumThemeTokens::cardGradient(kQuarterly, 0xFF111827);
    return {0xFF1D4ED8, 0xFF7C3AED, 0xFFEC4899};
}

QString tipTitle(const MembershipView &view)
{
    // Active comes first, as in heroTitle(), so the tip's heading and its items describe the same
    // state when active and expired overlap. tipItems() must keep this order too.
    if (view.active())
        return QStringLiteral("当前会员状态说明");
    if (view.expired())
        return QStringLiteral("续费后可恢复的权益");
    if (view.cancelled())
        return QStringLiteral("重新开通后可恢复的权益");
    return QStringLiteral("开通后你将获得");
}

QStringList tipItems(const MembershipView &view)
{
    if (view.active())
        return {QStringLiteral("当前 Premium 身份已生效，可继续使用高级能力。"),
                QStringLiteral("会员到期前无需重复购买，状态会自动展示。"),
                QStringLiteral("如需长期持有，可在到期前关注续费方案。")};
    if (view.expired())
        return {QStringLiteral("续费后可恢复会员徽章与昵称展示效果。"),
                QStringLiteral("高级贴纸、上传限制等权益会重新开放。"),
                QStringLiteral("购买成功后页面会自动刷新当前状态。")};
    if (view.cancelled())
        return {QStringLiteral("重新开通后可恢复 Premium 身份与高级功能。"),
                QStringLiteral("会员标签、权益入口会按最新状态同步更新。"),
                QStringLiteral("购买成功后无需手动退出登录。")};
    return {QStringLiteral("开通后可获得 Premium 身份标识与更多高级权限。"),
            QStringLiteral("不同套餐适合不同使用周期，可按需求自由选择。"),
            QStringLiteral("支付成功后会自动刷新账号会员状态。")};
}

// Takes only the tier, so the comparison's heading follows the selected plan whatever the
// membership's status is.
QString comparisonTitle(const QString &tier)
{
    if (tier == kYearly)
        return QStringLiteral("年费更适合长期持有");
    if (tier == kQuarterly)
        return QStringLiteral("季费更适合先升级体验");
    return QStringLiteral("按使用周期选择更合适的方案");
}

QString comparisonSubtitle(const QString &tier)
{
    if (tier == kYearly)
        return QStringLiteral("日均成本更低，适合长期稳定使用 Premium 权益。");
    if (tier == kQuarterly)
        return QStringLiteral("门槛更低、切换更灵活，适合先体验再决定。");
    return QStringLiteral("长期使用建议优先看年费，首次升级可以先从季度方案开始。");
}

QString activeCardLine(const MembershipView &view)
{
    // An active membership without an end time gets the undated line.
    if (const std::optional<Timestamp> expireAt = expiry(view))
        return QStringLiteral("有效期至 ") + expiryText(*expireAt) + QStringLiteral("，当前无需重复购买。");
    return QStringLiteral("当前权益已生效，无需重复购买。");
}

QString ctaLabel(const MembershipView &view)
{
    // Without a selected plan the name is empty and the label consists of the action alone.
    const QString name = view.selected ? view.selected->name : QString();
    if (view.expired())
        return QStringLiteral("立即续费 ") + name;
    if (view.cancelled())
        return QStringLiteral("重新开通 ") + name;
    return QStringLiteral("立即开通 ") + name;
}

QString statusFootnote(const MembershipView &view)
{
    if (view.expired())
        return QStringLiteral("续费后立即恢复 Premium 身份与权益");
    if (view.cancelled())
        return QStringLiteral("重新开通后立即恢复会员功能");
    // Also the line for an active membership, since only the expired and cancelled statuses are
    // tested.
    return QStringLiteral("支付成功后将自动刷新会员状态");
}

QString planMarketingLabel(const MembershipPlan &plan, bool topPick)
{
    const QString tier = inferPremiumType(plan);
    // Being the top pick outranks the tier wording, and yearly refines it. A top plan without a
    // tier reads "主推推荐" even if it has a badge; the badge appears only on untiered plans that are
    // not on top.
    if (topPick && tier == kYearly)
        return QStringLiteral("主推 · 最划算");
    if (topPick)
        return QStringLiteral("主推推荐");
    if (tier == kYearly)
        return QStringLiteral("最划算");
    if (tier == kQuarterly)
        return QStringLiteral("灵活升级");
    return plan.badgeLabel.isEmpty() ? QStringLiteral("推荐") : plan.badgeLabel;
}

QString planSupportCopy(const MembershipPlan &plan)
{
    const QString tier = inferPremiumType(plan);
    if (tier == kYearly)
        return QStringLiteral("长期持有更省心，适合重度使用");
    if (tier == kQuarterly)
        return QStringLiteral("先升级体验，预算和权益更平衡");
    // An untiered plan shows its description unchanged, which may be empty.
    return plan.description;
}

// Does not check that the plan is the top one; the card roles offer this text for every card
// beside the topPick flag.
QString topPickReason(const MembershipPlan &plan)
{
    const QString tier = inferPremiumType(plan);
    if (tier == kYearly)
        return QStringLiteral("年费折算日均更低，适合长期稳定使用。");
    if (tier == kQuarterly)
        return QStringLiteral("季度成本更轻，适合先升级体验后再决定。");
    return QStringLiteral("综合权益与价格表现，当前更值得优先选择。");
}

QString priceText(double amount)
{
    // Halves round away from zero, and 29.4 gives "¥29".
    return u'¥' + QString::number(std::llround(amount));
}

QString perDayText(const MembershipPlan &plan)
{
    // 30 for 90 days is 0.333 a day and reads "约 ¥0.33/天". A plan without a length shows its full
    // price here, as pricePerDay() returns it.
    return QStringLiteral("约 ¥") + twoDecimals(pricePerDay(plan)) + QStringLiteral("/天");
}

QString saveText(const MembershipPlan &plan)
{
    const std::int64_t saving = saveAmount(plan);
    // Tests the rounded saving, so a difference of 0.4 gives an empty text rather than "立省 ¥0".
    return saving > 0 ? QStringLiteral("立省 ¥") + QString::number(saving) : QString();
}

} // namespace membership_texts

} // namespace lanmere

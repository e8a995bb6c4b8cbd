/*
 * Runs the membership page: loads the bundle, tracks the selected plan and carries out a purchase.
 * attach() must store the services before a load can start. The loaded bundle and m_selectedId are
 * the source state; refresh() derives m_view and the cards from them and emits changed(), after
 * which the getters read m_view. A successful purchase refetches the user and then reloads the
 * bundle, so the page shows the server's state rather than a local guess.
 */
#include "features/settings/pages/membership_page/membership_view_model.h"

#include <exception>

#include "core/services/api/auth_service.h"
#include "core/state/provider_container.h"
#include "core/theme/premium_theme_tokens.h"
#include "features/settings/pages/membership_page/membership_plan_rules.h"
#include "features/settings/services/membership_service.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

using namespace membership_texts;

const QString MembershipViewModel::kLoadFailed = QStringLiteral("会员信息加载失败");
const QString MembershipViewModel::kLoadFailedRetry = QStringLiteral("会员信息加载失败，请点击重试");
const QString MembershipViewModel::kPurchased = QStringLiteral("会员开通成功");

namespace {

// The load's outer edge: anything thrown on the way becomes the retry text. Every load is
// the user's (the page opening, a pull, a retry, a purchase's refresh): one close behind
// another waits the client's repeat window out rather than being refused.
QCoro::Task<ApiResponse<MembershipBundle>> fetchBundle(std::shared_ptr<MembershipService> service)
{
    // The await sits inside the try so that an exception raised after the suspension is caught as
    // well. The service is taken by value, so the coroutine holds its own share of it while
    // suspended.
    try {
        co_return co_await service->getBundle(GetThrottle::WaitOut);
    } catch (const std::exception &) {
        // Shaped as a failed reply, so the caller handles exceptions and server errors in one
        // branch, and this message becomes the page's error.
        co_return ApiResponse<MembershipBundle>(-1, MembershipViewModel::kLoadFailedRetry);
    }
}

} // namespace

MembershipViewModel::MembershipViewModel(QObject *parent)
    : ViewModel(parent), m_cards([](const MembershipPlanCard &card) { return card.key; }, MembershipPlanCard::roles())
{
    // The first load starts with the page: until it ends only the spinner shows.
    setBusy(true);
}

MembershipViewModel::~MembershipViewModel() = default;

void MembershipViewModel::attach(ProviderContainer &container)
{
    m_service = container.read(membershipServiceProvider);
    m_auth = container.read(authServiceProvider);
    m_snackBar = container.read(appSnackBarProvider);
}

void MembershipViewModel::onInputsReady()
{
    load();
}

void MembershipViewModel::load()
{
    loadThen({});
}

void MembershipViewModel::loadThen(std::function<void()> done)
{
    if (!m_service)
        return;
    // Each load remembers its number. With loads 1 and 2 under way m_loads is 2, so the reply to
    // load 1 does not match and leaves the bundle, error and busy state alone.
    const int load = ++m_loads;
    setBusy(true);
    setError({});
    run(fetchBundle(m_service), [this, load, done = std::move(done)](ApiResponse<MembershipBundle> reply) {
        // A later load owns the page now.
        if (load != m_loads)
            return;
        // A success without data is treated as a failure, because everything below needs the
        // bundle.
        if (reply.isSuccess() && reply.data()) {
            m_bundle = *reply.data();
            // The user's current plan is preselected if it can be matched, otherwise the top plan.
            // This runs on every successful load, so a reload replaces a choice made by hand.
            std::optional<MembershipPlan> initial =
                membership_rules::membershipPlanMatch(m_bundle->membership, m_bundle->plans);
            if (!initial)
                initial = membership_rules::defaultPlan(m_bundle->plans);
            // With no plans there is no selection, which makes purchase() return at once.
            m_selectedId = initial ? std::optional<std::int64_t>(initial->id) : std::nullopt;
        } else {
            // A failed reload also drops the earlier bundle, so the error does not stand beside
            // old plans.
            m_bundle.reset();
            m_selectedId.reset();
            setError(reply.message().isEmpty() ? kLoadFailed : reply.message());
        }
        // The view is rebuilt before busy ends, so the spinner does not give way to the previous
        // content. done runs last and sees the finished state.
        refresh();
        setBusy(false);
        if (done)
            done();
    });
}

void MembershipViewModel::purchase()
{
    // Money moves: one purchase at a time, whatever the button shows.
    if (m_purchasing || !m_service || !m_selectedId)
        return;
    // Set before the request starts, so a second tap is turned away by the test above while the
    // first is still under way.
    setPurchasing(true);
    run(m_service->purchase(*m_selectedId), [this](ApiResponse<> reply) {
        if (!reply.isSuccess()) {
            // A refused purchase leaves the bundle and selection as they were, so the user can try
            // again.
            m_snackBar->plain(reply.message());
            setPurchasing(false);
            return;
        }
        // The user is fetched before the bundle, one after the other, so the account has been
        // asked for again by the time the page is rebuilt.
        run(m_auth->getCurrentUser(), [this] {
            loadThen([this] {
                // loadThen() calls this after a failed reply too: the purchase itself succeeded,
                // so it is confirmed even if the reload was not successful.
                m_snackBar->plain(kPurchased, AppSnackBar::kPlainShownFor);
                setPurchasing(false);
            });
        });
    });
}

void MembershipViewModel::selectPlan(qint64 planId)
{
    if (m_bundle)
        select(planId);
}

void MembershipViewModel::selectPlanType(const QString &tier)
{
    if (!m_bundle)
        return;
    // Picks the tier's first plan in display order; a tier that no plan has leaves the selection
    // unchanged.
    if (const std::optional<MembershipPlan> plan = membership_rules::planForType(tier, m_bundle->plans))
        select(plan->id);
}

void MembershipViewModel::select(std::optional<std::int64_t> planId)
{
    // Tapping the selected plan again rebuilds nothing and emits nothing.
    if (planId == m_selectedId)
        return;
    m_selectedId = planId;
    refresh();
}

void MembershipViewModel::setPurchasing(bool purchasing)
{
    if (purchasing == m_purchasing)
        return;
    m_purchasing = purchasing;
    Q_EMIT purchasingChanged();
}

void MembershipViewModel::refresh()
{
    // Without a bundle the plans, membership and selected plan are all empty, which clears the
    // page after a failed load.
    const QList<MembershipPlan> plans = m_bundle ? m_bundle->plans : QList<MembershipPlan>();
    m_view.membership = m_bundle ? m_bundle->membership : std::nullopt;
    m_view.selected = m_bundle ? membership_rules::selectedPlan(plans, m_selectedId) : std::nullopt;
    // The cards mark the selected plan, so m_view.selected must be set before this. changed()
    // comes last so that its listeners read the new view and cards.
    m_cards.setItems(MembershipPlanCard::of(plans, m_view.selected));
    Q_EMIT changed();
}

QColor MembershipViewModel::accent() const
{
    // Follows the selected plan's tier only, while statusColour() lets an expired or cancelled
    // status override it.
    return QColor::fromRgba(PremiumThemeTokens::accent(tier()));
}

QString MembershipViewModel::statusLabel() const
{
    return membership_texts::statusLabel(m_view);
}

QString MembershipViewModel::statusStyle() const
{
    return membership_texts::statusStyle(m_view);
}

QColor MembershipViewModel::statusColour() const
{
    return QColor::fromRgba(membership_texts::statusColour(m_view));
}

QString MembershipViewModel::heroKey() const
{
    // Joins the values that tell one hero state from another: a yearly plan with an active
    // membership, no status and the plan name "Pro" gives "yearly|1||Pro". Without a membership
    // only "yearly|" remains. The end time is not part of the key, so a change of date alone
    // leaves it the same.
    const std::optional<MembershipInfo> &m = m_view.membership;
    QString key = tier() + u'|';
    if (m)
        key += QString::number(m->active) + u'|' + m->status.value_or(QString()) + u'|' + m->planName.value_or(QString());
    return key;
}

QString MembershipViewModel::heroTitle() const
{
    return membership_texts::heroTitle(m_view);
}

QString MembershipViewModel::heroSubtitle() const
{
    return membership_texts::heroSubtitle(m_view);
}

QStringList MembershipViewModel::heroHighlights() const
{
    return membership_texts::heroHighlights(m_view);
}

QVariantList MembershipViewModel::heroGradient() const
{
    QVariantList colours;
    // The stops are wrapped as QColor because QML would see the raw 0xAARRGGBB values as plain
    // numbers.
    for (const quint32 colour : membership_texts::heroGradient(tier()))
        colours.append(QColor::fromRgba(colour));
    return colours;
}

QString MembershipViewModel::tipTitle() const
{
    return membership_texts::tipTitle(m_view);
}

QStringList MembershipViewModel::tipItems() const
{
    return membership_texts::tipItems(m_view);
}

QString MembershipViewModel::comparisonTitle() const
{
    return membership_texts::comparisonTitle(tier());
}

QString MembershipViewModel::comparisonSubtitle() const
{
    return membership_texts::comparisonSubtitle(tier());
}

QVariantList MembershipViewModel::comparison() const
{
    QVariantList entries;
    if (!m_bundle)
        return entries;
    // Entries have distinct tiers, so at most one is highlighted, and none when the selected plan
    // has no tier.
    const QString selectedTier = tier();
    for (const membership_rules::ComparisonItem &item :
         membership_rules::comparisonItems(membership_rules::orderedPlans(m_bundle->plans))) {
        entries.append(QVariantMap{{QStringLiteral("tier"), item.tier},
                                   {QStringLiteral("title"), item.title},
                                   {QStringLiteral("subtitle"), item.subtitle},
                                   {QStringLiteral("accent"), QColor::fromRgba(PremiumThemeTokens::accent(item.tier))},
                                   {QStringLiteral("highlighted"), item.tier == selectedTier}});
    }
    return entries;
}

QString MembershipViewModel::activeCardLine() const
{
    return membership_texts::activeCardLine(m_view);
}

QString MembershipViewModel::ctaLabel() const
{
    return membership_texts::ctaLabel(m_view);
}

QString MembershipViewModel::statusFootnote() const
{
    return membership_texts::statusFootnote(m_view);
}

} // namespace lanmere

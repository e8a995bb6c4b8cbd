/*
 * Checks the membership rules and texts as plain functions, without a window. Small helpers build
 * plans and memberships; tests pass these to the rules that infer a tier, order plans and pick
 * one, and then to the text functions, which take a MembershipView pairing an optional membership
 * with an optional plan. Many texts depend on the inferred tier, so a change to infersTiers' rules
 * can show up in the later tests as well.
 */
#include <QtTest>

#include "core/theme/premium_theme_tokens.h"
#include "features/settings/pages/membership_page/membership_plan_rules.h"
#include "features/settings/pages/membership_page/membership_texts.h"

using namespace lanmere;
using namespace lanmere::membership_rules;
using namespace lanmere::membership_texts;

namespace {

// An original price of 0 stands for none given. Badge, slug, description and features stay unset,
// so a test adds just the one it is about.
MembershipPlan plan(std::int64_t id, const QString &name, std::int64_t days, double price, double original = 0)
{
    MembershipPlan p;
    p.id = id;
    p.name = name;
    p.durationDays = days;
    p.price = price;
    p.originalPrice = original;
    return p;
}

QList<std::int64_t> ids(const QList<MembershipPlan> &plans)
{
    QList<std::int64_t> list;
    for (const MembershipPlan &p : plans)
        list.append(p.id);
    return list;
}

// An empty status leaves the field at its default instead of storing an empty string.
MembershipInfo membership(bool active, const QString &status = {}, std::optional<Timestamp> expireAt = std::nullopt)
{
    MembershipInfo m;
    m.active = active;
    if (!status.isEmpty())
        m.status = status;
    m.expireAt = expireAt;
    return m;
}

} // namespace

// Needed so that MembershipInfo can be a column of the test data and be fetched again; the macro
// has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(lanmere::MembershipInfo)

class TestMembershipRules : public QObject
{
    Q_OBJECT

private slots:
    void infersTiers_data();
    void infersTiers();
    void pricesAndSavings();
    void ordersPlans();
    void picksPlans();
    void comparisonFollowsTiers();
    void statusTexts_data();
    void statusTexts();
    void selectionTexts();
    void planCardTexts();
};

void TestMembershipRules::infersTiers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<qint64>("days");
    QTest::addColumn<QString>("tier");
    // The text is looked at before the duration: 30 days alone would give no tier, but the name
    // makes it yearly.
    QTest::newRow("年 before the length") << "连续包年" << "" << qint64(30) << "yearly";
    QTest::newRow("365-day Gold") << "Gold" << "" << qint64(365) << "yearly";
    QTest::newRow("90-day Silver") << "Silver" << "" << qint64(90) << "quarterly";
    QTest::newRow("30-day Monthly") << "Monthly" << "" << qint64(30) << "";
    // Ten days is too short for any tier, so in the rows with this length the text alone decides.
    // This one shows that letter case does not matter.
    QTest::newRow("YEAR in capitals") << "BEST YEAR" << "" << qint64(10) << "yearly";
    // Yearly is tried before quarterly across name and badge together: 年 in the badge beats 季 in
    // the name.
    QTest::newRow("年 and 季") << "季度" << "年卡" << qint64(10) << "yearly";
    QTest::newRow("quarter in the badge") << "Plus" << "Quarterly" << qint64(10) << "quarterly";
    // The duration limits are lower than the full terms: 300 days already counts as yearly, while
    // 79 days is still too short for quarterly.
    QTest::newRow("300 days") << "Plus" << "" << qint64(300) << "yearly";
    QTest::newRow("79 days") << "Plus" << "" << qint64(79) << "";
}

void TestMembershipRules::infersTiers()
{
    QFETCH(QString, name);
    QFETCH(QString, badge);
    QFETCH(qint64, days);
    QFETCH(QString, tier);
    MembershipPlan p = plan(1, name, days, 10);
    p.badgeLabel = badge;
    QCOMPARE(inferPremiumType(p), tier);
    // A null plan is accepted and has no tier, which lets callers pass on a missing selection.
    QCOMPARE(inferPremiumType(nullptr), QString());
}

void TestMembershipRules::pricesAndSavings()
{
    // 29.5 - 10 = 19.5 is rounded to 20. An original price equal to or below the price gives 0,
    // never a negative saving.
    QCOMPARE(saveAmount(plan(1, "a", 30, 10, 29.5)), 20);
    QCOMPARE(saveAmount(plan(1, "a", 30, 10, 10)), 0);
    QCOMPARE(saveAmount(plan(1, "a", 30, 10, 5)), 0);
    QCOMPARE(perDayText(plan(1, "a", 0, 12)), QStringLiteral("约 ¥12.00/天"));
    QCOMPARE(perDayText(plan(1, "a", 365, 198)), QStringLiteral("约 ¥0.54/天"));
    QCOMPARE(priceText(29.5), QStringLiteral("¥30"));
    QCOMPARE(priceText(29.4), QStringLiteral("¥29"));
    QCOMPARE(saveText(plan(1, "a", 30, 10, 29.5)), QStringLiteral("立省 ¥20"));
    // Without a saving the text is empty rather than a saving of 0.
    QCOMPARE(saveText(plan(1, "a", 30, 10, 10)), QString());
}

void TestMembershipRules::ordersPlans()
{
    const MembershipPlan q = plan(1, "Q", 90, 30);
    const MembershipPlan a = plan(2, "A", 365, 100, 130);
    const MembershipPlan b = plan(3, "B", 365, 90, 120);
    const MembershipPlan c = plan(4, "C", 730, 200);
    const QList<MembershipPlan> reply{q, a, b, c};
    // Yearly plans come first. Plans 3 and 2 both save 30, so the lower price of 90 puts 3 ahead
    // of 2; plan 4 saves nothing and follows them despite its longer term. The quarterly plan 1 is
    // last.
    QCOMPARE(ids(orderedPlans(reply)), (QList<std::int64_t>{3, 2, 4, 1}));
    QCOMPARE(ids(reply), (QList<std::int64_t>{1, 2, 3, 4})); // the input is left as it came

    // Equal under every key: reply order stays.
    const QList<MembershipPlan> twins{plan(8, "M", 30, 9), plan(9, "M", 30, 9), plan(7, "M", 30, 9)};
    QCOMPARE(ids(orderedPlans(twins)), (QList<std::int64_t>{8, 9, 7}));
}

void TestMembershipRules::picksPlans()
{
    const QList<MembershipPlan> none;
    // With no plans there is nothing to fall back to, so each picker returns an empty result that
    // must be tested before use.
    QVERIFY(!defaultPlan(none));
    QVERIFY(!selectedPlan(none, 3));
    QVERIFY(!isTopPick(plan(1, "a", 1, 1), none));
    QVERIFY(!membershipPlanMatch(membership(true), none));

    MembershipPlan gold = plan(5, "Gold", 365, 100);
    gold.slug = QStringLiteral("gold");
    const QList<MembershipPlan> plans{plan(1, "Monthly", 30, 10), plan(2, "Silver", 90, 25), gold, plan(6, "Silver", 90, 20)};
    QCOMPARE(defaultPlan(plans)->id, 5);
    QVERIFY(isTopPick(gold, plans));
    QVERIFY(!isTopPick(plans[0], plans));
    QCOMPARE(selectedPlan(plans, 2)->id, 2);
    // An id that is not in the list, or no id at all, falls back to the default plan.
    QCOMPARE(selectedPlan(plans, 99)->id, 5);
    QCOMPARE(selectedPlan(plans, std::nullopt)->id, 5);

    MembershipInfo m = membership(true);
    QVERIFY(!membershipPlanMatch(std::nullopt, plans));
    // Unlike selectedPlan, matching has no fallback: a membership that names no plan matches none.
    QVERIFY(!membershipPlanMatch(m, plans));
    // The plan id is tried first, but 42 is not in the list, so the premium type decides and finds
    // plan 5.
    m.planId = 42;
    m.premiumType = QStringLiteral("gold");
    QCOMPARE(membershipPlanMatch(m, plans)->id, 5);
    // The premium type still says gold, yet a plan id that does exist takes precedence.
    m.planId = 6;
    QCOMPARE(membershipPlanMatch(m, plans)->id, 6);
    // With the id and type cleared, the plan name is the last key tried. Two plans are called
    // Silver.
    m.planId.reset();
    m.premiumType = QString();
    m.planName = QStringLiteral("Silver");
    QCOMPARE(membershipPlanMatch(m, plans)->id, 2); // reply order, not display order

    // Two quarterly plans: the tier picks the first in display order (the cheaper one).
    QCOMPARE(planForType(kQuarterly, plans)->id, 6);
    QCOMPARE(planForType(kYearly, plans)->id, 5);
    // A tier without a plan gives nothing; no plan of another tier is offered instead.
    QVERIFY(!planForType(kYearly, {plans[0]}));
}

void TestMembershipRules::comparisonFollowsTiers()
{
    QVERIFY(comparisonItems({}).isEmpty());
    // A plan without a tier adds no entry, so a list of such plans leaves the comparison empty.
    QVERIFY(comparisonItems({plan(1, "Monthly", 30, 10)}).isEmpty());
    const QList<ComparisonItem> both = comparisonItems({plan(2, "Silver", 90, 25), plan(5, "Gold", 365, 100)});
    QCOMPARE(both.size(), 2);
    // Yearly leads although the quarterly plan came first in the input.
    QCOMPARE(both[0], (ComparisonItem{kYearly, QStringLiteral("年费"), QStringLiteral("更省 · 适合长期使用")}));
    QCOMPARE(both[1].tier, kQuarterly);
    QCOMPARE(comparisonItems({plan(2, "Silver", 90, 25)}).constFirst().title, QStringLiteral("季费"));
}

void TestMembershipRules::statusTexts_data()
{
    // The text carries no zone and is read as local time, so the expected strings show the same
    // digits on a machine in any time zone.
    const Timestamp expiry = *Timestamp::parseIso8601("2025-06-30T08:09:10"); // local wall clock
    QTest::addColumn<MembershipInfo>("info");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QStringList>("highlights");
    // Checked for inactive rows too, since the line depends on the expiry alone: with one it names
    // the date, without one it uses the fixed sentence.
    QTest::addColumn<QString>("activeLine");

    MembershipInfo activeExpired = membership(true, "expired", expiry);
    activeExpired.planName = QStringLiteral("年度会员");
    QTest::newRow("active, status expired")
        << activeExpired << "ACTIVE" << "warning" << "已开通 年度会员" << "有效期至 2025-06-30 08:09:10"
        << QStringList{"Premium 身份已生效", "到期前权益持续可用", "支持继续下次续费升级"}
        << "有效期至 2025-06-30 08:09:10，当前无需重复购买。";
    MembershipInfo activeOpen = membership(true);
    // The membership's badge text takes the first highlight, where the row above shows the general
    // phrase.
    activeOpen.badgeLabel = QStringLiteral("PRO");
    QTest::newRow("active without expiry")
        << activeOpen << "ACTIVE" << "yearly" << "已开通 Premium"
        << "年费方案更适合长期使用，约 ¥0.27/天，权益体验更完整。"
        << QStringList{"PRO", "高级权益已解锁", "支持继续下次续费升级"} << "当前权益已生效，无需重复购买。";
    QTest::newRow("expired")
        << membership(false, "expired", expiry) << "EXPIRED" << "warning" << "Premium 已到期，可继续续费恢复权益"
        << "已于 2025-06-30 08:09:10 到期，续费后可恢复会员徽章和高级权益。"
        << QStringList{"会员徽章待恢复", "续费后立即恢复权益", "历史身份可延续"}
        << "有效期至 2025-06-30 08:09:10，当前无需重复购买。";
    QTest::newRow("cancelled")
        << membership(false, "cancelled") << "CANCELLED" << "neutral" << "Premium 已停用，可重新开通"
        << "当前会员已停用，重新开通后可立即恢复 Premium 身份与高级权限。"
        << QStringList{"当前状态已停用", "重新开通后即时恢复", "高级功能重新解锁"} << "当前权益已生效，无需重复购买。";
    // Highlights are built from the plan in statusTexts: its 365 days, the saving of 128 - 98 =
    // 30, and its first feature. The second feature no longer fits among the three.
    QTest::newRow("none yet")
        << membership(false) << "UPGRADE" << "yearly" << "一次开通，全年保持 Premium 高阶身份"
        << "年费方案更适合长期使用，约 ¥0.27/天，权益体验更完整。"
        << QStringList{"365 天有效期", "立省 ¥30", "专属徽章"} << "当前权益已生效，无需重复购买。";
}

void TestMembershipRules::statusTexts()
{
    QFETCH(MembershipInfo, info);
    // Every row is shown against this same yearly plan, so differences between rows come from the
    // membership alone. Its 98 over 365 days gives the 0.27 in the subtitles.
    MembershipPlan yearly = plan(5, "Gold", 365, 98, 128);
    yearly.features = {QStringLiteral("专属徽章"), QStringLiteral("高级贴纸")};
    const MembershipView view{info, yearly};
    QTEST(statusLabel(view), "label");
    QTEST(statusStyle(view), "style");
    QTEST(heroTitle(view), "title");
    QTEST(heroSubtitle(view), "subtitle");
    QTEST(heroHighlights(view), "highlights");
    QTEST(activeCardLine(view), "activeLine");
}

void TestMembershipRules::selectionTexts()
{
    // Neither membership nor plan: each text needs a general form that mentions no price, term or
    // tier.
    const MembershipView nothing;
    QCOMPARE(heroTitle(nothing), QStringLiteral("解锁更高级的 Premium 身份"));
    QCOMPARE(heroSubtitle(nothing), QStringLiteral("会员徽章、更高上传限制、高级贴纸权限、更多会话置顶。"));
    QCOMPARE(heroHighlights(nothing), (QStringList{"会员徽章", "高级权益", "更完整的 Premium 体验"}));
    QCOMPARE(heroGradient(QString()), (QList<quint32>{0xFF1D4ED8, 0xFF7C3AED, 0xFFEC4899}));
    QCOMPARE(statusColour(nothing), PremiumThemeTokens::accent(QString()));

    const MembershipView quarterly{std::nullopt, plan(2, "Silver", 90, 25)};
    QCOMPARE(heroTitle(quarterly), QStringLiteral("先升级 1 个季度，立刻体验 Premium 权益"));
    // This plan has no original price and no features, so the saving and feature highlights drop
    // out and the term remains alone.
    QCOMPARE(heroHighlights(quarterly), QStringList{"90 天有效期"});
    QCOMPARE(tipTitle(quarterly), QStringLiteral("开通后你将获得"));
    QCOMPARE(comparisonTitle(kQuarterly), QStringLiteral("季费更适合先升级体验"));
    QCOMPARE(ctaLabel(quarterly), QStringLiteral("立即开通 Silver"));
    QCOMPARE(statusFootnote(quarterly), QStringLiteral("支付成功后将自动刷新会员状态"));

    // The membership's status picks the verb on the button, renew for expired and reopen for
    // cancelled, while the name after it is the selected plan's.
    const MembershipView renew{membership(false, "expired"), plan(2, "Silver", 90, 25)};
    QCOMPARE(ctaLabel(renew), QStringLiteral("立即续费 Silver"));
    // Colours are ARGB with full opacity in the top byte. The page test expects the same amber on
    // the active card of an expired status.
    QCOMPARE(statusColour(renew), 0xFFF59E0Bu);
    QCOMPARE(tipTitle(renew), QStringLiteral("续费后可恢复的权益"));
    const MembershipView reopen{membership(false, "cancelled"), plan(2, "Silver", 90, 25)};
    QCOMPARE(ctaLabel(reopen), QStringLiteral("重新开通 Silver"));
    QCOMPARE(statusFootnote(reopen), QStringLiteral("重新开通后立即恢复会员功能"));
    QCOMPARE(statusColour(reopen), 0xFF64748Bu);
}

void TestMembershipRules::planCardTexts()
{
    MembershipPlan plain = plan(1, "Monthly", 30, 10);
    // The label has an order of precedence: a general word when nothing is set, the plan's own
    // badge over that, and the top-pick wording over the badge.
    QCOMPARE(planMarketingLabel(plain, false), QStringLiteral("推荐"));
    plain.badgeLabel = QStringLiteral("新人");
    QCOMPARE(planMarketingLabel(plain, false), QStringLiteral("新人"));
    QCOMPARE(planMarketingLabel(plain, true), QStringLiteral("主推推荐"));
    plain.description = QStringLiteral("按月付费");
    // A description given with the plan is used as it stands; the plans below have none and get
    // the copy of their tier.
    QCOMPARE(planSupportCopy(plain), QStringLiteral("按月付费"));
    QCOMPARE(topPickReason(plain), QStringLiteral("综合权益与价格表现，当前更值得优先选择。"));

    const MembershipPlan gold = plan(5, "Gold", 365, 98);
    QCOMPARE(planMarketingLabel(gold, true), QStringLiteral("主推 · 最划算"));
    // The tier supplies the label here because the plan has no badge of its own.
    QCOMPARE(planMarketingLabel(gold, false), QStringLiteral("最划算"));
    QCOMPARE(planSupportCopy(gold), QStringLiteral("长期持有更省心，适合重度使用"));
    const MembershipPlan silver = plan(2, "Silver", 90, 25);
    QCOMPARE(planMarketingLabel(silver, false), QStringLiteral("灵活升级"));
    QCOMPARE(topPickReason(silver), QStringLiteral("季度成本更轻，适合先升级体验后再决定。"));
}

QTEST_GUILESS_MAIN(TestMembershipRules)
#include "tst_membership_rules.moc"

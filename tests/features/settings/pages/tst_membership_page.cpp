/*
 * Runs the membership page against a fake backend and checks what it shows for each membership
 * state, how loading, failure and retry look, and how a purchase proceeds. Routes are set on the
 * backend first, then the page is opened and asks for its bundle of membership and plans while
 * loading. Replies can be delayed on the fixture's clock, so a test advances that clock and
 * settles to step from one stage to the next. State is read both from the view model and from the
 * items on screen, and request counts show what was, or was not, sent.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "features/settings/pages/membership_page/membership_view_model.h"
#include "shared/utils/snackbar_utils.h"
#include "support/screen_fixture.h"
#include "support/snack_bar_texts.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// These paths serve both for setting routes and for counting requests, so the two cannot drift
// apart.
const QString kBundlePath = QStringLiteral("/api/v1/wallet/membership");
const QString kPurchasePath = QStringLiteral("/api/v1/wallet/membership/purchase");

// Reply order: monthly, quarterly, yearly, a second quarterly. Display order: yearly (3),
// then the quarterly plans by saving (4 saves 10), then monthly.
const char *const kPlans = R"([
  {"id": 1, "name": "月度会员", "slug": "monthly", "duration_days": 30, "price": 12, "description": "按月开通，随时续费"},
  {"id": 2, "name": "季度会员", "slug": "quarter", "duration_days": 90, "price": 30, "features": ["专属徽章"]},
  {"id": 3, "name": "年度会员", "slug": "year", "duration_days": 365, "price": 98, "original_price": 128,
   "features": ["专属徽章", "高级贴纸", "更高上传限制", "更多会话置顶"]},
  {"id": 4, "name": "季度会员 Plus", "duration_days": 90, "price": 35, "original_price": 45}
])";

// The membership argument is raw JSON text, so "null" means no membership and not a string. Both
// placeholders are filled by one arg call, which does not look for placeholders inside the
// inserted texts. Malformed JSON makes boost::json::parse throw.
FakeReply bundle(const QString &membership, const char *plans = kPlans)
{
    const QString data = QStringLiteral(R"({"membership": %1, "plans": %2})").arg(membership, QString::fromUtf8(plans));
    return FakeReply::envelope(0, "ok", boost::json::parse(data.toStdString()));
}

// The page over the fake backend, tall enough that its whole list is on screen.
struct MembershipScreen
{
    // Has to stay ahead of bars, which is initialized from screen.container and gives up its host
    // before the container is destroyed.
    ScreenFixture screen{QSize(560, 1500)};
    std::shared_ptr<AppSnackBar> bars = screen.container.read(appSnackBarProvider);

    MembershipScreen() { bars->addHost(); }
    ~MembershipScreen() { bars->removeHost(); }

    // The route is set before the page loads because loading already sends the first request.
    bool open(FakeReply reply)
    {
        screen.backend.setRoute("GET", kBundlePath, std::move(reply));
        return openAsRouted();
    }
    // Used directly by a test that has set routes of its own, for example a list of successive
    // replies; open would replace them with a single one.
    bool openAsRouted()
    {
        if (!screen.load(QStringLiteral("Lanmere.Settings"), QStringLiteral("MembershipPage")))
            return false;
        screen.settle();
        return true;
    }
    // Looked up afresh on each call and belonging to the page's object tree, so the pointer must
    // not be kept or asked for once the page is unloaded. The helpers below use it without a null
    // check and need a loaded page.
    MembershipViewModel *model() const { return screen.page()->findChild<MembershipViewModel *>(); }
    bool shows(const QString &text) const { return screen.findText(text) != nullptr; }
    // A missing item counts as not visible, so callers can ask about cards the page may not have
    // created.
    bool visible(const char *name) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(name));
        return item && item->isVisible();
    }
    // Collects each selected card instead of stopping at the first, so two cards selected at once
    // would fail the comparison.
    QList<qint64> selected() const
    {
        QList<qint64> ids;
        for (const MembershipPlanCard &card : model()->shownCards())
            if (card.selected)
                ids.append(card.plan.id);
        return ids;
    }
    QList<qint64> order() const
    {
        QList<qint64> ids;
        for (const MembershipPlanCard &card : model()->shownCards())
            ids.append(card.plan.id);
        return ids;
    }
    // The qualification is needed: inside the struct the member's own name hides the free
    // function.
    QStringList barTexts() const { return testing::barTexts(*bars, false); }
    QString purchaseLabel() const
    {
        return screen.find(QStringLiteral("membershipPurchaseLabel"))->property("text").toString();
    }
    void grab(const QString &name)
    {
        screen.movePointerAway();
        screen.grabBothThemes(name);
    }
    // The joined names become the failure message. QVERIFY2 returns from this helper only, so a
    // failure is recorded while the calling test runs on.
    void checkKeyboardAccess()
    {
        QVERIFY2(screen.unnamedFocusables().isEmpty(), qPrintable(screen.unnamedFocusables().join(u',')));
    }
};

} // namespace

class TestMembershipPage : public QObject
{
    Q_OBJECT

private slots:
    void showsEachMembership_data();
    void showsEachMembership();
    void showsTheSpinnerWhileLoading();
    void failedLoadsOfferARetry_data();
    void failedLoadsOfferARetry();
    void selectsPlansAndTiers();
    void purchaseRefreshesThenConfirms();
    void refusedPurchaseKeepsThePage();
    void repliesAfterClosingChangeNothing();
};

void TestMembershipPage::showsEachMembership_data()
{
    QTest::addColumn<QString>("membership");
    QTest::addColumn<QString>("plans");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("heroTitle");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("cards"); // which of the bottom cards show
    // Zero stands for no selected card; showsEachMembership turns it into an empty list.
    QTest::addColumn<qint64>("selectedId");

    const QString plans = QString::fromUtf8(kPlans);
    // Without a membership the yearly plan is preselected. Its texts follow from the plan: 128 -
    // 98 = 30 saved, and 98 / 365 = 0.268, shown as 0.27 a day.
    QTest::newRow("yearly selection") << "null" << plans << "UPGRADE" << "一次开通，全年保持 Premium 高阶身份"
                                      << QStringList{"主推 · 最划算", "当前主推方案", "立省 ¥30", "¥98", "约 ¥0.27/天",
                                                     "¥128", "立即开通 年度会员", "年费更适合长期持有"}
                                      << QStringList{"membershipPurchase", "membershipFootnote"} << qint64(3);
    // An inactive membership still steers the selection: plan_id 2 wins over the yearly default,
    // and the hero title follows the quarterly tier.
    QTest::newRow("quarterly selection")
        << R"({"active": false, "plan_id": 2})" << plans << "UPGRADE" << "先升级 1 个季度，立刻体验 Premium 权益"
        << QStringList{"立即开通 季度会员", "季度方案更灵活，先低门槛升级体验，再决定是否长期持有。", "90 天有效期"}
        << QStringList{"membershipPurchase", "membershipFootnote"} << qint64(2);
    // The premium type matches the slug of plan 1. A 30-day plan has no tier, so the hero title is
    // the general one and the plan's own description is shown.
    QTest::newRow("untiered selection")
        << R"({"active": false, "premium_type": "monthly"})" << plans << "UPGRADE" << "解锁更高级的 Premium 身份"
        << QStringList{"立即开通 月度会员", "按月开通，随时续费", "30 天有效期", "按使用周期选择更合适的方案"}
        << QStringList{"membershipPurchase", "membershipFootnote"} << qint64(1);
    // The two fields disagree on purpose: the active flag decides the label and which card shows,
    // while the status still decides the look.
    QTest::newRow("active, status expired")
        << R"({"active": true, "status": "expired", "plan_id": 3, "plan_name": "年度会员", "expire_at": "2025-06-30T08:09:10"})"
        << plans << "ACTIVE" << "已开通 年度会员"
        << QStringList{"有效期至 2025-06-30 08:09:10", "当前会员已生效", "有效期至 2025-06-30 08:09:10，当前无需重复购买。"}
        << QStringList{"membershipActive"} << qint64(3);
    // With no expiry to report, the subtitle falls back to the copy for the plan's tier, the same
    // sentence as in the quarterly row.
    QTest::newRow("active without expiry")
        << R"({"active": true, "plan_name": "季度会员", "plan_id": 2})" << plans << "ACTIVE" << "已开通 季度会员"
        << QStringList{"季度方案更灵活，先低门槛升级体验，再决定是否长期持有。", "高级权益已解锁", "当前权益已生效，无需重复购买。"}
        << QStringList{"membershipActive"} << qint64(2);
    // No plan_name is given, so the hero title says Premium, whereas the button takes its name
    // from the selected plan 4.
    QTest::newRow("expired") << R"({"active": false, "status": "expired", "plan_id": 4, "expire_at": "2024-01-02T03:04:05"})"
                             << plans << "EXPIRED" << "Premium 已到期，可继续续费恢复权益"
                             << QStringList{"已于 2024-01-02 03:04:05 到期，续费后可恢复会员徽章和高级权益。", "立即续费 季度会员 Plus",
                                            "续费后立即恢复 Premium 身份与权益"}
                             << QStringList{"membershipPurchase", "membershipFootnote"} << qint64(4);
    // No plan_id here; the membership carries just a plan name, and the hero title opens with it.
    QTest::newRow("cancelled") << R"({"active": false, "status": "cancelled", "plan_name": "年度会员"})" << plans
                               << "CANCELLED" << "年度会员 已停用，可重新开通"
                               << QStringList{"重新开通 年度会员", "重新开通后立即恢复会员功能", "当前状态已停用"}
                               << QStringList{"membershipPurchase", "membershipFootnote"} << qint64(3);
    // A single plan with overlong name, badge, description and feature. The text checks are few
    // because the picture taken at the end shows whether the layout holds.
    const QString longName = QStringLiteral("超长名称的尊享会员套餐，名字长到一行放不下也不该挤掉右边的标签");
    QTest::newRow("long texts")
        << "null"
        << QStringLiteral(R"([{"id": 9, "name": "%1", "duration_days": 30, "price": 12, "badge_label": "一个很长很长的徽章文字",
              "description": "这是一段很长的套餐说明，用来看看卡片在文字很多的时候是否依旧整齐，不会溢出，也不会压住价格。",
              "features": ["一项名字非常非常非常长的权益，长到胶囊里放不下", "短"]}])").arg(longName)
        << "UPGRADE" << "解锁更高级的 Premium 身份" << QStringList{QStringLiteral("立即开通 ") + longName}
        << QStringList{"membershipPurchase", "membershipFootnote"} << qint64(9);
    // An empty plan list takes precedence over the active state: the notice about missing plans
    // replaces the active card, although the label still says ACTIVE.
    QTest::newRow("active without plans") << R"({"active": true})" << "[]" << "ACTIVE" << "已开通 Premium"
                                          << QStringList{"当前暂无可购买套餐", "套餐正在配置中，请稍后下拉刷新或联系管理员处理。"}
                                          << QStringList{"membershipNoPlans"} << qint64(0);
}

void TestMembershipPage::showsEachMembership()
{
    QFETCH(QString, membership);
    QFETCH(QString, plans);
    QFETCH(QString, status);
    QFETCH(QString, heroTitle);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, cards);
    QFETCH(qint64, selectedId);

    MembershipScreen s;
    // The temporary byte array lives until the whole expression ends, and bundle has copied the
    // text into its own string by then.
    QVERIFY(s.open(bundle(membership, plans.toUtf8().constData())));
    QVERIFY(!s.visible("membershipLoading"));
    QVERIFY(s.shows(QStringLiteral("Premium 会员")));
    QVERIFY(s.shows(status));
    QVERIFY(s.shows(heroTitle));
    for (const QString &text : shown)
        QVERIFY2(s.shows(text), qPrintable(text));
    // All four cards are compared in both directions, so a card that shows when it should not
    // fails just like a missing one.
    for (const char *card : {"membershipPurchase", "membershipFootnote", "membershipActive", "membershipNoPlans"})
        QCOMPARE(s.visible(card), cards.contains(QString::fromLatin1(card)));
    QCOMPARE(s.selected(), selectedId ? QList<qint64>{selectedId} : QList<qint64>{});
    // The expected order belongs to the shared plan list, so rows that bring their own plans skip
    // it.
    if (plans == QString::fromUtf8(kPlans))
        QCOMPARE(s.order(), (QList<qint64>{3, 4, 2, 1}));
    s.checkKeyboardAccess();

    // An active membership whose status says expired keeps the warning look.
    if (QString::fromLatin1(QTest::currentDataTag()) == u"active, status expired") {
        QCOMPARE(s.model()->statusStyle(), QStringLiteral("warning"));
        QCOMPARE(s.screen.find(QStringLiteral("membershipActive"))->property("glyphColor").value<QColor>(),
                 QColor(0xF5, 0x9E, 0x0B));
    }
    // Turns the row's tag into a file name: "active, status expired" first becomes
    // "active,_status_expired" and then "active_status_expired". Tags must stay distinct or
    // pictures would share a name.
    QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_').remove(u',');
    s.grab(QStringLiteral("membership_") + name);
}

void TestMembershipPage::showsTheSpinnerWhileLoading()
{
    MembershipScreen s;
    // The reply is held back for a second of the fixture's clock, which keeps the page in its
    // loading state until the advance below.
    QVERIFY(s.open(bundle("null").after(1s)));
    QVERIFY(s.visible("membershipLoading"));
    QVERIFY(!s.visible("membershipList"));
    QVERIFY(!s.visible("membershipError"));
    s.grab(QStringLiteral("membership_loading"));
    s.screen.clock.advance(1s);
    s.screen.settle();
    QVERIFY(!s.visible("membershipLoading"));
    QVERIFY(s.visible("membershipList"));
}

void TestMembershipPage::failedLoadsOfferARetry_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("text");
    // The first two rows differ in the message alone: an empty one is replaced by the page's
    // general text, any other is shown as the server sent it.
    QTest::newRow("refused without message") << FakeReply::envelope(5001, "") << "会员信息加载失败";
    QTest::newRow("refused with message") << FakeReply::envelope(5001, "会员服务维护中") << "会员服务维护中";
    // The envelope reports success, but plans is a string instead of a list, so reading the bundle
    // fails and gives the unknown-error text.
    QTest::newRow("unreadable bundle") << FakeReply::envelope(0, "ok", boost::json::parse(R"({"plans": "x"})"))
                                       << "发生未知错误";
    // An empty expected text means the wording is not compared; the test then asks only that there
    // is some error.
    QTest::newRow("server error") << FakeReply::jsonText("{}", 500) << "";
}

void TestMembershipPage::failedLoadsOfferARetry()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, text);
    MembershipScreen s;
    QVERIFY(s.open(reply));
    QVERIFY(s.visible("membershipError"));
    QVERIFY(s.shows(QStringLiteral("会员页加载失败")));
    QVERIFY(!s.model()->error().isEmpty());
    if (!text.isEmpty())
        QCOMPARE(s.model()->error(), text);
    QVERIFY(!s.visible("membershipList"));
    s.checkKeyboardAccess();
    if (QString::fromLatin1(QTest::currentDataTag()) == u"refused with message")
        s.grab(QStringLiteral("membership_error"));

    // The good reply is put in place before the click, so the retry finds it.
    s.screen.backend.setRoute("GET", kBundlePath, bundle("null"));
    QVERIFY(s.screen.click(QStringLiteral("membershipRetry")));
    s.screen.settle();
    // A retry at once waits out the client's repeat window rather than being refused.
    QVERIFY(s.visible("membershipLoading"));
    s.screen.clock.advance(300ms);
    s.screen.settle();
    QVERIFY(!s.visible("membershipError"));
    QVERIFY(s.visible("membershipList"));
    QCOMPARE(s.selected(), QList<qint64>{3});
    // The failed load and one retry; waiting out the window adds no further request.
    QCOMPARE(s.screen.backend.requestCount(kBundlePath), 2);
}

void TestMembershipPage::selectsPlansAndTiers()
{
    MembershipScreen s;
    QVERIFY(s.open(bundle("null")));
    QVERIFY(s.screen.click(QStringLiteral("membershipPlan_2")));
    QCOMPARE(s.selected(), QList<qint64>{2});
    QCOMPARE(s.model()->tier(), QStringLiteral("quarterly"));
    // The model is read at once above, while the label on screen is polled because no settle comes
    // in between.
    QTRY_COMPARE(s.purchaseLabel(), QStringLiteral("立即开通 季度会员"));
    QVERIFY(s.shows(QStringLiteral("季费更适合先升级体验")));

    // The quarterly entry picks the first quarterly plan in display order, not the selected one.
    QVERIFY(s.screen.click(QStringLiteral("membershipCompare_quarterly")));
    QCOMPARE(s.selected(), QList<qint64>{4});
    QVERIFY(s.screen.click(QStringLiteral("membershipCompare_yearly")));
    QCOMPARE(s.selected(), QList<qint64>{3});
    QVERIFY(s.screen.click(QStringLiteral("membershipPlan_1")));
    // Plan 1 runs 30 days and belongs to no tier, so selecting it clears the one left by the
    // yearly entry.
    QCOMPARE(s.model()->tier(), QString());
    s.grab(QStringLiteral("membership_untiered_selected"));
    // Selecting cards and tiers is purely local; only the purchase button may send this request.
    QVERIFY(s.screen.backend.expectNoRequest(kPurchasePath));
}

void TestMembershipPage::purchaseRefreshesThenConfirms()
{
    MembershipScreen s;
    // Replies are served in turn: the first answers the initial load, the second the refresh after
    // the purchase, where plan 4 has become active.
    s.screen.backend.setRoute("GET", kBundlePath,
                              QList<FakeReply>{bundle("null"), bundle(R"({"active": true, "plan_id": 4})").after(500ms)});
    s.screen.backend.setRoute("POST", kPurchasePath, FakeReply::envelope(0, "ok").after(1s));
    QVERIFY(s.openAsRouted());
    QVERIFY(s.screen.click(QStringLiteral("membershipPlan_4")));

    QVERIFY(s.screen.click(QStringLiteral("membershipPurchase")));
    // Calls the model directly because the button is disabled during a purchase. The request count
    // of 1 below shows that the second call was dropped.
    s.model()->purchase(); // a second press while the first runs
    s.screen.settle();
    QCOMPARE(s.purchaseLabel(), QStringLiteral("开通中..."));
    QVERIFY(!s.screen.find(QStringLiteral("membershipPurchase"))->isEnabled());
    s.grab(QStringLiteral("membership_purchasing"));

    // Releases the purchase reply, which starts the refresh; that reply takes another 500 ms.
    s.screen.clock.advance(1s);
    s.screen.settle();
    // The refresh runs behind the spinner, the purchase still under way.
    QVERIFY(s.visible("membershipLoading"));
    QVERIFY(s.model()->purchasing());
    // Success is not announced yet: the confirmation has to wait until the refreshed membership
    // has arrived.
    QVERIFY(s.barTexts().isEmpty());

    s.screen.clock.advance(500ms);
    s.screen.settle();
    QVERIFY(!s.visible("membershipLoading"));
    QVERIFY(!s.model()->purchasing());
    QCOMPARE(s.selected(), QList<qint64>{4});
    QVERIFY(s.visible("membershipActive"));
    QCOMPARE(s.barTexts(), QStringList{"会员开通成功"});
    QCOMPARE(s.screen.backend.requestCount(kPurchasePath), 1);
    // Compared byte for byte, so the body must hold the plan's id and nothing else.
    QCOMPARE(s.screen.backend.requestsTo(kPurchasePath).constFirst().body, QByteArray(R"({"plan_id":4})"));
    // A successful purchase also leads to one request for the user's own data.
    QCOMPARE(s.screen.backend.requestCount(QStringLiteral("/api/v1/user/me")), 1);

    // Brackets the bar's display time: still there 3.9 s after appearing, gone at 4.1 s.
    s.screen.clock.advance(3900ms);
    QCOMPARE(s.barTexts(), QStringList{"会员开通成功"});
    s.screen.clock.advance(200ms);
    QVERIFY(s.barTexts().isEmpty());
}

void TestMembershipPage::refusedPurchaseKeepsThePage()
{
    MembershipScreen s;
    QVERIFY(s.open(bundle("null")));
    s.screen.backend.setRoute("POST", kPurchasePath, FakeReply::envelope(4002, "余额不足"));
    QVERIFY(s.screen.click(QStringLiteral("membershipPlan_2")));
    QVERIFY(s.screen.click(QStringLiteral("membershipPurchase")));
    s.screen.settle();
    // The server's own message is shown. A refusal also leaves the selection and the button as
    // they were, ready for another try, and the count of 1 at the end shows that no refresh
    // follows.
    QCOMPARE(s.barTexts(), QStringList{"余额不足"});
    QCOMPARE(s.selected(), QList<qint64>{2});
    QVERIFY(s.screen.find(QStringLiteral("membershipPurchase"))->isEnabled());
    QCOMPARE(s.purchaseLabel(), QStringLiteral("立即开通 季度会员"));
    QCOMPARE(s.screen.backend.requestCount(kBundlePath), 1);
}

void TestMembershipPage::repliesAfterClosingChangeNothing()
{
    MembershipScreen s;
    QVERIFY(s.open(bundle("null")));
    s.screen.backend.setRoute("POST", kPurchasePath, FakeReply::envelope(0, "ok").after(1s));
    QVERIFY(s.screen.click(QStringLiteral("membershipPurchase")));
    s.screen.settle();
    // Unloads the page while the purchase is still unanswered. From here on model() must not be
    // used, as there is no page to search.
    s.screen.unload();
    // Two seconds pass the reply due after one, so its arrival is covered and not just the time
    // before it.
    s.screen.clock.advance(2s);
    s.screen.settle();
    QCOMPARE(s.screen.backend.requestCount(kPurchasePath), 1);
    // No refresh and no confirmation for a page that is gone.
    QCOMPARE(s.screen.backend.requestCount(kBundlePath), 1);
    QVERIFY(s.barTexts().isEmpty());
}

QTEST_MAIN(TestMembershipPage)
#include "tst_membership_page.moc"

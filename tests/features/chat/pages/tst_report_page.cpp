/*
 * Runs the report page on a screen fixture with a scripted backend and checks the requests sent,
 * the snack bars shown and what the page keeps after a failure. ReportScreen ties the pieces
 * together: it loads the page, finds its view model, clicks by object name and settles the screen
 * after each click, so checks read a finished state. The model pointer is null until open()
 * succeeds, so each test that uses it calls open() under QVERIFY first. Routes have to be scripted
 * before the submit that uses them.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/router/app_router.h"
#include "features/chat/pages/user_profile_page/report_page/report_page_opener.h"
#include "features/chat/pages/user_profile_page/report_page/report_view_model.h"
#include "shared/utils/snackbar_utils.h"
#include "support/screen_fixture.h"
#include "support/snack_bar_texts.h"
#include "support/table_only_router.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kReportPath = QStringLiteral("/api/v1/report");

// The report of user "u-7" (阿美), opened on the page route over the home page.
struct ReportScreen
{
    // Declared first, so it is destroyed last: the router and the bars read from its container are
    // let go before the container goes.
    ScreenFixture screen{QSize(480, 900)};
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<AppSnackBar> bars;
    ReportViewModel *model = nullptr;

    ReportScreen()
    {
        // Comes before the reads below, so that router is taken from a container already set up
        // for the test.
        useTableOnlyRouter(screen.container);
        router = screen.container.read(appRouterProvider);
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
    }

    bool open()
    {
        if (!screen.load(QStringLiteral("Lanmere.Chat"), QStringLiteral("ReportPage"),
                         {{QStringLiteral("targetId"), QStringLiteral("u-7")},
                          {QStringLiteral("targetType"), QStringLiteral("user")},
                          {QStringLiteral("targetName"), QStringLiteral("阿美")}}))
            return false;
        // findChild searches the whole object tree under the page. If no view model is there,
        // open() returns false and the test stops at its QVERIFY instead of using a null model.
        model = screen.page()->findChild<ReportViewModel *>();
        screen.settle();
        return model != nullptr;
    }
    void choose(const char *reason)
    {
        screen.click(QStringLiteral("reportReason_") + QLatin1String(reason));
        screen.settle();
    }
    QStringList checked() const
    {
        QStringList ids;
        // Reads the ticks on screen, not the model's selection, so it also catches a row that
        // fails to follow the model. A missing row or a hidden tick counts as not chosen, and the
        // ids come out in the order of reasons().
        for (const QVariant &reason : ReportViewModel::reasons()) {
            const QString id = reason.toMap().value(QStringLiteral("id")).toString();
            QQuickItem *row = screen.find(QStringLiteral("reportReason_") + id);
            QQuickItem *check = row ? row->findChild<QQuickItem *>(QStringLiteral("reportReasonCheck")) : nullptr;
            if (check && check->isVisible())
                ids.append(id);
        }
        return ids;
    }
    void submit()
    {
        screen.click(QStringLiteral("reportSubmit"));
        screen.settle();
    }
    QStringList shownBars() const { return barTexts(*bars, false); }
};

} // namespace

// Reporting a user: one reason, the description's limit, and what a submit does.
class TestReportPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheTargetAndTheSevenReasons();
    void noReasonSendsNothing();
    void oneReasonAtATime();
    void theDescriptionStopsAt500();
    void aTakenReportClosesAndSaysSoBelow();
    void aRefusalKeepsTheChoices_data();
    void aRefusalKeepsTheChoices();
    void aSecondSubmitWhileSendingSendsNothing();
    void openedOnThePageRoute();
};

void TestReportPage::showsTheTargetAndTheSevenReasons()
{
    ReportScreen s;
    QVERIFY(s.open());
    QCOMPARE(s.screen.find(QStringLiteral("reportTargetName"))->property("text").toString(), "阿美");
    QStringList titles;
    for (const QVariant &reason : ReportViewModel::reasons())
        titles.append(reason.toMap().value(QStringLiteral("title")).toString());
    // Pins the order of the reasons as well as their wording, since the lists are compared entry
    // by entry.
    QCOMPARE(titles, (QStringList{"垃圾信息", "虚假信息/诈骗", "暴力或危险内容", "色情内容", "骚扰或欺凌", "侵犯版权", "其他"}));
    for (const QVariant &reason : ReportViewModel::reasons())
        QVERIFY(s.screen.find(QStringLiteral("reportReason_") + reason.toMap().value(QStringLiteral("id")).toString()));
    QCOMPARE(s.screen.find(QStringLiteral("reportCounter"))->property("text").toString(), "0/500");
    QVERIFY2(s.screen.unnamedFocusables().isEmpty(), qPrintable(s.screen.unnamedFocusables().join(u',')));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("report_page"));
    s.choose("porn");
    s.model->setDescription(QStringLiteral("对方多次发送不当图片。"));
    // Moves the pointer off the row just clicked, to keep a hover look out of the grabbed images.
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("report_page_chosen"));
}

void TestReportPage::noReasonSendsNothing()
{
    ReportScreen s;
    QVERIFY(s.open());
    s.submit();
    // The page answers by itself here: the bar appears although no route was scripted, and the
    // next check shows that nothing went out.
    QCOMPARE(s.shownBars(), QStringList{QStringLiteral("请选择举报原因")});
    QVERIFY(s.screen.backend.expectNoRequest(kReportPath));
}

void TestReportPage::oneReasonAtATime()
{
    ReportScreen s;
    QVERIFY(s.open());
    s.choose("spam");
    QCOMPARE(s.checked(), QStringList{"spam"});
    s.choose("copyright");
    QCOMPARE(s.checked(), QStringList{"copyright"});
    // An id that is not among reasons() is ignored. The earlier choice stays; it is not cleared.
    s.model->setSelectedReason(QStringLiteral("made-up"));
    QCOMPARE(s.model->selectedReason(), "copyright");
}

void TestReportPage::theDescriptionStopsAt500()
{
    ReportScreen s;
    QVERIFY(s.open());
    QQuickItem *field = s.screen.find(QStringLiteral("reportDescription"));
    // The limit counts visible characters, not UTF-16 units. The thumb with its skin tone is four
    // units but one character, so 499 + 1 = 500 fits whole and only the two characters after it
    // are cut. The kept text is 503 units long, and a cut at 500 units would have split the emoji.
    field->setProperty("text", QString(499, u'字') + QStringLiteral("👍🏽多余"));
    s.screen.settle();
    QCOMPARE(s.model->description(), QString(499, u'字') + QStringLiteral("👍🏽"));
    // The field itself has to be cut too, or it would go on showing text that the model does not
    // hold.
    QCOMPARE(field->property("text").toString(), s.model->description());
    QCOMPARE(s.screen.find(QStringLiteral("reportCounter"))->property("text").toString(), "500/500");
}

void TestReportPage::aTakenReportClosesAndSaysSoBelow()
{
    ReportScreen s;
    s.screen.backend.setRoute("POST", kReportPath, FakeReply::envelope(0, "ok"));
    // Over a page, as the profile opens it.
    QCoro::Task<QVariant> opening = openReportPage(*s.router, QStringLiteral("u-7"), QStringLiteral("user"), QStringLiteral("阿美"));
    QCOMPARE(s.router->pages().constLast().route.page, "ReportPage");
    QCOMPARE(s.router->pages().constLast().route.inputs,
             (QVariantMap{{"targetId", "u-7"}, {"targetType", "user"}, {"targetName", "阿美"}}));

    // The entry pushed above gives the router something to close; the clicks go to the page loaded
    // here.
    QVERIFY(s.open());
    s.choose("harassment");
    // A description of blanks only is trimmed and sent as an empty string; the key stays in the
    // body.
    s.model->setDescription(QStringLiteral("   "));
    s.submit();
    QCOMPARE(s.screen.backend.requestsTo(kReportPath).size(), 1);
    // Compares the serialized text, so the order of the keys counts as well as their values.
    QCOMPARE(QString::fromStdString(boost::json::serialize(*s.screen.backend.requestsTo(kReportPath)[0].json)),
             R"({"target_id":"u-7","target_type":"user","reason":"harassment","description":""})");
    QCOMPARE(s.shownBars(), QStringList{QStringLiteral("举报已提交，我们会尽快处理")});
    QCOMPARE(s.router->pages().constLast().route.page == "ReportPage", false);
}

void TestReportPage::aRefusalKeepsTheChoices_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("bar");
    // For a 400 the page shows its own sentence and ignores the server's words, with or without an
    // envelope. The refused and server error rows pass the envelope's message through, and with no
    // answer at all there is nothing to quote, so a general text is shown.
    QTest::newRow("already reported") << FakeReply::envelope(400, "bad request", 400) << "您已举报过该内容，请等待处理";
    QTest::newRow("already reported, no envelope") << FakeReply::raw("Bad Request", "text/plain", 400)
                                                   << "您已举报过该内容，请等待处理";
    QTest::newRow("refused") << FakeReply::envelope(40301, "举报过于频繁") << "举报过于频繁";
    QTest::newRow("server error") << FakeReply::envelope(500, "服务器错误", 500) << "服务器错误";
    QTest::newRow("no answer") << FakeReply::dropped() << "提交失败，请重试";
}

void TestReportPage::aRefusalKeepsTheChoices()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, bar);
    ReportScreen s;
    s.screen.backend.setRoute("POST", kReportPath, reply);
    QVERIFY(s.open());
    s.choose("fake");
    s.model->setDescription(QStringLiteral("骗钱"));
    s.submit();
    // Polls while events run, because a failure may arrive after the single settle in submit().
    QTRY_VERIFY(!s.model->submitting());
    s.screen.settle();
    QCOMPARE(s.shownBars(), QStringList{bar});
    QCOMPARE(s.model->selectedReason(), "fake");
    QCOMPARE(s.model->description(), "骗钱");
    // The button has to be usable again, so that the same report can be sent once more without
    // choosing anew.
    QVERIFY(s.screen.find(QStringLiteral("reportSubmit"))->property("enabled").toBool());
}

void TestReportPage::aSecondSubmitWhileSendingSendsNothing()
{
    ReportScreen s;
    // The answer is held for two seconds of the fixture's clock, so the request stays open until
    // the test advances it.
    s.screen.backend.setRoute("POST", kReportPath, FakeReply::envelope(0, "ok").after(2s));
    QVERIFY(s.open());
    s.choose("other");
    s.model->submit();
    QVERIFY(s.screen.backend.waitForRequests(kReportPath, 1));
    QVERIFY(s.model->submitting());
    QVERIFY(s.screen.find(QStringLiteral("reportSubmitting"))->isVisible());
    // Calls the model directly, so it is the model's own guard that is tested and not the state of
    // the button.
    s.model->submit();
    s.screen.clock.advance(2s);
    s.screen.settle();
    // Counted after the first answer has come in, so a second submit that was merely queued would
    // show up too.
    QCOMPARE(s.screen.backend.requestCount(kReportPath), 1);
}

void TestReportPage::openedOnThePageRoute()
{
    ReportScreen s;
    // Looks only at the router's entry; the page itself is not loaded. A channel takes the same
    // route as a user.
    QCoro::Task<QVariant> opening = openReportPage(*s.router, QStringLiteral("42"), QStringLiteral("channel"), QStringLiteral("频道"));
    const PageEntry &entry = s.router->pages().constLast();
    QCOMPARE(entry.route.page, "ReportPage");
    QCOMPARE(entry.route.kind, PageKind::IOSPage);
}

QTEST_MAIN(TestReportPage)
#include "tst_report_page.moc"

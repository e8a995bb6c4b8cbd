/*
 * Runs the agreement page against a fake backend: the texts and failures it must show, the retry
 * after an error, the harmless display of markdown, and the way in and out through the router. A
 * test sets the reply for the path first and then loads the page, which sends its request by
 * itself. Results are read back from the page by object name. Time is a manual clock, so a delayed
 * reply stays away until the test advances it.
 */
#include <QtTest>

#include <boost/json/object.hpp>

#include "core/router/app_router.h"
#include "features/auth/pages/agreement_type.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kUserAgreementPath = QStringLiteral("/api/v1/app/user-agreement");
const QString kPrivacyPolicyPath = QStringLiteral("/api/v1/app/privacy-policy");

// Covers the markdown kinds in one text. The %1 is the image address, filled in by the test with a
// URL on the fake backend.
const char *const kStyledMarkdown = R"(# 用户协议

欢迎使用本服务。本协议是您与我们之间的约定，
请仔细阅读。

## 一、账号

- 每人一个账号
- 妥善保管密码

### 1.1 注意事项

> 引用的条款以斜体显示。

---

详见 [官方网站](https://example.com/terms)。

<b>粗体标签</b> 与 <img src="x">

![图标说明](%1)
)";

struct AgreementFixture
{
    ScreenFixture screen;

    // The router is replaced before load(), so the page never sees the usual one.
    AgreementFixture() { useTableOnlyRouter(screen.container); }

    bool load(AgreementType type)
    {
        // The enum travels to QML as a plain int.
        return screen.load(QStringLiteral("Lanmere.Auth"), QStringLiteral("AgreementPage"), {{QStringLiteral("type"), int(type)}});
    }
    // The item must exist, so call this after load().
    QString text(const char *objectName) const
    {
        return screen.find(QString::fromLatin1(objectName))->property("text").toString();
    }
    bool shows(const char *objectName) const
    {
        const QQuickItem *item = screen.find(QString::fromLatin1(objectName));
        return item && item->isVisible();
    }
};

} // namespace

class TestAgreementPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsWhatTheServerPublishes_data();
    void showsWhatTheServerPublishes();
    void retryShowsTheSpinnerAgainThenTheText();
    void markdownIsStyledAndInert();
    void openedFromAPageAndClosedByItsBackArrow();
};

void TestAgreementPage::showsWhatTheServerPublishes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content"); // shown text; "!" + text: the error state with that text
    // Base name for the screenshots; empty takes none.
    QTest::addColumn<QString>("grab");

    const auto data = [](boost::json::object object) { return FakeReply::envelope(0, "ok", object); };
    using enum AgreementType;
    QTest::newRow("title and text") << int(userAgreement)
                                    << data({{"title", "服务条款 2026 版"}, {"content", "第一条：遵守法律。"}})
                                    << "服务条款 2026 版" << "第一条：遵守法律。" << "";
    // Without a title the page falls back to one of its own that depends on the type, hence a row
    // for both types.
    QTest::newRow("no title: user agreement") << int(userAgreement) << data({{"content", "正文"}}) << "用户协议"
                                              << "正文" << "";
    QTest::newRow("no title: privacy policy") << int(privacyPolicy) << data({{"content", "正文"}}) << "隐私政策"
                                              << "正文" << "";
    // Missing content is no failure: the scroll area shows, with an empty text.
    QTest::newRow("no content") << int(privacyPolicy) << data({{"title", "隐私政策"}}) << "隐私政策" << ""
                                << "agreement_empty";
    // One field of the wrong kind spoils the whole answer: the title falls back and the valid
    // content is not shown either.
    QTest::newRow("numeric title") << int(userAgreement) << data({{"title", 2026}, {"content", "正文"}}) << "用户协议"
                                   << "!网络错误，请稍后重试" << "agreement_network_error";
    QTest::newRow("content not a text") << int(privacyPolicy) << data({{"content", boost::json::object{}}})
                                        << "隐私政策" << "!网络错误，请稍后重试" << "";
    QTest::newRow("data not an object") << int(userAgreement) << FakeReply::jsonText(R"({"code":0,"data":[1]})")
                                        << "用户协议" << "!网络错误，请稍后重试" << "";
    // A refusal shows the server's own message, unlike a malformed answer, which gets the general
    // network error.
    QTest::newRow("refused") << int(userAgreement) << FakeReply::envelope(403, "协议暂未发布") << "用户协议"
                             << "!协议暂未发布" << "agreement_refused";
    // "!" alone means the error state with an empty message.
    QTest::newRow("refused without message") << int(privacyPolicy) << FakeReply::envelope(403, "") << "隐私政策"
                                             << "!" << "agreement_refused_silent";
    // Code 0 without data still counts as a failure, and the message that came with it is shown.
    QTest::newRow("no data") << int(userAgreement) << FakeReply::envelope(0, "没有数据") << "用户协议"
                             << "!没有数据" << "";
}

void TestAgreementPage::showsWhatTheServerPublishes()
{
    QFETCH(int, type);
    QFETCH(FakeReply, reply);
    QFETCH(QString, title);
    QFETCH(QString, content);
    QFETCH(QString, grab);

    AgreementFixture f;
    // The path follows the type, so the request count at the end also proves that the page asked
    // for the right document.
    const QString path = type == int(AgreementType::privacyPolicy) ? kPrivacyPolicyPath : kUserAgreementPath;
    f.screen.backend.setRoute("GET", path, reply);
    QVERIFY(f.load(AgreementType(type)));
    // Once the spinner is gone the answer has been handled, so the checks after this need no
    // waiting.
    QTRY_VERIFY(!f.shows("agreementSpinner"));
    QCOMPARE(f.text("agreementTitle"), title);
    // For example "!没有数据" gives failed = true and the expected error "没有数据"; "正文" gives failed =
    // false and is compared whole.
    const bool failed = content.startsWith(u'!');
    QCOMPARE(f.shows("agreementError"), failed);
    QCOMPARE(f.shows("agreementScroll"), !failed);
    if (failed) {
        const QString error = content.mid(1);
        // With no message the text item is hidden, but the retry button must still be there.
        QCOMPARE(f.shows("agreementErrorText"), !error.isEmpty());
        QCOMPARE(f.text("agreementErrorText"), error);
        QVERIFY(f.shows("agreementRetry"));
    } else {
        // Reads the text as displayed, not the markdown it was made from.
        QCOMPARE(f.screen.find(QStringLiteral("agreementContent"))->property("shownText").toString(), content);
    }
    // A failure must not make the page ask again by itself.
    QCOMPARE(f.screen.backend.requestCount(path), 1);
    if (!grab.isEmpty())
        f.screen.grabBothThemes(grab);
}

void TestAgreementPage::retryShowsTheSpinnerAgainThenTheText()
{
    AgreementFixture f;
    // The replies are used in turn: the first request is refused, the second gets its text one
    // second later on the manual clock.
    f.screen.backend.setRoute("GET", kPrivacyPolicyPath,
                              QList<FakeReply>{FakeReply::envelope(503, "服务繁忙"),
                                               FakeReply::envelope(0, "ok", boost::json::object{{"content", "第二次"}})
                                                   .after(1s)});
    QVERIFY(f.load(AgreementType::privacyPolicy));
    QTRY_VERIFY(f.shows("agreementError"));
    QCOMPARE(f.text("agreementErrorText"), QStringLiteral("服务繁忙"));

    QVERIFY(f.screen.click(QStringLiteral("agreementRetry")));
    // By the time click() returns, the page must have left the error state, before the second
    // request is answered.
    QVERIFY(f.shows("agreementSpinner"));
    QVERIFY(!f.shows("agreementError"));
    QVERIFY(!f.shows("agreementScroll"));
    // The loading state can be grabbed at leisure, since the clock stands still.
    f.screen.grabBothThemes(QStringLiteral("agreement_loading"));
    // The retry waits out the repeat guard of the REST client, then the slow answer.
    f.screen.clock.advance(300ms);
    QVERIFY(f.screen.backend.waitForRequests(kPrivacyPolicyPath, 2));
    QVERIFY(f.screen.backend.waitIdle());
    // The request has arrived, but its answer is due 1 s later on the manual clock, so the page
    // must still be loading.
    QVERIFY(f.shows("agreementSpinner"));
    f.screen.clock.advance(1s);
    QTRY_VERIFY(f.shows("agreementScroll"));
    QCOMPARE(f.screen.find(QStringLiteral("agreementContent"))->property("shownText").toString(),
             QStringLiteral("第二次"));
    QVERIFY(!f.shows("agreementError"));
}

void TestAgreementPage::markdownIsStyledAndInert()
{
    AgreementFixture f;
    const QString imagePath = QStringLiteral("/api/v1/uploads/tracker.png");
    // The image address points at the fake backend, so an attempt to fetch it would be recorded
    // there and fail the last check.
    const QString markdown = QString::fromUtf8(kStyledMarkdown).arg(f.screen.backend.url(imagePath).toString());
    f.screen.backend.setRoute("GET", kUserAgreementPath,
                              FakeReply::envelope(0, "ok", boost::json::object{{"content", markdown.toStdString()}}));
    f.screen.backend.setRoute("GET", imagePath, FakeReply::raw("not an image", "image/png"));
    const auto router = f.screen.container.read(appRouterProvider);
    QVERIFY(f.load(AgreementType::userAgreement));
    QTRY_VERIFY(f.shows("agreementScroll"));
    QQuickItem *view = f.screen.find(QStringLiteral("agreementContent"));
    const QString shown = view->property("shownText").toString();
    // Raw HTML is literal text, the image only its alt text, the link its words.
    QVERIFY2(shown.contains(QStringLiteral("<b>粗体标签</b> 与 <img src=\"x\">")), qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("图标说明")));
    QVERIFY(shown.contains(QStringLiteral("官方网站")));
    // The link's target must not appear, just its words.
    QVERIFY(!shown.contains(QStringLiteral("example.com")));
    // One paragraph: the single line break joins the lines.
    QVERIFY(shown.contains(QStringLiteral("约定， 请仔细阅读")) || shown.contains(QStringLiteral("约定，请仔细阅读")));

    // A click on the link does nothing: no page, no request.
    QCOMPARE(view->acceptedMouseButtons(), Qt::NoButton);
    // No hand cursor either, which would promise a working link.
    QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
    const qsizetype pages = router->pages().size();
    // Goes through the window as a user's click would, 60 px in and four fifths down the text. The
    // check for NoButton above holds for the whole view, wherever the click lands.
    QTest::mouseClick(&f.screen.window(), Qt::LeftButton, Qt::NoModifier,
                      view->mapToScene(QPointF(60, view->height() * 0.8)).toPoint());
    f.screen.grabBothThemes(QStringLiteral("agreement_markdown"));
    QCOMPARE(router->pages().size(), pages);
    QVERIFY(f.screen.backend.expectNoRequest(imagePath));
}

void TestAgreementPage::openedFromAPageAndClosedByItsBackArrow()
{
    AgreementFixture f;
    f.screen.backend.setRoute("GET", kPrivacyPolicyPath,
                              FakeReply::envelope(0, "ok", boost::json::object{{"content", "正文"}}));
    // Loads the whole app instead of the page alone, because opening and closing go through its
    // page stack.
    QVERIFY(f.screen.load(QStringLiteral("Lanmere.App"), QStringLiteral("TovikIMApp")));
    const auto router = f.screen.container.read(appRouterProvider);
    router->go(QStringLiteral("/login"));
    // Lets the login page arrive before another page is opened over it.
    f.screen.settle();
    openAgreementPage(*router, AgreementType::privacyPolicy);
    f.screen.settle();
    // Two pages: the agreement lies on top of the login page and does not replace it.
    QCOMPARE(router->pages().size(), 2);
    QCOMPARE(router->pages().constLast().route.page, QStringLiteral("AgreementPage"));
    QTRY_VERIFY(f.shows("agreementScroll"));
    QCOMPARE(f.text("agreementTitle"), QStringLiteral("隐私政策"));

    QVERIFY(f.screen.click(QStringLiteral("agreementBack")));
    // The arrow takes away just the top page, which brings the location back to /login.
    QCOMPARE(router->pages().size(), 1);
    QCOMPARE(router->location(), QStringLiteral("/login"));
}

QTEST_MAIN(TestAgreementPage)
#include "tst_agreement_page.moc"

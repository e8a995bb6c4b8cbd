/*
 * Tests how text is split into link and plain runs, and how a tapped link is handed to an opener.
 * The opener and the browser's presenter are set through static calls and outlive a single test,
 * so whoever installs one has to clear it again. FakeBrowser does so by its lifetime and runs on a
 * manual clock, which lets a test see that openLink() is still pending until the page closes. The
 * last test swaps the fake for the hooks the application installs.
 */
#include <QtTest>

#include <QCoroTask>

#include "core/state/provider_container.h"
#include "core/utils/link_utils.h"
#include "feature_hooks.h"
#include "shared/widgets/in_app_browser/in_app_browser.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// "L:" for a link run, "P:" for a plain one.
QStringList runs(const QString &text)
{
    QStringList out;
    for (const LinkUtils::Span &span : LinkUtils::buildLinkText(text))
        out.append((span.isLink ? QStringLiteral("L:") : QStringLiteral("P:")) + span.text);
    return out;
}

// Records what the browser was asked to open, and stays open for a second of virtual time.
struct FakeBrowser
{
    FakeBrowser()
    {
        // The link is recorded before the first suspension, so a test can look at opened as soon
        // as openLink() has been started. The lambda captures this, which ties the opener to the
        // lifetime of this object.
        LinkUtils::setOpener([this](QObject *context, QString url) -> QCoro::Task<> {
            opened.append({context, url});
            co_await sleepFor(clock, 1s);
        });
    }
    // Without this reset, the opener would keep a pointer to a destroyed FakeBrowser for the tests
    // that follow.
    ~FakeBrowser() { LinkUtils::setOpener({}); }

    ManualScheduler clock;
    QList<std::pair<QObject *, QString>> opened;
};

} // namespace

class TestLinkUtils : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void spans_data();
    void spans();
    void opensOverHttpsUnlessTheLinkSaysHttp_data();
    void opensOverHttpsUnlessTheLinkSaysHttp();
    void opensNothingOnceTheContextIsGone();
    void linksOpenInTheInAppBrowserOfTheUi();
};

void TestLinkUtils::spans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("runs");
    // The closing full stop belongs to the link run; spans() expects no trimming of sentence
    // punctuation.
    QTest::newRow("www link ending a sentence") << "访问 www.example.com." << QStringList{"P:访问 ", "L:www.example.com."};
    QTest::newRow("only a link") << "https://a.cn/x?y=1" << QStringList{"L:https://a.cn/x?y=1"};
    QTest::newRow("two links") << "http://a.cn https://b.cn" << QStringList{"L:http://a.cn", "P: ", "L:https://b.cn"};
    QTest::newRow("between angle brackets") << "<https://a.cn>" << QStringList{"P:<", "L:https://a.cn", "P:>"};
    QTest::newRow("no link") << "没有链接 http:/a" << QStringList{"P:没有链接 http:/a"};
    // The ideographic space ends a link just as an ASCII blank does, and it opens the plain run
    // that follows, so joining the spans gives back the full text.
    QTest::newRow("ideographic space after") << QStringLiteral("看 https://a.cn\u3000后面的字")
                                             << QStringList{"P:看 ", "L:https://a.cn", QStringLiteral("P:\u3000后面的字")};
    QTest::newRow("no-break space after") << QStringLiteral("https://a.cn\u00a0next")
                                          << QStringList{"L:https://a.cn", QStringLiteral("P:\u00a0next")};
    QTest::newRow("capitals") << "HTTP://A.CN/路径 WWW.B.CN" << QStringList{"L:HTTP://A.CN/路径", "P: ", "L:WWW.B.CN"};
    QTest::newRow("markup stays text") << "<b>x</b>www.a.cn<i>" << QStringList{"P:<b>x</b>", "L:www.a.cn", "P:<i>"};
    // Empty text yields no span at all, not one empty plain span.
    QTest::newRow("empty") << "" << QStringList{};
}

void TestLinkUtils::spans()
{
    QFETCH(QString, text);
    QFETCH(QStringList, runs);
    // The fetched column hides the helper of the same name, hence the leading "::" to reach the
    // function.
    QCOMPARE(::runs(text), runs);
    QCOMPARE(LinkUtils::containsLink(text), runs.join(u'|').contains(QLatin1String("L:")));
}

void TestLinkUtils::opensOverHttpsUnlessTheLinkSaysHttp_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("url");
    QTest::newRow("www") << "www.example.com." << "https://www.example.com.";
    QTest::newRow("http") << "http://a.cn/X" << "http://a.cn/X";
    QTest::newRow("https") << "https://a.cn" << "https://a.cn";
    QTest::newRow("capital scheme") << "HTTP://A.CN/Path" << "http://A.CN/Path";
    QTest::newRow("mixed-case https") << "hTTpS://a.cn" << "https://a.cn";
    QTest::newRow("capital www") << "WWW.a.cn" << "https://WWW.a.cn";
}

void TestLinkUtils::opensOverHttpsUnlessTheLinkSaysHttp()
{
    QFETCH(QString, link);
    QFETCH(QString, url);
    FakeBrowser browser;
    QObject screen;
    // The link argument is a temporary that is gone after this statement, while the task goes on
    // waiting for the clock.
    const auto opening = started(LinkUtils::openLink(&screen, QString::fromUtf8(link.toUtf8())));
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(browser.opened[0].first, &screen);
    QCOMPARE(browser.opened[0].second, url);
    // It waits for the page to close.
    QVERIFY(!opening->has_value());
    // Matches the one-second sleep in FakeBrowser, so the page closes now without real time
    // passing.
    browser.clock.advance(1s);
    QTRY_VERIFY(opening->has_value());
}

void TestLinkUtils::opensNothingOnceTheContextIsGone()
{
    FakeBrowser browser;
    auto *screen = new QObject;
    const QPointer<QObject> context(screen);
    delete screen;
    // QPointer has become null with the delete, so openLink() receives a null context. It must
    // finish straight away: the clock is never advanced here.
    const auto opening = started(LinkUtils::openLink(context.data(), QString::fromUtf8(QByteArray("https://a.cn"))));
    QVERIFY(opening->has_value());
    QVERIFY(browser.opened.isEmpty());
}

void TestLinkUtils::linksOpenInTheInAppBrowserOfTheUi()
{
    ProviderContainer container;
    installFeatureHooks(container);
    QList<QString> shown;
    // Must stand in before the link is opened, so that the hooks end in this list and not in a
    // real browser window.
    InAppBrowser::setPresenter([&shown](QObject *, QString url) -> QCoro::Task<> {
        shown.append(url);
        co_return;
    });
    QObject screen;
    const auto opening = started(LinkUtils::openLink(&screen, QString::fromUtf8(QByteArray("www.a.cn"))));
    QTRY_VERIFY(opening->has_value());
    QCOMPARE(shown, QList<QString>{"https://www.a.cn"});
    // The presenter refers to the local list shown, so it must not stay installed after the
    // function returns.
    InAppBrowser::setPresenter({});
    LinkUtils::setOpener({});
}

QTEST_GUILESS_MAIN(TestLinkUtils)
#include "tst_link_utils.moc"

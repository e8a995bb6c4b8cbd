/*
 * Checks which of three bodies the portal page shows for given system settings: a spinner, a
 * notice or a card that opens the site outside the app. PortalScreen removes the web runtime, puts
 * a settings state into systemSettingsProvider and loads the page, and the tests then read titles
 * and visibility by object name. Settings may be set before load() or changed afterwards, when the
 * open page has to follow. The remaining tests click the open button and compare the addresses
 * that reached the recorded URL launcher, and one loads the card without the page around it.
 */
#include <QtTest>

#include "core/i18n/language_provider.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "features/portal/pages/custom_portal_page/custom_portal_view_model.h"
#include "support/fake_web_runtime.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

using Body = CustomPortalViewModel::Body;

// Fills just the portal fields; the other settings keep their defaults.
SystemSettings portal(bool enabled, const QString &url, const QString &title)
{
    SystemSettings settings;
    settings.customPortalEnabled = enabled;
    settings.customPortalUrl = url;
    settings.customPortalTitle = title;
    return settings;
}

// The portal tab on a screen of its own, its settings scripted by the test.
struct PortalScreen
{
    ScreenFixture screen;
    // Found in the loaded page, not owned here. It stays null until load() has succeeded.
    CustomPortalViewModel *model = nullptr;

    // Without a web runtime: the card that opens the site outside stands in for the web view.
    PortalScreen()
    {
        // Overridden before the startup wait and before a page is loaded, so the page finds no web
        // runtime from the beginning.
        screen.container.overrideWithValue(webRuntimeProvider, missingWebRuntime(screen.clock));
        screen.waitForStartup(true);
    }

    // Replaces the whole state, including its loading flag and failure, and settles so that
    // callers can check the page at once. It works before load() as well as on an open page.
    void setSettings(SystemSettingsState state)
    {
        screen.container.read(systemSettingsProvider)->setState(std::move(state));
        screen.settle();
    }

    // False when the page cannot be loaded or its view model is not found, so a QVERIFY on the
    // result also guards later uses of model.
    bool load(bool isDesktop = true)
    {
        if (!screen.load(QStringLiteral("Lanmere.Portal"), QStringLiteral("CustomPortalPage"),
                         {{QStringLiteral("isDesktop"), isDesktop}}))
            return false;
        model = screen.find<CustomPortalViewModel>(QStringLiteral("customPortalViewModel"));
        screen.settle();
        return model != nullptr;
    }

    // A missing item counts as not shown. isVisible() also takes the parents into account, so an
    // item inside a hidden parent is not shown either.
    bool shows(const QString &objectName) const
    {
        QQuickItem *item = screen.find(objectName);
        return item && item->isVisible();
    }
    QString text(const QString &objectName) const
    {
        QQuickItem *item = screen.find(objectName);
        // The marker makes a failed comparison tell a missing item from one whose text is empty.
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }
    QString barTitle() const { return text(QStringLiteral("pageTitle")); }

    // What the body shows: "spinner", "notice" or "fallback", only one at a time.
    QString body() const
    {
        // Gathers all the visible bodies instead of stopping at the first. An overlap then reads
        // like "spinner+notice" and a blank page reads "", and neither matches an expected body.
        QStringList shown;
        if (shows(QStringLiteral("portalSpinner")))
            shown.append(QStringLiteral("spinner"));
        if (shows(QStringLiteral("portalUnavailable")))
            shown.append(QStringLiteral("notice"));
        if (shows(QStringLiteral("portalExternalFallback")))
            shown.append(QStringLiteral("fallback"));
        return shown.join(u'+');
    }

    // The checks return from this helper alone when they fail. The test is still marked as failed,
    // but its caller carries on with the next line.
    void checkKeyboard()
    {
        QCOMPARE(screen.unnamedFocusables(), QStringList());
        if (shows(QStringLiteral("portalOpenButton"))) {
            // value(0) gives an empty string for an empty tab order, so that case fails the check
            // with a message instead of reading out of range.
            const QStringList order = screen.tabOrder(screen.find(QStringLiteral("portalOpenButton")));
            QVERIFY2(order.value(0) == u"portalOpenButton", qPrintable(order.join(u',')));
        }
    }
};

} // namespace

// The tests share no state: each builds a screen of its own, so language and settings do not carry
// over from one row to the next.
class TestCustomPortalPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bodyAndTitleFollowTheSettings_data();
    void bodyAndTitleFollowTheSettings();
    void firstLoadShowsTheSpinnerUnderThePortalTab();
    void failedFetchWithNothingStoredShowsTheNotice();
    void portalSwitchedOnAtRunTime();
    void openButtonNormalisesTheUrl_data();
    void openButtonNormalisesTheUrl();
    void fallbackCard_data();
    void fallbackCard();
};

void TestCustomPortalPage::bodyAndTitleFollowTheSettings_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("barTitle");
    // Read only when the fallback card is expected; rows with the notice leave it empty.
    QTest::addColumn<QString>("contentTitle");

    // The spaces around the address and the title must be gone in what the page shows.
    QTest::newRow("portal") << true << " https://p.cn " << " 门户 " << false << "fallback" << "门户" << "门户";
    QTest::newRow("blank title") << true << "https://p.cn" << "  " << false << "fallback" << "网站" << "网站";
    // An address of nothing but spaces counts as none, so the notice appears although the portal
    // is switched on.
    QTest::newRow("blank url") << true << "   " << "门户" << false << "notice" << "门户" << "";
    QTest::newRow("switched off") << false << "https://p.cn" << "门户" << false << "notice" << "门户" << "";
    // A failed first load holds only a stand-in: the notice under the tab's own title.
    QTest::newRow("failed") << true << "https://p.cn" << "门户" << true << "notice" << "Web" << "";
}

void TestCustomPortalPage::bodyAndTitleFollowTheSettings()
{
    QFETCH(bool, enabled);
    QFETCH(QString, url);
    QFETCH(QString, title);
    QFETCH(bool, failed);
    QFETCH(QString, body);
    QFETCH(QString, barTitle);
    QFETCH(QString, contentTitle);
    PortalScreen s;
    // English, so that the tab's own title ("Web") differs from the settings' default ("网站").
    s.screen.container.read(languageProvider)->setLanguage(AppLanguage::en);
    // The fields are the settings, whether they are loading, and the failure if there was one.
    // This state is never loading, so the spinner is not expected in any row.
    s.setSettings({portal(enabled, url, title), false,
                   failed ? std::optional<QString>(QStringLiteral("网络连接失败")) : std::nullopt});
    QVERIFY(s.load());
    QCOMPARE(s.body(), body);
    QCOMPARE(s.barTitle(), barTitle);
    if (body == u"fallback") {
        QCOMPARE(s.text(QStringLiteral("portalFallbackTitle")), contentTitle);
        // The model trims the address but adds no scheme; that happens when the site is opened.
        QCOMPARE(s.model->url(), url.trimmed());
        // currentDataTag() is a plain char pointer. The view makes this a comparison of the text
        // and not of two pointers.
        if (QTest::currentDataTag() == QByteArrayView("blank title"))
            s.screen.grabBothThemes(QStringLiteral("portal_page"));
    } else {
        QCOMPARE(s.text(QStringLiteral("portalUnavailableTitle")), QStringLiteral("This section is not open yet"));
    }
    s.checkKeyboard();
}

void TestCustomPortalPage::firstLoadShowsTheSpinnerUnderThePortalTab()
{
    PortalScreen s;
    // Nothing to show yet and still loading: the one state here that leads to the spinner.
    s.setSettings({std::nullopt, true});
    QVERIFY(s.load(false));
    QCOMPARE(s.body(), QStringLiteral("spinner"));
    // The language is left alone in this test, so the bar reads 网站 where the English rows above
    // expect "Web".
    QCOMPARE(s.barTitle(), QStringLiteral("网站"));
    // The accessor and the Qt property of the same name have to agree, since QML sees only the
    // property.
    QCOMPARE(s.model->title(), s.model->property("title").toString());

    // The settings arrive while the page is open; it is not loaded again.
    s.setSettings({portal(true, QStringLiteral("https://p.cn"), QStringLiteral("门户")), false});
    QCOMPARE(s.body(), QStringLiteral("fallback"));
    QCOMPARE(s.barTitle(), QStringLiteral("门户"));
}

void TestCustomPortalPage::failedFetchWithNothingStoredShowsTheNotice()
{
    // The real first load, against a server that refuses: the built-in defaults stand in.
    PortalScreen s;
    s.screen.container.read(languageProvider)->setLanguage(AppLanguage::en);
    // The refusal has to be in place before the providers are invalidated, or the new fetch could
    // get another answer. Invalidating the service and the settings drops what startup had read,
    // so that the next read fetches again.
    s.screen.backend.setRoute("GET", QStringLiteral("/api/v1/app/settings"), FakeReply::envelope(500, "boom", 500));
    s.screen.container.invalidate(systemSettingsServiceProvider);
    s.screen.container.invalidate(systemSettingsProvider);
    QVERIFY(s.load());
    // Without waiting for the request, the checks could run before the refusal has arrived.
    QVERIFY(s.screen.backend.waitForRequests(QStringLiteral("/api/v1/app/settings")));
    s.screen.settle();
    // A portal that is switched off shows the same notice, so the failure itself is checked to
    // prove which path was taken.
    QVERIFY(s.screen.container.read(systemSettingsProvider)->state().failure.has_value());
    QCOMPARE(s.body(), QStringLiteral("notice"));
    QCOMPARE(s.barTitle(), QStringLiteral("Web"));
    // Switching the language on the open page must change its texts without a reload.
    s.screen.container.read(languageProvider)->setLanguage(AppLanguage::zhCN);
    s.screen.settle();
    QCOMPARE(s.text(QStringLiteral("portalUnavailableTitle")), QStringLiteral("该栏目暂未开放"));
    QCOMPARE(s.text(QStringLiteral("portalUnavailableMessage")), QStringLiteral("后台未开启该栏目，或尚未配置可访问的网址"));
    s.screen.grabBothThemes(QStringLiteral("portal_notice"));
}

void TestCustomPortalPage::portalSwitchedOnAtRunTime()
{
    PortalScreen s;
    s.setSettings({portal(false, QString(), QString()), false});
    QVERIFY(s.load());
    QCOMPARE(s.body(), QStringLiteral("notice"));
    // Kept to prove below that the same page item is updated and not replaced by a new one.
    QQuickItem *page = s.screen.page();

    s.setSettings({portal(true, QStringLiteral("https://p.cn"), QStringLiteral("门户")), false});
    QCOMPARE(s.screen.page(), page);
    QCOMPARE(s.body(), QStringLiteral("fallback"));
    QCOMPARE(s.barTitle(), QStringLiteral("门户"));

    // The address stays valid this time, so the switch alone has to bring the notice back.
    s.setSettings({portal(false, QStringLiteral("https://p.cn"), QStringLiteral("门户")), false});
    QCOMPARE(s.body(), QStringLiteral("notice"));
}

void TestCustomPortalPage::openButtonNormalisesTheUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opened"); // empty: nothing
    QTest::newRow("no scheme") << "a.cn" << "https://a.cn";
    // Plain http is kept and not raised to https; the default scheme is for addresses without one.
    QTest::newRow("http") << "http://a.cn" << "http://a.cn";
    QTest::newRow("https with a path") << " https://a.cn/p?q=1 " << "https://a.cn/p?q=1";
    QTest::newRow("scheme in capitals") << "HTTP://a.cn" << "http://a.cn";
    // A space is not allowed in a host, so QUrl rejects the address and nothing may be opened.
    QTest::newRow("unparsable") << "http://a b.cn" << "";
    QTest::newRow("bracket host") << "[a.cn" << "";
}

void TestCustomPortalPage::openButtonNormalisesTheUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, opened);
    PortalScreen s;
    s.setSettings({portal(true, url, QStringLiteral("门户")), false});
    QVERIFY(s.load(false));
    // The button is there for unusable addresses too, since the page only asks that the address is
    // not blank. The click has to succeed, so an empty launch list means that the address was
    // refused.
    QVERIFY(s.screen.click(QStringLiteral("portalOpenButton")));
    s.screen.settle();
    const QList<QUrl> launched = s.screen.platform.urlLauncher.launched;
    // The whole list is compared, so opening the site twice fails as well.
    QCOMPARE(launched, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
}

void TestCustomPortalPage::fallbackCard_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<bool>("showsError");
    QTest::addColumn<QString>("grab");
    QTest::newRow("titled") << "门户网站" << "" << "门户网站" << false << "portal_fallback";
    // Two spaces are no error message, so the error line stays hidden, and an empty title is
    // replaced by the card's own wording.
    QTest::newRow("untitled, blank error") << "" << "  " << "打开网站" << false << "";
    // However the long title is laid out, its text property must still hold all of it.
    QTest::newRow("with an error") << "A portal title long enough that it can never fit on one line of the card"
                                   << "无法加载网页：连接超时，请检查网络后重试，或直接在系统浏览器中打开该网站。" << "A portal title long enough that it can never fit on one line of the card" << true
                                   << "portal_fallback_error";
}

void TestCustomPortalPage::fallbackCard()
{
    QFETCH(QString, title);
    QFETCH(QString, error);
    QFETCH(QString, shownTitle);
    QFETCH(bool, showsError);
    QFETCH(QString, grab);
    // The card is loaded without the page, its settings or its view model, so what is checked
    // below is its own work.
    ScreenFixture screen(QSize(900, 600));
    QVERIFY(screen.load(QStringLiteral("Lanmere.Portal"), QStringLiteral("PortalExternalFallback"),
                        {{QStringLiteral("title"), title},
                         {QStringLiteral("url"), QStringLiteral("a.cn")},
                         {QStringLiteral("isDesktop"), false},
                         {QStringLiteral("errorMessage"), error}}));
    screen.settle();
    QCOMPARE(screen.find(QStringLiteral("portalFallbackTitle"))->property("text").toString(), shownTitle);
    QCOMPARE(screen.find(QStringLiteral("portalFallbackError"))->isVisible(), showsError);
    QQuickItem *card = screen.find(QStringLiteral("portalFallbackCard"));
    // The window is 900 wide, so 420 is the card's own width and not what the window leaves it.
    QCOMPARE(card->width(), 420.0);
    // The same distance is expected with and without the error line, so the card must hang from
    // the top and not shift with its height.
    QCOMPARE(card->y(), 20.0);
    QCOMPARE(screen.find(QStringLiteral("portalOpenButton"))->height(), 46.0);
    QCOMPARE(screen.find(QStringLiteral("portalOpenButton"))->property("text").toString(), QStringLiteral("直接打开"));
    QVERIFY(screen.click(QStringLiteral("portalOpenButton")));
    // The card was given "a.cn" and adds the scheme itself, with no view model to prepare the
    // address.
    QCOMPARE(screen.platform.urlLauncher.launched, QList<QUrl>{QUrl(QStringLiteral("https://a.cn"))});
    // An empty name means that the row takes no pictures.
    if (!grab.isEmpty())
        screen.grabBothThemes(grab);
}

QTEST_MAIN(TestCustomPortalPage)
#include "tst_custom_portal_page.moc"

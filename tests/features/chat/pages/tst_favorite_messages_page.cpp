/*
 * Tests the favourites page, from the wording of one card to removal, reloading and the route that
 * opens it. Most tests write a JSON list into fake preferences, open the page, act on it through
 * pointer, keys or model, and compare what is shown with what the store, clipboard, launcher or
 * bars then hold. The list must be stored before the page opens or before a later load, because
 * the page reads it only when it loads. Map tests set the map service before opening as well. Time
 * in the loading tests comes from a simulated clock that each test advances by hand.
 */
#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include <boost/json.hpp>

#include <optional>

#include "core/platform/platform.h"
#include "core/router/app_router.h"
#include "features/chat/pages/favorite_messages_page/favorite_card.h"
#include "features/chat/pages/favorite_messages_page/favorite_messages_page_opener.h"
#include "features/chat/pages/favorite_messages_page/favorite_messages_view_model.h"
#include "features/chat/services/favorite_message_service.h"
#include "features/chat/utils/location_map.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"
#include "support/in_memory_preferences.h"
#include "support/mouse_drag.h"
#include "support/png_bytes.h"
#include "support/dialog_host_qml.h"
#include "support/screen_fixture.h"
#include "support/snack_bar_texts.h"
#include "support/table_only_router.h"
#include "support/task_result.h"
#include "support/tls_test_identity.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Serves both as the page's input and as the end of the preference key, so lists stored for it are
// the ones the page under test loads.
const QString kAccount = QStringLiteral("u-1");
// Has to be https: a web map with an http address is not opened, as a test below checks.
const QString kWebMap = QStringLiteral("https://web.example/maps");

// Collected at a local wall-clock time, so the card's time does not depend on the zone.
const char *const kBlankText =
    R"({"message_id":"m1","chat_id":"c1","chat_name":"读书会","sender_name":"Amy","message_type":"text","content":"   ","collected_at":"2024-03-05T08:07:00"})";
// The one shared entry with both coordinates, so it gets a map and the map button. Its 31.2304 and
// 121.4737 have four decimals on purpose: the expected strings carry six, which shows the padding.
const char *const kLocated =
    R"({"message_id":"m2","chat_id":"c1","chat_name":"读书会","sender_name":"Bob","message_type":"location","location_title":"人民广场","location_latitude":31.2304,"location_longitude":121.4737,"collected_at":"2024-03-04T21:30:00"})";
const char *const kUnlocated =
    R"({"message_id":"m3","chat_id":"c2","chat_name":"","sender_name":"Carol","message_type":"location","collected_at":"2024-03-03T10:00:00"})";
// In the raw string each \n is still a JSON escape, which the JSON parser turns into a line break.
// That makes four lines, one more than the card's preview shows, while the chat name is too long
// for its row.
const char *const kLongText =
    R"({"message_id":"m4","chat_id":"c3","chat_name":"一个名字非常非常长的群聊，长到卡片里一行放不下也不会压住时间","sender_name":"Dan","message_type":"text","content":"第一行\n第二行\n第三行\n第四行不会显示出来，因为预览最多三行","collected_at":"2024-02-29T23:59:00"})";
// Has no content field and an empty sender, so the preview can come from the message kind alone.
// It is also the oldest of the shared entries and sorts last.
const char *const kRedPacket =
    R"({"message_id":"m5","chat_id":"c4","chat_name":"家人","sender_name":"","message_type":"redPacket","collected_at":"2024-01-01T00:00:00"})";

// Joins the entries into a JSON array in the order given. The text starts as "[", so a size above
// 1 means an entry is already in and a comma is due: two entries give "[a,b]", none gives "[]".
QString listOf(std::initializer_list<const char *> entries)
{
    QString text = QStringLiteral("[");
    for (const char *entry : entries)
        text += (text.size() > 1 ? QStringLiteral(",") : QString()) + QString::fromUtf8(entry);
    return text + u']';
}

// Parses one object of the stored format without going through preferences. Malformed JSON, or a
// value that is not an object, throws here, so a broken fixture fails loudly instead of giving an
// empty entry.
FavoriteMessageEntry entryOf(const char *json)
{
    return FavoriteMessageEntry::fromJson(boost::json::parse(json).as_object());
}

// The page of kAccount under the root dialog host, over a fake platform whose preferences hold
// the favourites, with bars shown and a web map at kWebMap. The static map asks nothing until
// the test serves one.
struct FavoritesScreen
{
    // Declared first and so destroyed last: the bars, dialogs and map below are released while the
    // container and the fake platform still exist.
    ScreenFixture screen{QSize(480, 760)};
    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<AppDialogs> dialogs;
    // Shared with the container, so assigning to *map changes what the provider hands out without
    // a second override. The empty static address means no picture can be requested.
    std::shared_ptr<LocationMap> map = std::make_shared<LocationMap>(LocationMap{QString(), kWebMap});
    std::optional<TlsTestIdentity> tls;
    // Taken before a test can trust its own certificate, so the destructor can put back exactly
    // this configuration.
    QSslConfiguration untrusting = QSslConfiguration::defaultConfiguration();

    FavoritesScreen()
    {
        // Router and map are overridden before the first read from the container, so whatever is
        // built by that read already meets the test's versions.
        useTableOnlyRouter(screen.container);
        screen.container.overrideWithValue(locationMapProvider, map);
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
    }
    ~FavoritesScreen()
    {
        // Undoes the two things that reach beyond the members: the bar host added in the
        // constructor and the TLS default, which is global to the process and would otherwise
        // carry the test certificate into the next test.
        bars->removeHost();
        QSslConfiguration::setDefaultConfiguration(untrusting);
    }

    // The static map from the fake backend over TLS, trusted for this test only, answered by
    // `reply` (before the page opens).
    void serveMaps(FakeBackend::Handler reply)
    {
        // The identity is generated per test and kept in the fixture. Its certificate goes into a
        // copy of the original configuration, so the added trust does not pile up, and that copy
        // becomes the default before the page makes a request.
        tls = TlsTestIdentity::generate();
        QSslConfiguration trusting = untrusting;
        trusting.addCaCertificate(tls->certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
        // TLS is switched on before the address is read below, since the address follows the
        // backend's mode: without this step it is http, and the page asks nothing of such a
        // service.
        screen.backend.useTls(tls->certificate, tls->key);
        screen.backend.setRoute("GET", QStringLiteral("/staticmap"), std::move(reply));
        *map = LocationMap{screen.backend.url(QStringLiteral("/staticmap")).toString(), kWebMap};
    }
    static FakeReply mapPicture()
    {
        // Has the 800x360 the page asks for, a ratio of about 2.22. The preview box is 1.9 to 1,
        // so the picture has to be cropped to fill it.
        return FakeReply::raw(pngBytes(QColor(0x9c, 0xc4, 0x8c), QSize(800, 360)), "image/png");
    }

    void store(const QString &account, const QString &list)
    {
        // Replaces the whole list of that account; for u-1 the key is "favorite_messages_v1_u-1".
        // An open page does not change until its next load, which the refresh and load-order tests
        // rely on.
        screen.platform.preferences.setString(QStringLiteral("favorite_messages_v1_") + account, list);
    }
    // Loads the page for the account and lets the first load finish. Gives false if the QML does
    // not load, so callers wrap it in QVERIFY. Settings that the first load must see belong before
    // this call.
    bool open(const QString &account = kAccount)
    {
        const QByteArray qml = pageUnderDialogsQml("Lanmere.Chat", "FavoriteMessagesPage", {"account"});
        if (!screen.loadQml(qml, {{QStringLiteral("account"), account}}))
            return false;
        screen.settle();
        // Null until the page has opened; tests may use dialogs only after open() has returned
        // true.
        dialogs = screen.container.read(appDialogsProvider);
        return true;
    }
    // With the pointer away from the buttons, so no tooltip stands in the grabs.
    void grabBothThemes(const QString &name)
    {
        // Moving the pointer first matters after a click, which leaves it on a button where a
        // tooltip could appear and make the pictures differ from run to run.
        screen.movePointerAway();
        screen.grabBothThemes(name);
    }
    // Looks the view model up among the page's children each time instead of storing it, so it is
    // available only once open() has succeeded.
    FavoriteMessagesViewModel *model() const { return screen.page()->findChild<FavoriteMessagesViewModel *>(); }
    // The cards as the model lists them, in order, each as chat id and message id joined by an
    // underscore: c1 and m1 give "c1_m1". Comparing the keys checks content and order at once.
    QStringList keys() const
    {
        QStringList keys;
        for (const FavoriteCard &card : model()->shownCards())
            keys.append(card.key());
        return keys;
    }
    QString title() const { return screen.find(QStringLiteral("pageTitle"))->property("text").toString(); }
    QQuickItem *card(const QString &key) const { return screen.find(QStringLiteral("favoriteCard_") + key); }
    // The item of that name inside the card.
    QQuickItem *inCard(const QString &key, const char *name) const
    {
        // Item names such as favoriteAction repeat in every card, so the search is limited to the
        // card with this key. A missing card or item gives null.
        QQuickItem *shown = card(key);
        const QList<QQuickItem *> found = shown ? screen.findAll(QString::fromLatin1(name), shown) : QList<QQuickItem *>();
        return found.isEmpty() ? nullptr : found.first();
    }
    QString shownIn(const QString &key, const char *name) const
    {
        QQuickItem *item = inCard(key, name);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    bool clickIn(const QString &key, const char *name)
    {
        return screen.clickItem(inCard(key, name));
    }
    QStringList barTexts() const { return testing::barTexts(*bars); }
    // Reads the list back through the service rather than the view model, so a test can tell a
    // saved removal from one that merely vanished from the screen.
    QList<FavoriteMessageEntry> stored(const QString &account = kAccount) const
    {
        return finished(FavoriteMessageService::loadFavorites(account));
    }
    QList<QUrl> launched() const { return screen.platform.urlLauncher.launched; }
};

} // namespace

class TestFavoriteMessagesPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The clipboard belongs to the application and outlives a test. Clearing it before each test
    // and each data row keeps the checks for an empty clipboard from seeing text copied earlier.
    void init() { QGuiApplication::clipboard()->clear(); }

    void cardsWordEachEntry_data();
    void cardsWordEachEntry();
    void noEntriesShowsTheEmptyState();
    void cardsShowTheirEntriesNewestFirst();
    void aTapCopiesTheTextOrOpensTheWebMap_data();
    void aTapCopiesTheTextOrOpensTheWebMap();
    void aMapServiceThatIsNotHttpsIsNeitherAskedNorOpened();
    void theMapPreviewLoadsOrShowsTheCoordinates();
    void aSwipeRemovesAtOnce();
    void theDeleteButtonAsksFirst();
    void aRemovalTheStoreRefusesKeepsTheCard();
    void refreshShowsTheSpinnerInPlaceOfTheList();
    void theLastLoadToFinishIsShown();
    void anotherAccountsFavouritesNeverAppear();
    void openedOnThePageRoute();
};

void TestFavoriteMessagesPage::cardsWordEachEntry_data()
{
    // The rows hand over C strings for QString columns; QtTest converts them from UTF-8, which
    // keeps the Chinese text intact.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected"); // key|chat name|time|preview|kind icon|map|action tip
    QTest::newRow("blank text") << kBlankText << "c1_m1|读书会|03-05 08:07|[文本消息]|chat_bubble_outline|no|复制";
    QTest::newRow("located") << kLocated << "c1_m2|读书会|03-04 21:30|人民广场|location_on|yes|打开位置";
    QTest::newRow("a location without coordinates, no chat name")
        << kUnlocated << "c2_m3|未命名会话|03-03 10:00|[位置]|location_on|no|复制";
    QTest::newRow("red packet") << kRedPacket << "c4_m5|家人|01-01 00:00|[红包]|card_giftcard|no|复制";
    // Spaces count as no chat name, just as the empty name in the row above does. The message kind
    // again supplies the preview, since there is no content.
    QTest::newRow("a chat name of spaces")
        << R"({"message_id":"m9","chat_id":"c9","chat_name":"  ","message_type":"transfer","collected_at":"2024-12-31T09:05:00"})"
        << "c9_m9|未命名会话|12-31 09:05|[转账]|swap_horiz|no|复制";
    QTest::newRow("an unknown kind is text")
        << R"({"message_id":"m8","chat_id":"c8","chat_name":"x","message_type":"hologram","content":"hi","collected_at":"2024-06-01T12:00:00"})"
        << "c8_m8|x|06-01 12:00|hi|chat_bubble_outline|no|复制";
    // A latitude alone places nothing, so the card gets no map and its action is to copy, as if
    // both coordinates were missing.
    QTest::newRow("only one coordinate")
        << R"({"message_id":"m7","chat_id":"c7","chat_name":"x","message_type":"location","location_latitude":1.5,"collected_at":"2024-06-01T12:00:00"})"
        << "c7_m7|x|06-01 12:00|[位置]|location_on|no|复制";
}

void TestFavoriteMessagesPage::cardsWordEachEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    // Both services are https here, so whether a card has a map depends only on its entry.
    const LocationMap map{QStringLiteral("https://maps.example/static"), kWebMap};
    // The UTF-8 bytes are a temporary that lasts until the end of this statement, long enough for
    // the parsing done inside it.
    const FavoriteCard card = FavoriteCard::of(entryOf(entry.toUtf8().constData()), map);
    // Joins the fields in the order of the expected column, so one comparison covers the whole
    // card and a failure prints every field side by side.
    const QString shown = QStringList{card.key(),        card.chatName(),   card.collectedAt(),
                                      card.entry.previewText(), card.kindIcon(),
                                      card.hasMap() ? QStringLiteral("yes") : QStringLiteral("no"), card.actionTip()}
                              .join(u'|');
    QCOMPARE(shown, expected);
    // A map only where there is something to show; its coordinates have six decimals.
    QCOMPARE(card.mapUrl.isEmpty(), !card.hasMap());
    QCOMPARE(card.coordinates().isEmpty(), !card.hasMap());
}

void TestFavoriteMessagesPage::noEntriesShowsTheEmptyState()
{
    // Nothing is stored for the account at all, which must give the same page as an empty list.
    // The three states, empty text, list and spinner, exclude one another, so all three are
    // checked.
    FavoritesScreen s;
    QVERIFY(s.open());
    QCOMPARE(s.title(), QStringLiteral("收藏 (0)"));
    QVERIFY(s.screen.find(QStringLiteral("favoritesEmpty"))->isVisible());
    QVERIFY(s.screen.findText(QStringLiteral("还没有收藏的消息")));
    QVERIFY(s.screen.findText(QStringLiteral("长按消息后点击“收藏”即可保存")));
    QVERIFY(!s.screen.find(QStringLiteral("favoritesList"))->isVisible());
    QVERIFY(!s.screen.find(QStringLiteral("favoritesLoading"))->isVisible());
    QVERIFY(s.screen.unnamedFocusables().isEmpty());
    s.grabBothThemes(QStringLiteral("favorite_messages_empty"));
}

void TestFavoriteMessagesPage::cardsShowTheirEntriesNewestFirst()
{
    FavoritesScreen s;
    s.serveMaps([](const RecordedRequest &) { return FavoritesScreen::mapPicture(); });
    // Stored neither newest first nor oldest first: 3 March stands before 29 February. Keeping the
    // stored order or merely reversing it would therefore not give the order expected below; the
    // page has to sort by the collected time.
    s.store(kAccount, listOf({kRedPacket, kUnlocated, kLongText, kLocated, kBlankText}));
    QVERIFY(s.open());
    // Checks the model's consistency now and on its later signals, and reports a violation as a
    // failure of this test.
    QAbstractItemModelTester tester(s.model()->cards(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(s.keys(), (QStringList{"c1_m1", "c1_m2", "c2_m3", "c3_m4", "c4_m5"}));
    QCOMPARE(s.title(), QStringLiteral("收藏 (5)"));
    QVERIFY(!s.screen.find(QStringLiteral("favoritesEmpty"))->isVisible());

    QCOMPARE(s.shownIn("c1_m1", "favoritePreview"), QStringLiteral("[文本消息]"));
    QCOMPARE(s.shownIn("c1_m1", "favoriteChatName"), QStringLiteral("读书会"));
    QCOMPARE(s.shownIn("c1_m1", "favoriteCollectedAt"), QStringLiteral("03-05 08:07"));
    QCOMPARE(s.shownIn("c1_m1", "favoriteSender"), QStringLiteral("Amy"));
    QCOMPARE(s.shownIn("c2_m3", "favoriteChatName"), QStringLiteral("未命名会话"));
    // The located card shows its map, its title as the text, and the map button.
    QVERIFY(s.inCard("c1_m2", "favoriteMapPreview")->isVisible());
    QCOMPARE(s.shownIn("c1_m2", "favoritePreview"), QStringLiteral("人民广场"));
    QCOMPARE(s.inCard("c1_m2", "favoriteAction")->property("tip").toString(), QStringLiteral("打开位置"));
    QVERIFY(!s.inCard("c2_m3", "favoriteMapPreview")->isVisible());
    QCOMPARE(s.inCard("c2_m3", "favoriteAction")->property("tip").toString(), QStringLiteral("复制"));
    QCOMPARE(s.inCard("c2_m3", "favoriteDelete")->property("tip").toString(), QStringLiteral("删除收藏"));
    // A long text keeps to three lines; a long chat name leaves room for the time.
    QQuickItem *preview = s.inCard("c3_m4", "favoritePreview");
    // The text has four lines, so three shown lines and the truncated flag together prove that the
    // fourth was cut rather than lost.
    QVERIFY(preview->property("truncated").toBool());
    QCOMPARE(preview->property("lineCount").toInt(), 3);
    QQuickItem *name = s.inCard("c3_m4", "favoriteChatName");
    QQuickItem *time = s.inCard("c3_m4", "favoriteCollectedAt");
    QVERIFY(name->property("truncated").toBool());
    // The name's right edge may touch the time's left edge but not pass it, however long the name
    // is.
    QVERIFY(name->x() + name->width() <= time->x());
    QVERIFY(time->isVisible());
    // Server text shows as it is.
    QCOMPARE(preview->property("textFormat").toInt(), int(Qt::PlainText));

    // The picture arrives over a real TLS connection, so its appearance is awaited before the page
    // is grabbed.
    QTRY_VERIFY(s.inCard("c1_m2", "favoriteMapImage")->isVisible());
    s.grabBothThemes(QStringLiteral("favorite_messages_filled"));
    QVERIFY(s.screen.unnamedFocusables().isEmpty());
    QVERIFY(!s.screen.tabOrder(s.card("c1_m1")).isEmpty());
}

void TestFavoriteMessagesPage::aTapCopiesTheTextOrOpensTheWebMap_data()
{
    QTest::addColumn<QString>("key");
    // Names the item to click. The rows go through badge, preview and chat name as well as the
    // buttons, because a tap anywhere on those does what the card's own action does.
    QTest::addColumn<QString>("where"); // the card, or a button in it
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("opened");
    const QString map = kWebMap + QStringLiteral("?q=31.230400,121.473700");
    QTest::newRow("a blank text copies its bracketed kind") << "c1_m1" << "favoriteKindBadge" << "[文本消息]" << "";
    QTest::newRow("the copy button") << "c1_m1" << "favoriteAction" << "[文本消息]" << "";
    QTest::newRow("a location opens the web map") << "c1_m2" << "favoritePreview" << "" << map;
    QTest::newRow("the map button") << "c1_m2" << "favoriteAction" << "" << map;
    QTest::newRow("a location without coordinates copies") << "c2_m3" << "favoritePreview" << "[位置]" << "";
    // The card cuts this text to three lines, but the copy must take all four from the entry, not
    // from what is shown.
    QTest::newRow("a long text copies all of it")
        << "c3_m4" << "favoriteChatName" << "第一行\n第二行\n第三行\n第四行不会显示出来，因为预览最多三行" << "";
}

void TestFavoriteMessagesPage::aTapCopiesTheTextOrOpensTheWebMap()
{
    QFETCH(QString, key);
    QFETCH(QString, where);
    QFETCH(QString, copied);
    QFETCH(QString, opened);
    FavoritesScreen s;
    s.store(kAccount, listOf({kBlankText, kLocated, kUnlocated, kLongText}));
    QVERIFY(s.open());
    QVERIFY(s.clickIn(key, where.toLatin1().constData()));

    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // A copy is confirmed by a bar; opening the map is not, so there the list of bars must stay
    // empty.
    QCOMPARE(s.barTexts(), copied.isEmpty() ? QStringList() : QStringList{QStringLiteral("已复制收藏内容")});
    QCOMPARE(s.launched(), opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    // Nothing leaves the list.
    QCOMPARE(s.keys().size(), 4);
}

void TestFavoriteMessagesPage::aMapServiceThatIsNotHttpsIsNeitherAskedNorOpened()
{
    FavoritesScreen s;
    *s.map = LocationMap{s.screen.backend.url(QStringLiteral("/staticmap")).toString(), QStringLiteral("http://web.example/maps")};
    // The backend has not been switched to TLS, so its own address is http too. Both services are
    // thus refused, and both were set before the page opens and could ask.
    s.store(kAccount, listOf({kLocated}));
    QVERIFY(s.open());
    QVERIFY(s.clickIn("c1_m2", "favoriteAction"));
    QVERIFY(s.launched().isEmpty());
    // A refused map does not fall back to copying: the click on the map button has no effect at
    // all.
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    // The preview shows the coordinates, and nothing was asked of the http service.
    QVERIFY(s.inCard("c1_m2", "favoriteMapFailed")->isVisible());
    QCOMPARE(s.shownIn("c1_m2", "favoriteMapCoordinates"), QStringLiteral("31.230400, 121.473700"));
    QVERIFY(s.screen.backend.expectNoRequest(QStringLiteral("/staticmap")));
}

void TestFavoriteMessagesPage::theMapPreviewLoadsOrShowsTheCoordinates()
{
    // The Bund's map is held back, then served; the other point's fails.
    const char *const failing =
        R"({"message_id":"m6","chat_id":"c5","chat_name":"旅行","message_type":"location","location_title":"外滩","location_latitude":-33.86882,"location_longitude":151.209296,"collected_at":"2024-03-01T09:00:00"})";
    FavoritesScreen s;
    // The handler holds a reference to this flag and reads it on each request, so changing it
    // later changes the answer without setting a new route.
    bool held = true;
    s.serveMaps([&held](const RecordedRequest &request) {
        // Two cards ask the same route and are told apart by their centre. Any centre but the
        // located entry's gets a 404, so one page shows a pending and a failed preview together.
        if (request.queryValue(QStringLiteral("center")) != QLatin1String("31.230400,121.473700"))
            return FakeReply::jsonText("{}", 404);
        return held ? FakeReply::hung() : FavoritesScreen::mapPicture();
    });
    s.store(kAccount, listOf({kLocated, failing}));
    // The failed picture makes Qt log a warning. It has to be announced before the page opens, and
    // the test fails if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("FavoriteLocationPreview.qml.*QQuickImage")));
    QVERIFY(s.open());

    // Loading: the box with its spinner, and the label.
    QTRY_COMPARE(s.screen.backend.hungCount(), 1);
    QVERIFY(s.inCard("c1_m2", "favoriteMapLoading")->isVisible());
    QVERIFY(s.inCard("c1_m2", "favoriteMapPill")->isVisible());
    QVERIFY(!s.inCard("c1_m2", "favoriteMapImage")->isVisible());
    RecordedRequest asked;
    // The other card's request goes to the same route, but its centre starts with "-33", so a
    // leading 3 picks out 31.230400. If none matched, the default request would fail the
    // comparisons below.
    for (const RecordedRequest &request : s.screen.backend.requestsTo(QStringLiteral("/staticmap"))) {
        if (request.queryValue(QStringLiteral("center")).startsWith(u'3'))
            asked = request;
    }
    QCOMPARE(asked.queryValue(QStringLiteral("zoom")), QStringLiteral("15"));
    QCOMPARE(asked.queryValue(QStringLiteral("size")), QStringLiteral("800x360"));
    QCOMPARE(asked.queryValue(QStringLiteral("maptype")), QStringLiteral("mapnik"));
    QCOMPARE(asked.queryValue(QStringLiteral("markers")), QStringLiteral("31.230400,121.473700,red-pushpin"));
    // Failed: the coordinates in its place.
    QTRY_VERIFY(s.inCard("c5_m6", "favoriteMapFailed")->isVisible());
    // The sign is kept and -33.86882 is padded to six decimals. Shown coordinates have a space
    // after the comma, unlike those in the request.
    QCOMPARE(s.shownIn("c5_m6", "favoriteMapCoordinates"), QStringLiteral("-33.868820, 151.209296"));
    s.screen.grab(QStringLiteral("favorite_messages_map_loading_and_failed"));

    // Loaded: the picture, cropped to its box of 1.9 to 1.
    held = false;
    // The flag is cleared before the release, so whatever the handler answers from now on is the
    // picture.
    s.screen.backend.releaseHung();
    QTRY_VERIFY(s.inCard("c1_m2", "favoriteMapImage")->isVisible());
    QVERIFY(!s.inCard("c1_m2", "favoriteMapBox")->isVisible());
    QQuickItem *preview = s.inCard("c1_m2", "favoriteMapPreview");
    // Whole pixels rarely give 1.9 exactly. Ten times the ratio is rounded, so 1.85 up to just
    // under 1.95 passes.
    QCOMPARE(qRound(preview->width() / preview->height() * 10), 19);
    s.grabBothThemes(QStringLiteral("favorite_messages_map_states"));
}

void TestFavoriteMessagesPage::aSwipeRemovesAtOnce()
{
    FavoritesScreen s;
    s.store(kAccount, listOf({kBlankText, kLocated}));
    QVERIFY(s.open());
    QQuickItem *card = s.card(QStringLiteral("c1_m1"));
    // Starts 140 from the right edge at mid-height, clear of the buttons, so the press lands on
    // the card and not on a control.
    const QPoint from = card->mapToScene(QPointF(card->width() - 140, card->height() / 2)).toPoint(); // over the text
    MouseDrag swipe(s.screen.window(), from);
    // The swipe is made in two parts. On a card 400 wide it starts at 260, goes 200 left to 60,
    // and then, in the second part, 60 more to the card's left edge.
    swipe.by(QPoint(-int(card->width()) / 2, 0));
    // Halfway: the red strip shows under the card, which is still listed.
    QVERIFY(s.screen.find(QStringLiteral("favoriteSwipeStrip"))->isVisible());
    QCOMPARE(s.keys().size(), 2);
    s.screen.grab(QStringLiteral("favorite_messages_swiping"));
    // The card's width is read before the release. After that the entry is removed, and its item
    // may go with it, so the pointer is not used again.
    swipe.by(QPoint(-int(card->width()) / 2 + 140, 0));
    swipe.release();
    s.screen.settle();

    QCOMPARE(s.keys(), QStringList{"c1_m2"});
    QCOMPARE(s.title(), QStringLiteral("收藏 (1)"));
    QCOMPARE(s.barTexts(), QStringList{QStringLiteral("已移出收藏")});
    // Unlike the delete button, a swipe asks nothing. The checks that follow show that the removal
    // reached the store and that the drag was not taken for a tap, which would have copied the
    // text.
    QVERIFY(s.dialogs->state().isEmpty());
    QCOMPARE(s.stored().size(), 1);
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
}

void TestFavoriteMessagesPage::theDeleteButtonAsksFirst()
{
    FavoritesScreen s;
    s.store(kAccount, listOf({kBlankText, kLongText}));
    QVERIFY(s.open());

    // "取消" keeps it.
    QVERIFY(s.clickIn("c3_m4", "favoriteDelete"));
    QCOMPARE(s.dialogs->state().size(), 1);
    QCOMPARE(s.dialogs->state().constFirst().properties.value(QStringLiteral("title")).toString(),
             QStringLiteral("删除收藏"));
    QQuickItem *message = s.screen.find(QStringLiteral("dialogMessage"));
    QVERIFY(message->property("text").toString().startsWith(QStringLiteral("确定删除这条收藏吗？\n\n第一行\n")));
    // The question and the blank line take two of the five lines and leave three for the entry.
    // This text has four, which would make six in all, so it must be cut.
    QVERIFY(message->property("lineCount").toInt() <= 5);
    QVERIFY(message->property("truncated").toBool());
    s.grabBothThemes(QStringLiteral("favorite_messages_delete_dialog"));
    QVERIFY(s.screen.click(QStringLiteral("favoriteRemoveCancel")));
    QCOMPARE(s.keys().size(), 2);
    // The stored list is read as well as the shown one, since a cancelled removal must touch
    // neither.
    QCOMPARE(s.stored().size(), 2);

    // Esc keeps it too.
    QVERIFY(s.clickIn("c3_m4", "favoriteDelete"));
    s.screen.key(Qt::Key_Escape);
    QVERIFY(s.dialogs->state().isEmpty());
    QCOMPARE(s.keys().size(), 2);
    // Neither way of backing out shows a bar; the one expected after the confirmation below is
    // therefore new.
    QVERIFY(s.barTexts().isEmpty());

    // "删除" removes it.
    QVERIFY(s.clickIn("c3_m4", "favoriteDelete"));
    QVERIFY(s.screen.click(QStringLiteral("favoriteRemoveConfirm")));
    QCOMPARE(s.keys(), QStringList{"c1_m1"});
    QCOMPARE(s.stored().size(), 1);
    QCOMPARE(s.barTexts(), QStringList{QStringLiteral("已移出收藏")});

    // The Delete key asks as the button does.
    s.card(QStringLiteral("c1_m1"))->forceActiveFocus(Qt::TabFocusReason);
    s.screen.key(Qt::Key_Delete);
    QCOMPARE(s.dialogs->state().size(), 1);
    // A blank text is quoted by its bracketed kind, as on the card. The wording is taken from the
    // dialog's properties, not from the screen.
    QCOMPARE(s.dialogs->state().constFirst().properties.value(QStringLiteral("message")).toString(),
             QStringLiteral("确定删除这条收藏吗？\n\n[文本消息]"));
}

void TestFavoriteMessagesPage::aRemovalTheStoreRefusesKeepsTheCard()
{
    FavoritesScreen s;
    // Stands in for the fixture's preferences because it can refuse writes. It is filled directly,
    // as store() would write to the fixture's own set, which the page does not read here.
    InMemoryPreferences full;
    full.setString(QStringLiteral("favorite_messages_v1_") + kAccount, listOf({kBlankText, kLocated}));
    Platform::setPreferences(&full);
    // Runs before the local preferences are destroyed, being declared after them, so the platform
    // is never left pointing at an object that is gone. This also holds when a QVERIFY returns
    // early.
    const auto restore = qScopeGuard([&] { Platform::setPreferences(&s.screen.platform.preferences); });
    QVERIFY(s.open());
    QCOMPARE(s.keys().size(), 2);

    // Set after the list is written and the page has loaded, so the one write that fails is the
    // removal's.
    full.failWrites = true;
    QQuickItem *card = s.card(QStringLiteral("c1_m1"));
    const QPoint from = card->mapToScene(QPointF(card->width() - 140, card->height() / 2)).toPoint(); // over the text
    // Ends 10 from the left edge, nearly the whole width, so the swipe is long enough to remove
    // the card if the store allowed it. The temporary drag ends with this statement, before the
    // page settles.
    MouseDrag(s.screen.window(), from).by(QPoint(-int(card->width()) + 150, 0));
    s.screen.settle();

    // Not "已移出收藏": it would come back with the next load. The card slides back.
    QCOMPARE(s.keys().size(), 2);
    QCOMPARE(s.barTexts(), QStringList{QStringLiteral("移出收藏失败")});
    // The card slides back over some time, so its position is awaited. The pointer from before the
    // swipe is still used, since the card must have stayed.
    QTRY_COMPARE(card->property("swipe").value<QObject *>()->property("position").toReal(), 0.0);
}

void TestFavoriteMessagesPage::refreshShowsTheSpinnerInPlaceOfTheList()
{
    FavoritesScreen s;
    s.store(kAccount, listOf({kBlankText}));
    QVERIFY(s.open());
    QVERIFY(s.screen.find(QStringLiteral("favoritesList"))->isVisible());

    // Loads wait on the stored user id, which now answers after a second.
    s.screen.platform.secureStore.setLatency(std::chrono::seconds(1));
    // The store already holds two entries while the reload waits, so the title below, still
    // counting 1, shows that the old result stays until the new one is in.
    s.store(kAccount, listOf({kBlankText, kLocated}));
    QVERIFY(s.screen.click(QStringLiteral("favoritesRefresh")));
    QVERIFY(s.screen.find(QStringLiteral("favoritesLoading"))->isVisible());
    QVERIFY(!s.screen.find(QStringLiteral("favoritesList"))->isVisible());
    QVERIFY(!s.screen.find(QStringLiteral("favoritesEmpty"))->isVisible());
    QCOMPARE(s.title(), QStringLiteral("收藏 (1)"));
    s.screen.grab(QStringLiteral("favorite_messages_refreshing"));

    // Moves the simulated clock by exactly the delay set above, so the answer falls due without
    // waiting a real second; settling then lets the load finish.
    s.screen.clock.advance(std::chrono::seconds(1));
    s.screen.settle();
    QVERIFY(!s.screen.find(QStringLiteral("favoritesLoading"))->isVisible());
    QCOMPARE(s.keys(), (QStringList{"c1_m1", "c1_m2"}));

    // A pull on the list reads again as well.
    s.store(kAccount, listOf({kLocated}));
    QQuickItem *list = s.screen.find(QStringLiteral("favoritesList"));
    // Starts 40 below the list's top and drags 200 down. The delay is still in force, so the
    // spinner can be seen before the clock moves on.
    MouseDrag(s.screen.window(), list->mapToScene(QPointF(list->width() / 2, 40)).toPoint()).by(QPoint(0, 200));
    s.screen.settle();
    QVERIFY(s.screen.find(QStringLiteral("favoritesLoading"))->isVisible());
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty()); // a pull is no tap
    s.screen.clock.advance(std::chrono::seconds(1));
    s.screen.settle();
    QCOMPARE(s.keys(), QStringList{"c1_m2"});
}

void TestFavoriteMessagesPage::theLastLoadToFinishIsShown()
{
    FavoritesScreen s;
    // Opens while the store still answers without a set delay and the account has nothing, so the
    // two loads below are the only ones left running.
    QVERIFY(s.open());
    // Each load reads the list once the stored user id has answered.
    s.screen.platform.secureStore.setLatency(std::chrono::seconds(2));
    s.model()->loadFavorites();
    // The first load started at 0 and ends at 2 s. The second starts at 1 s with half a second of
    // delay and ends at 1.5 s, so it overtakes the first.
    s.screen.clock.advance(std::chrono::seconds(1));
    s.screen.platform.secureStore.setLatency(std::chrono::milliseconds(500));
    s.model()->loadFavorites();

    // The later load finishes first and shows its list; the page still loads.
    s.store(kAccount, listOf({kBlankText, kLocated}));
    s.screen.clock.advance(std::chrono::milliseconds(500));
    s.screen.settle();
    QCOMPARE(s.keys().size(), 2);
    // At 1.5 s one load is still out. The page stays busy until both have ended, although a list
    // is already shown.
    QVERIFY(s.model()->busy());
    // The earlier one, finishing last, is what stays.
    s.store(kAccount, listOf({kBlankText}));
    // Reaches 2 s. The first load reads the list only now, so it finds the single entry stored
    // just above, not what was there when it began.
    s.screen.clock.advance(std::chrono::milliseconds(500));
    s.screen.settle();
    QVERIFY(!s.model()->busy());
    QCOMPARE(s.keys(), QStringList{"c1_m1"});
}

void TestFavoriteMessagesPage::anotherAccountsFavouritesNeverAppear()
{
    FavoritesScreen s;
    // A second account with entries in the same preferences. They differ from u-1's by the key
    // alone, so any mix-up would show in the keys.
    s.store(QStringLiteral("u-2"), listOf({kLocated, kLongText}));
    s.store(kAccount, listOf({kBlankText}));
    QVERIFY(s.open());
    QCOMPARE(s.keys(), QStringList{"c1_m1"});

    // Nor for an account that has none of its own.
    s.model()->setAccount(QStringLiteral("u-3"));
    // The account is set before the load, which then reads under the new key and must replace the
    // card already shown with an empty list.
    s.model()->loadFavorites();
    s.screen.settle();
    QCOMPARE(s.title(), QStringLiteral("收藏 (0)"));
    QVERIFY(s.screen.find(QStringLiteral("favoritesEmpty"))->isVisible());
}

void TestFavoriteMessagesPage::openedOnThePageRoute()
{
    ScreenFixture screen;
    useTableOnlyRouter(screen.container);
    const std::shared_ptr<AppRouter> router = screen.container.read(appRouterProvider);
    // The opener is a task that stays unfinished while its page is on the router, so it is started
    // and held here rather than waited for, which would block the test.
    const auto closed = started(openFavoriteMessagesPage(*router, QStringLiteral("u-1")));
    const RoutePage &shown = router->pages().constLast().route;
    QCOMPARE(shown.page, QStringLiteral("FavoriteMessagesPage"));
    QCOMPARE(shown.inputs, (QVariantMap{{QStringLiteral("account"), QStringLiteral("u-1")}}));
    // Popping the page is what ends the task. The page's name and inputs are compared before this,
    // while the route is still on the stack.
    router->pop();
    screen.settle();
    QVERIFY(closed->has_value());
}

// Supplies the main function with an application object, which the clipboard and the screens need.
// The moc output is included after it because the test class is declared in this source file and
// not in a header.
QTEST_MAIN(TestFavoriteMessagesPage)
#include "tst_favorite_messages_page.moc"

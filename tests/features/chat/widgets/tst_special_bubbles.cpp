/*
 * Shows message bubbles in a conversation screen, measures what they draw and clicks them to see
 * where they lead. BubbleScreen prepares the backend's replies in its constructor, and its
 * everyKind() supplies the list that gallery() inspects and taps() clicks through, both finding a
 * message by its id. A test fills the list first, then shows the page, and only then looks up
 * items by object name inside a row. Replies have to be registered before the page is shown, since
 * the bubbles fetch their pictures by themselves. The default TLS configuration belongs to the
 * whole process, so the screen saves it and puts it back when destroyed.
 */
#include <QFile>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QtTest>

#include "core/services/api/api_config.h"

#include "core/router/app_router.h"
#include "features/chat/timeline/timeline_screen.h"
#include "features/chat/utils/location_map.h"
#include "shared/utils/snackbar_utils.h"
#include "support/png_bytes.h"
#include "support/tls_test_identity.h"
#include "support/table_only_router.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// The special bubbles in the conversation: how each kind looks, own and another's, in both
// themes, and where their taps lead (a profile, the web map, the picture viewer, the wallet
// notice) or that they lead nowhere.
class TestSpecialBubbles : public QObject
{
    Q_OBJECT
private slots:
    void gallery_data();
    void gallery();
    void taps_data();
    void taps();
    void aPictureOpensTheViewer_data();
    void aPictureOpensTheViewer();
    void brokenPicturesShowTheirPlaceholder();
};

namespace {

// A tapped location opens this address with the point added as ?q=latitude,longitude.
const QString kWebMap = QStringLiteral("https://maps.example.test/");
constexpr int kReady = 1; // Image.Ready

// A conversation screen whose router follows the route table only and whose bars show. The
// fake backend serves the pictures and, when asked, the static map over TLS (trusted for this
// test only); else no map preview is asked for.
struct BubbleScreen : TimelineScreen
{
    explicit BubbleScreen(QSize size = QSize(480, 640), bool serveMaps = false)
        : TimelineScreen(ChatType::Private,
                         [this](ProviderContainer &container) {
                             useTableOnlyRouter(container);
                             // Read once the screen is made, when `map` is.
                             container.overrideWith(locationMapProvider, [this](ProviderContainer &) { return map; });
                         },
                         size)
    {
        // Adds a host so that bars can show, and the destructor removes it again; the two calls
        // have to stay paired.
        bars = container.read(appSnackBarProvider);
        bars->addHost();
        if (serveMaps) {
            tls = TlsTestIdentity::generate();
            // The generated certificate is added to a copy, so `untrusting` keeps the original to
            // restore. The copy becomes the default before anything connects, since a connection
            // made earlier would not accept the certificate.
            QSslConfiguration trusting = untrusting;
            trusting.addCaCertificate(tls->certificate);
            QSslConfiguration::setDefaultConfiguration(trusting);
            backend.useTls(tls->certificate, tls->key);
            // The address is read after useTls(), so that the client gets the one that holds with
            // TLS on.
            ApiConfig::updateServer(backend.baseUrl());
            backend.setRoute("GET", "/staticmap",
                             FakeReply::raw(pngBytes(QColor(0xFF9CC48Cu), QSize(800, 360)), "image/png"));
            *map = LocationMap{backend.url("/staticmap").toString(), kWebMap};
        }
        // The two shapes serve the size checks in gallery(): 800 x 600 is 4:3 and 300 x 900 is
        // 1:3.
        backend.setRoute("GET", "/uploads/wide.png", FakeReply::raw(pngBytes(QColor(0xFF7986CBu), QSize(800, 600)), "image/png"));
        backend.setRoute("GET", "/uploads/tall.png", FakeReply::raw(pngBytes(QColor(0xFF4DB6ACu), QSize(300, 900)), "image/png"));
        // A sticker animation the client does not ship (a bundled one's frames under another name).
        QFile animation(QStringLiteral(":/app/assets/emoji/lottie/joy.json"));
        animation.open(QIODevice::ReadOnly);
        backend.setRoute("GET", "/x/hello_sticker.json", FakeReply::raw(animation.readAll(), "application/json"));
    }
    // Undoes what reaches beyond this object: the bar host and the process-wide TLS default, which
    // would otherwise still trust the certificate in the next test.
    ~BubbleScreen()
    {
        bars->removeHost();
        QSslConfiguration::setDefaultConfiguration(untrusting);
    }

    // The sender is "me" or "bob" to match `own`, and the time is counted back from the screen's
    // own now(). The status is always Read, so a test that needs another one sets it afterwards.
    MessageItem item(const char *id, MessageItemType type, const char *content, bool own, int minutesAgo)
    {
        MessageItem message = timelineItem(id, own ? "me" : "bob", now() - std::chrono::minutes(minutesAgo), own);
        message.type = type;
        message.content = heapText(content);
        message.status = MessageStatus::Read;
        return message;
    }

    // One message of each kind from `own`'s side, newest first.
    QList<MessageItem> everyKind(bool own)
    {
        // The order follows minutesAgo, from 1 for the transfer to 12 for the last call. The ids
        // are what gallery() and taps_data() look up, so renaming one breaks them.
        QList<MessageItem> items;
        MessageItem transfer = item("tf", MessageItemType::Transfer, R"({"id":"t1","amount":88.8,"remark":"周末的电影票钱，谢谢啦"})", own, 1);
        items.append(transfer);
        // The content is a plain label with no greeting in it, so the card has to fall back to the
        // standard one that gallery() expects.
        items.append(item("rp", MessageItemType::RedPacket, "[红包]", own, 2));
        // No mediaWidth or mediaHeight here, so the shape is known only once the picture has
        // loaded; the next image gives its size up front.
        MessageItem tall = item("img2", MessageItemType::Image, "", own, 3);
        tall.mediaUrl = QStringLiteral("/uploads/tall.png");
        items.append(tall);
        MessageItem wide = item("img1", MessageItemType::Image, "", own, 4);
        wide.mediaUrl = QStringLiteral("/uploads/wide.png");
        wide.mediaWidth = 800;
        wide.mediaHeight = 600;
        items.append(wide);
        // No route serves this path, so the fetch fails and the bubble has to show its fallback.
        items.append(item("st3", MessageItemType::Sticker, "/x/evil.json", own, 5));
        items.append(item("st2", MessageItemType::Sticker, "/x/hello_sticker.json", own, 5));
        // This path names an animation that comes with the client, so it plays from the resources
        // without a fetch.
        items.append(item("st1", MessageItemType::Sticker, "assets/emoji/lottie/joy.json", own, 6));
        MessageItem place = item("loc", MessageItemType::Location, "", own, 7);
        place.locationTitle = QStringLiteral("上海市黄浦区人民广场地铁站 1 号口（人民大道与西藏中路交叉口附近）");
        place.address = QStringLiteral("黄浦区人民大道 120 号");
        place.latitude = 31.2304;
        place.longitude = 121.4737;
        items.append(place);
        // Has neither title, address nor point, so the card shows 位置 alone, with no detail line
        // and no map.
        items.append(item("loc0", MessageItemType::Location, "", own, 8));
        MessageItem card = item("card", MessageItemType::Contact, "", own, 9);
        card.contactUserId = QStringLiteral("u-7");
        // Long enough to strain the card's width, and its Chinese characters and spaces make
        // taps() check the encoding of the profile route.
        card.contactName = QStringLiteral("林小雨 Lin Xiaoyu the Very Long Name");
        card.contactUsername = QStringLiteral("lin_xiaoyu");
        items.append(card);
        items.append(item("card0", MessageItemType::Contact, "", own, 10));
        items.append(item("call2", MessageItemType::Call, "视频通话 12:30", own, 11));
        // The text alone tells the calls apart: a length of 0:00 counts as missed and turns the
        // icon red, while 12:30 gets the accent colour.
        items.append(item("call1", MessageItemType::Call, "语音通话 0:00", own, 12));
        return items;
    }

    // The constructor's provider override hands out this pointer, which is why the addresses can
    // still be filled in later.
    std::shared_ptr<LocationMap> map = std::make_shared<LocationMap>(LocationMap{QString(), kWebMap});
    std::shared_ptr<AppSnackBar> bars;
    std::optional<TlsTestIdentity> tls;
    // Initialised before the constructor body changes the default, so it holds the configuration
    // that was in force before this screen.
    QSslConfiguration untrusting = QSslConfiguration::defaultConfiguration();
};

} // namespace

void TestSpecialBubbles::gallery_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("own");
    // Four rows. The tag also names the screenshot: gallery() turns its space into an underscore,
    // so "own dark" is saved as special_bubbles_own_dark.
    for (const bool dark : {false, true}) {
        for (const bool own : {true, false})
            QTest::addRow("%s %s", own ? "own" : "other", dark ? "dark" : "light") << dark << own;
    }
}

void TestSpecialBubbles::gallery()
{
    QFETCH(bool, dark);
    QFETCH(bool, own);
    // The tall window has room for all thirteen messages at once, so rowOf() finds each of them
    // without scrolling.
    BubbleScreen screen(QSize(480, 2400), true);
    screen.setDarkTheme(dark);
    screen.list->setState(screen.everyKind(own));
    QVERIFY(screen.showOnPage());
    screen.render();

    // The same object names recur from row to row, so the search stays inside one message's row.
    // It gives null when nothing matches, which the checks for absent items use.
    const auto objectIn = [&](const char *id, const char *name) -> QQuickItem * {
        QQuickItem *row = screen.rowOf(QString::fromLatin1(id));
        return row ? screen.findAll(QString::fromLatin1(name), row).value(0) : nullptr;
    };
    // The pictures loaded into the boxes their sizes give; the one without a size takes its shape.
    QQuickItem *wide = objectIn("img1", "imageMessage");
    QVERIFY(wide);
    // The width is held to 280 and the height follows the sent size: 280 * 600 / 800 = 210.
    QCOMPARE(QSizeF(wide->width(), wide->height()), QSizeF(280, 210));
    QCOMPARE(objectIn("img2", "mediaPicture")->property("status").toInt(), kReady);
    QQuickItem *tall = objectIn("img2", "imageMessage");
    QCOMPARE(tall->height(), 400.0);
    // The height is held to 400, so the width is 400 * 300 / 900 = 133.3; the tolerance of one
    // pixel allows for rounding.
    QVERIFY2(qAbs(tall->width() - 400.0 / 3) < 1, qPrintable(QString::number(tall->width())));
    // Ready means that the static map really came over TLS, so the added certificate was accepted.
    QCOMPARE(objectIn("loc", "mediaPicture")->property("status").toInt(), kReady);
    // Missed in red, the other call in the accent; no map without coordinates.
    QCOMPARE(objectIn("call1", "callIcon")->property("color").value<QColor>(), QColor(0xFFF44336u));
    QCOMPARE(objectIn("call2", "callIcon")->property("color").value<QColor>(), QColor(0xFF6366F1u));
    QVERIFY(objectIn("loc", "mapPreview"));
    QVERIFY(!objectIn("loc0", "mapPreview"));
    QCOMPARE(objectIn("loc0", "locationTitle")->property("text").toString(), "位置");
    QVERIFY(!objectIn("loc0", "locationDetail"));
    QVERIFY(objectIn("st1", "stickerAnimation"));
    // The server's animations: one plays once fetched; the one the server lacks falls back.
    QTRY_VERIFY(objectIn("st2", "stickerRemoteAnimation") && objectIn("st2", "stickerRemoteAnimation")->isVisible());
    // The fallback and the remote animation are both in the row whatever happens, so visibility
    // tells which one is in use, not existence.
    QVERIFY(!objectIn("st2", "stickerFallback")->isVisible());
    // An idle backend could also be one that has not been asked yet. Waiting for the request first
    // makes sure that the fallback below is the answer to a failed fetch.
    QVERIFY(screen.backend.waitForRequests("/x/evil.json"));
    QVERIFY(screen.backend.waitIdle());
    QVERIFY(objectIn("st3", "stickerFallback")->isVisible());
    QVERIFY(!objectIn("st3", "stickerRemoteAnimation")->isVisible());
    QCOMPARE(objectIn("rp", "walletTitle")->property("text").toString(), "恭喜发财，大吉大利");
    QCOMPARE(objectIn("tf", "walletTitle")->property("text").toString(), "¥88.80");
    // Own cards keep to the right edge, others' to the left.
    QQuickItem *card = objectIn("card", "contactCard");
    const qreal x = card->mapToScene(QPointF(0, 0)).x();
    // The margin is at most 16: in a window 480 wide an own card ends at 464 or beyond, another's
    // starts at 16 or before.
    QVERIFY2(own ? x + card->width() >= 480 - 16 : x <= 16, qPrintable(QString::number(x)));
    // The bubbles add nothing unnamed for the keyboard (the list itself is the conversation's).
    QStringList unnamed = screen.unnamedFocusables();
    unnamed.removeAll(QStringLiteral("messageList"));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
    screen.grab(QStringLiteral("special_bubbles_%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
}

void TestSpecialBubbles::taps_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("location"); // the router's afterwards; empty: unchanged
    QTest::addColumn<QString>("launched"); // the web address opened; empty: none
    QTest::addColumn<QString>("bar"); // the bar shown; empty: none

    // The name goes into the query percent-encoded as UTF-8, so 林 becomes %E6%9E%97 and a space
    // becomes %20.
    QTest::newRow("contact card with an id") << "card" << "contactCard" << "/user/u-7?name=%E6%9E%97%E5%B0%8F%E9%9B%A8%20Lin%20Xiaoyu%20the%20Very%20Long%20Name" << "" << "";
    QTest::newRow("contact card without an id") << "card0" << "contactCard" << "" << "" << "";
    // Latitude comes first and both numbers carry six decimals: 31.2304 is written 31.230400.
    QTest::newRow("location with its point") << "loc" << "locationCard" << "" << kWebMap + "?q=31.230400,121.473700" << "";
    QTest::newRow("location without one") << "loc0" << "locationCard" << "" << "" << "";
    QTest::newRow("a call record") << "call1" << "callCard" << "" << "" << "";
    QTest::newRow("a sticker") << "st1" << "stickerView" << "" << "" << "";
    // The wallet cards open their sheets, no bar.
    QTest::newRow("red packet") << "rp" << "liveRedPacketBubble" << "" << "" << "";
    // Opening a wallet sheet must leave the router's location as it was, hence the empty column.
    QTest::newRow("transfer") << "tf" << "liveTransferBubble" << "" << "" << "";
}

void TestSpecialBubbles::taps()
{
    QFETCH(QString, id);
    QFETCH(QString, target);
    QFETCH(QString, location);
    QFETCH(QString, launched);
    QFETCH(QString, bar);
    // The maps are not served here: the tap takes its point from the message, so no preview is
    // needed.
    BubbleScreen screen(QSize(480, 2400));
    screen.list->setState(screen.everyKind(false));
    QVERIFY(screen.showOnPage());
    std::shared_ptr<AppRouter> router = screen.container.read(appRouterProvider);
    // An empty location column means "unchanged", so the starting location is kept for the
    // comparison.
    const QString before = router->location();
    QQuickItem *row = screen.rowOf(id);
    QVERIFY(row);
    QVERIFY(screen.clickItem(screen.findAll(target, row).value(0)));
    screen.settle();
    QCOMPARE(router->location(), location.isEmpty() ? before : location);
    // Compares the whole list of launches, so opening the right address twice would fail as well.
    QCOMPARE(screen.platform.urlLauncher.launched,
             launched.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(launched)});
    // The bar column is empty in all rows, so this checks that none of the taps raises a notice.
    QCOMPARE(screen.bars->state().isEmpty() ? QString() : screen.bars->state().first().message, bar);
}

void TestSpecialBubbles::aPictureOpensTheViewer_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reference"); // "<file>": the picked file
    QTest::addColumn<bool>("isLocal");
    QTest::addColumn<QString>("imageUrl"); // "<server>" + path, or "<file>"

    // While an own picture is still being sent, or has failed, its reference is the picked file,
    // so the viewer reads it from disk.
    QTest::newRow("own picture being sent: its file") << true << int(MessageStatus::Sending) << "<file>" << true
                                                      << "<file>";
    QTest::newRow("own picture that failed: its file") << true << int(MessageStatus::Failed) << "<file>" << true
                                                       << "<file>";
    QTest::newRow("under /uploads: the server's") << true << int(MessageStatus::Sent) << "/uploads/wide.png" << false
                                                  << "<server>/uploads/wide.png";
    QTest::newRow("a peer's path: the server's") << false << int(MessageStatus::Read) << "/tmp/x.jpg" << false
                                                 << "<server>/tmp/x.jpg";
    // Being one's own message is not enough to read from disk: with the status Sent, even an
    // absolute path is taken as a path on the server.
    QTest::newRow("own message from the server: never the disk")
        << true << int(MessageStatus::Sent) << "/home/u/.ssh/id_rsa" << false << "<server>/home/u/.ssh/id_rsa";
}

void TestSpecialBubbles::aPictureOpensTheViewer()
{
    QFETCH(bool, own);
    QFETCH(int, status);
    QFETCH(QString, reference);
    QFETCH(bool, isLocal);
    QFETCH(QString, imageUrl);
    BubbleScreen screen;
    QTemporaryDir folder;
    const QString file = folder.filePath("picked.png");
    QFile picked(file);
    QVERIFY(picked.open(QIODevice::WriteOnly));
    picked.write(pngBytes(Qt::darkCyan, QSize(40, 30)));
    // Closing flushes the picture to disk before the bubble tries to read it.
    picked.close();
    // The backend answers for these paths, so the picture can load from there and the request
    // count at the end shows that it did.
    for (const char *path : {"/tmp/x.jpg", "/home/u/.ssh/id_rsa"})
        screen.backend.setRoute("GET", path, FakeReply::raw(pngBytes(Qt::gray), "image/png"));
    MessageItem picture = screen.item("img", MessageItemType::Image, "", own, 1);
    // Replaces the Read that item() sets, since the choice between file and server depends on the
    // status.
    picture.status = MessageStatus(status);
    picture.mediaUrl = reference == u"<file>" ? file : reference;
    screen.list->setState({picture});
    QVERIFY(screen.showOnPage());
    QVERIFY(screen.clickItem(screen.findAll("imageMessage", screen.rowOf("img")).value(0)));
    screen.settle();

    const PageEntry &viewer = screen.container.read(appRouterProvider)->pages().constLast();
    QCOMPARE(viewer.route.page, QStringLiteral("ImagePreviewPage"));
    QCOMPARE(viewer.route.inputs.value("isLocal").toBool(), isLocal);
    // Here "<server>/tmp/x.jpg" becomes the backend's address followed by /tmp/x.jpg.
    const QString expected = imageUrl == u"<file>" ? file : imageUrl.replace("<server>", screen.backend.baseUrl());
    QCOMPARE(viewer.route.inputs.value("imageUrl").toString(), expected);
    // The bubble itself read only what the viewer is given.
    if (!isLocal)
        QVERIFY(screen.backend.requestCount(reference) > 0);
}

void TestSpecialBubbles::brokenPicturesShowTheirPlaceholder()
{
    BubbleScreen screen;
    screen.backend.setRoute("GET", "/uploads/gone.png", FakeReply::raw("nope", "text/plain", 404));
    // Has to be set up before the page is shown. QtTest also fails the test if the announced
    // warning never comes, so this checks that it is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("MediaImage.qml.*no picture"));
    // Two ways to have no picture: this message names one that the server answers with 404, the
    // next one names none at all.
    MessageItem gone = screen.item("gone", MessageItemType::Image, "", false, 1);
    gone.mediaUrl = QStringLiteral("/uploads/gone.png");
    gone.mediaWidth = 400;
    gone.mediaHeight = 300;
    MessageItem none = screen.item("none", MessageItemType::Image, "", false, 2);
    screen.list->setState({gone, none});
    QVERIFY(screen.showOnPage());
    screen.render();
    for (const char *id : {"gone", "none"}) {
        QQuickItem *row = screen.rowOf(QString::fromLatin1(id));
        QQuickItem *failure = screen.findAll("mediaFailure", row).value(0);
        QVERIFY2(failure && failure->isVisible(), id);
        // qstrcmp() gives 0 for equal strings, so "gone" expects broken_image and "none" expects
        // photo.
        QCOMPARE(failure->property("glyph").toString(), QString::fromLatin1(qstrcmp(id, "gone") ? "photo" : "broken_image"));
    }
    // Without a picture there is nothing to open.
    QVERIFY(screen.clickItem(screen.findAll("imageMessage", screen.rowOf("none")).value(0)));
    screen.settle();
    // Only the conversation itself is on the stack, so the click pushed no viewer.
    QCOMPARE(screen.container.read(appRouterProvider)->pages().size(), 1);
    screen.grab("special_bubbles_broken_pictures");
}

QTEST_MAIN(TestSpecialBubbles)
#include "tst_special_bubbles.moc"

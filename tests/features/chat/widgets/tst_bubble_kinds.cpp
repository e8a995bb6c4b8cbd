/*
 * Checks how messages become the data that the special chat bubbles show, without drawing
 * anything. Most tests build a MessageItem or a plain content string, pass it to the bubble's
 * static of() and compare the resulting fields with a table row; others check the size rules for
 * pictures directly. References to media are resolved against a made-up server that initTestCase()
 * sets before the first row is checked. The sticker and picture rows also fix which references may
 * be read from the local disk and which go to the server.
 */
#include <QtTest>

#include "core/services/api/api_config.h"
#include "features/chat/utils/media_reference.h"
#include "features/chat/widgets/message_bubble/call_bubble.h"
#include "features/chat/widgets/message_bubble/contact_card_bubble.h"
#include "features/chat/widgets/message_bubble/image_bubble.h"
#include "features/chat/widgets/message_bubble/location_bubble.h"
#include "features/chat/widgets/message_bubble/sticker_bubble.h"
#include "features/chat/widgets/message_bubble/wallet_card_bubble.h"
#include "shared/widgets/media_box.h"
#include "shared/widgets/media_image_provider.h"
#include "support/heap_text.h"

using namespace lanmere;
using testing::heapText;

// What the special bubbles show of a message: call records, contact cards, locations,
// stickers, pictures (their boxes, decode sizes and what is read from the disk) and the
// stand-in wallet cards.
class TestBubbleKinds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void callRecords_data();
    void callRecords();
    void contactCards_data();
    void contactCards();
    void locations_data();
    void locations();
    void lottieSources_data();
    void lottieSources();
    void stickers_data();
    void stickers();
    void imageBoxes_data();
    void imageBoxes();
    void unsizedBoxStaysInBounds_data();
    void unsizedBoxStaysInBounds();
    void decodeSides_data();
    void decodeSides();
    void localFilesOnlyForUnsentOwnItems_data();
    void localFilesOnlyForUnsentOwnItems();
    void walletBodies_data();
    void walletBodies();
};

namespace {

// Relative references in the rows below are expected to end up under this address.
const QString kServer = QStringLiteral("https://im.example.test");

// Builds a received, sent message unless told otherwise. Direction and status are separate, so an
// own message that has not been sent needs both arguments. The fixed id m-1 matters to
// walletBodies(), where it shows that the message's own id was used.
MessageItem message(MessageItemType type, const char *content, bool outgoing = false,
                    MessageStatus status = MessageStatus::Sent)
{
    MessageItem item;
    item.id = heapText("m-1");
    item.senderId = outgoing ? heapText("me") : heapText("u-2");
    item.type = type;
    item.content = heapText(content);
    item.isOutgoing = outgoing;
    item.status = status;
    return item;
}

// A null pointer gives an absent value, while "" gives a present but empty one; the contact rows
// depend on that difference.
std::optional<QString> text(const char *value)
{
    return value ? std::optional<QString>(heapText(value)) : std::nullopt;
}

// "Fallback", "Animation:<asset>", "Remote:<url>" or "Image:<url>": what the sticker box shows.
QString shown(const StickerBubble &sticker)
{
    // Each kind keeps its source in a different field. The prefix makes a wrong kind fail the
    // comparison even when the path is right.
    switch (sticker.kind) {
    case StickerBubble::Animation:
        return QStringLiteral("Animation:") + sticker.asset;
    case StickerBubble::RemoteAnimation:
        return QStringLiteral("Remote:") + sticker.remote.toString();
    case StickerBubble::Image:
        return QStringLiteral("Image:") + sticker.image.toString();
    case StickerBubble::Fallback:
        break;
    }
    return QStringLiteral("Fallback");
}

} // namespace

void TestBubbleKinds::initTestCase()
{
    // The server setting is shared by the whole process, so start from a known state before
    // setting it.
    ApiConfig::resetForTesting();
    ApiConfig::updateServer(kServer);
}

void TestBubbleKinds::cleanupTestCase()
{
    ApiConfig::resetForTesting();
}

void TestBubbleKinds::callRecords_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("outgoing");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("missed");
    QTest::addColumn<QString>("glyph");

    // A call of zero length counts as unanswered, and its wording depends on the side: 未接通 for the
    // caller, 未接听 for the one called.
    QTest::newRow("own voice call nobody took") << "语音通话 0:00" << true << "语音通话 未接通" << true << "call_missed";
    QTest::newRow("another's voice call nobody took") << "语音通话 0:00" << false << "语音通话 未接听" << true
                                                      << "call_missed";
    // 00:00 is zero as well as 0:00, and the video wording picks the video glyph.
    QTest::newRow("video, own") << "视频通话 00:00" << true << "视频通话 未接通" << true << "videocam_off";
    // With 65 seconds the call took place, so the text stays as it is and the normal glyph is
    // used.
    QTest::newRow("a call that lasted") << "语音通话 1:05" << true << "语音通话 1:05" << false << "call";
    QTest::newRow("a video call that lasted") << "视频通话 12:30" << false << "视频通话 12:30" << false << "videocam";
    // There is no duration here; the refusal itself marks the call as missed, and the text is not
    // reworded for the reader's side.
    QTest::newRow("declined stays as written") << "对方已拒绝" << false << "对方已拒绝" << true << "call_missed";
    QTest::newRow("not connected stays as written") << "视频通话 未接通" << true << "视频通话 未接通" << true
                                                    << "videocam_off";
    // Twelve seconds would count as a call that lasted, but 已取消 is decisive.
    QTest::newRow("status word wins over a duration") << "已取消 0:12" << true << "已取消 0:12" << true << "call_missed";
    // Minutes too long for a number count as 0. With 00 seconds the whole is zero and the call
    // reads as missed; with 07 in the next row it is not, and the text stays.
    QTest::newRow("an overlong number counts as 0")
        << "语音通话 99999999999999999999999:00" << false << "语音通话 未接听" << true << "call_missed";
    QTest::newRow("an overlong number beside seconds") << "语音通话 99999999999999999999999:07" << false
                                                       << "语音通话 99999999999999999999999:07" << false << "call";
    // The time is followed by 秒, so it is not taken as a closing duration, and no word marks the
    // call as missed.
    QTest::newRow("no duration at its end") << "通话时长 1:05 秒" << true << "通话时长 1:05 秒" << false << "call";
    // Empty content is not a missed call; it keeps an empty text and the plain voice glyph.
    QTest::newRow("empty") << "" << true << "" << false << "call";
}

void TestBubbleKinds::callRecords()
{
    QFETCH(QString, content);
    QFETCH(bool, outgoing);
    QFETCH(QString, text);
    QFETCH(bool, missed);
    QFETCH(QString, glyph);
    const CallBubble call = CallBubble::of(content, outgoing);
    QCOMPARE(call.text, text);
    QCOMPARE(call.missed, missed);
    QCOMPARE(call.glyph, glyph);
    // The colour has no column of its own because it follows from missed.
    QCOMPARE(call.iconColor.rgba(), missed ? CallBubble::kMissedColor : CallBubble::kNormalColor);
}

void TestBubbleKinds::contactCards_data()
{
    QTest::addColumn<MessageItem>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("usernameLine");
    QTest::addColumn<QString>("profileLocation");

    MessageItem bare = message(MessageItemType::Contact, "");
    // Without a user id there is no profile to open, so the location is empty and the card cannot
    // be tapped. The name still gets its fallback.
    QTest::newRow("no id, no name: no tap") << bare << "用户" << "" << "";

    // The id holds a slash, a question mark and an equals sign. They must become %2F, %3F and %3D,
    // or the id could add a path segment or a query of its own. The ampersand in the name becomes
    // %26 for the same reason.
    MessageItem named = bare;
    named.contactUserId = text("u/7?x=1");
    named.contactName = text("林 & 小雨");
    named.contactUsername = text("lin");
    named.contactAvatar = text("https://cdn.example/a.png");
    QTest::newRow("an id from outside is one encoded segment")
        << named << "林 & 小雨" << "@lin"
        << "/user/u%2F7%3Fx%3D1?name=%E6%9E%97%20%26%20%E5%B0%8F%E9%9B%A8&avatar=https%3A%2F%2Fcdn.example%2Fa.png";

    MessageItem emptyName = bare;
    emptyName.contactUserId = text("u-9");
    // The name is present but empty. The fallback 用户 is shown and also goes into the location,
    // where it reads %E7%94%A8%E6%88%B7; with no avatar set, that parameter is left out.
    emptyName.contactName = text("");
    QTest::newRow("an empty name reads as 用户") << emptyName << "用户" << "" << "/user/u-9?name=%E7%94%A8%E6%88%B7";
}

void TestBubbleKinds::contactCards()
{
    QFETCH(MessageItem, item);
    QFETCH(QString, name);
    QFETCH(QString, usernameLine);
    QFETCH(QString, profileLocation);
    const ContactCardBubble card = ContactCardBubble::of(item);
    QCOMPARE(card.name, name);
    QCOMPARE(card.usernameLine, usernameLine);
    QCOMPARE(card.profileLocation, profileLocation);
}

void TestBubbleKinds::locations_data()
{
    QTest::addColumn<MessageItem>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("hasCoordinates");

    MessageItem nothing = message(MessageItemType::Location, "");
    // With no title and no content either, the fixed word 位置 is the last resort.
    QTest::newRow("nothing named") << nothing << "位置" << "" << false;

    // A title of spaces counts as none, so the content takes its place, and the address loses its
    // outer spaces.
    MessageItem addressOnly = message(MessageItemType::Location, "[位置]");
    addressOnly.locationTitle = text("   ");
    addressOnly.address = text("  南京西路 1 号 ");
    QTest::newRow("blank title: the content; no coordinates: the address, no map")
        << addressOnly << "[位置]" << "南京西路 1 号" << false;

    MessageItem oneCoordinate = nothing;
    // A latitude without a longitude is no point: there is no map, and the lone number does not
    // show up in the detail.
    oneCoordinate.latitude = 31.2;
    QTest::newRow("one coordinate is none") << oneCoordinate << "位置" << "" << false;

    // The coordinates fill the detail because no address is set, with a comma and a space between
    // them.
    MessageItem point = message(MessageItemType::Location, "");
    point.locationTitle = text(" 人民广场 ");
    point.latitude = 31.2304;
    point.longitude = -121.4737;
    QTest::newRow("no address: the coordinates with six decimals")
        << point << "人民广场" << "31.230400, -121.473700" << true;
}

void TestBubbleKinds::locations()
{
    QFETCH(MessageItem, item);
    QFETCH(QString, title);
    QFETCH(QString, detail);
    QFETCH(bool, hasCoordinates);
    const LocationBubble location = LocationBubble::of(item);
    QCOMPARE(location.title, title);
    QCOMPARE(location.detail, detail);
    QCOMPARE(location.hasCoordinates, hasCoordinates);
}

void TestBubbleKinds::lottieSources_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("lottie");
    // The query is cut off first and capitals do not matter, so a/B.JSON counts as .json.
    QTest::newRow("capitals and a query") << "a/B.JSON?x=1" << true;
    // The whole text ends in .json, but the path ends in x.png, and the path decides.
    QTest::newRow("a URL's path decides, not its query") << "https://h/x.png?f=a.json" << false;
    // The sequence %zz is no valid escape, so this does not parse as a URL. Cutting at the
    // question mark leaves a name that ends in c.json.
    QTest::newRow("unparsable: the part before ?") << "a b%zz/c.json?q=1" << true;
    QTest::newRow("a picture") << "https://h/x/joy.webp" << false;
}

void TestBubbleKinds::lottieSources()
{
    QFETCH(QString, source);
    QFETCH(bool, lottie);
    QCOMPARE(StickerBubble::isLottieSource(source), lottie);
}

void TestBubbleKinds::stickers_data()
{
    QTest::addColumn<MessageItem>("item");
    QTest::addColumn<QString>("shows");

    // The expected source is made by the same provider the bubble uses, so these rows do not fix
    // how the provider writes its addresses.
    const QString media = QStringLiteral("Image:") + MediaImageProvider::sourceOf(QUrl(kServer + "/x/y.png")).toString();
    QTest::newRow("empty") << message(MessageItemType::Sticker, "  ") << "Fallback";
    QTest::newRow("a bundled animation") << message(MessageItemType::Sticker, " assets/emoji/lottie/joy.json ")
                                         << "Animation:assets/emoji/lottie/joy.json";
    // The file name joy.json matches a bundled animation, so the remote host is not needed;
    // hello_sticker.json in the next row has no such match and keeps its address.
    QTest::newRow("a remote copy of a bundled animation plays the bundled file")
        << message(MessageItemType::Sticker, "https://h/x/joy.json") << "Animation:assets/emoji/lottie/joy.json";
    QTest::newRow("any other remote animation is the server's")
        << message(MessageItemType::Sticker, "https://h/x/hello_sticker.json") << "Remote:https://h/x/hello_sticker.json";
    // A relative source goes below the server with its capitals and query kept.
    QTest::newRow("an animation source not bundled, on the server")
        << message(MessageItemType::Sticker, "a/B.JSON?x=1") << "Remote:" + kServer + "/a/B.JSON?x=1";
    // The message is an own one still being sent, the case in which a picture may come from the
    // disk. For animations that exception does not hold.
    QTest::newRow("an own local animation file is never played")
        << message(MessageItemType::Sticker, "/home/u/hello_sticker.json", true, MessageStatus::Sending) << "Fallback";
    QTest::newRow("an asset path leaving the assets") << message(MessageItemType::Sticker, "assets/../x.json")
                                                      << "Fallback";
    // Resolved, this path would lead to the bundled joy.json. It is refused all the same, because
    // a path with .. in it is not accepted as an asset.
    QTest::newRow("an asset path to a bundled animation through ..")
        << message(MessageItemType::Sticker, "assets/emoji/../emoji/lottie/joy.json") << "Fallback";
    // A missing asset gives the fallback instead of a broken picture, while the existing one in
    // the next row is read from the resources under qrc:/app/.
    QTest::newRow("an asset that does not exist") << message(MessageItemType::Sticker, "assets/stickers/none.png")
                                                  << "Fallback";
    QTest::newRow("a bundled picture") << message(MessageItemType::Sticker, "assets/stickers/hongbao.png")
                                       << "Image:qrc:/app/assets/stickers/hongbao.png";
    QTest::newRow("a picture on the server") << message(MessageItemType::Sticker, "/x/y.png") << media;
    // Sound behaviour kept over the rule's server + "/" + content: an emoji names no picture.
    QTest::newRow("an emoji without a URL") << message(MessageItemType::Sticker, " \U0001F602 ") << "Fallback";
    // These two emoji take three code points, one of them a variation selector, so a test for a
    // single character would not be enough.
    QTest::newRow("two emoji without a URL") << message(MessageItemType::Sticker, "\u2764\uFE0F\U0001F44D")
                                             << "Fallback";
    // The media URL is used before the content. It is trimmed, and without its leading slash it
    // still gives the same address as /x/y.png.
    MessageItem withMedia = message(MessageItemType::Sticker, "[贴纸]");
    withMedia.mediaUrl = text(" x/y.png ");
    QTest::newRow("the media URL before the content") << withMedia << media;
    QTest::newRow("a peer's local path is loaded from the server, never the disk")
        << message(MessageItemType::Sticker, "/home/u/a.png")
        << QStringLiteral("Image:") + MediaImageProvider::sourceOf(QUrl(kServer + "/home/u/a.png")).toString();
}

void TestBubbleKinds::stickers()
{
    QFETCH(MessageItem, item);
    QFETCH(QString, shows);
    QCOMPARE(shown(StickerBubble::of(item)), shows);
}

void TestBubbleKinds::imageBoxes_data()
{
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<QSizeF>("box");
    // The smaller of 280/4000 and 400/3000 is 0.07, which gives 280 by 210.
    QTest::newRow("large shrinks into 280 x 400") << qint64(4000) << qint64(3000) << QSizeF(280, 210);
    // The height limits here: 400/4000 is 0.1, which gives 100 by 400.
    QTest::newRow("tall shrinks by its height") << qint64(1000) << qint64(4000) << QSizeF(100, 400);
    // The height must grow four times to reach 80, and the width follows from 50 to 200.
    QTest::newRow("small grows until 80 high") << qint64(50) << qint64(20) << QSizeF(200, 80);
    // At 300 high nothing needs to change, so a known size may be narrower than the 100 that
    // unsized boxes keep to.
    QTest::newRow("narrow but tall enough stays") << qint64(40) << qint64(300) << QSizeF(40, 300);
    // Growing to 80 high takes a factor of 80, and the width of 160 still fits.
    QTest::newRow("tiny grows within 280 x 400") << qint64(2) << qint64(1) << QSizeF(160, 80);
}

void TestBubbleKinds::imageBoxes()
{
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(QSizeF, box);
    QCOMPARE(MediaBox::sized(width, height), std::optional<QSizeF>(box));
    // A missing or zero side gives no box at all, so the caller has to use the unsized rule
    // instead.
    QVERIFY(!MediaBox::sized(std::nullopt, height));
    QVERIFY(!MediaBox::sized(width, 0));
}

void TestBubbleKinds::unsizedBoxStaysInBounds_data()
{
    QTest::addColumn<QSizeF>("loaded");
    QTest::newRow("nothing loaded yet") << QSizeF(0, 0);
    QTest::newRow("huge") << QSizeF(8000, 6000);
    // Scaling to 280 wide alone would leave this strip 0.56 high, so the lower bound on the height
    // has to act.
    QTest::newRow("a thin strip") << QSizeF(5000, 10);
    // The opposite case: scaled to 400 high it would be just 0.6 wide.
    QTest::newRow("a needle") << QSizeF(3, 2000);
    QTest::newRow("tiny") << QSizeF(4, 4);
}

void TestBubbleKinds::unsizedBoxStaysInBounds()
{
    QFETCH(QSizeF, loaded);
    const QSizeF box = MediaBox::unsized(loaded.width(), loaded.height());
    // Only the limits are checked, 100 to 280 wide and 80 to 400 high, not the exact box.
    QVERIFY2(box.width() >= 100 && box.width() <= 280, qPrintable(QString::number(box.width())));
    QVERIFY2(box.height() >= 80 && box.height() <= 400, qPrintable(QString::number(box.height())));
    // A picture message without a size starts with the box for nothing loaded yet, so both places
    // must agree on it.
    QCOMPARE(ImageBubble::of(message(MessageItemType::Image, "")).box, MediaBox::unsized(0, 0));
}

void TestBubbleKinds::decodeSides_data()
{
    QTest::addColumn<qreal>("side");
    QTest::addColumn<int>("pixels");
    // The side is doubled and then kept between 200 and 560: 50 would give 100 and is raised to
    // 200, 140 gives 280, and 400 would give 800 and is lowered to 560.
    QTest::newRow("50") << qreal(50) << 200;
    QTest::newRow("140") << qreal(140) << 280;
    QTest::newRow("400") << qreal(400) << 560;
    // An infinite side and a zero side say nothing about the size, so both get 280 and not the
    // nearer limit.
    QTest::newRow("unbounded") << std::numeric_limits<qreal>::infinity() << 280;
    QTest::newRow("zero") << qreal(0) << 280;
    // Doubled this is 200.5, which rounds up to 201.
    QTest::newRow("halves round") << qreal(100.25) << 201;
}

void TestBubbleKinds::decodeSides()
{
    QFETCH(qreal, side);
    QFETCH(int, pixels);
    QCOMPARE(MediaBox::decodeSide(side), pixels);
}

void TestBubbleKinds::localFilesOnlyForUnsentOwnItems_data()
{
    QTest::addColumn<MessageItem>("item");
    QTest::addColumn<bool>("isLocal");
    QTest::addColumn<QString>("viewer");

    // Three things together make a picture local: the message is the user's own, it is not sent
    // yet, and its reference is a plain path on the disk. The rows below change one of them at a
    // time.
    MessageItem sending = message(MessageItemType::Image, "", true, MessageStatus::Sending);
    sending.mediaUrl = text("/home/u/Pictures/cat.png");
    QTest::newRow("own sending picture: its file") << sending << true << "/home/u/Pictures/cat.png";
    MessageItem failed = sending;
    // A failed message counts as unsent too, so its picture keeps showing from the file.
    failed.status = MessageStatus::Failed;
    QTest::newRow("own failed picture: its file") << failed << true << "/home/u/Pictures/cat.png";
    // The path looks like a local one, but /uploads belongs to the server even while the message
    // is being sent.
    MessageItem uploads = sending;
    uploads.mediaUrl = text("/uploads/x.png");
    QTest::newRow("/uploads is the server's") << uploads << false << kServer + "/uploads/x.png";
    MessageItem peer = message(MessageItemType::Image, "");
    peer.mediaUrl = text("/tmp/x.jpg");
    QTest::newRow("a peer's path is the server's") << peer << false << kServer + "/tmp/x.jpg";
    // Once the status is Sent the path no longer means this disk, although the message is the
    // user's own.
    MessageItem echo = message(MessageItemType::Image, "", true, MessageStatus::Sent);
    echo.mediaUrl = text("/home/u/.ssh/id_rsa");
    QTest::newRow("an own message from the server is the server's") << echo << false << kServer + "/home/u/.ssh/id_rsa";
    // A path with .. in it is not taken as local, even in an own message that is being sent.
    MessageItem climbing = sending;
    climbing.mediaUrl = text("/home/u/../../etc/passwd");
    QTest::newRow("a path that climbs is not the composer's") << climbing << false
                                                              << kServer + "/home/u/../../etc/passwd";
    MessageItem privateHost = message(MessageItemType::Image, "");
    // An absolute address keeps its own host and is not moved to the configured server; the
    // loopback row shows the same for the port and the query.
    privateHost.mediaUrl = text("http://192.168.1.20/uploads/a.png");
    QTest::newRow("an absolute reference on a private host stays") << privateHost << false
                                                                   << "http://192.168.1.20/uploads/a.png";
    MessageItem loopback = message(MessageItemType::Image, "");
    loopback.mediaUrl = text("https://localhost:8443/uploads/b.png?x=1");
    QTest::newRow("an absolute loopback reference stays") << loopback << false
                                                          << "https://localhost:8443/uploads/b.png?x=1";
    MessageItem noHost = message(MessageItemType::Image, "");
    // An address without a host cannot be loaded, so both the viewer reference and the source stay
    // empty.
    noHost.mediaUrl = text("http:///etc/passwd");
    QTest::newRow("an http reference without a host loads nothing") << noHost << false << "";
    MessageItem none = message(MessageItemType::Image, "");
    QTest::newRow("no reference: no viewer") << none << false << "";
}

void TestBubbleKinds::localFilesOnlyForUnsentOwnItems()
{
    QFETCH(MessageItem, item);
    QFETCH(bool, isLocal);
    QFETCH(QString, viewer);
    const ImageBubble image = ImageBubble::of(item);
    QCOMPARE(image.isLocal, isLocal);
    // Both sides pass through QUrl, so they are compared in the same written form.
    QCOMPARE(QUrl(image.viewerReference).toString(), QUrl(viewer).toString());
    // A local picture is loaded straight from its file, a remote one goes through the media
    // provider, and without a viewer reference there must be no source.
    if (isLocal)
        QCOMPARE(image.source, QUrl::fromLocalFile(viewer));
    else if (!viewer.isEmpty())
        QCOMPARE(image.source, MediaImageProvider::sourceOf(QUrl(viewer)));
    else
        QVERIFY(image.source.isEmpty());
}

void TestBubbleKinds::walletBodies_data()
{
    QTest::addColumn<MessageItemType>("type");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");

    // Content that cannot be read as a body gives a placeholder: the message's own id m-1 and the
    // standard greeting. The next two rows end the same way for a list and for broken JSON.
    QTest::newRow("red packet: plain text") << MessageItemType::RedPacket << "[红包]" << "m-1" << "恭喜发财，大吉大利" << "";
    QTest::newRow("red packet: not an object") << MessageItemType::RedPacket << "[1,2]" << "m-1" << "恭喜发财，大吉大利"
                                               << "";
    QTest::newRow("red packet: broken JSON") << MessageItemType::RedPacket << "{\"id\":" << "m-1" << "恭喜发财，大吉大利"
                                             << "";
    // The amount is a text instead of a number. One such field discards the whole body, so neither
    // rp-9 nor the greeting hi survives.
    QTest::newRow("red packet: a field of the wrong kind")
        << MessageItemType::RedPacket << R"({"id":"rp-9","message":"hi","total_amount":"10"})" << "m-1"
        << "恭喜发财，大吉大利" << "";
    QTest::newRow("red packet: its body") << MessageItemType::RedPacket << R"({"id":"rp-9","message":"新年好"})"
                                          << "rp-9" << "新年好" << "";
    // A missing greeting, unlike one of the wrong kind, is no error: the id is kept and the
    // standard greeting fills in.
    QTest::newRow("red packet: no greeting") << MessageItemType::RedPacket << R"({"id":"rp-9"})" << "rp-9"
                                             << "恭喜发财，大吉大利" << "";
    // The amount is written with two decimals, so 12.5 reads 12.50.
    QTest::newRow("transfer: its body") << MessageItemType::Transfer
                                        << R"({"id":"tf-3","amount":12.5,"remark":"午饭","status":"accepted"})" << "tf-3"
                                        << "¥12.50" << "午饭";
    // The number in place of an id discards the body, and the valid amount of 1 goes with it,
    // leaving 0.00.
    QTest::newRow("transfer: an id of the wrong kind") << MessageItemType::Transfer << R"({"id":7,"amount":1})" << "m-1"
                                                       << "¥0.00" << "";
}

void TestBubbleKinds::walletBodies()
{
    QFETCH(MessageItemType, type);
    QFETCH(QString, content);
    QFETCH(QString, id);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    MessageItem item = message(type, "");
    // Set apart from message(), which takes a C string, while the row holds a QString.
    item.content = content;
    const QString bodyId = type == MessageItemType::Transfer ? WalletCardBubble::transferOf(item).id
                                                              : WalletCardBubble::redPacketOf(item).id;
    QCOMPARE(bodyId, id);
    // Any type other than Transfer counts as a red packet here, in step with the choice of reader
    // above.
    QCOMPARE(WalletCardBubble::of(item).isRedPacket, type != MessageItemType::Transfer);
    if (type == MessageItemType::Transfer) {
        const TransferInfo transfer = WalletCardBubble::transferOf(item);
        // The amount's text has no currency sign, so the test adds it to match the title column.
        QCOMPARE(u'¥' + transfer.amount.toText(), title);
        QCOMPARE(transfer.remark.value_or(QString()), subtitle);
    } else {
        // Red packet rows leave the subtitle empty; it is compared for transfers alone.
        QCOMPARE(WalletCardBubble::redPacketOf(item).message, title);
    }
    // The bodies that can be read carry rp-9 or tf-3, so m-1 marks the placeholder rows. Both
    // readers are then called whatever the type, so each placeholder is checked on the other
    // kind's content too.
    if (id == QLatin1String("m-1")) {
        // The placeholder carries the message's own sender and pending status.
        QCOMPARE(WalletCardBubble::redPacketOf(item).senderId, item.senderId);
        QVERIFY(WalletCardBubble::transferOf(item).status == TransferStatus::Pending);
    }
}

QTEST_GUILESS_MAIN(TestBubbleKinds)
#include "tst_bubble_kinds.moc"

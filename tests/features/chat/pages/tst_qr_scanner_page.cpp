/*
 * Runs the QR scanner page from a detected text to what follows it: a bar, a user sheet, a chat, a
 * sign-in confirmation or a return to scanning. ScannerScreen pushes the page as "/scan" over
 * "/home" and either hands detections in through a scripted scanner or lets the real one read
 * images from fake cameras. Replies, camera behaviour and scripts have to be set before load where
 * the page uses them on opening. The clock moves only through wait, so pauses of 350 ms and 2 s
 * are tested to the millisecond. The counters stops and starts show when a detection was accepted
 * and when scanning resumed.
 */
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <boost/json.hpp>

#include <chrono>

#include "core/platform/camera_qr_scanner.h"
#include "core/platform/qr_scanner.h"
#include "core/router/app_router.h"
#include "features/chat/pages/qr_scanner_page/qr_scanner_view_model.h"
#include "features/chat/pages/qr_scanner_page/scanner_error_text.h"
#include "features/chat/pages/qr_scanner_page/scanner_overlay_painter.h"
#include "shared/utils/qr_code.h"
#include "shared/utils/snackbar_utils.h"
#include "support/fake_camera_source.h"
#include "support/screen_fixture.h"
#include "support/scripted_qr_scanner.h"
#include "support/signed_in.h"
#include "support/snack_bar_texts.h"
#include "support/table_only_router.h"
#include "support/task_result.h"
#include "core/utils/detached_task.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

// Needed so that the two enums can be columns of a data table. The macro has to stand outside any
// namespace, hence the full names.
Q_DECLARE_METATYPE(lanmere::QrScannerErrorKind)
Q_DECLARE_METATYPE(lanmere::CameraSource::Status)

namespace {

// The account that ScannerScreen signs in with; a code holding this uuid is the user's own.
const QString kOwnUuid = QStringLiteral("uuid-self");
const QString kUser = QStringLiteral("/api/v1/user/u2");
const QString kContacts = QStringLiteral("/api/v1/contact/list");
const QString kAdd = QStringLiteral("/api/v1/contact/add");
const QString kCreate = QStringLiteral("/api/v1/chat/create");
const QString kChats = QStringLiteral("/api/v1/chat/list");
const QString kJoin = QStringLiteral("/api/v1/chat/invite/inv-1/join");

// The bio holds markup on purpose: the sheet has to show it as plain text, which userSheetAnswers
// checks.
FakeReply userReply()
{
    return FakeReply::envelope(0, "ok", bj::object{{"id", "u2"}, {"nickname", "Bo"}, {"username", "bo"}, {"bio", "<b>hi</b>"}});
}

// The contact's id is 77 while its uuid is u2, so a scanned "u2" can match this entry only through
// the uuid.
FakeReply contactsReply(bool withBo)
{
    bj::array list;
    if (withBo)
        list.push_back(bj::object{{"id", "77"}, {"uuid", "u2"}, {"nickname", "Bo"}});
    return FakeReply::envelope(0, "ok", bj::object{{"list", list}});
}

// The QR code of `text` on white, as a camera would see it.
QImage codeImage(const QString &text)
{
    // The result is used without a check, so the text has to be short enough to fit a QR code.
    const std::optional<QrCode> code = QrCode::encode(text);
    const int module = 6;
    // Eight extra modules make a margin of four on each side, the quiet zone a reader needs to
    // find the code; the + 4 in the loops moves the code inside it. A code of 25 modules becomes
    // (25 + 8) × 6 = 198 px wide.
    const int side = (code->size() + 8) * module;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < code->size(); ++y)
        for (int x = 0; x < code->size(); ++x)
            if (code->isDark(x, y))
                for (int dy = 0; dy < module; ++dy)
                    for (int dx = 0; dx < module; ++dx)
                        image.setPixel((x + 4) * module + dx, (y + 4) * module + dy, qRgb(0, 0, 0));
    return image;
}

// A frame with no code in it: white only, for cameras that look at nothing.
QImage blankImage()
{
    QImage blank(200, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
}

// A PNG file in `dir` holding the QR code of `text`.
QString codePicture(const QTemporaryDir &dir, const QString &text)
{
    const QString path = dir.filePath(QStringLiteral("code.png"));
    codeImage(text).save(path, "PNG");
    return path;
}

// A PNG whose header claims `width` × `height` pixels, with no picture data behind it.
QString claimedPicture(const QTemporaryDir &dir, quint32 width, quint32 height)
{
    // Type and data are collected together because the PNG checksum covers both, but not the
    // length that precedes them.
    QByteArray ihdr("IHDR");
    // Each number is written as four bytes, highest first: 20000 is 0x4E20 and becomes 00 00 4E
    // 20.
    for (quint32 value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            ihdr.append(char((value >> shift) & 0xFF));
    // The length is passed because the bytes contain zeros, and a plain string would end at the
    // first one.
    ihdr.append("\x08\x00\x00\x00\x00", 5); // 8-bit grey, no interlace
    // The CRC-32 that PNG uses, bit by bit, with all bits inverted at the start and at the end. It
    // has to be right, or a reader would reject the header for its checksum and never get to the
    // claimed size.
    quint32 crc = 0xFFFFFFFF;
    for (char byte : ihdr) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFF;
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The data length, 13: four bytes each for width and height and the five after them.
    png.append("\x00\x00\x00\x0d", 4);
    png.append(ihdr);
    for (int shift = 24; shift >= 0; shift -= 8)
        png.append(char((crc >> shift) & 0xFF));
    const QString path = dir.filePath(QStringLiteral("huge.png"));
    // Leaving the function closes the file, which writes out what is still buffered before the
    // caller uses the path.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(png);
    return path;
}

// The scanner page as the router's top page at "/scan", over a scripted scanner unless the
// test wants the build's own one, which then sees through fake cameras. Every bar shown is
// noted in order.
struct ScannerScreen
{
    ScreenFixture screen;
    std::shared_ptr<QrScannerScript> script = std::make_shared<QrScannerScript>();
    // Declared before cameras, which is built from it; members are initialised in this order.
    std::shared_ptr<CameraScript> camera = std::make_shared<CameraScript>();
    std::shared_ptr<FakeCameraSources> cameras = std::make_shared<FakeCameraSources>(camera);
    // Not owned: the page side holds the scanner. It stays null when the screen is made with
    // scripted set to false, so see works only with the scripted one.
    ScriptedQrScanner *scanner = nullptr;
    QRScannerViewModel *model = nullptr;
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<AppSnackBar> bars;
    std::unique_ptr<ShownBars> shown;

    explicit ScannerScreen(bool scripted = true)
    {
        // The replacements are registered before startup, so that they are in place when the page
        // is opened and asks for its scanner or camera.
        if (scripted) {
            screen.container.overrideWith(qrScannerFactoryProvider, [this](ProviderContainer &) {
                // Both lambdas keep the address of this object, so a ScannerScreen must stay where
                // it was built. Each call of the factory makes a fresh scanner over the same
                // script, so the counters run on across scanners.
                return std::make_shared<QrScannerFactory>([this] {
                    auto made = std::make_unique<ScriptedQrScanner>(script);
                    // The address is noted before ownership moves to the caller, since made is
                    // empty afterwards.
                    scanner = made.get();
                    return std::unique_ptr<QrScanner>(std::move(made));
                });
            });
        } else {
            screen.container.overrideWithValue<CameraSources>(cameraSourcesProvider, cameras);
        }
        useTableOnlyRouter(screen.container);
        screen.waitForStartup();
        signIn(screen.container, QStringLiteral("1"), kOwnUuid);
        router = screen.container.read(appRouterProvider);
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
        shown = std::make_unique<ShownBars>(bars);
        // By default the account has no contacts, so a scanned user leads to the sheet; a test
        // that wants a contact sets its own reply before load.
        screen.backend.setRoute("GET", kContacts, contactsReply(false));
        // Puts a page below the scanner, so that there is one to return to when the scanner closes
        // itself.
        router->go(QStringLiteral("/home"));
    }
    // The page is unloaded first, while the router, the bars and the scripts that it uses still
    // exist; the host added in the constructor is given back after that.
    ~ScannerScreen()
    {
        screen.unload();
        bars->removeHost();
    }

    bool load()
    {
        // The push is not waited for; it is started so that "/scan" is on the stack, and the page
        // itself is then loaded by name.
        startDetached(router->push(QStringLiteral("/scan")));
        if (!screen.load(QStringLiteral("Lanmere.Chat"), QStringLiteral("QRScannerPage")))
            return false;
        model = screen.find<QRScannerViewModel>(QStringLiteral("qrScannerViewModel"));
        screen.settle();
        // False means that the page has no view model under this name; tests stop there, as they
        // use the pointer without further checks.
        return model != nullptr;
    }

    // An empty and a blank text come before the real one, so each detection also checks that those
    // are passed over.
    void see(const QString &text)
    {
        scanner->see({QString(), QStringLiteral("  "), text});
        screen.settle();
    }
    // The camera's next frame, once the scanner asks for one: false when it did not.
    bool nextFrame(const QImage &frame)
    {
        // The scanner asks for a frame only after this interval has passed, so an image offered
        // earlier would find no request waiting.
        wait(CameraQrScanner::kFrameInterval);
        if (!cameras->last || !cameras->last->show(frame))
            return false;
        screen.settle();
        return true;
    }
    void wait(std::chrono::milliseconds time)
    {
        screen.clock.advance(time);
        screen.settle();
    }
    bool visible(const QString &objectName) const
    {
        // A missing item counts as not visible, so this also serves for parts that are created
        // only when needed.
        QQuickItem *item = screen.find(objectName);
        return item && item->isVisible();
    }
    int depth() const { return int(router->pages().size()); }
};

} // namespace

class TestQrScannerPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameTextIsIgnoredForTwoSeconds();
    void unreadableTextsResumeAfterAPause_data();
    void unreadableTextsResumeAfterAPause();
    void ownCodeAsksNothing();
    void contactOpensTheChatInThePagesPlace();
    void userSheetAnswers_data();
    void userSheetAnswers();
    void joinReplies_data();
    void joinReplies();
    void signInCodeOpensTheConfirmation_data();
    void signInCodeOpensTheConfirmation();
    void busyIgnoresDetectionsAndPicks();
    void picturesFromTheGallery_data();
    void picturesFromTheGallery();
    void cameraFramesAreReadOnce();
    void cameraFailuresShowTheirText_data();
    void cameraFailuresShowTheirText();
    void torchFollowsTheCamera_data();
    void torchFollowsTheCamera();
    void errorViewByKind_data();
    void errorViewByKind();
    void torchFlipsOnlyAfterARequestThatDidNotFail();
    void overlayFramesTheWindow();
    void keyboardAndGrabs();
};

// An accepted detection stops the scanner once, so stops counts the texts that got through. The
// repeat at 1999 ms is ignored and does not start the two seconds anew, because 1 ms later the
// same text is accepted. The window belongs to one text: "other" passes at once.
void TestQrScannerPage::sameTextIsIgnoredForTwoSeconds()
{
    ScannerScreen s;
    QVERIFY(s.load());
    s.see(QStringLiteral("hello"));
    QCOMPARE(s.script->stops, 1);
    s.wait(1999ms);
    s.see(QStringLiteral("hello"));
    QCOMPARE(s.script->stops, 1);
    s.wait(1ms);
    s.see(QStringLiteral("hello"));
    QCOMPARE(s.script->stops, 2);
    s.see(QStringLiteral("other"));
    QCOMPARE(s.script->stops, 3);
    // Blank codes alone are no candidate.
    s.scanner->see({QStringLiteral(" "), QString()});
    s.screen.settle();
    QCOMPARE(s.script->stops, 3);
}

void TestQrScannerPage::unreadableTextsResumeAfterAPause_data()
{
    // The rows fail at different points: a foreign scheme, an unknown type word, and ids that are
    // dot segments. An id goes into a request path, where ".." or "." would lead to a different
    // address.
    QTest::addColumn<QString>("text");
    QTest::newRow("web address") << "https://example.com/user/u2";
    QTest::newRow("other type word") << "quorvel://chat/x";
    QTest::newRow("not a path segment") << "quorvel://user/..";
    QTest::newRow("group code that is no segment") << "quorvel://group/.";
}

void TestQrScannerPage::unreadableTextsResumeAfterAPause()
{
    QFETCH(QString, text);
    ScannerScreen s;
    QVERIFY(s.load());
    const int starts = s.script->starts;
    s.see(text);
    QCOMPARE(s.shown->texts, QStringList{"无法识别"});
    // The page is free again as soon as the bar shows; only the camera waits out the pause.
    QVERIFY(!s.model->busy());
    // Scanning restarts 350 ms after the text was turned down: nothing after 349 ms, one start
    // after one more.
    s.wait(349ms);
    QCOMPARE(s.script->starts, starts);
    s.wait(1ms);
    QCOMPARE(s.script->starts, starts + 1);
    // The size is tested first, because constLast must not be called on an empty list.
    QCOMPARE(s.screen.backend.requests().size() > 0 && s.screen.backend.requests().constLast().method == "POST", false);
}

// The scanned id is compared with the signed-in one before any lookup, so not even the profile is
// requested.
void TestQrScannerPage::ownCodeAsksNothing()
{
    ScannerScreen s;
    QVERIFY(s.load());
    s.see(QStringLiteral("quorvel://user/") + kOwnUuid);
    QCOMPARE(s.shown->texts, QStringList{"这是你自己的二维码"});
    QVERIFY(s.screen.backend.expectNoRequest(QStringLiteral("/api/v1/user/") + kOwnUuid));
}

void TestQrScannerPage::contactOpensTheChatInThePagesPlace()
{
    ScannerScreen s;
    s.screen.backend.setRoute("GET", kUser, userReply());
    // Takes the place of the empty list set by the constructor, so u2 is already a contact.
    s.screen.backend.setRoute("GET", kContacts, contactsReply(true));
    // The space in the id shows up as %20 in the location, which proves that the id is encoded
    // before it goes into the path.
    s.screen.backend.setRoute("POST", kCreate, FakeReply::envelope(0, "ok", bj::object{{"uuid", "c 9"}}));
    QVERIFY(s.load());
    const int depth = s.depth();
    int changes = 0;
    // One change with an equal depth means a replacement in a single step. A pop followed by a
    // push would end at the same depth but count two changes. The model is the context object, so
    // the connection ends with it.
    QObject::connect(s.router.get(), &AppRouter::stackChanged, s.model, [&changes] { ++changes; });
    s.see(QStringLiteral("quorvel://user/u2"));
    QCOMPARE(changes, 1);
    QCOMPARE(s.depth(), depth);
    QCOMPARE(s.router->location(), QStringLiteral("/chat/c%209?name=Bo&type=private"));
    // A contact goes straight to the chat, without the sheet that a stranger gets.
    QVERIFY(!s.visible(QStringLiteral("scannedUserName")));
}

void TestQrScannerPage::userSheetAnswers_data()
{
    QTest::addColumn<QString>("control"); // a button of the sheet, "outside" or "Esc"
    QTest::addColumn<QString>("location");
    QTest::addColumn<QStringList>("bars");
    // Tells whether the camera starts again after the sheet is gone; opening the profile is the
    // one answer that leaves the page and does not resume.
    QTest::addColumn<bool>("resumes");
    // Sound behaviour kept instead of "已将 Bo 添加到联系人": code 0 is a request sent, not a contact.
    QTest::newRow("add friend") << "scannedUserAdd" << "/scan" << QStringList{"已向 Bo 发送好友申请，等待对方通过"} << true;
    QTest::newRow("view profile") << "scannedUserProfile" << "/user/u2?name=Bo" << QStringList() << false;
    QTest::newRow("cancel") << "scannedUserCancel" << "/scan" << QStringList() << true;
    QTest::newRow("click outside") << "outside" << "/scan" << QStringList() << true;
    QTest::newRow("Esc") << "Esc" << "/scan" << QStringList() << true;
}

void TestQrScannerPage::userSheetAnswers()
{
    QFETCH(QString, control);
    QFETCH(QString, location);
    QFETCH(QStringList, bars);
    QFETCH(bool, resumes);
    ScannerScreen s;
    s.screen.backend.setRoute("GET", kUser, userReply());
    s.screen.backend.setRoute("POST", kAdd, FakeReply::envelope(0, "ok"));
    QVERIFY(s.load());
    s.see(QStringLiteral("quorvel://user/u2"));
    QVERIFY(s.model->sheetOpen());
    // The page stays busy for as long as the sheet is open, which keeps further detections out.
    QVERIFY(s.model->busy());
    QVERIFY(s.visible(QStringLiteral("scannedUserName")));
    QCOMPARE(s.screen.find(QStringLiteral("scannedUserName"))->property("text").toString(), QStringLiteral("Bo"));
    QCOMPARE(s.screen.find(QStringLiteral("scannedUserUsername"))->property("text").toString(), QStringLiteral("@bo"));
    QCOMPARE(s.screen.find(QStringLiteral("scannedUserBio"))->property("textFormat").toInt(), int(Qt::PlainText));
    const int starts = s.script->starts;
    if (control == u"outside")
        QTest::mouseClick(&s.screen.window(), Qt::LeftButton, {}, QPoint(10, 10));
    else if (control == u"Esc")
        s.screen.key(Qt::Key_Escape);
    else
        QVERIFY(s.screen.click(control));
    s.screen.settle();
    QVERIFY(!s.model->sheetOpen());
    // The contact list reloads after an added contact once the client's window for the same
    // GET has passed.
    s.wait(300ms);
    QVERIFY(!s.model->busy());
    // Only the beginning is compared, as the profile location may carry more parameters after the
    // name.
    QVERIFY2(s.router->location().startsWith(location), qPrintable(s.router->location()));
    QCOMPARE(s.shown->texts, bars);
    QCOMPARE(s.screen.backend.requestCount(kAdd), control == u"scannedUserAdd" ? 1 : 0);
    s.wait(350ms);
    // By now 650 ms have passed since the answer, well beyond the 350 ms pause, so a restart has
    // had time to happen, and exactly once.
    QCOMPARE(s.script->starts, starts + (resumes ? 1 : 0));
}

void TestQrScannerPage::joinReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("location"); // "" : the page stays
    QTest::addColumn<QStringList>("bars");
    QTest::newRow("needs approval") << QByteArray(R"({"code":0,"message":"","data":{"requires_approval":true}})") << ""
                                    << QStringList{"已提交加入申请，请等待管理员审批"};
    QTest::newRow("needs approval, server text")
        << QByteArray(R"({"code":0,"message":"等待审核","data":{"requires_approval":true}})") << "" << QStringList{"等待审核"};
    // Type 3 opens a channel. A type that is missing or is no number falls back to a group, as the
    // next two rows show.
    QTest::newRow("channel") << QByteArray(R"({"code":0,"data":{"chat_id":"g1","chat_name":"News","chat_type":3}})")
                             << "/chat/g1?name=News&type=channel" << QStringList();
    // Without a chat name the default "群组" is used; the percent codes are its UTF-8 bytes.
    QTest::newRow("no type: group") << QByteArray(R"({"code":0,"data":{"chat_id":"g1"}})")
                                    << "/chat/g1?name=%E7%BE%A4%E7%BB%84&type=group" << QStringList();
    // The id arrives as the number 7 and still ends up as "7" in the path.
    QTest::newRow("unreadable type: group") << QByteArray(R"({"code":0,"data":{"chat_id":7,"chat_name":"Tea","chat_type":"x"}})")
                                            << "/chat/7?name=Tea&type=group" << QStringList();
    // Success without a usable chat id counts as a failure. The server sent no text, so the
    // general message appears; the refused row shows the server's own.
    QTest::newRow("empty chat id") << QByteArray(R"({"code":0,"data":{"chat_id":""}})") << ""
                                   << QStringList{"加入群组失败，请重试"};
    QTest::newRow("refused") << QByteArray(R"({"code":404,"message":"邀请已失效"})") << "" << QStringList{"邀请已失效"};
    QTest::newRow("code 0 without data") << QByteArray(R"({"code":0,"message":""})") << ""
                                         << QStringList{"加入群组失败，请重试"};
}

void TestQrScannerPage::joinReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, location);
    QFETCH(QStringList, bars);
    ScannerScreen s;
    s.screen.backend.setRoute("POST", kJoin, FakeReply::jsonText(reply.toStdString()));
    QVERIFY(s.load());
    // Taken after load, so that requests made while opening the page are not counted as the reload
    // after joining.
    const int chatLoads = s.screen.backend.requestCount(kChats);
    const int starts = s.script->starts;
    s.see(QStringLiteral("quorvel://group/inv-1"));
    QCOMPARE(s.screen.backend.requestsTo(kJoin).size(), 1);
    QCOMPARE(s.shown->texts, bars);
    QVERIFY(!s.model->busy());
    if (location.isEmpty()) {
        QCOMPARE(s.router->location(), QStringLiteral("/scan"));
        s.wait(350ms);
        QCOMPARE(s.script->starts, starts + 1);
    } else {
        // The expected location is cut at the first "&": for "/chat/g1?name=News&type=channel" the
        // part up to News has to start the real one and "type=channel" has to end it. Other
        // parameters may stand in between.
        QVERIFY2(s.router->location().startsWith(location.section(u'&', 0, 0)), qPrintable(s.router->location()));
        QVERIFY2(s.router->location().endsWith(location.section(u'&', 1)), qPrintable(s.router->location()));
        // A joined chat has to appear in the list, so the list is requested again.
        QVERIFY(s.screen.backend.requestCount(kChats) > chatLoads);
    }
}

void TestQrScannerPage::signInCodeOpensTheConfirmation_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QStringList>("bars");
    QTest::addColumn<QString>("location");
    // An empty QVariant is what a page leaves behind when it closes without a result. Only a true
    // value counts as confirmed; the other two return to scanning.
    QTest::newRow("closed without a result") << QVariant() << QStringList() << "/scan";
    QTest::newRow("not confirmed") << QVariant(false) << QStringList() << "/scan";
    QTest::newRow("confirmed") << QVariant(true) << QStringList{"已确认登录桌面设备"} << "/home";
}

void TestQrScannerPage::signInCodeOpensTheConfirmation()
{
    QFETCH(QVariant, answer);
    QFETCH(QStringList, bars);
    QFETCH(QString, location);
    ScannerScreen s;
    QVERIFY(s.load());
    s.see(QStringLiteral("quorvel://login/tk-42"));
    QCOMPARE(s.router->pages().constLast().route.page, QStringLiteral("DeviceLoginConfirmPage"));
    QCOMPARE(s.router->pages().constLast().route.inputs.value(QStringLiteral("ticketId")).toString(), QStringLiteral("tk-42"));
    QVERIFY(s.model->busy());
    const int starts = s.script->starts;
    // Stands in for the confirmation page: popping with a value delivers the answer the scanner is
    // waiting for. After true the scanner closes as well, which leaves "/home" and no restart.
    s.router->pop(answer);
    s.screen.settle();
    QVERIFY(!s.model->busy());
    QCOMPARE(s.shown->texts, bars);
    QCOMPARE(s.router->location(), location);
    s.wait(350ms);
    QCOMPARE(s.script->starts, starts + (location == u"/scan" ? 1 : 0));
}

void TestQrScannerPage::busyIgnoresDetectionsAndPicks()
{
    ScannerScreen s;
    // The reply is held back for a second and the clock is not moved afterwards, so the page stays
    // busy throughout the test.
    s.screen.backend.setRoute("GET", kUser, userReply().after(1s));
    QVERIFY(s.load());
    s.see(QStringLiteral("quorvel://user/u2"));
    QVERIFY(s.model->busy());
    QVERIFY(s.visible(QStringLiteral("scannerBusy")));
    s.see(QStringLiteral("hello"));
    QSignalSpy gallery(s.model, &QRScannerViewModel::galleryRequested);
    QVERIFY(s.screen.click(QStringLiteral("scannerGallery")));
    // A picked file can still arrive while the page is busy, so the model is called directly. The
    // path needs no file behind it, because the scripted scanner must never be asked to read it.
    s.model->analyzePicked(QUrl::fromLocalFile(QStringLiteral("/tmp/any.png")));
    s.screen.settle();
    // The one stop belongs to the user code; "hello" caused no second one.
    QCOMPARE(s.script->stops, 1);
    QCOMPARE(gallery.size(), 0);
    QVERIFY(s.script->analyzed.isEmpty());
    QVERIFY(s.shown->texts.isEmpty());
}

void TestQrScannerPage::picturesFromTheGallery_data()
{
    QTest::addColumn<QString>("picture"); // "code", "blank", "text", "huge"
    QTest::addColumn<bool>("joins");
    QTest::newRow("a group code") << "code" << true;
    QTest::newRow("no code") << "blank" << false;
    QTest::newRow("a text file named .png") << "text" << false;
    // The file is tiny but claims 400 million pixels, so it has to end as unreadable like the
    // others.
    QTest::newRow("20000 x 20000") << "huge" << false;
}

void TestQrScannerPage::picturesFromTheGallery()
{
    QFETCH(QString, picture);
    QFETCH(bool, joins);
    QTemporaryDir dir;
    QString path;
    if (picture == u"code") {
        path = codePicture(dir, QStringLiteral("quorvel://group/inv-1"));
    } else if (picture == u"huge") {
        path = claimedPicture(dir, 20000, 20000);
    } else {
        path = dir.filePath(QStringLiteral("file.png"));
        // The file is closed at the end of this branch, so its bytes are on disk before the
        // scanner opens the path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (picture == u"blank") {
            QImage blank(200, 200, QImage::Format_RGB32);
            blank.fill(Qt::white);
            blank.save(&file, "PNG");
        } else {
            file.write("not a picture at all\n");
        }
    }
    // The build's own scanner: pictures are read for real.
    ScannerScreen s(false);
    // An approval reply keeps the page on "/scan", so the gallery can be tried again at the end.
    s.screen.backend.setRoute("POST", kJoin, FakeReply::envelope(0, "", bj::object{{"requires_approval", true}}));
    QVERIFY(s.load());
    QSignalSpy gallery(s.model, &QRScannerViewModel::galleryRequested);
    QVERIFY(s.screen.click(QStringLiteral("scannerGallery")));
    QCOMPARE(gallery.size(), 1);
    // The file dialog's answer, as its accepted handler gives it.
    s.model->analyzePicked(QUrl::fromLocalFile(path));
    s.screen.settle();
    QCOMPARE(s.screen.backend.requestCount(kJoin), joins ? 1 : 0);
    // A blank picture, a text file and an oversized one end in the same message as a code that
    // means nothing to the app.
    QCOMPARE(s.shown->texts, QStringList{joins ? "已提交加入申请，请等待管理员审批" : "无法识别"});
    QVERIFY(!s.model->busy());
    // Idle again: the gallery answers once more.
    QVERIFY(s.screen.click(QStringLiteral("scannerGallery")));
    QCOMPARE(gallery.size(), 2);
}

void TestQrScannerPage::cameraFramesAreReadOnce()
{
    ScannerScreen s(false);
    s.screen.backend.setRoute("POST", kJoin, FakeReply::envelope(0, "", bj::object{{"requires_approval", true}}));
    QVERIFY(s.load());
    QCOMPARE(s.camera->opened, 1);
    QVERIFY(s.camera->surface); // the page's preview
    // Frames are asked for at most every 250 ms.
    const int asked = s.camera->frameRequests;
    s.wait(249ms);
    QCOMPARE(s.camera->frameRequests, asked);
    s.wait(1ms);
    QCOMPARE(s.camera->frameRequests, asked + 1);
    // Answers the request just counted; a frame without a code produces no message.
    QVERIFY(s.cameras->last->show(blankImage()));
    s.screen.settle();
    QVERIFY(s.shown->texts.isEmpty());

    const QImage code = codeImage(QStringLiteral("quorvel://group/inv-1"));
    QVERIFY(s.nextFrame(code));
    QCOMPARE(s.screen.backend.requestCount(kJoin), 1);
    QCOMPARE(s.shown->texts, QStringList{"已提交加入申请，请等待管理员审批"});
    // Scanning resumes, but the code still in view is not read again, however long it stays.
    s.wait(350ms);
    // Three rounds of 1 s plus the 250 ms in nextFrame make 3.75 s, longer than the two seconds
    // for which a repeated text is ignored. What holds the code back here is that it never left
    // the view.
    for (int frame = 0; frame < 3; ++frame) {
        s.wait(1s);
        QVERIFY(s.nextFrame(code));
    }
    QCOMPARE(s.screen.backend.requestCount(kJoin), 1);
    // Once a frame shows no code, the same code counts again.
    QVERIFY(s.nextFrame(blankImage()));
    QVERIFY(s.nextFrame(code));
    QCOMPARE(s.screen.backend.requestCount(kJoin), 2);
}

void TestQrScannerPage::cameraFailuresShowTheirText_data()
{
    using S = CameraSource::Status;
    // The camera's state is a column, so the table covers a machine without a camera, one whose
    // camera fails and one that refuses access.
    QTest::addColumn<bool>("hasCamera");
    QTest::addColumn<CameraSource::Status>("startsAs");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");
    // The status plays no part in this row: with no camera there is nothing to start, and no
    // detail text either.
    QTest::newRow("no camera") << false << S::active << "当前设备不支持扫码功能" << "";
    QTest::newRow("camera fails") << true << S::failed << "相机初始化失败，请重试或使用相册识别" << "device busy";
    QTest::newRow("camera refused") << true << S::denied << "相机权限被拒绝，请到系统设置里允许相机权限" << "device busy";
}

void TestQrScannerPage::cameraFailuresShowTheirText()
{
    QFETCH(bool, hasCamera);
    QFETCH(CameraSource::Status, startsAs);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    QTemporaryDir dir;
    ScannerScreen s(false);
    // Set before load, since the page opens the camera while it is loading.
    s.camera->hasCamera = hasCamera;
    s.camera->startsAs = startsAs;
    s.screen.backend.setRoute("POST", kJoin, FakeReply::envelope(0, "", bj::object{{"requires_approval", true}}));
    QVERIFY(s.load());
    QVERIFY(s.visible(QStringLiteral("scannerError")));
    QCOMPARE(s.screen.find(QStringLiteral("scannerErrorMessage"))->property("text").toString(), message);
    QCOMPARE(s.screen.find(QStringLiteral("scannerErrorDetail"))->property("text").toString(), detail);
    QVERIFY(!s.screen.find(QStringLiteral("scannerTorch"))->isEnabled());
    // One kind of failure is enough for the pictures, as the kinds differ only in their texts.
    if (!hasCamera) {
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("qr_scanner_no_camera"));
    }
    // "相册识别" still reads pictures.
    QSignalSpy gallery(s.model, &QRScannerViewModel::galleryRequested);
    QVERIFY(s.screen.click(QStringLiteral("scannerErrorGallery")));
    QCOMPARE(gallery.size(), 1);
    s.model->analyzePicked(QUrl::fromLocalFile(codePicture(dir, QStringLiteral("quorvel://group/inv-1"))));
    s.screen.settle();
    QCOMPARE(s.screen.backend.requestCount(kJoin), 1);
    // "重试" once the camera works takes the error view away, and frames are read.
    s.camera->hasCamera = true;
    s.camera->startsAs = CameraSource::Status::active;
    QVERIFY(s.screen.click(QStringLiteral("scannerRetry")));
    QVERIFY(!s.visible(QStringLiteral("scannerError")));
    // True only if the restarted scanner has asked for a frame, so this shows more than the
    // missing error view.
    QVERIFY(s.nextFrame(blankImage()));
}

void TestQrScannerPage::torchFollowsTheCamera_data()
{
    QTest::addColumn<bool>("torch");
    QTest::newRow("camera with a torch") << true;
    QTest::newRow("camera without one") << false;
}

void TestQrScannerPage::torchFollowsTheCamera()
{
    QFETCH(bool, torch);
    ScannerScreen s(false);
    // The camera reports its torch when it is opened, so the script has to say so before load.
    s.camera->torch = torch;
    QVERIFY(s.load());
    QQuickItem *button = s.screen.find(QStringLiteral("scannerTorch"));
    QCOMPARE(button->isEnabled(), torch);
    QCOMPARE(s.model->torchAvailable(), torch);
    // Without a torch the button is disabled, so there is nothing left to press.
    if (!torch)
        return;
    QVERIFY(s.screen.click(QStringLiteral("scannerTorch")));
    QVERIFY(s.cameras->last->torchOn());
    QVERIFY(s.model->torchOn());
    QCOMPARE(button->property("tip").toString(), QStringLiteral("关闭闪光灯"));
    QVERIFY(s.screen.click(QStringLiteral("scannerTorch")));
    s.screen.settle();
    QVERIFY(!s.cameras->last->torchOn());
    QVERIFY(!s.model->torchOn());
}

void TestQrScannerPage::errorViewByKind_data()
{
    using K = QrScannerErrorKind;
    QTest::addColumn<QrScannerErrorKind>("kind");
    QTest::addColumn<QString>("message");
    // Two kinds share this text: already running and starting both ask the user to wait and try
    // again.
    QTest::newRow("already running") << K::alreadyRunning << "扫码器正在初始化，请稍后重试";
    QTest::newRow("released") << K::disposed << "扫码器已关闭，请重新进入页面";
    QTest::newRow("not started") << K::notStarted << "扫码器尚未准备好，请稍后重试";
    QTest::newRow("camera failure") << K::genericError << "相机初始化失败，请重试或使用相册识别";
    QTest::newRow("permission refused") << K::permissionDenied << "相机权限被拒绝，请到系统设置里允许相机权限";
    QTest::newRow("no camera") << K::unsupported << "当前设备不支持扫码功能";
    QTest::newRow("starting") << K::initializing << "扫码器正在初始化，请稍后重试";
    QTest::newRow("no preview") << K::notAttached << "扫码器尚未连接，请重新进入页面";
}

void TestQrScannerPage::errorViewByKind()
{
    QFETCH(QrScannerErrorKind, kind);
    QFETCH(QString, message);
    // The text is checked for each kind through the plain function, without a page; only one kind
    // goes on to load the screen.
    QCOMPARE(scannerErrorText(kind), message);
    if (kind != QrScannerErrorKind::unsupported)
        return; // the view is the same for every kind
    ScannerScreen s;
    QVERIFY(s.load());
    QVERIFY(!s.visible(QStringLiteral("scannerError")));
    // The error is put into the script first and announced by reportError afterwards, so that the
    // page finds it when it is told.
    s.script->error = QrScannerError{kind, QStringLiteral("no video device")};
    s.scanner->reportError();
    s.screen.settle();
    QVERIFY(s.visible(QStringLiteral("scannerError")));
    QCOMPARE(s.screen.find(QStringLiteral("scannerErrorMessage"))->property("text").toString(), message);
    QCOMPARE(s.screen.find(QStringLiteral("scannerErrorDetail"))->property("text").toString(),
             QStringLiteral("no video device"));
    const int starts = s.script->starts;
    QVERIFY(s.screen.click(QStringLiteral("scannerRetry")));
    // Retry starts at once, without the 350 ms pause that follows a detection.
    QCOMPARE(s.script->starts, starts + 1);
    QSignalSpy gallery(s.model, &QRScannerViewModel::galleryRequested);
    QVERIFY(s.screen.click(QStringLiteral("scannerErrorGallery")));
    QCOMPARE(gallery.size(), 1);
    s.screen.grabBothThemes(QStringLiteral("qr_scanner_error"));
}

void TestQrScannerPage::torchFlipsOnlyAfterARequestThatDidNotFail()
{
    ScannerScreen s;
    QVERIFY(s.load());
    QQuickItem *torch = s.screen.find(QStringLiteral("scannerTorch"));
    QVERIFY(s.screen.click(QStringLiteral("scannerTorch")));
    s.screen.settle();
    QVERIFY(s.model->torchOn());
    QCOMPARE(torch->property("tip").toString(), QStringLiteral("关闭闪光灯"));
    // The second request is made and counted but fails, so the model keeps showing the torch as
    // on, in step with the light.
    s.script->torchSucceeds = false;
    QVERIFY(s.screen.click(QStringLiteral("scannerTorch")));
    s.screen.settle();
    QVERIFY(s.model->torchOn());
    QCOMPARE(s.script->torchRequests, 2);
}

void TestQrScannerPage::overlayFramesTheWindow()
{
    ScannerOverlayPainter overlay;
    overlay.setSize(QSizeF(400, 600));
    // The window is 260 px square around (200, 260), which is 40 px above the middle of a 400 x
    // 600 page. Taking off half the side gives 200 - 130 = 70 and 260 - 130 = 130.
    QCOMPARE(overlay.frame(), QRectF(70, 130, 260, 260));
    QImage image(400, 600, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the alpha values below would mean nothing without a
    // clear start.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    overlay.paint(&painter);
    // Painting has to be finished before the pixels are read.
    painter.end();
    // 153 of 255 is 60 percent, the dimming around the window.
    QCOMPARE(qAlpha(image.pixel(5, 5)), 153);
    QCOMPARE(qAlpha(image.pixel(200, 260)), 0); // the frame's centre: (w/2, h/2 - 40)
    QCOMPARE(image.pixel(200, 130), qRgba(255, 255, 255, 255)); // on the white stroke
    // The point is two pixels inside the square's corner but outside the rounding, so it has to be
    // dimmed like the surroundings.
    QCOMPARE(qAlpha(image.pixel(72, 132)), 153); // the rounded corner is dimmed
}

void TestQrScannerPage::keyboardAndGrabs()
{
    ScannerScreen s;
    // Forty characters of name and 120 of bio test how the sheet copes with long texts in the
    // pictures taken below.
    s.screen.backend.setRoute("GET", kUser,
                              FakeReply::envelope(0, "ok", bj::object{{"id", "u2"}, {"nickname", QString(40, u'名').toStdString()},
                                                                     {"username", "a_rather_long_username_for_a_sheet"},
                                                                     {"bio", QString(120, u'字').toStdString()}}));
    QVERIFY(s.load());
    // Moved away so that no hover effect or tip gets into the picture.
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("qr_scanner_idle"));
    QCOMPARE(s.screen.unnamedFocusables().join(u','), QString());
    const QStringList order = s.screen.tabOrder(s.screen.find(QStringLiteral("pageBack")));
    // Only the first three stops are fixed; what follows them in the tab order is left open.
    QVERIFY2(order.mid(0, 3) == (QStringList{"pageBack", "scannerGallery", "scannerTorch"}), qPrintable(order.join(u',')));
    s.see(QStringLiteral("quorvel://user/u2"));
    QCOMPARE(s.screen.unnamedFocusables().join(u','), QString());
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("qr_scanner_user_sheet"));
    QVERIFY(s.screen.click(QStringLiteral("scannedUserCancel")));
    s.screen.settle();
    s.screen.backend.setRoute("GET", kUser, userReply().after(1s));
    // The same code was seen a moment ago, so it would be ignored for two seconds; the wait also
    // covers the pause before scanning resumes.
    s.wait(2s);
    s.see(QStringLiteral("quorvel://user/u2"));
    s.screen.grab(QStringLiteral("qr_scanner_busy"));
    // Lets the delayed reply arrive while the page still exists, so the request is finished before
    // the screen is taken down.
    s.wait(1s);
}

QTEST_MAIN(TestQrScannerPage)
#include "tst_qr_scanner_page.moc"

/*
 * Checks how a chat turns a choice from its attachment sheet, or a drop on its timeline, into
 * queued pictures, messages, dialogs, warning bars or new pages. Most tests build a fresh fixture,
 * set up its fake picker, location source or backend, call shown(), pick an option by its string
 * value and wait for the outcome. Others call the helpers for size texts, picture headers and the
 * dialog picker directly. Where something must not happen, the test checks the items, the chat
 * preview and the request log together, because each could change without the others.
 */
#include <QImage>
#include <QImageReader>
#include <QBuffer>
#include <QStandardPaths>
#include <QtTest>

#include "features/chat/pages/chat_attachments_fixture.h"
#include "features/chat/pages/chat_detail_page/attachment_options.h"
#include "features/chat/pages/chat_detail_page/attachment_rules.h"
#include "features/chat/pages/chat_detail_page/chat_attachments.h"
#include "features/chat/pages/chat_detail_page/chat_location_send.h"
#include "support/task_result.h"
#include "core/services/api/auth_service.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

using Fixture = ChatAttachmentsFixture;


// Keeps the order of the options, so a comparison also catches a choice that moved. An option
// without a "value" entry becomes an empty string and still takes its place in the list.
QStringList valuesOf(const QVariantList &options)
{
    QStringList values;
    for (const QVariant &option : options)
        values.append(option.toMap().value(QStringLiteral("value")).toString());
    return values;
}

// Comparing names instead of enum values makes a failed QCOMPARE readable, and lets data rows give
// the expected kind as text.
QString kindName(MessageItemType type)
{
    return messageItemTypeName(type);
}

} // namespace

// QtTest runs the private slots as tests and feeds each one from the slot with the same name plus
// "_data". Renaming a test therefore means renaming its data slot too, or QFETCH finds no columns.
class TestChatAttachments : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests and points the writable standard locations at test directories,
    // which keeps the user's own settings and caches out of reach.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void dialogPickerTakesLocalFilesOnly();
    void sheetOptionsFollowTheChatType_data();
    void sheetOptionsFollowTheChatType();
    void sizeDialogTexts_data();
    void sizeDialogTexts();
    void pictureSizeComesFromTheHeader();
    void galleryQueuesPicturesAndSendsVideos();
    void galleryRefusesEachOversizedFileAndGoesOn();
    void cancelledPicksSendNothing();
    void fileLimitIncludesItsLastByte_data();
    void fileLimitIncludesItsLastByte();
    void drops_data();
    void drops();
    void droppedLinksAreIgnored();
    void cameraEndsInItsFailurePath_data();
    void cameraEndsInItsFailurePath();
    void locationRefusals_data();
    void locationRefusals();
    void locationIsSentWithSixDecimals();
    void refusedLocationUsesTheComposersErrors();
    void walletPages_data();
    void walletPages();
    void transferGoesToTheOtherUser_data();
    void transferGoesToTheOtherUser();
};

// Two overlapping picks show that the picker serves one caller at a time: starting the second
// completes the first with an empty list, and the answer goes to the second.
void TestChatAttachments::dialogPickerTakesLocalFilesOnly()
{
    DialogAttachmentPicker picker;
    QSignalSpy asked(&picker, &DialogAttachmentPicker::dialogRequested);
    const auto first = started(picker.pickFiles());
    // A second pick ends the first with nothing.
    const auto second = started(picker.pickMedia());
    // The outer optional tells whether a pick has finished and the list inside tells what was
    // picked. The first pick is done with no files; the second has no value yet and is still
    // waiting.
    QCOMPARE(*first, std::optional(QStringList()));
    QVERIFY(!second->has_value());
    // Of the two URLs just the local one comes back, already turned into a path. The web link is
    // dropped without failing the pick.
    picker.answer({QUrl::fromLocalFile(QStringLiteral("/tmp/a.png")), QUrl(QStringLiteral("https://example.com/b.png"))});
    QCOMPARE(*second, std::optional(QStringList{QStringLiteral("/tmp/a.png")}));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(1).at(0).value<DialogAttachmentPicker::Dialog>(), DialogAttachmentPicker::Dialog::Media);
}

// Values and labels are parallel lists in sheet order. A channel has no wallet choices, a private
// chat adds red packet and transfer, and a group has red packet without transfer but gains a
// meeting entry after the camera.
void TestChatAttachments::sheetOptionsFollowTheChatType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("channel") << int(ChatType::Channel)
                             << QStringList{"gallery", "camera", "location", "file", "favorites"}
                             << QStringList{"相册", "相机", "位置", "文件", "收藏"};
    QTest::newRow("private") << int(ChatType::Private)
                             << QStringList{"gallery", "camera", "location", "file", "redPacket", "transfer", "favorites"}
                             << QStringList{"相册", "相机", "位置", "文件", "红包", "转账", "收藏"};
    QTest::newRow("group") << int(ChatType::Group)
                           << QStringList{"gallery", "camera", "meeting", "location", "file", "redPacket", "favorites"}
                           << QStringList{"相册", "相机", "会议", "位置", "文件", "红包", "收藏"};
}

void TestChatAttachments::sheetOptionsFollowTheChatType()
{
    QFETCH(int, type);
    QFETCH(QStringList, values);
    QFETCH(QStringList, labels);
    Fixture f;
    f.shown(ChatType(type));
    const QVariantList options = f.attachments().options();
    QCOMPARE(valuesOf(options), values);
    QStringList shown;
    for (const QVariant &option : options)
        shown.append(option.toMap().value(QStringLiteral("label")).toString());
    QCOMPARE(shown, labels);
    // The wallet choices carry their pictures; a choice the chat does not offer does nothing.
    for (const AttachmentOption &option : AttachmentOption::optionsFor(ChatType(type))) {
        if (option.value == QLatin1String("redPacket"))
            QCOMPARE(option.imageAsset, QStringLiteral("qrc:/app/assets/stickers/hongbao.png"));
    }
    const std::shared_ptr<AppRouter> router = f.container.read(appRouterProvider);
    // The count is taken before the choice and compared right after it. Channel and group rows try
    // "transfer", which they do not offer; the private row skips the attempt, because there it
    // would open a page.
    const qsizetype pages = router->pages().size();
    if (!values.contains(QStringLiteral("transfer")))
        f.attachments().chooseOption(QStringLiteral("transfer"));
    QCOMPARE(router->pages().size(), pages);
}

void TestChatAttachments::sizeDialogTexts_data()
{
    QTest::addColumn<std::int64_t>("size");
    QTest::addColumn<std::int64_t>("limit");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");

    // Sizes are shown in units of 1048576 bytes with one decimal: 12943360 / 1048576 = 12.34,
    // shown as 12.3. The limit is printed without decimals.
    QTest::newRow("picture") << std::int64_t(12943360) << attachments::limitBytes(10) << "图片" << "图片过大"
                             << "当前图片大小 12.3MB，超出限制 10MB" << "请选择较小的图片或进行压缩后重试";
    // A single byte over the limit vanishes in the rounding, so the text reads 100.0MB against a
    // limit of 100MB. The refusal has to be decided on bytes, not on the rounded figure.
    QTest::newRow("one byte over") << attachments::limitBytes(100) + 1 << attachments::limitBytes(100) << "文件"
                                   << "文件过大" << "当前文件大小 100.0MB，超出限制 100MB"
                                   << "请选择较小的文件或进行压缩后重试";
    // 1.55 * 1048576 is 1625292.8, which makes 1625293 the first whole byte count above the
    // halfway point. It must round up to 1.6; cutting off the digits would give 1.5.
    QTest::newRow("rounded half up") << std::int64_t(1625293) << attachments::limitBytes(1) << "视频" << "视频过大"
                                     << "当前视频大小 1.6MB，超出限制 1MB" << "请选择较小的视频或进行压缩后重试";
}

void TestChatAttachments::sizeDialogTexts()
{
    QFETCH(std::int64_t, size);
    QFETCH(std::int64_t, limit);
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QCOMPARE(attachments::sizeExceededTexts(size, limit, kind), (attachments::SizeExceededTexts{title, text, hint}));
}

// Covers the four outcomes of reading a picture's size: upright, turned by its orientation tag,
// unreadable content and no file at all.
void TestChatAttachments::pictureSizeComesFromTheHeader()
{
    QTemporaryDir dir;
    const QImage picture(QSize(40, 30), QImage::Format_RGB32);
    const QString upright = dir.filePath(QStringLiteral("upright.jpg"));
    QVERIFY(picture.save(upright, "JPEG"));
    QCOMPARE(attachments::imagePixelSize(upright), std::optional(QSize(40, 30)));
    // A portrait photo stored on its side keeps its shape.
    const QString turned = dir.filePath(QStringLiteral("turned.jpg"));
    QFile file(turned);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The JPEG is encoded into memory first, because the orientation block has to be spliced into
    // the middle of its bytes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "JPEG"));
    // An EXIF block whose only entry says "orientation 6": stored turned a quarter to the left.
    const QByteArray exif = QByteArray::fromHex("ffe10022" "457869660000" "49492a0008000000" "0100"
                                                "120103000100000006000000" "00000000");
    // A JPEG file begins with a two-byte start marker, and the EXIF segment belongs directly
    // behind it. Hence the split after byte 2, with the rest of the picture following unchanged.
    file.write(bytes.left(2) + exif + bytes.mid(2));
    file.close();
    // Qt's own reader confirms that the spliced file really counts as turned. If the block were
    // malformed, the test would stop here and not blame imagePixelSize.
    QCOMPARE(QImageReader(turned).transformation(), QImageIOHandler::TransformationRotate90);
    // The stored pixels are still 40 by 30; the quarter turn swaps the sides, so the reported size
    // is 30 by 40.
    QCOMPARE(attachments::imagePixelSize(turned), std::optional(QSize(30, 40)));
    QFile broken(dir.filePath(QStringLiteral("broken.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("no picture") > 0);
    broken.close();
    // Unreadable and missing files both give no value, which callers can tell apart from a real
    // size.
    QCOMPARE(attachments::imagePixelSize(broken.fileName()), std::nullopt);
    QCOMPARE(attachments::imagePixelSize(dir.filePath(QStringLiteral("missing.png"))), std::nullopt);
}

// One mixed pick takes both routes: pictures wait in the composer in the order they were picked,
// while the video becomes a message without waiting for them.
void TestChatAttachments::galleryQueuesPicturesAndSendsVideos()
{
    Fixture f;
    f.shown();
    // The upper-case extension is deliberate: ".MOV" has to be recognised as a video as well.
    const QString video = f.sized(QStringLiteral("clip.MOV"), 1000);
    f.picker->media = {f.picture(QStringLiteral("a.png")), video, f.picture(QStringLiteral("b.heic")),
                       f.garbage(QStringLiteral("c.jpg"))};
    f.attachments().chooseOption(QStringLiteral("gallery"));
    QVERIFY(QTest::qWaitFor([&] { return f.composer().pendingImageCount() == 3; }));
    // The video leaves no gap in the queue. Picked files 0, 2 and 3 become pending entries 0, 1
    // and 2, so the last entry is compared with media[3].
    const QList<PendingImage> pending = f.composer().pendingImages();
    QCOMPARE(pending[0].path, f.picker->media[0]);
    QCOMPARE(QSize(pending[0].width, pending[0].height), QSize(16, 12));
    QCOMPARE(QSize(pending[1].width, pending[1].height), QSize(16, 12));
    // Unreadable: queued without a size.
    QCOMPARE(pending[2].path, f.picker->media[3]);
    QCOMPARE(QSize(pending[2].width, pending[2].height), QSize(0, 0));
    // Only the video went, at once.
    QVERIFY(QTest::qWaitFor([&] { return f.items().size() == 1; }));
    QCOMPARE(kindName(f.items().first().type), kindName(MessageItemType::Video));
    // The new message carries the local path as its media URL.
    QCOMPARE(f.items().first().mediaUrl, std::optional(video));
    QCOMPARE(f.preview(), QStringLiteral("[视频]"));
    // Queued pictures are not uploaded until they are sent, so the image route must stay
    // untouched.
    QVERIFY(f.api.backend.expectNoRequest(kImageUploadPath));
    QVERIFY(f.dialogs->state().isEmpty());
}

// A refused file gets its own dialog and does not end the batch. The pick alternates between
// refused and accepted files to show that the loop carries on after each refusal.
void TestChatAttachments::galleryRefusesEachOversizedFileAndGoesOn()
{
    Fixture f;
    f.shown();
    // The picture limit here is 10MB and the video is one byte above 1MB. "edge.png" sits exactly
    // on its limit and must pass, since a limit includes its last byte.
    f.picker->media = {f.sized(QStringLiteral("huge.png"), 12943360), f.sized(QStringLiteral("long.mp4"), attachments::limitBytes(1) + 1),
                       f.picture(QStringLiteral("small.png")), f.sized(QStringLiteral("edge.png"), attachments::limitBytes(10))};
    f.attachments().chooseOption(QStringLiteral("gallery"));
    QVERIFY(QTest::qWaitFor([&] { return f.dialogs->state().size() == 2; }));
    // Dialogs are listed in the order of the pick: the picture's first, then the video's.
    const QList<QVariantMap> shown = f.dialogProperties();
    QCOMPARE(shown[0].value(QStringLiteral("title")).toString(), QStringLiteral("图片过大"));
    QCOMPARE(shown[0].value(QStringLiteral("text")).toString(), QStringLiteral("当前图片大小 12.3MB，超出限制 10MB"));
    QCOMPARE(shown[1].value(QStringLiteral("title")).toString(), QStringLiteral("视频过大"));
    QCOMPARE(shown[1].value(QStringLiteral("hint")).toString(), QStringLiteral("请选择较小的视频或进行压缩后重试"));
    // The picture at its limit and the small one still wait in the composer.
    QCOMPARE(f.composer().pendingImageCount(), 2);
    QVERIFY(f.items().isEmpty());
}

// No files are given to the fake picker, so both picks return as if the user had closed the
// dialog. Nothing may be sent, queued or reported.
void TestChatAttachments::cancelledPicksSendNothing()
{
    Fixture f;
    f.shown();
    const QString before = f.preview();
    f.attachments().chooseOption(QStringLiteral("gallery"));
    f.attachments().chooseOption(QStringLiteral("file"));
    // Gives pending work time to finish first; without it the checks below could pass simply
    // because they ran too early.
    f.settleReplies();
    QVERIFY(f.items().isEmpty());
    QCOMPARE(f.composer().pendingImageCount(), 0);
    QVERIFY(f.dialogs->state().isEmpty());
    QCOMPARE(f.preview(), before);
}

void TestChatAttachments::fileLimitIncludesItsLastByte_data()
{
    QTest::addColumn<std::int64_t>("size");
    QTest::addColumn<bool>("sent");

    QTest::newRow("exactly the limit") << attachments::limitBytes(1) << true;
    QTest::newRow("one byte more") << attachments::limitBytes(1) + 1 << false;
}

// The small "notes.txt" follows the file under test, so the refused row also proves that later
// files are still sent.
void TestChatAttachments::fileLimitIncludesItsLastByte()
{
    QFETCH(std::int64_t, size);
    QFETCH(bool, sent);
    Fixture f;
    f.shown();
    QSignalSpy scrolls(f.page->timeline(), &ChatTimeline::scrollToBottomRequested);
    f.picker->files = {f.sized(QStringLiteral("report.pdf"), size), f.sized(QStringLiteral("notes.txt"), 10)};
    f.attachments().chooseOption(QStringLiteral("file"));
    // One scroll is expected for the whole pick, not one for each file. The names are compared
    // straight after it, so the scroll must come once the last file has been handled.
    QVERIFY(QTest::qWaitFor([&] { return scrolls.size() == 1; }));
    QList<QString> names;
    for (const MessageItem &item : f.items())
        names.append(item.fileName.value_or(QString()));
    // Newest first.
    const QList<QString> expected = sent ? QList<QString>{"notes.txt", "report.pdf"} : QList<QString>{"notes.txt"};
    QCOMPARE(names, expected);
    // The accepted row must stay without a dialog; the refused one shows one, with the extra byte
    // again lost in rounding to 1.0MB.
    QCOMPARE(f.dialogs->state().size(), sent ? 0 : 1);
    if (!sent)
        QCOMPARE(f.dialogProperties().first().value(QStringLiteral("text")).toString(),
                 QStringLiteral("当前文件大小 1.0MB，超出限制 1MB"));
    // A picked file leaves the bare label as preview, whereas a dropped one adds its name, as the
    // drop rows show.
    QCOMPARE(f.preview(), QStringLiteral("[文件]"));
}

// A drop is sorted by file extension regardless of case, and anything not known as picture or
// video goes out as a file. Pictures and videos carry no file name, so that column is empty for
// them.
void TestChatAttachments::drops_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("preview");

    QTest::newRow("m4v is a file when dropped") << "a.m4v" << "file" << "a.m4v" << "[文件] a.m4v";
    QTest::newRow("bmp is a picture") << "a.bmp" << "image" << "" << "[图片]";
    QTest::newRow("upper-case video") << "b.WEBM" << "video" << "" << "[视频]";
    QTest::newRow("no extension") << "README" << "file" << "README" << "[文件] README";
    // Where a backslash is an ordinary character in file names, the whole string is one name. The
    // displayed name must still be cut to the part behind the last backslash.
    QTest::newRow("backslashes") << "C:\\docs\\plan.xlsx" << "file" << "plan.xlsx" << "[文件] plan.xlsx";
}

void TestChatAttachments::drops()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, fileName);
    QFETCH(QString, preview);
    Fixture f;
    f.shown();
    QSignalSpy scrolls(f.page->timeline(), &ChatTimeline::scrollToBottomRequested);
    // Far over every limit: drops have none.
    const QString path = kind == QLatin1String("image") ? f.picture(name) : f.sized(name, attachments::limitBytes(200));
    // No waiting follows this call: the message, the preview and the scroll must all be in place
    // by the time it returns.
    f.page->timeline()->_handleDroppedFiles({QUrl::fromLocalFile(path)});
    QCOMPARE(f.items().size(), 1);
    const MessageItem item = f.items().first();
    QCOMPARE(kindName(item.type), kind);
    QCOMPARE(item.fileName.value_or(QString()), fileName);
    // Just the picture row holds a real 16 by 12 image. A missing width or height turns into 0
    // here and fails the comparison.
    if (kind == QLatin1String("image"))
        QCOMPARE(QSize(int(item.mediaWidth.value_or(0)), int(item.mediaHeight.value_or(0))), QSize(16, 12));
    QCOMPARE(f.preview(), preview);
    QCOMPARE(scrolls.size(), 1);
    QVERIFY(f.dialogs->state().isEmpty());
}

// A drop with nothing but a web link must leave no trace: no message, no scroll, no new preview
// and no upload.
void TestChatAttachments::droppedLinksAreIgnored()
{
    Fixture f;
    f.shown();
    const QString before = f.preview();
    QSignalSpy scrolls(f.page->timeline(), &ChatTimeline::scrollToBottomRequested);
    f.page->timeline()->_handleDroppedFiles({QUrl(QStringLiteral("https://example.com/cat.png"))});
    QVERIFY(f.items().isEmpty());
    QCOMPARE(scrolls.size(), 0);
    QCOMPARE(f.preview(), before);
    QVERIFY(f.api.backend.expectNoRequest(kImageUploadPath));
    // Two files in one drop: both go, one scroll.
    f.page->timeline()->_handleDroppedFiles({QUrl::fromLocalFile(f.picture(QStringLiteral("x.png"))),
                                             QUrl(QStringLiteral("https://example.com/y")),
                                             QUrl::fromLocalFile(f.sized(QStringLiteral("y.zip"), 5))});
    QCOMPARE(f.items().size(), 2);
    QCOMPARE(scrolls.size(), 1);
    QCOMPARE(f.preview(), QStringLiteral("[文件] y.zip"));
}

void TestChatAttachments::cameraEndsInItsFailurePath_data()
{
    QTest::addColumn<QString>("choice");

    QTest::newRow("photo") << "photo";
    QTest::newRow("video") << "video";
}

// Choosing the camera merely asks for the capture sheet; the capturing state begins with the
// choice on that sheet and ends by itself after three seconds on the fake clock.
void TestChatAttachments::cameraEndsInItsFailurePath()
{
    QFETCH(QString, choice);
    Fixture f;
    f.shown();
    QSignalSpy sheets(&f.attachments(), &ChatAttachments::captureSheetRequested);
    f.attachments().chooseOption(QStringLiteral("camera"));
    QCOMPARE(sheets.size(), 1);
    QVERIFY(!f.page->isCapturingFromCamera()); // nothing chosen yet
    f.attachments().chooseCapture(choice);
    QVERIFY(f.page->isCapturingFromCamera());
    // The sum is checked before the chosen counter. Together they prove that the right kind of
    // capture was started once and the other not at all.
    QCOMPARE(f.camera->photos + f.camera->videos, 1);
    QCOMPARE(choice == QLatin1String("video") ? f.camera->videos : f.camera->photos, 1);
    // The two steps pin the exact moment: at 2999 ms the page is still capturing, and at 3000 ms
    // it has stopped.
    f.api.clock.advance(2999ms);
    QVERIFY(f.page->isCapturingFromCamera());
    f.api.clock.advance(1ms);
    QVERIFY(!f.page->isCapturingFromCamera());
    // The failure is a quiet one: no message, no warning bar and nothing sent to the server.
    QVERIFY(f.items().isEmpty());
    QVERIFY(f.barTexts().isEmpty());
    QVERIFY(f.api.backend.expectNoRequest(kMessageSendPath));
}

// "permission" is the state before the choice and "answer" is what the system replies if asked.
// The last three columns count permission requests and openings of the two settings pages.
void TestChatAttachments::locationRefusals_data()
{
    QTest::addColumn<bool>("serviceOn");
    QTest::addColumn<int>("permission");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("appSettings");
    QTest::addColumn<int>("locationSettings");

    using P = LocationSource::Permission;
    // The service is checked before the permission. Even with permission granted the attempt stops
    // here, asks for nothing and opens the location settings.
    QTest::newRow("service off") << false << int(P::granted) << int(P::granted) << "请先开启定位服务" << 0 << 0 << 1;
    QTest::newRow("denied, asked, denied") << true << int(P::denied) << int(P::denied)
                                           << "未获得定位权限，无法发送位置" << 1 << 0 << 0;
    // A plain refusal opens no settings page, but one given for good does, because asking again
    // would no longer help.
    QTest::newRow("denied, asked, for good") << true << int(P::denied) << int(P::deniedForever)
                                             << "未获得定位权限，无法发送位置" << 1 << 1 << 0;
    // Already denied for good, so there must be no request. The answer is set to granted on
    // purpose: if the code did ask, the location would go out and the test would fail.
    QTest::newRow("denied for good") << true << int(P::deniedForever) << int(P::granted)
                                     << "未获得定位权限，无法发送位置" << 0 << 1 << 0;
}

void TestChatAttachments::locationRefusals()
{
    QFETCH(bool, serviceOn);
    QFETCH(int, permission);
    QFETCH(int, answer);
    QFETCH(QString, bar);
    QFETCH(int, asked);
    QFETCH(int, appSettings);
    QFETCH(int, locationSettings);
    Fixture f;
    f.location->serviceOn = serviceOn;
    f.location->permission = LocationSource::Permission(permission);
    f.location->answer = LocationSource::Permission(answer);
    f.shown(ChatType::Channel);
    f.attachments().chooseOption(QStringLiteral("location"));
    QVERIFY(QTest::qWaitFor([&] { return !f.barTexts().isEmpty(); }));
    // Comparing the full list, not just its first entry, also rules out a second bar for the same
    // refusal.
    QCOMPARE(f.barTexts(), QStringList{bar});
    QCOMPARE(f.bars->state().first().type, SnackBarType::warning);
    QCOMPARE(f.location->permissionRequests, asked);
    QCOMPARE(f.location->appSettingsOpened, appSettings);
    QCOMPARE(f.location->locationSettingsOpened, locationSettings);
    QVERIFY(f.items().isEmpty());
    QVERIFY(f.api.backend.expectNoRequest(kMessageSendPath));
}

// Starts from a permission that is denied until asked for, so the request to the user is part of
// the successful path.
void TestChatAttachments::locationIsSentWithSixDecimals()
{
    Fixture f;
    f.location->permission = LocationSource::Permission::denied; // granted when asked
    f.shown();
    QSignalSpy scrolls(f.page->timeline(), &ChatTimeline::scrollToBottomRequested);
    f.attachments().chooseOption(QStringLiteral("location"));
    QVERIFY(f.api.backend.waitForRequests(kMessageSendPath));
    f.settleReplies();
    const boost::json::object where = f.bodies(kMessageSendPath).first().at("content").at("location").as_object();
    // The address is the coordinates padded to six decimals, 31.2304 becoming "31.230400", while
    // the latitude field next to it keeps the number itself.
    QCOMPARE(Fixture::textOf(where, "address"), QStringLiteral("31.230400, 121.473700"));
    QCOMPARE(where.at("latitude").as_double(), 31.2304);
    QVERIFY(QTest::qWaitFor([&] { return f.preview() == QStringLiteral("[位置]"); }));
    QCOMPARE(scrolls.size(), 1);
    QVERIFY(f.haptics.calls.contains(QStringLiteral("light")));
    // Six decimals round and do not cut off: 179.9999999 becomes 180.000000. A negative value
    // keeps its sign and its leading zero.
    QCOMPARE(ChatLocationSend::addressText(-0.5, 179.9999999), QStringLiteral("-0.500000, 180.000000"));
}

// Two failures with different texts: a refusal by the server shows the server's own message, while
// a position that cannot be found shows a fixed prefix and the reason.
void TestChatAttachments::refusedLocationUsesTheComposersErrors()
{
    Fixture f;
    f.shown();
    f.answerSend(FakeReply::envelope(40001, "位置不可用"));
    f.attachments().chooseOption(QStringLiteral("location"));
    QVERIFY(QTest::qWaitFor([&] { return !f.barTexts().isEmpty(); }));
    QCOMPARE(f.barTexts(), QStringList{QStringLiteral("位置不可用")});
    // A refused location must not become the chat's preview; compare the accepted send above,
    // where the preview changes.
    QVERIFY(f.preview() != QStringLiteral("[位置]"));
    // A position that cannot be had ends on the failure bar with its reason.
    f.api.clock.advance(10s);
    f.location->fix = {std::nullopt, QStringLiteral("timed out")};
    f.attachments().chooseOption(QStringLiteral("location"));
    // Looks for the text anywhere in the list, so the check does not depend on whether the first
    // bar is already gone.
    QVERIFY(QTest::qWaitFor([&] { return f.barTexts().contains(QStringLiteral("发送位置失败: timed out")); }));
    // The one request is the refused send from before. Without a position the second attempt must
    // stop before it reaches the server.
    QCOMPARE(f.api.backend.requestCount(kMessageSendPath), 1);
}

// "result" is what the wallet page hands back when it closes: a map for a red packet, JSON text
// for a transfer, or an invalid variant when the user backs out. An empty "sender" means that no
// message is expected.
void TestChatAttachments::walletPages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("sender");

    const QVariantMap packet{{"id", "rp-1"}, {"sender_id", "u-alice"}, {"total_amount", 8.88}, {"total_count", 2},
                             {"message", "恭喜"}, {"status", "active"}, {"created_at", "2026-03-01T08:00:00Z"}};
    const QString transfer = QStringLiteral(R"({"id":"tr-1","sender_id":"u-alice","receiver_id":"u-bob","amount":12.5,)"
                                            R"("status":"pending","created_at":"2026-03-01T08:00:00Z"})");
    QTest::newRow("red packet in a group") << int(ChatType::Group) << "redPacket" << "SendRedPacketPage"
                                           << QVariant(packet) << "Alice" << "Alice";
    // With an empty nickname the message must not have a blank sender; it falls back to "我".
    QTest::newRow("red packet, no nickname") << int(ChatType::Private) << "redPacket" << "SendRedPacketPage"
                                             << QVariant(packet) << "" << "我";
    QTest::newRow("red packet backed out") << int(ChatType::Private) << "redPacket" << "SendRedPacketPage"
                                           << QVariant() << "Alice" << "";
    QTest::newRow("transfer") << int(ChatType::Private) << "transfer" << "TransferPage" << QVariant(transfer)
                              << "Alice" << "Alice";
    QTest::newRow("transfer backed out") << int(ChatType::Private) << "transfer" << "TransferPage" << QVariant()
                                         << "Alice" << "";
    // Text that does not parse as a descriptor is treated like backing out: the page closes and no
    // message appears.
    QTest::newRow("not a descriptor") << int(ChatType::Private) << "transfer" << "TransferPage"
                                      << QVariant(QStringLiteral("{oops")) << "Alice" << "";
}

// Follows a wallet choice from the sheet to its page and back: the page opens with the chat's
// inputs, is popped with a result, and that result decides whether a message appears.
void TestChatAttachments::walletPages()
{
    QFETCH(int, type);
    QFETCH(QString, option);
    QFETCH(QString, page);
    QFETCH(QVariant, result);
    QFETCH(QString, nickname);
    QFETCH(QString, sender);
    Fixture f;
    f.loadRows({Fixture::row("c1", 1, {{"type", type == int(ChatType::Group) ? 2 : 1}, {"target_id", "u-bob"}})});
    // The user and the auth state are copied, changed and set as a whole before the chat is shown,
    // so nickname and avatar are in place when the message is built.
    User me = *f.container.read(authServiceProvider)->state().user;
    me.nickname = nickname;
    me.avatar = QStringLiteral("https://cdn.example/alice.png");
    AuthState signedIn = f.container.read(authServiceProvider)->state();
    signedIn.user = me;
    f.container.read(authServiceProvider)->setState(signedIn);
    f.shown(ChatType(type));
    const QString before = f.preview();
    const std::shared_ptr<AppRouter> router = f.container.read(appRouterProvider);
    const qsizetype pages = router->pages().size();
    f.attachments().chooseOption(option);
    QVERIFY(QTest::qWaitFor([&] { return router->pages().size() == pages + 1; }));
    const RoutePage &top = router->pages().constLast().route;
    QCOMPARE(top.name, page);
    QCOMPARE(top.inputs.value(QStringLiteral("name")).toString(), QStringLiteral("c1"));
    // Only the red packet page is checked for the chat id and the group flag. The receiver of a
    // transfer has its own test below.
    if (page == QLatin1String("SendRedPacketPage")) {
        QCOMPARE(top.inputs.value(QStringLiteral("chatId")).toString(), QStringLiteral("c1"));
        QCOMPARE(top.inputs.value(QStringLiteral("isGroup")).toBool(), type == int(ChatType::Group));
    }
    QVERIFY(!top.inputs.value(QStringLiteral("avatar")).isValid()); // none known: absent
    router->pop(result);
    QVERIFY(QTest::qWaitFor([&] { return router->pages().size() == pages; }));
    // Lets outstanding work finish before counting, which matters most for the rows that expect no
    // message.
    f.settleReplies();
    QCOMPARE(f.items().size(), sender.isEmpty() ? 0 : 1);
    if (!sender.isEmpty()) {
        const MessageItem item = f.items().first();
        // Name and avatar come from the signed-in user, and the content must contain the id from
        // the result, "rp-1" or "tr-1".
        QCOMPARE(item.senderName, sender);
        QCOMPARE(item.senderAvatar, std::optional<QString>(me.avatar));
        QVERIFY(item.content.contains(option == QLatin1String("transfer") ? "tr-1" : "rp-1"));
    }
    // The chat page adds the message on its own side: neither the preview nor the send route may
    // be touched by it.
    QCOMPARE(f.preview(), before);
    QVERIFY(f.api.backend.expectNoRequest(kMessageSendPath));
}

// Sets the order of the sources: the peer from the chat details wins, the one from the chat's list
// row is next, and without either there is no receiver.
void TestChatAttachments::transferGoesToTheOtherUser_data()
{
    QTest::addColumn<QString>("detailsPeer");
    QTest::addColumn<QString>("rowPeer");
    QTest::addColumn<QString>("receiver");

    QTest::newRow("the details' peer") << "u-carol" << "u-bob" << "u-carol";
    QTest::newRow("details without one: the row's") << "" << "u-bob" << "u-bob";
    QTest::newRow("nobody known") << "" << "" << "";
}

void TestChatAttachments::transferGoesToTheOtherUser()
{
    QFETCH(QString, detailsPeer);
    QFETCH(QString, rowPeer);
    QFETCH(QString, receiver);
    Fixture f;
    // The row always has a peer_uuid, but that must not serve as receiver: in the last data row it
    // is the sole trace of the other user, and the transfer still has to be refused.
    boost::json::object row{{"type", 1}, {"peer_uuid", "uuid-bob"}};
    // An empty column leaves the key out altogether, so the tested case is an absent field and not
    // an empty string. The details below are built the same way.
    if (!rowPeer.isEmpty())
        row["target_id"] = rowPeer.toStdString();
    f.loadRows({Fixture::row("c1", 1, row)});
    boost::json::object details{{"name", "Bob"}};
    if (!detailsPeer.isEmpty())
        details["target_user_id"] = detailsPeer.toStdString();
    // Set before shown(), so that the details loaded for the chat are already the ones under test.
    f.api.backend.setRoute("GET", chatPath("c1"), FakeReply::envelope(0, "ok", details));
    f.shown(ChatType::Private);
    const std::shared_ptr<AppRouter> router = f.container.read(appRouterProvider);
    const qsizetype pages = router->pages().size();
    f.attachments().chooseOption(QStringLiteral("transfer"));
    // Without a receiver the choice ends in a general failure bar and no page opens, so the rest
    // of the test does not apply.
    if (receiver.isEmpty()) {
        QVERIFY(QTest::qWaitFor([&] { return !f.barTexts().isEmpty(); }));
        QCOMPARE(f.barTexts(), QStringList{QStringLiteral("操作失败，请重试")});
        QCOMPARE(router->pages().size(), pages);
        return;
    }
    QVERIFY(QTest::qWaitFor([&] { return router->pages().size() == pages + 1; }));
    const RoutePage &top = router->pages().constLast().route;
    QCOMPARE(top.inputs.value(QStringLiteral("receiverId")).toString(), receiver);
    // "Bob" is the name from the details, given to the page along with the receiver id.
    QCOMPARE(top.inputs.value(QStringLiteral("name")).toString(), QStringLiteral("Bob"));
    router->pop();
}

QTEST_MAIN(TestChatAttachments)
#include "tst_chat_attachments.moc"

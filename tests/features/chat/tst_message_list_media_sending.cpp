/*
 * Runs each kind of media send (image, pasted image, video, voice, file and image by url) against
 * a fake backend and looks at what the backend recorded, what the list shows and what the store
 * holds. The normal path is an upload, then a send request carrying the url from the upload's
 * reply, then the local item turning into the server's message. The failure tests cut that path at
 * the file, at the upload or at the send, and check that nothing later happens. Routes have to be
 * set before the send starts, and every test builds its own fixture, so no state passes between
 * tests.
 */
#include <QtTest>

#include "core/utils/video_thumbnailer.h"
#include "features/chat/message_send_fixture.h"
#include "support/png_bytes.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

// The kinds that start with an upload. Pasted shares its upload path with Image but starts from
// bytes instead of a file, so it has no row in the missing file table.
enum class Kind { Image, Pasted, Video, Voice, File };

// A thumbnailer that writes a small JPEG into the folder it is given.
struct WritingThumbnailer final : VideoThumbnailer
{
    // The folder is deleted together with the thumbnailer, so a returned path is good only while
    // the thumbnailer lives.
    QTemporaryDir folder;
    QCoro::Task<std::optional<QString>> thumbnail(QString, QString, int) override
    {
        const QString path = folder.filePath(QStringLiteral("thumb.jpg"));
        QFile out(path);
        // The literal is six bytes: two hex escapes and the four letters, as j is no hex digit and
        // ends the second escape. A short write counts as having no thumbnail. The file is flushed
        // and closed when the coroutine's locals go, which is before the awaiting caller resumes.
        if (!out.open(QIODevice::WriteOnly) || out.write("\xff\xd8jpeg") != 6)
            co_return std::nullopt;
        co_return path;
    }
};

// Hands back the list's own task without awaiting it, so the caller has to await the result. The
// files are made in the fixture first, so a failure seen through this helper comes from the
// backend's reply and not from the disk.
QCoro::Task<> sendOf(MessageSendFixture &f, Kind kind)
{
    switch (kind) {
    case Kind::Image:
        return f.list->sendImageMessage(f.file("photo.png"), heap("caption"), 4, 3);
    case Kind::Pasted:
        return f.list->sendImageFromBytes(pngBytes(Qt::red));
    case Kind::Video:
        return f.list->sendVideoMessage(f.file("clip.mp4"));
    case Kind::Voice:
        return f.list->sendVoiceMessage(f.file("rec.m4a"), 800);
    case Kind::File:
        return f.list->sendFileMessage(f.file("doc.pdf"), heap("doc.pdf"));
    }
    // Reached only by a value outside the enum. qFatal does not return, so no task is needed here.
    qFatal("unknown kind");
}

// Must stay in step with sendOf: the tests set and count requests on this path, and a wrong
// pairing would leave the route under test untouched.
QString uploadPathOf(Kind kind)
{
    switch (kind) {
    case Kind::Image:
    case Kind::Pasted:
        return kUploadImagePath;
    case Kind::Video:
        return kUploadVideoPath;
    case Kind::Voice:
        return kUploadVoicePath;
    case Kind::File:
        return kUploadFilePath;
    }
    return {};
}

} // namespace

// Lets a Kind travel in a QVariant, which addColumn and QFETCH need. The macro specialises a Qt
// template, so it stands outside the anonymous namespace and before the first use.
Q_DECLARE_METATYPE(Kind)

class TestMessageListMediaSending : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void uploadWithoutAUrlFailsAndSendsNothing_data();
    void uploadWithoutAUrlFailsAndSendsNothing();
    void missingFileFailsWithoutUpload_data();
    void missingFileFailsWithoutUpload();
    void imageFromAFile();
    void pastedImageShowsItsDataUntilSent();
    void videoWithoutAThumbnailReportsProgress();
    void videoThumbnailIsUploadedToo();
    void voiceSendsItsDuration();
    void fileTypes_data();
    void fileTypes();
    void imageByUrlIsNotUploaded();
    void refusedSendLeavesTheItemFailed();
};

void TestMessageListMediaSending::uploadWithoutAUrlFailsAndSendsNothing_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<FakeReply>("reply");
    // Code 0 with a size but no url: a success code alone must not count as an upload.
    const FakeReply noUrl = FakeReply::envelope(0, "ok", bj::object{{"size", 3}});
    QTest::newRow("image") << Kind::Image << noUrl;
    QTest::newRow("pasted") << Kind::Pasted << noUrl;
    QTest::newRow("video") << Kind::Video << noUrl;
    QTest::newRow("voice") << Kind::Voice << noUrl;
    QTest::newRow("file") << Kind::File << noUrl;
    // A url that is present but empty is treated like a missing one.
    QTest::newRow("empty url") << Kind::File << FakeReply::envelope(0, "ok", bj::object{{"url", ""}});
    // The reverse case: a usable url under a code other than 0 must not be used either.
    QTest::newRow("error code") << Kind::Image << FakeReply::envelope(413, "太大", bj::object{{"url", "/uploads/u"}});
    // Here no envelope arrives at all, so the failure comes from the connection and not from a
    // reply.
    QTest::newRow("dropped") << Kind::Voice << FakeReply::dropped();
}

// Each row breaks only the upload's reply. The send must stop there, mark the item and its row as
// failed, and never reach the send path.
void TestMessageListMediaSending::uploadWithoutAUrlFailsAndSendsNothing()
{
    QFETCH(Kind, kind);
    QFETCH(FakeReply, reply);
    MessageSendFixture f;
    f.backend.setRoute("POST", uploadPathOf(kind), reply);
    f.await(sendOf(f, kind));
    // Exactly one request shows both that the upload was tried and that it was not repeated.
    QCOMPARE(f.backend.requestCount(uploadPathOf(kind)), 1);
    QCOMPARE(f.only().status, MessageStatus::Failed);
    // The row is looked up by the item's own id, since no server id was ever given. For a pasted
    // image this also shows that failing writes a row, although none exists while its upload is
    // running.
    QCOMPARE(message_list::storedMessageItem(f.only().id)->status, MessageStatus::Failed);
    QCOMPARE(f.backend.requestCount(kSendPath), 0);
}

void TestMessageListMediaSending::missingFileFailsWithoutUpload_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("image") << Kind::Image;
    QTest::newRow("video") << Kind::Video;
    QTest::newRow("voice") << Kind::Voice;
    QTest::newRow("file") << Kind::File;
}

void TestMessageListMediaSending::missingFileFailsWithoutUpload()
{
    QFETCH(Kind, kind);
    MessageSendFixture f;
    // This only builds a path inside the fixture's folder; nothing is created there.
    const QString missing = f.dir.filePath(heap("gone.bin"));
    switch (kind) {
    case Kind::Image:
        f.await(f.list->sendImageMessage(missing));
        break;
    case Kind::Video:
        f.await(f.list->sendVideoMessage(missing));
        break;
    case Kind::Voice:
        f.await(f.list->sendVoiceMessage(missing, 1000));
        break;
    // The table has four kinds, so this branch is Kind::File.
    default:
        f.await(f.list->sendFileMessage(missing, heap("gone.bin")));
        // For a file message the size of a missing file is recorded as 0, not left empty.
        QCOMPARE(f.only().mediaSize, std::optional<std::int64_t>(0));
        break;
    }
    QCOMPARE(f.only().status, MessageStatus::Failed);
    // With no upload there is no server url, so the item keeps pointing at the local path.
    QCOMPARE(f.only().mediaUrl, std::optional<QString>(missing));
    // Requests to other paths are allowed; what matters is that this kind's upload path saw none.
    QVERIFY(f.backend.requests().isEmpty() || f.backend.requestsTo(uploadPathOf(kind)).isEmpty());
    QCOMPARE(f.backend.requestCount(kSendPath), 0);
}

void TestMessageListMediaSending::imageFromAFile()
{
    MessageSendFixture f;
    const QByteArray png = pngBytes(Qt::blue, QSize(4, 3));
    // The extension is in capitals on purpose of the check below: the upload name has to end in a
    // lower case .png and the type has to be found all the same.
    f.await(f.list->sendImageMessage(f.file("photo.PNG", png), heap("看"), 4, 3));
    const MultipartPart part = f.uploadedPart(kUploadImagePath);
    // The uploaded name is a generated one with a prefix for its kind, not the name of the picked
    // file.
    QVERIFY(part.fileName.startsWith("image_") && part.fileName.endsWith(".png"));
    QCOMPARE(part.contentType, QByteArray("image/png"));
    QCOMPARE(part.data, png);
    // The whole object is compared, so an extra key fails as surely as a missing one, while key
    // order does not matter to Boost.JSON. The url is the uploaded path after f.mediaUrl, not the
    // bare path from the reply.
    QCOMPARE(f.sentContent(), (bj::object{{"text", "看"},
                                         {"media", {{"url", f.mediaUrl("/uploads/u.bin").toStdString()}, {"width", 4}, {"height", 3},
                                                    {"size", png.size()}, {"mime_type", "image/png"}}}}));
    // Images go out as type 2. The tests below expect 3 for video, 4 for voice and 5 for a file.
    QCOMPARE(f.body(kSendPath).at("type"), bj::value(2));
    const MessageItem item = f.only();
    // The local id has given way to the server's, and the local path to the uploaded url.
    QCOMPARE(item.id, QStringLiteral("S1"));
    QCOMPARE(item.status, MessageStatus::Sent);
    QCOMPARE(item.mediaUrl, std::optional<QString>(f.mediaUrl("/uploads/u.bin")));
    QCOMPARE(item.mediaSize, std::optional<std::int64_t>(png.size()));
    QCOMPARE(item.content, QStringLiteral("看"));
    // One row means the row was carried over to the server's id; a leftover under the local id
    // would make it two.
    QCOMPARE(f.storedCount(), 1);
}

void TestMessageListMediaSending::pastedImageShowsItsDataUntilSent()
{
    MessageSendFixture f;
    // Holding the reply back for a second of the fixture's clock leaves a stretch in which the
    // unsent item can be looked at.
    f.backend.setRoute("POST", kUploadImagePath, FakeReply::envelope(0, "ok", bj::object{{"url", "/uploads/p.png"}}).after(1s));
    const QByteArray png = pngBytes(Qt::green);
    // The send is started and not awaited, because its reply comes only after the clock is
    // advanced below.
    const auto sending = started(f.list->sendImageFromBytes(png));
    // Once the request is recorded the item is in the list and the reply is still held, so the
    // next checks see the state in between.
    QVERIFY(f.backend.waitForRequests(kUploadImagePath));
    // There is no file to point at, so the item carries the picture itself as a data url.
    QCOMPARE(f.only().mediaUrl, std::optional<QString>(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())));
    QCOMPARE(f.storedCount(), 0); // a pasted picture is not written before it is sent
    // Releases the held reply; without this the send would not finish.
    f.clock.advance(1s);
    QTRY_VERIFY(sending->has_value());
    const QString url = f.mediaUrl("/uploads/p.png");
    QCOMPARE(f.only().mediaUrl, std::optional<QString>(url));
    QCOMPARE(f.only().mediaSize, std::optional<std::int64_t>(png.size()));
    // The final url, and nothing else, is evicted from f.images during the send.
    QCOMPARE(f.images.evicted, QStringList{url});
    const MultipartPart part = f.uploadedPart(kUploadImagePath);
    QVERIFY(part.fileName.startsWith("paste_") && part.fileName.endsWith(".png"));
    QCOMPARE(part.contentType, QByteArray("image/png"));
    QCOMPARE(part.data, png);
    QCOMPARE(f.sentContent().at("media").at("size"), bj::value(png.size()));
}

void TestMessageListMediaSending::videoWithoutAThumbnailReportsProgress()
{
    MessageSendFixture f;
    // 300 * 1024 is 307200 bytes, and that count has to come back both as the uploaded data and as
    // the size in the message.
    const QByteArray video(300 * 1024, 'v');
    f.await(f.list->sendVideoMessage(f.file("clip.WebM", video)));
    const MultipartPart part = f.uploadedPart(kUploadVideoPath);
    QVERIFY(part.fileName.startsWith("video_") && part.fileName.endsWith(".webm"));
    QCOMPARE(part.contentType, QByteArray("video/webm"));
    QCOMPARE(part.data, video);
    // No thumbnailer was set, so there is no still and the image path stays unused.
    QCOMPARE(f.backend.requestCount(kUploadImagePath), 0);
    const bj::object media = f.sentContent().at("media").as_object();
    // The key is left out altogether, not sent as null or as an empty string.
    QVERIFY(!media.contains("thumbnail"));
    QCOMPARE(media.at("mime_type"), bj::value("video/webm"));
    QCOMPARE(media.at("size"), bj::value(video.size()));
    QCOMPARE(f.body(kSendPath).at("type"), bj::value(3));
    const MessageItem item = f.only();
    QCOMPARE(item.status, MessageStatus::Sent);
    QCOMPARE(item.thumbnail, std::nullopt);
    // The upload's progress reached the item and stays at its end.
    QCOMPARE(item.uploadProgress, std::optional<double>(1.0));
}

void TestMessageListMediaSending::videoThumbnailIsUploadedToo()
{
    MessageSendFixture f;
    WritingThumbnailer thumbnailer;
    // Has to be set before the send, which asks for the still.
    f.list->setVideoThumbnailer(thumbnailer);
    // A still goes through the image upload path, so one video send uses two upload routes. This
    // url differs from the video's, which shows that the two replies are not mixed up.
    f.backend.setRoute("POST", kUploadImagePath, FakeReply::envelope(0, "ok", bj::object{{"url", "/uploads/t.jpg"}}));
    f.await(f.list->sendVideoMessage(f.file("clip.mp4")));
    const MultipartPart thumb = f.uploadedPart(kUploadImagePath);
    QVERIFY(thumb.fileName.startsWith("thumb_") && thumb.fileName.endsWith(".jpg"));
    QCOMPARE(thumb.contentType, QByteArray("image/jpeg"));
    QCOMPARE(f.sentContent().at("media").at("thumbnail"), bj::value(f.mediaUrl("/uploads/t.jpg").toStdString()));
    QCOMPARE(f.only().thumbnail, std::optional<QString>(f.mediaUrl("/uploads/t.jpg")));

    // A thumbnail upload that fails leaves the message without one and the local still.
    MessageSendFixture g;
    // The second run writes the same thumb.jpg again, so the local path expected at the end is the
    // same for both fixtures.
    g.list->setVideoThumbnailer(thumbnailer);
    g.backend.setRoute("POST", kUploadImagePath, FakeReply::envelope(500, "x"));
    g.await(g.list->sendVideoMessage(g.file("clip.mp4")));
    QVERIFY(!g.sentContent().at("media").as_object().contains("thumbnail"));
    QCOMPARE(g.only().status, MessageStatus::Sent);
    // The item and the request differ here: the server is told of no thumbnail, while the list can
    // still show the one on disk.
    QCOMPARE(g.only().thumbnail, std::optional<QString>(thumbnailer.folder.filePath(QStringLiteral("thumb.jpg"))));
}

void TestMessageListMediaSending::voiceSendsItsDuration()
{
    MessageSendFixture f;
    // The reply names a size of its own, and 2048 is what both the message and the item must carry
    // afterwards.
    f.backend.setRoute("POST", kUploadVoicePath, FakeReply::envelope(0, "ok", bj::object{{"url", "/uploads/v.m4a"}, {"size", 2048}}));
    f.await(f.list->sendVoiceMessage(f.file("rec.m4a"), 800));
    // value(0) yields an empty request when none was recorded, so the test then fails at the check
    // below and not on a bad index.
    const QList<MultipartPart> parts = f.backend.requestsTo(kUploadVoicePath).value(0).parts;
    const auto duration = std::find_if(parts.cbegin(), parts.cend(), [](const MultipartPart &p) { return p.name == "duration"; });
    QVERIFY(duration != parts.cend());
    // In the upload the duration is a form part of its own and therefore text; in the message it
    // is the number 800.
    QCOMPARE(duration->data, QByteArray("800"));
    const MultipartPart file = f.uploadedPart(kUploadVoicePath);
    QVERIFY(file.fileName.startsWith("voice_") && file.fileName.endsWith(".m4a"));
    QCOMPARE(file.contentType, QByteArray("audio/mp4"));
    QCOMPARE(f.sentContent(), (bj::object{{"voice", {{"url", f.mediaUrl("/uploads/v.m4a").toStdString()}, {"duration", 800}, {"size", 2048}}}}));
    QCOMPARE(f.body(kSendPath).at("type"), bj::value(4));
    QCOMPARE(f.only().mediaDuration, std::optional<std::int64_t>(800));
    QCOMPARE(f.only().mediaSize, std::optional<std::int64_t>(2048));
}

// The type is worked out twice, once for the message and once for the uploaded part, and the two
// can disagree. The rows pin down where they do.
void TestMessageListMediaSending::fileTypes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sentType"); // in the message
    QTest::addColumn<QString>("partType"); // of the uploaded part
    // A .DOCX gives application/msword in the message but the long openxmlformats type on the
    // part. The capitals must not matter.
    QTest::newRow("DOCX") << "报告.DOCX" << "application/msword"
                          << "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
    // Without a dot the message still gets application/pdf for the name pdf, while the part falls
    // back to application/octet-stream.
    QTest::newRow("no dot, in the table") << "pdf" << "application/pdf" << "application/octet-stream";
    QTest::newRow("no dot, unknown") << "scan0042" << "application/octet-stream" << "application/octet-stream";
    QTest::newRow("upload table first") << "song.MP3" << "audio/mpeg" << "audio/mpeg";
    QTest::newRow("a path as the name") << "C:\\Users\\me\\私人\\a.zip" << "application/zip" << "application/zip";
}

void TestMessageListMediaSending::fileTypes()
{
    QFETCH(QString, name);
    QFETCH(QString, sentType);
    QFETCH(QString, partType);
    MessageSendFixture f;
    const QByteArray bytes(5000, 'd');
    // The file on disk is picked.bin, so the types and names checked below can only come from the
    // name passed in.
    f.await(f.list->sendFileMessage(f.file("picked.bin", bytes), QString::fromUtf8(name.toUtf8())));
    // For the path row the part's name is cut after the last backslash and leaves a.zip. For a
    // name without one, lastIndexOf gives -1, so mid(0) keeps all of it.
    const MultipartPart part = f.uploadedPart(kUploadFilePath);
    // Only the base name goes to the server.
    QCOMPARE(QString::fromUtf8(part.fileName), name.mid(name.lastIndexOf(u'\\') + 1));
    QCOMPARE(QString::fromUtf8(part.contentType), partType);
    QCOMPARE(part.data, bytes);
    const bj::object file = f.sentContent().at("file").as_object();
    QCOMPARE(textAt(file, "mime_type"), sentType);
    QCOMPARE(textAt(file, "name"), name);
    QCOMPARE(file.at("size"), bj::value(bytes.size()));
    QCOMPARE(f.body(kSendPath).at("type"), bj::value(5));
    QCOMPARE(f.only().mediaUrl, std::optional<QString>(f.mediaUrl("/uploads/u.bin")));
    QCOMPARE(f.only().fileName, std::optional<QString>(name));
}

// The picture is already on a server, so the send skips the upload and passes the given url on
// unchanged. The item and its row still end up under the server's id.
void TestMessageListMediaSending::imageByUrlIsNotUploaded()
{
    MessageSendFixture f;
    const QString url = heap("https://cdn.example/e/smile.gif");
    f.await(f.list->sendImageByUrl(url));
    QCOMPARE(f.backend.requestCount(kUploadImagePath), 0);
    QCOMPARE(f.sentContent(), (bj::object{{"media", {{"url", url.toStdString()}, {"size", 1}, {"mime_type", "image/png"}}}}));
    QCOMPARE(f.only().id, QStringLiteral("S1"));
    QCOMPARE(f.only().mediaUrl, std::optional<QString>(url));
    QCOMPARE(f.storedCount(), 1);
}

void TestMessageListMediaSending::refusedSendLeavesTheItemFailed()
{
    MessageSendFixture f;
    // Only the send path is refused. The upload keeps its default reply, so this failure comes
    // after a good upload.
    f.backend.setRoute("POST", kSendPath, FakeReply::envelope(403, "禁止"));
    f.await(f.list->sendVoiceMessage(f.file("rec.m4a"), 500));
    // Unlike a refused text, which disappears from the list, a refused voice message stays as a
    // failed item with a failed row.
    QCOMPARE(f.only().status, MessageStatus::Failed);
    QCOMPARE(message_list::storedMessageItem(f.only().id)->status, MessageStatus::Failed);
    QVERIFY(f.queue.messages().isEmpty()); // media are never queued
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMessageListMediaSending)
#include "tst_message_list_media_sending.moc"

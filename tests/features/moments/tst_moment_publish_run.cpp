/*
 * Follows a draft from the tap on the publish button to its end: the check of the posting switch,
 * the uploads one after another, the publish request and then the verdict shown in a bar. The
 * tests steer each stage by setting the fake backend's reply for its route and check what was sent
 * through the recorded requests. Replies given a delay stay out until the screen's clock is
 * advanced, which lets a test look at the page, tap again or close it in the middle of a stage.
 * Routes that a test does not set keep the answers PublishScreen starts with.
 */
#include <QtTest>

#include <boost/json/array.hpp>

#include "features/moments/pages/moments_page/media_picker/folder_photo_library.h"
#include "features/moments/pages/moments_page/moment_publish/media_picker_view_model.h"
#include "features/moments/publish_screen.h"
#include "support/sample_media.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Expects an array of strings and converts them in order, so a comparison with a QStringList also
// checks the order of the entries.
QStringList jsonTexts(const boost::json::value &list)
{
    QStringList texts;
    for (const boost::json::value &item : list.as_array())
        texts.append(QString::fromStdString(std::string(item.as_string())));
    return texts;
}

// The last publish request's body; empty when none went.
boost::json::object sentBody(PublishScreen &s)
{
    const QList<RecordedRequest> sent = s.screen.backend.requestsTo(kPublishPath);
    if (sent.isEmpty() || !sent.constLast().json || !sent.constLast().json->is_object())
        return {};
    // Callers read the keys with at(), which throws when a key is missing. The empty object
    // returned when nothing went therefore can't pass for a valid body.
    return sent.constLast().json->as_object();
}

QString textOf(const boost::json::value &value)
{
    return QString::fromStdString(std::string(value.as_string()));
}

// The one bar shown, as its text and colour ("<n bars>" when not one).
std::pair<QString, QColor> onlyBar(PublishScreen &s)
{
    const QList<SnackBarEntry> shown = s.screen.container.read(appSnackBarProvider)->state();
    // Any other number of bars comes back as a text like "<2 bars>" with an invalid colour. A
    // comparison with an expected bar then fails and shows the number, where taking the first
    // entry of an empty list would crash.
    if (shown.size() != 1)
        return {QStringLiteral("<%1 bars>").arg(shown.size()), QColor()};
    return {shown.constFirst().message, shown.constFirst().colour};
}

// fromRgba reads the number as alpha, red, green, blue and keeps the alpha. 0xFFFF9800 is thus
// fully opaque, with red FF, green 98 and blue 00.
std::pair<QString, QColor> bar(const QString &text, quint32 colour)
{
    return {text, QColor::fromRgba(colour)};
}

// Records the upload texts as the model signals them, catching those that pass too quickly to be
// read off the page. The handler keeps a pointer to this object, so it must not be copied or
// moved, and it has to be made before the publish tap to see the first text.
struct Statuses
{
    QStringList seen;

    explicit Statuses(MomentPublishViewModel *model)
    {
        QObject::connect(model, &MomentPublishViewModel::changed, model, [this, model] {
            // The row's own fallback text shows only until the run names its first file.
            const QString status = model->uploadStatus();
            // changed also fires for things other than the status, so a text equal to the last one
            // is skipped. Only neighbours are compared: a text that came back after a different
            // one would be listed again.
            if (model->isUploading() && status != QStringLiteral("正在上传...")
                && (seen.isEmpty() || seen.constLast() != status))
                seen.append(status);
        });
    }
};

} // namespace

// The publish run: the posting switch, the uploads one at a time, the topics and the verdict.
class TestMomentPublishRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each slot ending in _data fills the rows for the slot of the same name. The rest are single
    // scenarios, and each one that opens the page makes its own PublishScreen.
    void topicsArePickedThenTyped_data();
    void topicsArePickedThenTyped();
    void threeImagesUploadOneAtATime();
    void twoPicturesFromTheFoldersGoUpAndOut();
    void aVideoSendsItsThumbnailOnlyWhenThereIsOne_data();
    void aVideoSendsItsThumbnailOnlyWhenThereIsOne();
    void theVerdictClosesThePage_data();
    void theVerdictClosesThePage();
    void postingSwitchedOffSendsNothing();
    void aFailedUploadPublishesNothingAndKeepsTheDraft_data();
    void aFailedUploadPublishesNothingAndKeepsTheDraft();
    void aRefusalKeepsThePageOpen_data();
    void aRefusalKeepsThePageOpen();
    void aSecondTapDuringTheSwitchCheckStartsNothing();
    void closingDuringTheUploadsPublishesNothing();
    void closingWhileThePublishIsOutShowsNothing();
};

// Picked topics come first, then the typed ones in reading order, and duplicates stay: 旅行 picked
// and typed appears twice. A typed topic runs up to the next space, so "#a#b c #d" gives "a#b" and
// "d". A hash followed directly by a space gives nothing.
void TestMomentPublishRun::topicsArePickedThenTyped_data()
{
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("picked and typed twice") << QStringList{"旅行"} << "去 #旅行 吃 #美食" << QStringList{"旅行", "旅行", "美食"};
    QTest::newRow("only typed") << QStringList{} << "#a#b c #d" << QStringList{"a#b", "d"};
    QTest::newRow("a lone hash") << QStringList{"x"} << "# 空" << QStringList{"x"};
    QTest::newRow("none") << QStringList{} << "plain" << QStringList{};
}

void TestMomentPublishRun::topicsArePickedThenTyped()
{
    QFETCH(QStringList, picked);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(momentTopics(picked, text), expected);
}

void TestMomentPublishRun::threeImagesUploadOneAtATime()
{
    PublishScreen s;
    QVERIFY(s.load());
    QVERIFY(s.pick(s.images(3)));
    Statuses statuses(s.model);
    // The counter is shared with the reply handler, which the backend keeps and calls on each
    // request. Numbering the addresses by arrival lets the body show which upload each one came
    // from.
    const auto counter = std::make_shared<int>(0);
    s.screen.backend.setRoute("POST", kImageUploadPath, [counter](const RecordedRequest &) {
        return FakeReply::envelope(0, "ok", boost::json::object{{"url", "/uploads/" + std::to_string(++*counter)}})
            .after(1s);
    });
    s.model->setText(QStringLiteral("  三张  "));

    QVERIFY(s.screen.click(QStringLiteral("momentPublishButton")));
    s.screen.settle();
    for (int i = 1; i <= 3; ++i) {
        // On pass i exactly i requests have gone out, because the next upload starts only once the
        // previous reply is in. The tap sends the first, each second on the clock releases one
        // reply, and the third reply lets the publish request go. Parallel uploads would already
        // show 3 on the first pass.
        QCOMPARE(s.screen.backend.requestCount(kImageUploadPath), i);
        QCOMPARE(s.text(QStringLiteral("momentUploadStatusText")), QStringLiteral("正在上传图片 (%1/3)...").arg(i));
        QVERIFY(s.screen.find(QStringLiteral("momentUploadStatus"))->isVisible());
        QVERIFY(s.screen.find(QStringLiteral("momentPublishSpinner"))->isVisible());
        s.screen.clock.advance(1s);
        s.screen.settle();
    }
    // The text with 0/3 is announced before the first file starts and is gone by the time the
    // screen settles, so only the recorder can see it.
    QCOMPARE(statuses.seen, (QStringList{"正在上传图片 (0/3)...", "正在上传图片 (1/3)...", "正在上传图片 (2/3)...",
                                         "正在上传图片 (3/3)..."}));
    const boost::json::object body = sentBody(s);
    // The spaces around the text are sent as typed. The content type is 2 for images here; the
    // other tests see 1 for text alone and 3 for a video.
    QCOMPARE(textOf(body.at("content")), QStringLiteral("  三张  "));
    QCOMPARE(body.at("content_type").as_int64(), 2);
    QCOMPARE(jsonTexts(body.at("media_urls")), (QStringList{"/uploads/1", "/uploads/2", "/uploads/3"}));
    QVERIFY(!body.contains("video_thumbnail"));
    // Each image went up as its own file.
    const QList<RecordedRequest> uploads = s.screen.backend.requestsTo(kImageUploadPath);
    // The file names count from 0, so the third upload carries img2.png. With the same file sent
    // three times, the numbered addresses would still look right.
    QCOMPARE(uploads.at(2).parts.constFirst().fileName, QByteArray("img2.png"));
}

void TestMomentPublishRun::twoPicturesFromTheFoldersGoUpAndOut()
{
    // The pictures folder with three pictures; the newest is listed first.
    QTemporaryDir pictures;
    const QDateTime now = QDateTime::currentDateTime();
    const QStringList names{"new.jpg", "middle.png", "old.jpg"};
    for (int i = 0; i < names.size(); ++i) {
        const QString path = pictures.filePath(names[i]);
        // Size and colour differ from picture to picture, giving the files different bytes. The
        // comparison of uploaded data further down depends on that to tell them apart.
        QVERIFY(makePicture(path, QSize(64 + i, 48), QColor::fromHsv(120 * i, 200, 220)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The pictures are dated 0, 60 and 120 seconds back, which fixes the newest-first order
        // without waiting between writes. The time is set after the picture has been written,
        // since writing would change it, and setFileTime needs the file to be open.
        QVERIFY(file.setFileTime(now.addSecs(-60 * i), QFileDevice::FileModificationTime));
    }
    PublishScreen s(false);
    // A real folder library over the temporary directory replaces the provider's value before the
    // page loads, so the pictures are found on disk and not supplied by a fake.
    s.screen.container.overrideWithValue(
        photoLibraryProvider, std::static_pointer_cast<PhotoLibrary>(
                                  std::make_shared<FolderPhotoLibrary>(QStringList{pictures.path()}, nullptr)));
    QVERIFY(s.load());
    s.model->setText(QStringLiteral("两张照片"));
    QVERIFY(s.screen.click(QStringLiteral("toolAlbum")));
    s.screen.settle();
    QVERIFY(s.pickerShown());

    // The picker, as the page pushed it, picks the newest and the oldest.
    MediaPickerViewModel picker;
    const QVariantMap inputs = s.pickerInputs();
    // The inputs are copied from the route the page pushed, so the picker works under the limits
    // the page really asked for. Container and inputs come before inputsReady(), which starts the
    // picker off.
    picker.setMaxCount(inputs.value(QStringLiteral("maxCount")).toInt());
    picker.setIncludeVideos(inputs.value(QStringLiteral("includeVideos")).toBool());
    picker.setVideoOnly(inputs.value(QStringLiteral("videoOnly")).toBool());
    picker.setContainer(s.screen.container);
    // As the page does once its inputs are set: the picker takes the top route as its own.
    picker.inputsReady();
    // QTRY_COMPARE keeps the event loop running until the value matches or time runs out.
    // Advancing the fake clock would not bring on work that runs in real time.
    QTRY_COMPARE(picker.tileRows().size(), 3);
    QCOMPARE(picker.albumTitle(), QFileInfo(pictures.path()).fileName());
    QCOMPARE(QFileInfo(picker.tileRows().at(0).id()).fileName(), QStringLiteral("new.jpg"));
    // Rows 0 and 2 are the newest and the oldest. Leaving out the middle one shows that the
    // selection goes by id and not by taking the first two.
    picker.toggleSelect(picker.tileRows().at(0).id());
    picker.toggleSelect(picker.tileRows().at(2).id());
    picker.confirm();
    QTRY_COMPARE(s.model->imagePaths().size(), 2);
    s.screen.settle();

    QVERIFY(s.screen.click(QStringLiteral("momentPublishButton")));
    QTRY_COMPARE(s.screen.backend.requestCount(kPublishPath), 1);
    s.screen.settle();
    const QList<RecordedRequest> uploads = s.screen.backend.requestsTo(kImageUploadPath);
    QCOMPARE(uploads.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QFile picked(pictures.filePath(i == 0 ? names[0] : names[2]));
        QVERIFY(picked.open(QIODevice::ReadOnly));
        // The uploads have to match the files on disk byte for byte and in the order of selection:
        // new.jpg first, then old.jpg.
        QCOMPARE(uploads[i].parts.value(0).data, picked.readAll());
    }
    const boost::json::object body = sentBody(s);
    QCOMPARE(textOf(body.at("content")), QStringLiteral("两张照片"));
    QCOMPARE(body.at("content_type").as_int64(), 2);
    QCOMPARE(jsonTexts(body.at("media_urls")), (QStringList{"/uploads/1", "/uploads/2"}));
}

void TestMomentPublishRun::aVideoSendsItsThumbnailOnlyWhenThereIsOne_data()
{
    QTest::addColumn<bool>("thumbnail");
    QTest::newRow("with a thumbnail") << true;
    QTest::newRow("none could be made") << false;
}

void TestMomentPublishRun::aVideoSendsItsThumbnailOnlyWhenThereIsOne()
{
    QFETCH(bool, thumbnail);
    PublishScreen s;
    QVERIFY(s.load());
    const QString video = s.file(QStringLiteral("clip.mp4"));
    // The file is marked unreadable before it is picked, because the thumbnail is asked for at the
    // pick and not when publishing starts.
    if (!thumbnail)
        s.thumbnailer->unreadable.insert(video);
    QVERIFY(s.pick({video}, true));
    Statuses statuses(s.model);

    QVERIFY(s.screen.click(QStringLiteral("momentPublishButton")));
    s.screen.settle();
    const boost::json::object body = sentBody(s);
    QCOMPARE(body.at("content_type").as_int64(), 3);
    // Uploads answer "/uploads/1", "/uploads/2", … in order: the thumbnail goes first.
    QCOMPARE(jsonTexts(body.at("media_urls")), QStringList{thumbnail ? "/uploads/2" : "/uploads/1"});
    // Without a thumbnail the key is left out of the body altogether, and its upload step and
    // status text are skipped; the video goes out all the same.
    QCOMPARE(body.contains("video_thumbnail"), thumbnail);
    QCOMPARE(statuses.seen.contains(QStringLiteral("正在上传缩略图...")), thumbnail);
    QCOMPARE(statuses.seen.constLast(), QStringLiteral("正在上传视频..."));
    // The thumbnail goes through the image route and the video through its own, so the image route
    // sees one request or none.
    QCOMPARE(s.screen.backend.requestCount(kImageUploadPath), thumbnail ? 1 : 0);
    if (thumbnail) {
        const MultipartPart part = s.screen.backend.requestsTo(kImageUploadPath).constFirst().parts.constFirst();
        QCOMPARE(part.fileName, QByteArray("video_thumb.jpg"));
        QCOMPARE(textOf(body.at("video_thumbnail")), QStringLiteral("/uploads/1"));
    }
    QCOMPARE(s.screen.backend.requestsTo(kVideoUploadPath).constFirst().parts.constFirst().fileName, QByteArray("clip.mp4"));
}

// Status 0 means the moment is held for review, status 1 that it is out. A held moment shows the
// server's message, except that a plain "success" is replaced by the page's own wording. Only a
// published moment makes the list reload, as a held one would not be in it yet.
void TestMomentPublishRun::theVerdictClosesThePage_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("message");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("held for review") << FakeReply::envelope(0, "success", boost::json::object{{"status", 0}})
                                     << "动态已提交审核" << quint32(0xFFFF9800) << false;
    QTest::newRow("review in the server's words") << FakeReply::envelope(0, "审核通过后可见", boost::json::object{{"status", 0}})
                                                  << "审核通过后可见" << quint32(0xFFFF9800) << false;
    QTest::newRow("published") << FakeReply::envelope(0, "ok", boost::json::object{{"status", 1}}) << "发布成功"
                               << quint32(AppSnackBar::kSuccessColour) << true;
}

void TestMomentPublishRun::theVerdictClosesThePage()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, message);
    QFETCH(quint32, colour);
    QFETCH(bool, reloads);
    PublishScreen s;
    s.screen.backend.setRoute("POST", kPublishPath, reply);
    QVERIFY(s.loadInPanel());
    // The text names 旅行 and the same topic is also added by hand, so the body must list it twice:
    // the picked one first, then the two typed ones.
    s.model->setText(QStringLiteral("去 #旅行 吃 #美食"));
    QVERIFY(s.model->addCustomTopic(QStringLiteral("旅行")));
    s.model->chooseVisibility(2);
    s.screen.clock.advance(1s); // past the list's repeat guard
    // Loading the page may already have fetched the list, so the reload is judged by whether the
    // count rises above this number, not by the total.
    const int lists = s.screen.backend.requestCount(kListPath);

    QVERIFY(s.screen.click(QStringLiteral("momentPublishButton")));
    s.screen.settle();
    const boost::json::object body = sentBody(s);
    QCOMPARE(jsonTexts(body.at("topics")), (QStringList{"旅行", "旅行", "美食"}));
    QCOMPARE(body.at("visibility").as_int64(), 2);
    QCOMPARE(body.at("content_type").as_int64(), 1);
    QCOMPARE(s.panel()->desktopPanelType, DesktopPanelType::none);
    QCOMPARE(onlyBar(s), bar(message, colour));
    QCOMPARE(s.screen.container.read(appSnackBarProvider)->state().constFirst().form, SnackBarForm::floating);
    QCOMPARE(s.screen.backend.requestCount(kListPath) > lists, reloads);
    // The verdict was taken: the moments state holds no feedback any more.
    QVERIFY(!s.moments()->state().successMessage);
    // The draft had text only, so the run has to go straight from the switch check to the publish
    // request.
    QCOMPARE(s.screen.backend.requestCount(kImageUploadPath), 0);
}

// The switch is checked before the first upload, so a refusal costs no traffic and leaves no files
// on the server without a moment. The draft and its images stay, and the button works again.
void TestMomentPublishRun::postingSwitchedOffSendsNothing()
{
    PublishScreen s;
    s.answerSettings(false, false);
    QVERIFY(s.load());
    QVERIFY(s.pick(s.images(2)));
    // Forgets the requests made while loading and picking, so the checks below speak only of what
    // the tap caused.
    s.screen.backend.clearRequests();

    QVERIFY(s.screen.click(QStringLiteral("momentPublishButton")));
    s.screen.settle();
    QCOMPARE(s.bars(), QStringList{QStringLiteral("广场发布功能已关闭，仅支持浏览")});
    QVERIFY(s.screen.backend.expectNoRequest(kImageUploadPath));
    QVERIFY(s.screen.backend.expectNoRequest(kPublishPath));
    QCOMPARE(s.model->imagePaths().size(), 2);
    QVERIFY(!s.model->isPublishing());
    QVERIFY(s.enabled(QStringLiteral("momentPublishButton")));
}

// Three kinds of failure end in the same message: a refusal by the server, a dropped connection,
// and a reply that reports success but carries no address. The last one must count as failed,
// since the moment would have nothing to point to.
void TestMomentPublishRun::aFailedUploadPublishesNothingAndKeepsTheDraft_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<FakeReply>("failure");
    QTest::newRow("second image refused") << false << FakeReply::envelope(500, "磁盘已满");
    QTest::newRow("second image dropped") << false << FakeReply::dropped();
    QTest::newRow("video without a url") << true << FakeReply::envelope(0, "ok", boost::json::object{});
}

// Sound behaviour kept instead of skipping the file: no moment goes out missing what was picked.
void TestMomentPublishRun::aFailedUploadPublishesNothingAndKeepsTheDraft()
{
    QFETCH(bool, video);
    QFETCH(FakeReply, failure);
    PublishScreen s;
    QVERIFY(s.load());
    const QStringList picked = video ? QStringList{s.file(QStringLiteral("v.mp4"))} : s.images(3);
    QVERIFY(s.pick(picked, video));
    s.model->setText(QStringLiteral("draft"));
    const FakeReply good = FakeReply::envelope(0, "ok", boost::json::object{{"url", "/uploads/ok"}});
    if (video)
        s.screen.backend.setRoute("POST", kVideoUploadPath, failure);
    else
        s.screen.backend.setRoute("POST", kImageUploadPath, QList<FakeReply>{good, failure});
    // The image route now answers well once and then fails, so the run breaks in the middle with
    // one file already uploaded. Clearing the requests makes the counts below start at the tap.
    s.screen.backend.clearRequests();

    QVERIFY(s.screen.click(QStringLiteral("momentPublishButton")));
    s.screen.settle();
    QCOMPARE(onlyBar(s), bar(QStringLiteral("上传失败，请重试"), AppSnackBar::kFailureColour));
    QVERIFY(s.screen.backend.expectNoRequest(kPublishPath));
    if (!video)
        QCOMPARE(s.screen.backend.requestCount(kImageUploadPath), 2); // the third never went
    QVERIFY(!s.model->isPublishing());
    QVERIFY(!s.model->isUploading());
    QVERIFY(!s.screen.find(QStringLiteral("momentUploadStatus"))->isVisible());
    // videoPath() is optional and is read only in the video rows, where a video was picked. Either
    // way the draft has to hold the same files in the same order.
    QCOMPARE(video ? QStringList{*s.model->videoPath()} : s.model->imagePaths(), picked);
    QCOMPARE(s.model->text(), QStringLiteral("draft"));

    // A fresh tap uploads everything again and publishes.
    s.answerUploads();
    s.screen.backend.clearRequests();
    QVERIFY(s.screen.click(QStringLiteral("momentPublishButton")));
    s.screen.settle();
    // Three image requests, not two: the address gained before the failure is not reused, and the
    // new run starts again from the first file.
    QCOMPARE(s.screen.backend.requestCount(video ? kVideoUploadPath : kImageUploadPath), video ? 1 : 3);
    QCOMPARE(s.screen.backend.requestCount(kPublishPath), 1);
}

// The server's message is shown as it came. An empty one is replaced by a general text, and a
// dropped connection gets a text of its own that points to the network.
void TestMomentPublishRun::aRefusalKeepsThePageOpen_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("the server's words") << FakeReply::envelope(400, "内容违规") << "内容违规";
    QTest::newRow("no words") << FakeReply::envelope(400, "") << "发布失败，请重试";
    QTest::newRow("network") << FakeReply::dropped() << "发布失败，请检查网络连接";
}

void TestMomentPublishRun::aRefusalKeepsThePageOpen()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, message);
    PublishScreen s;
    s.screen.backend.setRoute("POST", kPublishPath, reply);
    QVERIFY(s.loadInPanel());
    s.model->setText(QStringLiteral("   "));

    QVERIFY(s.screen.click(QStringLiteral("momentPublishButton")));
    s.screen.settle();
    QCOMPARE(onlyBar(s), bar(message, AppSnackBar::kFailureColour));
    // Unlike after a verdict, the panel stays open with the text untouched and the button enabled,
    // so the user can try again.
    QCOMPARE(s.panel()->desktopPanelType, DesktopPanelType::momentPublish);
    QCOMPARE(s.model->text(), QStringLiteral("   "));
    QVERIFY(s.enabled(QStringLiteral("momentPublishButton")));
    // The text of spaces went as typed.
    QCOMPARE(textOf(sentBody(s).at("content")), QStringLiteral("   "));
}

void TestMomentPublishRun::aSecondTapDuringTheSwitchCheckStartsNothing()
{
    PublishScreen s;
    QVERIFY(s.load());
    s.model->setText(QStringLiteral("once"));
    s.screen.clock.advance(5s); // past the settings' repeat guard
    // The delayed reply keeps the switch check open for 1 s, and both taps fall inside that time.
    // No upload or publish has started yet, so the guard against a second run has to hold from the
    // moment of the first tap; otherwise two publish requests would go out.
    s.screen.backend.setRoute("GET", kSettingsPath,
                              FakeReply::envelope(0, "ok", boost::json::object{{"enable_moment_post", true}}).after(1s));
    QVERIFY(s.screen.click(QStringLiteral("momentPublishButton")));
    s.screen.settle();
    QVERIFY(s.screen.click(QStringLiteral("momentPublishButton")));
    s.screen.settle();
    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(s.screen.backend.requestCount(kPublishPath), 1);
}

// Closing can't recall the upload that is already out, but its reply must not set off anything
// more: the second image stays unsent, nothing is published and no bar appears over whatever page
// is shown next.
void TestMomentPublishRun::closingDuringTheUploadsPublishesNothing()
{
    PublishScreen s;
    QVERIFY(s.load());
    QVERIFY(s.pick(s.images(2)));
    s.screen.backend.setRoute("POST", kImageUploadPath,
                              FakeReply::envelope(0, "ok", boost::json::object{{"url", "/uploads/1"}}).after(1s));
    QVERIFY(s.screen.click(QStringLiteral("momentPublishButton")));
    s.screen.settle();
    QCOMPARE(s.screen.backend.requestCount(kImageUploadPath), 1);

    // The page is unloaded before the clock moves, so the reply arrives when the page is already
    // gone.
    s.screen.unload();
    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(s.screen.backend.requestCount(kImageUploadPath), 1);
    QVERIFY(s.screen.backend.expectNoRequest(kPublishPath));
    QVERIFY(s.bars().isEmpty());
}

// Here the request has already left, so the moment is submitted although the page closes. With no
// page left to take the verdict, no bar is shown and the message stays in the moments state,
// whereas an open page clears it once it has been shown.
void TestMomentPublishRun::closingWhileThePublishIsOutShowsNothing()
{
    PublishScreen s;
    s.screen.backend.setRoute("POST", kPublishPath,
                              FakeReply::envelope(0, "success", boost::json::object{{"status", 0}}).after(1s));
    QVERIFY(s.load());
    s.model->setText(QStringLiteral("hi"));
    QVERIFY(s.screen.click(QStringLiteral("momentPublishButton")));
    s.screen.settle();
    QCOMPARE(s.screen.backend.requestCount(kPublishPath), 1);

    s.screen.unload();
    s.screen.clock.advance(1s);
    s.screen.settle();
    QVERIFY(s.bars().isEmpty());
    // The server has it; the moments state keeps the verdict.
    QCOMPARE(s.moments()->state().successMessage, std::optional<QString>(QStringLiteral("动态已提交审核")));
}

// The class with Q_OBJECT lives in this .cpp, so its meta-object code is included after it; the
// link fails without it.
QTEST_MAIN(TestMomentPublishRun)
#include "tst_moment_publish_run.moc"
